#pragma once
// What the app's Java side (or the desktop host) reports back, as named custom events on the
// main thread. The reports may arrive on any thread; posting hands them to the main-thread
// queue, whose next pass dispatches the event through the scene runner's dispatcher. Whoever
// cares listens: the application object for a finished share, the camera for a gallery save.

#include <string>

class NativeEvents {
public:
    // --- event names ---
    static constexpr const char* kShareFinished = "cbShare";   // a share finished; no user data
    // A gallery save finished; the user data is the result text ("success" when the picture is in
    // the gallery), a NUL-terminated const char* valid while the listeners run.
    static constexpr const char* kImageSaved = "savedImage";

    // --- any thread ---
    static void postShareFinished();                        // AppActivity.cbShare()
    static void postImageSaved(const std::string& result);  // AppActivity.savedImage(result)
};
