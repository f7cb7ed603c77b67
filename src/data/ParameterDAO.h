#pragma once
// Accessor of `parameter`: the game parameters of the master data (one row, id 1).

#include "data/SQLiteDAO.h"

#include <string>
#include <vector>

class ParameterDAO : public SQLiteDAO {
public:
    // The parameter record, built from the one row of the table. Empty (zeros, empty lists and
    // texts) until it is filled from the table.
    struct ParamsStruct {
        int pushInterval = 0;                    // seconds (the table gives days)
        int friendPointMet = 0;                  // friend points per counted visit
        int friendPointFriend = 0;
        int friendPointFavorite = 0;             // the most friend points a creature can have
        int favoriteToyProb = 0;                 // percent: a visitor is one of the toy's favourites
        std::vector<int> rareBlubbyProb;         // percent weight per rarity level, level 1 first
        std::vector<int> rareShellNum;           // shells per rarity level
        std::vector<int> rareGoldShellProb;      // percent chance of gold per rarity level
        std::vector<int> shellNumForStayTime;    // shells per stay-time range
        std::vector<int> stayTimeSteps;          // widths of the stay-time ranges (minutes)
        std::vector<int> blubbysForFood1;        // crowding weights per occupancy, food 1
        std::vector<int> blubbysForFood2;        // food 2
        std::vector<int> blubbysForFood3;        // food 3
        int presentShellReview = 0;              // gold shells for a review
        int presentShellShare = 0;               // gold shells for a share
        int presentShellVideoAd = 0;
        int intervalVideoAd = 0;
        std::vector<int> friendPointSteps;       // widths of the friend-point ranges
        std::vector<int> presentShellFriendPoint;  // shells per friend-point range
        // texts shown to the player
        std::string recommend_movie_ad_alert_text;
        std::string complete_movie_ad_alert_text;
        std::string recommend_share_alert_text;
        std::string recommend_review_alert_text;
        std::string complete_review_alert_text;
        std::string for_album_tutorial_text1;
        std::string for_album_tutorial_text2;
        std::string tutorial_senario_text1;
        std::string tutorial_senario_text2;
        std::string tutorial_senario_text3;
        std::string tutorial_senario_text4;
        std::string tutorial_senario_text5;
        std::string tutorial_senario_text6;
        std::string main_tutorial_text1;
        std::string main_tutorial_text2;
        std::string main_tutorial_text3;
        std::string main_tutorial_text4;
        std::string main_tutorial_text5;
        std::string main_tutorial_text6;
        std::string main_tutorial_text7;
        std::string album_tutorial_text1;
        std::string album_tutorial_text2;
        std::string album_tutorial_text3;
        std::string album_tutorial_text4;
        std::string album_tutorial_text5;
        std::string shop_to_feed_alert_text;
        std::string shop_to_put_alert_text;
        std::string expansion_alert_text;
        std::string twitter_text;
        std::string change_food_alert_text;
        std::string remove_toy_in_terrace_alert_text;
        std::string remove_toy_alert_text;
        std::string food_notification_text;
        std::string login_notification_text;
    };

    static ParameterDAO* getInstance();   // created on first use, kept for the process
    virtual ~ParameterDAO();               // clears the instance

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing

    ParamsStruct params;                  // the record read by the whole game

private:
    ParameterDAO() = default;
    static ParameterDAO* instance;
};
