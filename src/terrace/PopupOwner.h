#pragma once
// A screen that shows the popup factory's dialogs (terrace/Popup.h). A screen locks its own
// nodes when it opens a popup; when the popup closes through one of the factory's default
// handlers, the handler tells the screen that owns the popup, and the screen makes its own
// nodes touchable again. So the factory knows no screen's node names, and a new screen with
// popups needs no change to it.
//
// Every screen with popups implements it: the terrace (and what is built on it), the shop, the
// catalogue, the album... A screen that derives from the engine's layer rather than BaseScene
// implements it just the same:
//
//     class ShopScene : public engine::Layer, public PopupOwner {
//     public:
//         // the list, the header's back button, the tabs and the cells come back
//         void popupClosed(engine::Node* popupLayer) override;
//     };
//
// Which screen owns a popup: the nearest ancestor of the popup's layer that is a PopupOwner
// (screens add their popups to themselves); for a layer added straight to the scene node, the
// scene's child that is one.

namespace engine { class Node; }

class PopupOwner {
public:
    virtual ~PopupOwner() = default;

    // A popup of this screen has closed (its closing frames have started): unlock what opening
    // it locked. popupLayer is the popup's layer (the screen tells its popups apart by it, for
    // example by tag); null when the unlock is asked for without a popup at hand.
    virtual void popupClosed(engine::Node* popupLayer) = 0;

    // --- finding the owner ---
    static PopupOwner* of(engine::Node* node);    // the owner of a node inside a popup (a button); null: none
    static PopupOwner* running();                 // the screen of the running scene that owns popups; null: none
    static engine::Node* layerOf(engine::Node* node);  // the popup layer a node sits in (the owner's child holding it)
};
