package com.zururiva.game.plugin;

import com.zururiva.game.HostRecorder;

// Test stand-in for the banner and interstitial plug-in's wrapper.
public class NendPlugin {
    public static void createNADViewBottom(String key, String spot) { HostRecorder.record("createNADViewBottom", key, spot); }
    public static void createNADInterstitial(String key, String spot) {
        HostRecorder.record("createNADInterstitial", key, spot);
    }
    public static void setInterstitialPortrait() { HostRecorder.record("setInterstitialPortrait"); }
    public static void showNADView() { HostRecorder.record("showNADView"); }
    public static void hideNADView() { HostRecorder.record("hideNADView"); }
    public static void showNADInterstitialView() { HostRecorder.record("showNADInterstitialView"); }
    public static void dismissNADInterstitialView() { HostRecorder.record("dismissNADInterstitialView"); }
}
