#pragma once
// Sharing a picture: opens the share dialog over a screen for Twitter or Facebook. The screen
// has written the picture to a file first; the dialog sends it with the player's text.

// The screen keeps the dialog it gets back (a RefPtr member) for as long as the dialog may be
// open; null when no dialog could be made (no dialog file, no parent): nothing is shown or sent.

#include "engine/base/RefPtr.h"
#include "sharing/PopupShareAlert.h"

#include <string>

namespace engine { class Node; class RenderTarget; }

class ShareUtil {
public:
    [[nodiscard]] static engine::RefPtr<PopupShareAlert> twitter(std::string text, std::string imagePath,
                                                                 engine::Node* parent);   // the field starts with text
    [[nodiscard]] static engine::RefPtr<PopupShareAlert> facebook(std::string text, std::string imagePath,
                                                                  engine::Node* parent);  // the field starts empty

    // The card drawn into target and written as kShareFile (its old texture dropped first), then
    // the dialog for service (0 Twitter, 1 Facebook) with the game's share text, kept in `alert`.
    // The picture belongs to owner, the screen holding `alert`: a screen that is gone shares nothing.
    static void shareCard(engine::RenderTarget* target, engine::Node* card, int service, engine::Node* owner,
                          engine::RefPtr<PopupShareAlert>& alert);

    static constexpr const char* kShareFile = "screenshotForShare.png";   // in the writable folder
    static constexpr const char* kDialogFile = "common_share_alert.csb";
    static constexpr const char* kFacebookDialogFile = "res/common_share_alert.csb";   // the same dialog, named from the resource root
    static constexpr int kDialogZ = 100000;   // above every popup of the screen
};
