#pragma once
// Screen views for Google Analytics, reported by the scene switcher.

class GoogleAnalyticsTracker {
public:
    static void sendScreen(const char* name);   // one view of the named screen
};
