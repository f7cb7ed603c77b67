#include "sharing/ShareUtil.h"

#include "engine/core/Node.h"
#include "sharing/PopupShareAlert.h"

namespace {

engine::RefPtr<PopupShareAlert> open(const char* file, const std::string& message, const std::string& imagePath,
                                     engine::Node* parent, PopupShareAlert::kShareType type) {
    if (!parent) return nullptr;
    engine::RefPtr<PopupShareAlert> alert = PopupShareAlert::create(file);
    if (!alert) return nullptr;   // no dialog file: nothing to show, nothing sent
    alert->setShareMessage(message);
    alert->setShareText("");
    alert->setShareImageFilePath(imagePath);
    alert->showWithFilename(file, type);
    parent->addChild(alert->getCsb(), ShareUtil::kDialogZ);
    return alert;
}

} // namespace

engine::RefPtr<PopupShareAlert> ShareUtil::twitter(std::string text, std::string imagePath, engine::Node* parent) {
    return open(kDialogFile, text, imagePath, parent, PopupShareAlert::kTwitter);
}

// Facebook does not take a prepared message: the player writes their own.
engine::RefPtr<PopupShareAlert> ShareUtil::facebook(std::string, std::string imagePath, engine::Node* parent) {
    return open(kFacebookDialogFile, "", imagePath, parent, PopupShareAlert::kFacebook);
}
