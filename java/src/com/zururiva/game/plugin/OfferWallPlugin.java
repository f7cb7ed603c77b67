package com.zururiva.game.plugin;

import com.zururiva.game.HostRecorder;

// Test stand-in for the offer-wall plug-in's wrapper.
public class OfferWallPlugin {
    public static void show(String activity, String id, String key, String orientation) {
        HostRecorder.record("show", activity, id, key, orientation);
    }
}
