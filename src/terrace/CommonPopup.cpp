/*
 * Keeps the dimming and the dialog in one layer, so a single visibility switch covers both.
 * create() gives a hidden popup with the dimming alone; initialize() or setCSB() then adds the
 * dialog, and show() reveals it.
 */
#include "terrace/CommonPopup.h"

#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"
#include "terrace/Popup.h"

CommonPopup* CommonPopup::create() { return engine::initialized(new CommonPopup()); }

bool CommonPopup::init() {
    if (!Layer::init()) return false;
    engine::Layout* layer = Popup::createPopupLayer();
    layer->setVisible(true);   // the popup as a whole is what shows and hides
    addChild(layer);
    hidden();
    return true;
}

void CommonPopup::initialize(const std::string& name, const std::string& file) {
    setName(name);
    setCSB(file);
}

// A file that gives no node changes nothing, csbFile included. The close button calls the virtual
// close(), so a subclass can override what closing does.
void CommonPopup::setCSB(const std::string& file) {
    Node* node = Popup::createPopupNode(file.c_str());
    if (!node) return;
    // A dialog without a close button is closed by its own buttons.
    if (auto* button = dynamic_cast<engine::Widget*>(node->findDescendant("button_close")))
        button->addTouchEventListener([this](Node* sender, TouchEventType type) { close(sender, type); });
    addChild(node);
    csbFile = file;
    node->setName("popup");
}

void CommonPopup::show() {
    setVisible(true);
}

void CommonPopup::hidden() {
    setVisible(false);
}

void CommonPopup::close(Node* sender, TouchEventType type) {
    if (type == TouchEventType::ended) hidden();
}
