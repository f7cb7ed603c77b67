#include "data/ParameterDAO.h"

ParameterDAO* ParameterDAO::instance = nullptr;

ParameterDAO* ParameterDAO::getInstance() {
    if (!instance) instance = new ParameterDAO();
    return instance;
}

ParameterDAO::~ParameterDAO() { instance = nullptr; }

void ParameterDAO::initParam() {
    tableName = "parameter";
    columnNames.clear();
    columnTypes.clear();
    columnNames.push_back("id"); columnTypes.push_back(kIdType);
    columnNames.push_back("param_push_interval"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("param_friend_point_met"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("param_friend_point_friend"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("param_friend_point_favorite"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("param_blubby_favorite_toy_prob"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("param_rare_blubby_prob"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_rare_shell_num"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_rare_goldshell_prob"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_shellnum_for_staytime"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_blubbys_for_food1"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_blubbys_for_food2"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_blubbys_for_food3"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_divide_num_for_goldshell"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("param_present_shell_review"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("param_present_shell_share"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("param_present_shell_videoad"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("param_interval_videoad"); columnTypes.push_back(kIntegerType);
    columnNames.push_back("param_present_shell_friend_point"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_recommend_movie_ad_alert_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_complete_movie_ad_alert_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_recommend_share_alert_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_recommend_review_alert_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_complete_review_alert_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_for_album_tutorial_text1"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_for_album_tutorial_text2"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_tutorial_senario_text1"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_tutorial_senario_text2"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_tutorial_senario_text3"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_tutorial_senario_text4"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_tutorial_senario_text5"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_tutorial_senario_text6"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_main_tutorial_text1"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_main_tutorial_text2"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_main_tutorial_text3"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_main_tutorial_text4"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_main_tutorial_text5"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_main_tutorial_text6"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_main_tutorial_text7"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_album_tutorial_text1"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_album_tutorial_text2"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_album_tutorial_text3"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_album_tutorial_text4"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_album_tutorial_text5"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_shop_to_feed_alert_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_shop_to_put_alert_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_expansion_alert_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_twitter_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_change_food_alert_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_remove_toy_in_terrace_alert_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_remove_toy_alert_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_food_notification_text"); columnTypes.push_back(kTextType);
    columnNames.push_back("param_login_notification_text"); columnTypes.push_back(kTextType);
    createTable();
}
