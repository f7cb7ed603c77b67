package com.zururiva.game.plugin;

import com.zururiva.game.HostRecorder;

// Test stand-in for the install-tracking plug-in's wrapper.
public class FoxTrackPlugin {
    public static void sendConversion(String address) { HostRecorder.record("sendConversion", address); }
    public static void sendStartSession() { HostRecorder.record("sendStartSession"); }
    public static void sendLtv(int pointId) { HostRecorder.record("sendLtv", pointId); }
}
