package com.zururiva.game.plugin;

import com.zururiva.game.HostRecorder;

// Test stand-in for the rewarded-video plug-in's wrapper; reports back through onVideoEvent.
public class VideoAdPlugin {
    public static void initVideoAd(String activity, String id, String key) {
        HostRecorder.record("initVideoAd", activity, id, key);
    }
    public static void prepareAd() { HostRecorder.record("prepareAd"); }
    public static void loadTrigger(String id1, String id2) { HostRecorder.record("loadTrigger", id1, id2); }
    public static void onTriggerClick(String activity, String a, String b, String ios, String android, String id3,
                                      String id4) {
        HostRecorder.record("onTriggerClick", activity, a, b, ios, android, id3, id4);
    }

    public static native void onVideoEvent(String event, String a, String b, String c);

    public static void fireFromThread(String event, String a, String b, String c) throws InterruptedException {
        Thread t = new Thread(() -> onVideoEvent(event, a, b, c), "video-callback");
        t.start();
        t.join();
    }
}
