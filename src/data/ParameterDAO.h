#pragma once
// Accessor of `parameter`: the game parameters of the master data (one row, id 1), and the
// in-memory record `params` built from it by setParam() once per start.

#include "data/SQLiteDAO.h"
#include "data/Singleton.h"

#include <string>
#include <vector>

class ParameterDAO : public SQLiteDAO, public Singleton<ParameterDAO> {
public:
    // The parameter record. Empty (zeros, empty lists and texts) until setParam().
    struct ParamsStruct {
        int pushInterval = 0;                 // come-back reminder delay in seconds (param_push_interval days)
        int friendPointMet = 0;               // friend points per counted visit
        int friendPointFriend = 0;            // a creature is a friend from these points on
        int friendPointFavorite = 0;          // a favourite from these points on; the most it can have
        int favoriteToyProb = 0;              // percent chance that an arrival is drawn from the toy's fans
        std::vector<int> rareBlubbyProb;      // percent weight of each rarity level, level 1 first
        std::vector<int> rareShellNum;        // shells per rarity level
        std::vector<int> rareGoldShellProb;   // percent chance of gold per rarity level
        std::vector<int> shellNumForStayTime; // shells of each stay range
        std::vector<int> stayTimeSteps;       // widths of the stay ranges, in minutes
        std::vector<int> blubbysForFood1;     // crowding weights of food 3001, entry j = occupancy j
        std::vector<int> blubbysForFood2;     // of food 3002
        std::vector<int> blubbysForFood3;     // of food 3003
        int presentShellReview = 0;           // gold shells for a review
        int presentShellShare = 0;            // gold shells for a share
        int presentShellVideoAd = 0;          // gold shells for a video
        int intervalVideoAd = 0;              // minutes between two videos
        std::vector<int> friendPointSteps;    // widths of the friend-point ranges
        std::vector<int> presentShellFriendPoint;  // shells of each friend-point range
        // The texts shown to the player, named after their columns without "param_".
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

    // A crowding table never expands beyond this many entries (the terrace holds 70 visitors).
    static constexpr int kMaxCrowdingEntries = 4096;

    // getInstance(): created on first use, kept for the process (Singleton.h)
    virtual ~ParameterDAO() = default;

    // --- schema ---
    void initParam();                     // declares the columns, creates the table when missing

    // --- the record ---
    void setParam();                      // rebuilds params from the first row; no row: the empty record
    ParamsStruct params;                  // read by every screen and the visit simulation
    void forgetFolder();                  // the data folder's open: the empty record until setParam()

private:
    friend class Singleton<ParameterDAO>;
    ParameterDAO() = default;
};
