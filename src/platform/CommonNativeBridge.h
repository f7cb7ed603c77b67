#pragma once
// The game's calls into its own activity: the come-back and food reminders, the progress
// indicator, the message box and the gallery copy. Each is one static method of `AppActivity`; when the method
// cannot be found the call does nothing.

#include <string>

class CommonNativeBridge {
public:
    enum Tag : int {
        kTagComeBack = 1,   // the come-back reminder
        kTagFood = 2,       // the food reminder
    };

    // Tag 1: `login_notification_text` after the parameter's days; any other tag: the food text
    // after `local_push_interval_food` of `userStatus` (seconds, set by the planning run).
    static void localNotification(Tag tag);              // schedules it from now
    static void cancelLocalNotification(Tag tag);        // the pending reminder of that tag is gone
    static void showIndicator(const std::string& message);  // blocking indicator with the message
    static void removeIndicator();                       // harmless when none shows
    // The platform's message box over the game: a title, a message and one OK that closes it.
    // Messages that come while one shows wait their turn. Texts are for the player (Chinese,
    // never a path or a code).
    static void showMessageBox(const std::string& title, const std::string& message);
    static void saveImage(const std::string& path);      // gallery copy; the answer comes through savedImage
};
