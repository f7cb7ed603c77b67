/*
 * Passes the game's requests on to the activity host that PlatformServices holds at the time of
 * the call. The one choice made here is the text and delay of a reminder; the rest is forwarded
 * unchanged.
 */
#include "platform/CommonNativeBridge.h"

#include "data/ParameterDAO.h"
#include "data/UserStatusDAO.h"
#include "platform/PlatformServices.h"

#include <cstdlib>

using platform::PlatformServices;

void CommonNativeBridge::localNotification(Tag tag) {
    const ParameterDAO::ParamsStruct& params = ParameterDAO::getInstance()->params;
    std::string text = params.login_notification_text;
    int delaySeconds = params.pushInterval;
    if (tag != kTagComeBack) {
        text = params.food_notification_text;
        // The delay is stored as text in the entry with id 1. atoi gives 0 when the text does not
        // begin with a number, so an empty entry asks for a delay of 0 seconds.
        delaySeconds = std::atoi(UserStatusDAO::getInstance()->getOneDataById(1, "local_push_interval_food").c_str());
    }
    PlatformServices::activity().showLocalNotification(text, delaySeconds, tag);
}

void CommonNativeBridge::cancelLocalNotification(Tag tag) { PlatformServices::activity().cancelLocalNotification(tag); }

void CommonNativeBridge::showIndicator(const std::string& message) {
    PlatformServices::activity().onShowIndicator(message);
}

void CommonNativeBridge::removeIndicator() { PlatformServices::activity().onRemoveIndicator(); }

void CommonNativeBridge::showMessageBox(const std::string& title, const std::string& message) {
    PlatformServices::activity().showMessageBox(title, message);
}

void CommonNativeBridge::saveImage(const std::string& path) { PlatformServices::activity().onSaveImageToPhotos(path); }
