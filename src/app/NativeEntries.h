#pragma once
// The app's side of the two results the Java side (or the desktop host) reports back. The
// platform posts them as events on the main thread (platform/NativeEvents.h); the application
// object listens for a finished share from its start on, with a listener of its own that
// survives every scene switch and every trip to the background. A finished gallery save is
// the camera's to hear: its event reaches the camera's own listener directly.

#include "platform/NativeEvents.h"

class NativeEntries {
public:
    // --- the app's listener (main thread) ---
    static void listen();                                    // from now on a finished share reaches cbShare(); once is enough
    static void stopListening();                             // the application object goes away
    static bool isListening();

    // --- main thread ---
    static void cbShare();                                   // the share present becomes available (0 -> 1 only)
    static void savedImage(const std::string& result);       // dispatches kSavedImageEvent

    static constexpr const char* kSavedImageEvent = NativeEvents::kImageSaved;
};
