#pragma once
// The camera: the terrace as it stands, without its navigation, and three kinds of picture.
//
//   a framed shot   tap a creature's target, drag or resize the frame, tap inside it: the crop
//                   shows in its popup, from where it is filed in the album, saved to the
//                   gallery or shared;
//   a screen shot   "Button_sukusho_002": the screen without the camera's own buttons;
//   the whole area  "Button_sukusho_001" (not at expansion level 0): every open part of the
//                   terrace, drawn off-screen.
//
// It draws with the terrace's own drawing (background, toys, food, creatures) and makes nothing
// tappable on it but the focus targets ("taget.csb", one on every drawn creature).
//
// Children: on the background sprite "terrace" the mask (z 1000), the frame "camera_frame.csb"
// (z 1001) and the targets (z 1003); on the scene "camera.csb" (z 1002), "banner_back.csb"
// (z 1003), the three result popups (z 1004, tag 3) and the album tutorial's message (z 10000,
// tag 10000004). Files written in the writable folder: "screenshot.png" (the framed shot's
// screen), "<seconds>.png" (else "<seconds>_1.png", ...) for every picture kept, and
// "screenshotForShare.png" for the share dialog.
//
// Every wait (the popups' 0.1 s, a capture, a render) belongs to the screen: leaving it drops them.

#include "base/EnumList.h"
#include "engine/base/RefPtr.h"
#include "engine/events/CustomListener.h"
#include "engine/math/Vec2.h"
#include "sharing/ShareUtil.h"
#include "terrace/TerraceScene.h"

#include <string>
#include <vector>

namespace engine { class ClippingNode; class Layout; class ShapeNode; class Sprite; }

class CameraScene : public TerraceScene {
public:
    // --- tags and z-orders ---
    static constexpr int kMaskZ = 1000, kFrameZ = 1001, kTargetZ = 1003;       // on the terrace picture
    static constexpr int kCameraZ = 1002, kCameraBannerZ = 1003, kResultZ = 1004;  // on the scene
    static constexpr int kResultTag = 3;                                      // the three result popups
    static constexpr float kTapSlop = 10.0f;                                  // terrace units: a frame touch moving less shoots

    enum CaptureKind : int { kFramedShot = 0, kScreenShot = 1, kAllAreaShot = 2 };

    static engine::Scene* createScene();       // a new scene holding one camera
    static CameraScene* create();              // the layer alone
    bool init() override;                      // not the terrace's: its listener, the gallery report, the bar, the popups
    void onEnter() override;                   // the terrace drawn with targets, the frame, the banner, the mask
    ~CameraScene() override;                   // its listeners go with it (it owns them)

    // --- building ---
    void createCameraButton();                 // "camera.csb": back and the two shot buttons
    void createFrame();                        // "camera_frame.csb", hidden, with its three handlers
    void createPopup();                        // the framed-shot, screen-shot and whole-area popups, hidden
    void createBanner();                       // "banner_back.csb", window wide; the ad banner shown
    void addSavedImageEvent();                 // "savedImage": the gallery's answer in a message box
    void addFocus(float x, float y, EnumList::tBlubby tag);   // a target on the terrace picture at (x, y)

    // --- frame and targets ---
    void showFocus();                          // every "taget.csb" shown
    void hiddenFocus();                        // and hidden
    void initFrame();                          // targets shown, frame hidden
    void showObject();                         // every node of hideOnCapture shown
    void hiddenObject();                       // and hidden
    void displayPopup();                       // the view stops scrolling under a result popup
    void closePopup();                         // the bar touchable, the view scrolls again above level 0
    void setTouchEnabled4HeaderButton(const bool& on);  // back and both shot buttons

    // --- shots ---
    void captureFrame();                       // the framed shot: "screenshot.png", then its popup with the crop
    void TakeScreenShot();                     // the screen shot: "<seconds>.png", then its popup
    void TakeAllAreaScreenShot();              // the whole terrace drawn off-screen into "<seconds>.png"
    void AfterCaptured(bool succeeded, const std::string& path);  // the screen shot's popup, or the screen restored
    void AfterAllAreaCaptured(std::string name);                 // the whole-area popup
    void saveImageForShare(std::string path);  // "screenshotForShare.png" of the last shot, then the share dialog

