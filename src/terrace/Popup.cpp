// The popup factory: the layer, the node, and the dialogs of every screen.

#include "terrace/Popup.h"

#include "app/BaseScene.h"
#include "base/MyUtility.h"
#include "data/ParameterDAO.h"
#include "engine/base/Log.h"
#include "engine/core/SceneRunner.h"
#include "engine/ui/Layout.h"
#include "terrace/Palette.h"
#include "terrace/WidgetUtils.h"

#include <cstring>

using engine::Node;
using engine::TouchEventType;

namespace {

// Out of the 255 a uint8_t can hold, so the dim colour covers the screen at 60 percent.
constexpr uint8_t kDimOpacity = 153;
// Multiplies the y position itself, not the distance from the centre: in a window 1000 high the
// centre at 500 becomes 550.
constexpr double kRaise = 1.1;   // popups sit a little above the centre, clear of the banner

} // namespace

Popup* Popup::create() { return engine::initialized(new Popup()); }

bool Popup::init() {
    return Layer::init();
}

void Popup::onEnter() {
    Layer::onEnter();
}

// Builds the window-sized dimmed backdrop that a dialog is hung on. It starts invisible, so a
// popup can be built ahead of time and appears only when it is shown.
engine::Layout* Popup::createPopupLayer() {
    const engine::Size win = engine::SceneRunner::shared().getWinSize();
    engine::Layout* layer = engine::Layout::create();
    layer->setContentSize(win);
    layer->setBackgroundColorType(engine::Layout::Background::solid);
    layer->setBackgroundColor(Palette::kDim);
    layer->setBackgroundColorOpacity(kDimOpacity);
    layer->setTouchEnabled(true);
    layer->setVisible(false);
    return layer;
}

// Loads the dialog, centres it and fits it to the window's width. Returns null when the scene file
// gives no node.
Node* Popup::createPopupNode(const char* file) {
    const engine::Size win = engine::SceneRunner::shared().getWinSize();
    Node* node = BaseScene::getCsbNode(file, engine::Vec2(win.width * 0.5f, win.height * 0.5f));
    if (!node) return nullptr;
    // popupNodeOf() finds the dialog by this name, and every lookup made through findBelow()
    // starts there.
    node->setName("popup");
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const float width = node->getContentSize().width;
    // One factor serves both axes, so the height follows the width: a dialog 640 wide in a window
    // 960 wide is scaled by 1.5. A node without a width keeps its own scale, which also avoids
    // dividing by zero.
    if (width > 0) node->setScale(win.width / width);
    // The exception goes by the exact file name, so renaming one of these scene files means
    // changing it here too.
    const bool staysCentred = std::strcmp(file, "tutorial_consent.csb") == 0 || std::strcmp(file, "tutorial_scenario.csb") == 0;
    if (!MyUtility::is4InchDisplay() && !staysCentred)
        node->setPositionY(static_cast<float>(static_cast<double>(node->getPositionY()) * kRaise));
    return node;
}

// The base of every dialog below. The caller gets the layer even when the scene file could not be
// loaded; it then has no "popup" child, and later lookups log what they miss. Nothing here adds
// the layer to a scene.
Node* Popup::createPopup(const std::string& file) {
    engine::Layout* layer = createPopupLayer();
    if (Node* node = createPopupNode(file.c_str())) layer->addChild(node);
    layer->setName(file);
    layer->setVisible(false);
    // Only the latest popup is remembered: after a second createPopup(), show(), hidden() and
    // closePopup() act on that one and no longer on the first.
    currentLayer = layer;
    currentFile = file;
    return layer;
}

void Popup::show() {
    if (currentLayer) currentLayer->setVisible(true);
}

// Only the visibility changes. The layer stays where it is with its contents, so show() can bring
// it back.
void Popup::hidden() {
    if (currentLayer) currentLayer->setVisible(false);
}

// Reacts to the end of a touch only. The sender is not looked at: what closes is the current
// layer, whichever button was pressed.
void Popup::closePopup(Node* sender, TouchEventType type) {
    if (type == TouchEventType::ended) hidden();
}

// --- helpers ---------------------------------------------------------------------------------

Node* Popup::popupNodeOf(Node* layer) {
    return layer ? layer->getChildByName("popup") : nullptr;
}

