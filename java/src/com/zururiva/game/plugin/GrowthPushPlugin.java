package com.zururiva.game.plugin;

import com.zururiva.game.HostRecorder;

// Test stand-in for the push plug-in's wrapper.
public class GrowthPushPlugin {
    public static void initialize(String applicationId, String credential, int environment, boolean debug) {
        HostRecorder.record("initialize", applicationId, credential, environment, debug);
    }
    public static void registerDeviceToken(String senderId) { HostRecorder.record("registerDeviceToken", senderId); }
    public static void trackEvent(String name) { HostRecorder.record("trackEvent", name); }
    public static void setDeviceTags() { HostRecorder.record("setDeviceTags"); }
    public static void clearBadge() { HostRecorder.record("clearBadge"); }
}