    // --- handlers (ended unless said) ---
    void onTouchBackButton(Node* sender, TouchEventType type);   // the terrace, at this offset
    void onTouchScreenShotButton(Node* sender, TouchEventType type);   // began: indicator; ended: TakeScreenShot
    void onTouchAllAreaButton(Node* sender, TouchEventType type);      // began: indicator; ended: TakeAllAreaScreenShot
    void tapFrame(Node* sender, TouchEventType type);            // drag the frame; a touch that stays put shoots
    void dragFrame(Node* sender, TouchEventType type);           // "Button_change": resize, 1.0 at least
    void exitFrame(Node* sender, TouchEventType type);           // "Button_cancel": back to the targets
    void onTouchClosePopup(Node* sender, TouchEventType type);   // a popup's "button_close"
    void tapSave(Node* sender, TouchEventType type);             // screen and whole-area "button_save": to the gallery
    void tapSaveForChara(Node* sender, TouchEventType type);     // the framed shot's "button_save": its crop to the gallery
    void saveFrame(Node* sender, TouchEventType type);           // "buttun_albumsave": filed in the album, once
    void onTouchTweetButton(Node* sender, TouchEventType type) override;     // share the last shot on Twitter
    void onTouchFacebookButton(Node* sender, TouchEventType type) override;  // and on Facebook
    void tapBlubby(Node* sender, TouchEventType type) override;              // a target: the frame on that creature
    void tapToy(Node* sender, TouchEventType type) override;                 // nothing

    // --- drawing: what the camera draws differently from the terrace ---
    void addFood(int foodTag, Node* parent) override;   // no bar or number; given a parent, drawn into it

    // --- nodes ---
    Node* resultPopup(CaptureKind kind) const;  // the popup layer of a kind of shot
    static std::string newPictureName();        // "<seconds>.png", else "<seconds>_1.png", ... (not in the writable folder yet)

    // --- members ---
    bool addFocusOnDraw = true;                 // the first drawing of the creatures also adds their targets
    Node* cameraFrame = nullptr;                // "camera_frame.csb"
    engine::Layout* maskLayout = nullptr;       // the dark cover around the frame
    engine::ClippingNode* maskClip = nullptr;   // holds it; inverted, the frame's rectangle clear
    engine::ShapeNode* maskStencil = nullptr;   // that rectangle
    engine::Vec2 changeButtonOffset, cancelButtonOffset;  // the buttons from the frame's corners
    engine::Sprite* photoSprite = nullptr;      // the last framed shot's crop, in its popup
    std::string lastCapturePath;                // the last shot's file
    std::string shareFileName = ShareUtil::kShareFile;
    std::string savePath;                       // full path of the last screen or whole-area shot
    int photoShareTarget = 0;                   // 0 Twitter, 1 Facebook
    int captureKind = kFramedShot;
    int focusedBlubbyTag = 0;                   // the creature of the target tapped last
    float frameStartScale = 1.0f;               // when a resize began
    float dragStartX = 0, dragStartY = 0;       // where a frame drag began (window units, y from the bottom)
    float dragDeltaX = 0, dragDeltaY = 0;       // how far it went, in terrace units
    float frameStartX = 0, frameStartY = 0;     // the frame's position then
    bool frameDragged = false;                  // the frame has moved in this touch
    float resizeBase = 0, resizeStartX = 0;     // resize reference values
    std::vector<Node*> hideOnCapture;           // back, the shot buttons (as shown), the frame, the banner backing

protected:
    CameraScene() = default;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;  // deltas zeroed, always claimed
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;  // deltas; the mask follows the frame
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;  // the tutorial message: to the terrace
    void bindToyPanel(Node* panel, int toyTag) override;                     // nothing to tap
    void bindBlubbyPanel(Node* panel, int blubbyTag, int place, int slot) override;  // a target where it is drawn
    void bindFoodPanel(Node* bowl, int foodTag) override;                    // nothing to tap

    Node* frameOne() const;                      // "frame_1" of the frame
    engine::Vec2 clampFramePosition(engine::Vec2 p) const;  // inside the window
    engine::Vec2 keepFrameInWindow(engine::Vec2 p);  // moved just enough that the frame and its handles are seen whole
    void placeFrame(const engine::Vec2& p);      // the frame and the mask there
    void restoreAfterFailure();                  // a capture or render failed: the screen as before the shot
    void showResultLater(CaptureKind kind);      // after 0.1 s: shown, opening frames, the view locked
    void setSaveButtonsEnabled(bool on);         // "button_save" of all three popups
    void setButton(Node* button, bool on);       // enabled and bright, or neither
    void renderPhoto(const std::function<void(bool, const std::string&)>& done);  // the crop into "<seconds>.png"
    void fileInAlbum(const std::string& fullPath);  // the filed photo's record, then the tutorial message
    void showMessage(const std::string& title, const std::string& message);  // the platform's message box

    engine::RefPtr<engine::CustomListener> savedImageListener_;
    Node* popups_[3] = {nullptr, nullptr, nullptr};
    engine::Size sampleSize_, image1Size_;       // the whole-area popup's pictures as its file lays them out
    engine::Vec2 samplePosition_;
    bool built_ = false;
};