// Looks for a named node inside the dialog, below the given parent or, with a null parent, in the
// whole dialog. A missing parent also ends in null, and the log then names the node that was
// wanted, not the parent.
Node* Popup::findBelow(Node* layer, const char* parent, const char* name) {
    Node* root = popupNodeOf(layer);
    if (root && parent) root = root->findDescendant(parent);
    Node* found = root ? root->findDescendant(name) : nullptr;
    if (!found) engine::Log::missing("popup", std::string("'") + name + "'", "not found");
    return found;
}

// The handler is a plain function pointer, so it cannot carry state; it has only the sender and
// the touch type to work from.
void Popup::bindButton(Node* button, void (*handler)(Node*, TouchEventType)) {
    WidgetUtils::bind(button, handler);
}

// Expects the button directly on the panel and the panel directly on the "popup" node, because the
// layer is found by climbing from one parent to the next.
void Popup::playClosingFrames(Node* sender, const char* file) {
    Node* panel = sender ? sender->getParent() : nullptr;
    if (!panel) return;
    // Hiding the layer is left to the callback, since doing it at once would hide the closing
    // frames as well. The callback holds the bare panel pointer, so the panel must still exist
    // when it runs.
    BaseScene::playCsbAnimation(file, panel, 30, 45, false, [panel] {
        if (Node* layer = panel->getParent() ? panel->getParent()->getParent() : nullptr) layer->setVisible(false);
    });
}

// --- dialogs ---------------------------------------------------------------------------------

Node* Popup::createPopupForTutorialConsent() { return createPopup("tutorial_consent.csb"); }
// No button is bound here, so whoever creates the dialog has to attach its handlers.
Node* Popup::createPopupForTutorialScenario() { return createPopup("tutorial_scenario.csb"); }
Node* Popup::createPopupForTutorialPopup() { return createPopup("tutorial_popup.csb"); }

Node* Popup::createPopupForGetTreasure() {
    Node* layer = createPopup("popup_treasure_get.csb");
    // The null parent makes this search cover the whole dialog instead of one panel.
    bindButton(findBelow(layer, nullptr, "button_close"), closePopupForGetTreasure);
    return layer;
}

Node* Popup::createPopupForPlayWithBlubby() {
    Node* layer = createPopup("popup_character.csb");
    bindButton(findBelow(layer, "Panel", "button_close"), closePopupForPlayWithBlubby);
    return layer;
}

Node* Popup::createPopupForFeed1() {
    Node* layer = createPopup("popup_food_001.csb");
    // The spelling "button_cancell" is the node's name in the scene file; the lookup fails if only
    // one side is changed.
    bindButton(findBelow(layer, "Panel", "button_cancell"), closePopupForFeed1);
    return layer;
}

Node* Popup::createPopupForFeed2() {
    Node* layer = createPopup("popup_food_002.csb");
    bindButton(findBelow(layer, "Panel", "button_cancell"), closePopupForFeed2);
    return layer;
}

Node* Popup::createPopupForShopBuyFood() {
    Node* layer = createPopup("popup_food_003.csb");
    bindButton(findBelow(layer, "Panel", "button_cancell"), closePopupForShopBuyFood);
    return layer;
}

Node* Popup::createPopupForShopBuyShell() {
    Node* layer = createPopup("popup_shop_exchange.csb");
    bindButton(findBelow(layer, "Panel", "button_cancell"), closePopupForShopBuyShell);
    return layer;
}

Node* Popup::createPopupForShopBuyToy() {
    Node* layer = createPopup("popup_item.csb");
    bindButton(findBelow(layer, "Panel", "button_cancell"), closePopupForShopBuyToy);
    return layer;
}

Node* Popup::createPopupForShopDescriptionToy() {
    Node* layer = createPopup("popup_item_description.csb");
    bindButton(findBelow(layer, "Panel", "button_cancell"), closePopupForShopDescriptionToy);
    return layer;
}

Node* Popup::createPopupForBlubbyList() {
    Node* layer = createPopup("popup_picture.csb");
    bindButton(findBelow(layer, "Panel", "button_close"), closePopupForBlubbyList);
    return layer;
}

