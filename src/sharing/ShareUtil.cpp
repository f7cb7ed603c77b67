/*
 * Makes the shared picture and opens the dialog that posts it. shareCard draws the card and saves
 * it; once the save reports success, its callback calls twitter or facebook, and both end in open.
 * There the dialog is filled in and shown before its tree joins the parent, while the caller keeps
 * the dialog itself.
 */
#include "sharing/ShareUtil.h"

#include "data/ParameterDAO.h"
#include "engine/core/Node.h"
#include "engine/render/RenderTarget.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "sharing/PopupShareAlert.h"

namespace {

engine::RefPtr<PopupShareAlert> open(const char* file, const std::string& message, const std::string& imagePath,
                                     engine::Node* parent, PopupShareAlert::kShareType type) {
    if (!parent) return nullptr;
    engine::RefPtr<PopupShareAlert> alert = PopupShareAlert::create(file);
    if (!alert) return nullptr;   // no dialog file: nothing to show, nothing sent
    // The setters come first because showWithFilename reads the message and the picture path
    // straight away.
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

void ShareUtil::shareCard(engine::RenderTarget* target, engine::Node* card, int service, engine::Node* owner,
                          engine::RefPtr<PopupShareAlert>& alert) {
    if (!target || !card) return;
    engine::TextureCache::shared().removeTextureForKey(engine::FileUtils::shared().getWritablePath() + kShareFile);
    target->clear();
    target->draw(card);
    // alert is captured by reference and filled when the save reports back, so it must still exist
    // then; a failed save leaves it unchanged.
    target->saveToFile(kShareFile, [service, owner, &alert](bool saved, const std::string& fullPath) {
        if (!saved) return;
        const std::string text = ParameterDAO::getInstance()->params.twitter_text;
        // Any service other than 0 goes to Facebook, which drops text.
        alert = service == 0 ? twitter(text, fullPath, owner) : facebook(text, fullPath, owner);
    }, owner);
}
