#include "camera/ShareUtil.h"

#include "camera/PopupShareAlert.h"
#include "engine/core/Node.h"

namespace {

void open(const std::string& message, const std::string& imagePath, engine::Node* parent,
          PopupShareAlert::kShareType type) {
    if (!parent) return;
    PopupShareAlert* alert = PopupShareAlert::create(ShareUtil::kDialogFile);
    if (!alert) return;   // no dialog file: nothing to show, nothing sent
    alert->setShareMessage(message);
    alert->setShareText("");
    alert->setShareImageFilePath(imagePath);
    alert->showWithFilename(ShareUtil::kDialogFile, type);
    parent->addChild(alert->getCsb(), ShareUtil::kDialogZ);
}

} // namespace

void ShareUtil::twitter(std::string text, std::string imagePath, engine::Node* parent) {
    open(text, imagePath, parent, PopupShareAlert::kTwitter);
}

// Facebook does not take a prepared message: the player writes their own.
void ShareUtil::facebook(std::string, std::string imagePath, engine::Node* parent) {
    open("", imagePath, parent, PopupShareAlert::kFacebook);
}