Node* Popup::createPopupForTreasure() {
    Node* layer = createPopup("popup_treasure.csb");
    // The panel is called "Panel_1" in this scene file, unlike the "Panel" of the other dialogs.
    bindButton(findBelow(layer, "Panel_1", "button_close"), closePopupForTreasure);
    return layer;
}

Node* Popup::createCommonPopup() {
    Node* layer = createPopup("popup_common.csb");
    bindButton(findBelow(layer, "Panel", "button_cancell"), closeCommonPopup);
    return layer;
}

Node* Popup::createCommonTvPopup() {
    Node* layer = createPopup("popup_common_tv.csb");
    bindButton(findBelow(layer, "Panel", "button_cancell"), closeCommonTvPopup);
    return layer;
}

// --- text dialogs ----------------------------------------------------------------------------

Node* Popup::createTextPopup(bool tv, const std::string& text, void (*cancel)(Node*, TouchEventType)) {
    // Both files must offer "text" and "button_cancell" below "Panel", as the same lookups serve
    // either one. OK is not bound here; that is left to the caller.
    Node* layer = tv ? createCommonTvPopup() : createCommonPopup();
    WidgetUtils::setText(findBelow(layer, "Panel", "text"), text);
    bindButton(findBelow(layer, "Panel", "button_cancell"), cancel);
    return layer;
}

// A thanks popup has one way out.
Node* Popup::createThanksPopup(const std::string& text, void (*ok)(Node*, TouchEventType)) {
    Node* layer = createTextPopup(false, text, closeCommonPopup);
    leaveOnlyOk(layer);
    bindButton(findBelow(layer, "Panel", "button_ok"), ok);
    return layer;
}

// The cancel button goes and OK moves to the middle of the panel (the two stand either side of it).
void Popup::leaveOnlyOk(Node* layer) {
    // Both buttons are needed to work out the middle, so if either is missing the dialog stays as
    // it is.
    Node* cancel = findBelow(layer, "Panel", "button_cancell");
    Node* okButton = findBelow(layer, "Panel", "button_ok");
    if (!cancel || !okButton) return;
    // With cancel at 100 and OK at 300, OK moves to 200. The visibility test keeps a second call
    // from moving it again, to 150, which is why cancel is hidden only afterwards.
    if (cancel->isVisible()) okButton->setPositionX((cancel->getPositionX() + okButton->getPositionX()) * 0.5f);
    cancel->setVisible(false);
}

Node* Popup::createPopupForFeed3() {
    // The text is read from the parameters when the popup is built; one that already exists does
    // not follow a later change.
    return createTextPopup(false, ParameterDAO::getInstance()->params.change_food_alert_text, closePopupForFeed3);
}

Node* Popup::createPopupForReview() {
    return createTextPopup(false, ParameterDAO::getInstance()->params.recommend_review_alert_text, closePopupForReview);
}

Node* Popup::createPopupForDidReview() {
    return createThanksPopup(ParameterDAO::getInstance()->params.complete_review_alert_text, closePopupForDidReview);
}

Node* Popup::createPopupForDidShare() {
    return createThanksPopup(ParameterDAO::getInstance()->params.recommend_share_alert_text, closePopupForDidShare);
}

Node* Popup::createPopupForDidMovie() {
    return createThanksPopup(ParameterDAO::getInstance()->params.complete_movie_ad_alert_text, closePopupForDidMovie);
}

Node* Popup::createPopupForShopToPutItem() {
    return createTextPopup(false, ParameterDAO::getInstance()->params.shop_to_put_alert_text, closePopupForShopToPutItem);
}

Node* Popup::createPopupForShopToPutFood() {
    // Shares its cancel handler with the toy and expansion dialogs, so a change to that handler
    // affects all three.
    return createTextPopup(false, ParameterDAO::getInstance()->params.shop_to_feed_alert_text, closePopupForShopToPutItem);
}

Node* Popup::createPopupForExpandionShopToTerrace() {
    return createTextPopup(false, ParameterDAO::getInstance()->params.expansion_alert_text, closePopupForShopToPutItem);
}

Node* Popup::createPopupForMovie() {
    return createTextPopup(true, ParameterDAO::getInstance()->params.recommend_movie_ad_alert_text, closePopupForMovie);
}
