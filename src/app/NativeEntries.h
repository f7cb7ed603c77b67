#pragma once
// The two results the app's Java side (or the desktop host) reports back: a finished share
// and a finished gallery save. They may arrive on any thread; the post functions hand the work
// to the main thread, where it touches the database and dispatches engine events.

#include <string>

class NativeEntries {
public:
    // --- any thread ---
    static void postShareFinished();                        // cbShare
    static void postImageSaved(const std::string& result);  // savedImage; "success" when it is in the gallery

    // --- main thread ---
    static void cbShare();                                   // the share present becomes available (0 -> 1 only)
    static void savedImage(const std::string& result);       // dispatches kSavedImageEvent

    // The custom event of a finished gallery save; its user data is the result text, a
    // NUL-terminated const char* valid while the listeners run.
    static constexpr const char* kSavedImageEvent = "savedImage";
};
