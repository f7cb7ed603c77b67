#include "sharing/ShareUtil.h"

#include "engine/core/Node.h"
#include "sharing/PopupShareAlert.h"

namespace {

void open(const char* file, const std::string& message, const std::string& imagePath, engine::Node* parent,
          PopupShareAlert::kShareType type) {
    if (!parent) return;
    PopupShareAlert* alert = PopupShareAlert::create(file);
    if (!alert) return;   // no dialog file: nothing to show, nothing sent
    alert->setShareMessage(message);
    alert->setShareText("");
    alert->setShareImageFilePath(imagePath);
    alert->showWithFilename(file, type);
    parent->addChild(alert->getCsb(), ShareUtil::kDialogZ);
}

} // namespace

void ShareUtil::twitter(std::string text, std::string imagePath, engine::Node* parent) {
    open(kDialogFile, text, imagePath, parent, PopupShareAlert::kTwitter);
}

// Facebook does not take a prepared message: the player writes their own.
void ShareUtil::facebook(std::string, std::string imagePath, engine::Node* parent) {
    open(kFacebookDialogFile, "", imagePath, parent, PopupShareAlert::kFacebook);
}
