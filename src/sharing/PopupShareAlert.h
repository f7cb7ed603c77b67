#pragma once
// The share dialog: a title naming the service, the picture, the native text field holding the
// message, and send and cancel buttons. Sending hands the field's text and the picture to the
// app (Twitter or Facebook); whether the post went through comes back later through cbShare.
//
//     shareAlert = PopupShareAlert::create("common_share_alert.csb");   // the screen's RefPtr holds it
//     shareAlert->setShareMessage(text);
//     shareAlert->setShareImageFilePath(path);
//     shareAlert->showWithFilename("common_share_alert.csb", PopupShareAlert::kTwitter);
//     screen->addChild(shareAlert->getCsb(), 100000);
//
// The screen that opens it holds the dialog (a RefPtr) for as long as it may be open; ShareUtil
// hands it over for that. After send or cancel its tree stays in the screen, hidden, with its
// buttons off. Nothing of the tree (buttons, clips, the opening) reaches a dialog that is gone,
// and a dialog let go while open takes the text field and the keyboard away with it.

#include "sharing/SharePopup.h"

#include <functional>
#include <string>

class PopupShareAlert : public SharePopup {
public:
    enum kShareType : int { kTwitter = 0, kFacebook = 1 };

    static PopupShareAlert* create(const std::string& file);   // null when the file gives no dialog
    ~PopupShareAlert() override;                               // an open dialog closes its field and hides its tree

    void setShareMessage(const std::string& text) { shareMessage = text; }         // the field's first text (Twitter)
    void setShareText(const std::string& text) { shareText = text; }
    void setShareImageFilePath(const std::string& path) { shareImageFilePath = path; }  // the picture file

    void showWithFilename(const std::string& file, kShareType type);  // show(csb, type); the file is not used
    void show() override;                                    // does nothing: the dialog needs its service
    virtual void show(engine::Node* node, int type);         // sets the dialog up for the service and opens it
    void hide(std::function<void()> callback) override;      // plays "alert_hide"; the callback is not called

    static float heightOffset(float windowHeight);           // how far the dialog moves down on the tall phone screens

private:
    PopupShareAlert() = default;
    engine::Node* panel() const;                             // "alert_panel"
    engine::Node* below(const char* name) const;             // the first node of that name in the panel
    void send();
    void cancel();
    void closeField(engine::Node* button);                   // the button off, keyboard and field away, the tap sound
    void finishClosing();                                    // tree hidden, banner back, buttons unbound
    void unbindButtons();                                    // the tree's buttons off and reaching nothing
    std::function<void()> whileAlive(std::function<void()> work);   // runs work only while the dialog exists

    std::string shareImageFilePath;                          // the picture file
    std::string shareMessage;                                // the field's first text for Twitter
    std::string shareText;                                   // kept as given, not read
    int type_ = kTwitter;
    bool open_ = false;                                      // between show and the first send or cancel
};
