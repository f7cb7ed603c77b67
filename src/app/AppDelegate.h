#pragma once
// The application object: what the game does before the window exists, when the launch has
// finished, when the app goes to the background and when it comes back. It also receives the
// rewarded-video plug-in's set-up results.
//
// First launch: no scene starts; the install tracker takes the player out of the app, and the
// first return shows the logo scene and sets "foxFlag" (app/InstallReport.h says how a launch
// decides it is the first). A launch that shows no scene and takes the player nowhere shows the
// logo scene at its first frame. From then on a trip to the background
// plans the visits and schedules the reminders, and a return plays the plan forward behind the
// catch-up scene, except while the logo scene is still starting the game or a video reward is
// pending or playing.

#include "engine/app/ApplicationDelegate.h"
#include "platform/VideoAdDelegate.h"

#include <string>
#include <vector>

class AppDelegate : public engine::ApplicationDelegate, public VideoAdDelegate {
public:
    AppDelegate();
    ~AppDelegate() override;

    // --- lifecycle ---
    bool didFinishLaunching() override;         // plug-ins, data, reminders cancelled, paths, the first scene
    void didEnterBackground() override;         // planning run, music paused, reminders scheduled
    void willEnterForeground() override;        // keyboard and indicator gone, catch-up scene

    void initSDK();                              // video ads, install tracking, push, in this order

    // --- video plug-in set-up results ---
    void initSuccess() override;                 // asks for the prepare results, to this object

    static constexpr const char* kSearchPaths[] = {"res",        "res/Toy",           "res/UI",
                                                   "res/Object", "res/Object/Blubby", "res/Object/Camera"};   // resource search paths, in order
    static std::vector<std::string> searchPaths();   // kSearchPaths as the file utilities take them

private:
    static void showLogoIfNothingShows();        // the last guard, at the launch's first frame
};
