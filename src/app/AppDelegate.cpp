#include "app/AppDelegate.h"

#include "app/BgCalcScene.h"
#include "app/InstallReport.h"
#include "app/LogoScene.h"
#include "app/StoreFailure.h"
#include "base/Settings.h"
#include "data/UserSettingDAO.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRunner.h"
#include "engine/render/Canvas.h"
#include "engine/resources/FileUtils.h"
#include "platform/ApppPlayVideoAdSDKPlugin.h"
#include "platform/CommonNativeBridge.h"
#include "platform/FoxPlugin.h"
#include "platform/GrowthPush.h"
#include "platform/JavaNames.h"
#include "platform/NativeLauncher.h"
#include "platform/PlatformSettings.h"
#include "simulation/DataFolder.h"
#include "simulation/DataManager.h"
#include "simulation/UserShellDAO.h"


using platform::PlatformSettings;

namespace {

// The running scene may be null, as before the first scene starts. isStarting() is asked as well,
// so the answer can be true while another scene, or none, is running.
bool logoShowing() {
    engine::Scene* running = engine::SceneRunner::shared().getRunningScene();
    return (running && running->getTag() == LogoScene::kSceneTag) || LogoScene::isStarting();
}

} // namespace

AppDelegate::AppDelegate() = default;

// initSDK() hands this object to the video plug-in as a raw pointer, so it is withdrawn before the
// object goes away.
AppDelegate::~AppDelegate() { ApppPlayVideoAdSDKPlugin::unregisterDelegate(this); }

void AppDelegate::initSDK() {
    ApppPlayVideoAdSDKPlugin::initVideoAd(platform::JavaNames::appActivityDotted(),
                                          PlatformSettings::get("amoad_video_id"),
                                          PlatformSettings::get("amoad_video_key"), this);
    FoxPlugin::sendConversion(PlatformSettings::get("fox_conversion_address"));
    FoxPlugin::sendStartSession();
    GrowthPush::initialize(PlatformSettings::get("growthpush_application_id"),
                           PlatformSettings::get("growthpush_credential"), 2, true);
    GrowthPush::registerDeviceToken(PlatformSettings::get("growthpush_sender_id"));
    GrowthPush::trackEvent("Launch");
    GrowthPush::setDeviceTags();
    GrowthPush::clearBadge();
}

// Second step of the video set-up: initVideoAd() in initSDK() received this object as its
// delegate, and the prepare request waits for the success call.
void AppDelegate::initSuccess() { ApppPlayVideoAdSDKPlugin::prepareAdDelegate(this); }

bool AppDelegate::didFinishLaunching() {
    InstallReport::decideAtLaunch();   // before the tracker's marker or the game data can be written
    initSDK();

    engine::SceneRunner& runner = engine::SceneRunner::shared();
    runner.setFrameInterval(1.0f / 60.0f);
    // The search paths come before the data: a store that cannot open is told in a box drawn
    // from the resources.
    engine::FileUtils::shared().setSearchPaths(searchPaths());

    const StoreStatus status = DataFolder::open(Settings::getInstance().dataDir());
    if (!status.ok()) {
        // The player's file is left exactly as it is; saying why is all that can be done.
        StoreFailure::report(status);
        return false;
    }

    CommonNativeBridge::cancelLocalNotification(CommonNativeBridge::kTagComeBack);
    CommonNativeBridge::cancelLocalNotification(CommonNativeBridge::kTagFood);


    if (InstallReport::reported()) runner.runWithScene(LogoScene::createScene());
    else engine::MainThreadQueue::shared().post([] { showLogoIfNothingShows(); });
    return true;
}

// The last guard, at the launch's first frame: by then the tracker's trip, when it takes the
// player out, has taken the app to the background. A launch with no scene and no trip under way
// would show nothing until the player happened to leave and come back; it shows the logo scene,
// as that first return would.
void AppDelegate::showLogoIfNothingShows() {
    engine::SceneRunner& runner = engine::SceneRunner::shared();
    if (runner.getRunningScene() || LogoScene::isStarting() || engine::Application::shared().isInBackground()) return;
    runner.runWithScene(LogoScene::createScene());
    InstallReport::markReported();
}

void AppDelegate::didEnterBackground() {
    if (!InstallReport::reported() || logoShowing()) return;
    engine::SceneRunner::shared().stopFrameLoop();

    // A catch-up scene still waiting for its transition counts the visits first.
    BgCalcScene::catchUpIfWaiting();
    if (DataManager::getInstance()->ExecuteBlubbyAlgorithm() != 0) {
        // The file keeps the previous plan; the next trip to the background plans again.
        engine::Log::info("game data", "the visits could not be planned (the game data could not be written)");
    }

    engine::AudioPlayer::shared().pauseBackgroundMusic();
    engine::AudioPlayer::shared().stopAllEffects();

    CommonNativeBridge::localNotification(CommonNativeBridge::kTagComeBack);
    if (UserSettingDAO::getInstance()->getNotificationMode() != 0)
        CommonNativeBridge::localNotification(CommonNativeBridge::kTagFood);
}

void AppDelegate::willEnterForeground() {
    NativeLauncher::deleteKeyboard();
    NativeLauncher::setTextFieldVisible(false);
    CommonNativeBridge::removeIndicator();

    engine::SceneRunner& runner = engine::SceneRunner::shared();
    if (!InstallReport::reported()) {
        runner.startFrameLoop();
        if (engine::Canvas* canvas = runner.getCanvas()) runner.drawFrame(*canvas);   // a phone shows the last frame at once
        runner.runWithScene(LogoScene::createScene());
        InstallReport::markReported();
        return;
    }

    runner.startFrameLoop();
    FoxPlugin::sendStartSession();
    CommonNativeBridge::cancelLocalNotification(CommonNativeBridge::kTagComeBack);
    CommonNativeBridge::cancelLocalNotification(CommonNativeBridge::kTagFood);

    // While the logo scene starts the game, its own chain runs the catch-up and the switch.
    const bool videoWaits = UserShellDAO::getInstance()->isGotShowMoviePresentShell() == 1 ||
                            DataManager::getInstance()->isMoviePlaying;
    if (!videoWaits && !logoShowing()) {
        runner.replaceScene(BgCalcScene::createScene());
    }

    engine::AudioPlayer::shared().resumeBackgroundMusic();
    engine::AudioPlayer::shared().resumeAllEffects();
    runner.purgeCachedData();
}

std::vector<std::string> AppDelegate::searchPaths() { return {std::begin(kSearchPaths), std::end(kSearchPaths)}; }
