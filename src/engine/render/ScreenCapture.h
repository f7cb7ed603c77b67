#pragma once
// Photographs of the screen: the next frame, as drawn, saved as a PNG in the writable folder.
// A caller hides what should not be on the photo, asks for the capture, and shows it all
// again in the completion, which runs on the main thread after the file is written (or not).
// Without a screen (a run with no renderer) the capture fails at once, cleanly.
//
// The picture has one pixel per design unit (640 x 1136), whatever the window's size, so
// positions on the photo are the positions the screens laid out.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;
class SdlCanvas;

class ScreenCapture {
public:
    using Done = std::function<void(bool saved, const std::string& fullPath)>;

    static ScreenCapture& shared();

    void capture(const std::string& fileName, Done done, Node* owner = nullptr);  // a plain name in the writable folder; owner's clean-up drops done
    bool hasScreen() const { return screen_ != nullptr; }                          // a screen is being drawn
    bool isWaiting() const { return !pending_.empty(); }                           // a capture waits for the next frame

    // --- for the host that draws the screen ---
    void setScreen(SdlCanvas* canvas);      // the canvas of the window or headless picture (null: none)
    void frameDrawn(SdlCanvas& canvas);     // after every frame of the screen: writes what was asked for

private:
    struct Request {
        std::string path;
        std::function<void(bool)> done;
    };
    static void finish(Request request, bool saved);  // completion on the main thread

    SdlCanvas* screen_ = nullptr;
    std::vector<Request> pending_;
};

} // namespace engine
