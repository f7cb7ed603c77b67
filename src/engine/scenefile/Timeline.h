#pragma once
// The animation of a scene file, played on a node as an action (60 frames a second). Make one
// with SceneFileLoader::createTimeline(file) and run it on the file's root or on any node of
// the same shape: tracks find their nodes by name relative to that node (the path from the
// file's root; failing that, the node itself when the track's last name is its name, or the
// first node below it of that name). Tracks whose node is not there are left out.
//
// Several timelines on one node apply each frame in the order they started, so the later one
// wins where both animate the same property. A range played once ends on its last frame: the
// last-frame callback runs and the timeline is dropped from the node. A looped range calls the
// callback each time it wraps. A paused timeline stays on the node showing its frame.
// Stopping the node's actions (or the tag the game gives it) stops the timeline; its callback
// never runs after its node was cleaned up.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"
#include "engine/scenefile/TimelineData.h"
#include "engine/scheduling/Action.h"

namespace engine {

class Timeline : public Action {
public:
    static constexpr float kFramesPerSecond = 60.0f;

    static Timeline* create(std::shared_ptr<const TimelineData> data);  // not playing, at frame 0

    // --- playing ---
    void playFrom(int startFrame, bool loop);              // from a frame to the last frame
    void playRange(int startFrame, int endFrame, bool loop);  // a range (a one-frame range works too)
    bool playClip(const std::string& name, bool loop);     // a named clip; false (reported) when unknown
    void pauseAtFrame(int frame);                          // shows the frame and holds it
    void goToFrame(int frame);                             // shows the frame; keeps playing if it was
    void pause();                                          // holds the current frame
    void resume();                                         // plays on
    void setLastFrameCallback(std::function<void()> cb);   // at the end of the range (each wrap when looping)

    // --- reading ---
    int getCurrentFrame() const;                           // the frame shown
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    int getLastFrame() const { return data_->lastFrame; }  // the file's last frame
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }
    bool hasClip(const std::string& name) const;
    const TimelineData& getData() const { return *data_; }

    // --- action ---
    void start(Node* target) override;
    void stop() override;
    float advance(float dt) override;
    bool isDone() const override { return done_; }
    Action* clone() const override;

private:
    explicit Timeline(std::shared_ptr<const TimelineData> data);
    void bindTracks();
    void apply(float frame);
    void setRange(int start, int end, bool loop);

    std::shared_ptr<const TimelineData> data_;
    struct Bound {
        const TimelineData::Track* track;
        Node* node;
        int shownPictureKey = -1;  // pictures are swapped only when the key changes
    };
    std::vector<Bound> bound_;
    std::vector<RefPtr<Node>> keep_;       // nodes below the target stay alive while animated
    std::weak_ptr<void> targetLife_;
    float position_ = 0;                   // current frame, fractional
    int start_ = 0, end_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool positioned_ = false;              // a frame was chosen (shown as soon as the timeline runs)
    bool done_ = false;
    std::function<void()> lastFrameCallback_;
};

} // namespace engine
