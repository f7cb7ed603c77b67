/*
 * Acts on scene nodes through their base pointer and finds the widget's kind by dynamic_cast at
 * the moment of the call. A null node fails those casts as well, so the casting helpers need no
 * null test of their own. No state is kept between calls, so they need no order among themselves.
 * The cell helper and the one for downloaded names first make their own checks, then hand over to
 * setTouchable and showPicture.
 */
#include "terrace/WidgetUtils.h"

#include "engine/base/Log.h"
#include "engine/core/Sprite.h"
#include "engine/resources/FileUtils.h"
#include "engine/ui/BitmapFontLabel.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

using engine::Node;

void WidgetUtils::setText(Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<engine::BitmapFontLabel*>(node)) label->setString(text);
    else if (auto* plain = dynamic_cast<engine::Text*>(node)) plain->setString(text);
}

void WidgetUtils::setPercent(Node* node, float percent) {
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(node)) bar->setPercent(percent);
}

void WidgetUtils::setTouchable(Node* node, bool on) {
    if (auto* widget = dynamic_cast<engine::Widget*>(node)) widget->setTouchEnabled(on);
}

void WidgetUtils::bind(Node* node, Handler handler) {
    if (auto* widget = dynamic_cast<engine::Widget*>(node)) widget->addTouchEventListener(std::move(handler));
}

bool WidgetUtils::showPicture(Node* node, const std::string& file) {
    if (auto* image = dynamic_cast<engine::ImageView*>(node)) return image->loadTexture(file);
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) return sprite->setTexture(file);
    return false;
}

bool WidgetUtils::showUntrustedPicture(Node* node, const std::string& file) {
    if (!node) return false;
    // An empty path means the name was refused: the node has not been touched yet, so it keeps
    // what it showed.
    if (engine::FileUtils::shared().fullPathForUntrustedName(file).empty()) {
        engine::Log::error("terrace", "picture '" + file + "'", "refused: not a file inside the resource roots");
        return false;
    }
    return showPicture(node, file);
}

void WidgetUtils::setVisible(Node* node, bool on) {
    if (node) node->setVisible(on);
}

void WidgetUtils::setLabelColor(Node* node, const engine::Color3B& colour) {
    if (node) node->setColor(colour);
}

void WidgetUtils::setListPanelsTouchable(engine::Node* list, std::initializer_list<const char*> names, bool on) {
    if (!list) return;
    for (engine::Node* child : list->getChildren()) {
        bool named = false;
        for (const char* name : names) named = named || child->getName() == name;
        // A child outside the given names is skipped with its whole subtree, so its panels keep
        // the touch state they had.
        if (!named) continue;
        for (engine::Node* frame : child->getChildren()) {
            if (frame->getName() != "useFrame") continue;
            for (engine::Node* panel : frame->getChildren())
                if (panel->getName() == "panel") setTouchable(panel, on);
        }
    }
}
