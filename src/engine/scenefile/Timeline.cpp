/*
 * Plays shared keyframe data on a node. Starting binds each track to a node found by name, then
 * every step moves a fractional frame position and writes the values at that position to the bound
 * nodes. Position, range and play state live apart from the bindings, so a frame or range can be
 * chosen before the timeline runs; it is then shown as soon as it starts. Stopping drops only the
 * bindings.
 */
#include "engine/scenefile/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Sprite.h"
#include "engine/ui/ImageView.h"

namespace engine {

namespace {

// Empty parts vanish: "/a//b/" gives "a" and "b", while "" and "/" give no parts, which resolve()
// takes as the target itself.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

Node* childNamed(Node* parent, const std::string& name) {
    for (Node* c : parent->getTreeChildren()) {
        if (c->getName() == name) return c;
    }
    return nullptr;
}

// Follows the path through direct children first. If a step is missing, only the last name counts,
// and the target's own name is tried before its descendants. Null makes bindTracks() skip the
// track.
Node* resolve(Node* target, const std::string& path) {
    std::vector<std::string> parts = splitPath(path);
    if (parts.empty()) return target;
    Node* n = target;
    for (const std::string& p : parts) {
        n = childNamed(n, p);
        if (!n) break;
    }
    if (n) return n;
    if (target->getName() == parts.back()) return target;
    return target->findDescendant(parts.back());
}

} // namespace

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data) {
    if (!data) return nullptr;
    auto* t = new Timeline(std::move(data));
    t->autorelease();
    return t;
}

// The range begins as frame 0 to the last frame, unlooped, so resume() works without an earlier
// play call.
Timeline::Timeline(std::shared_ptr<const TimelineData> data) : data_(std::move(data)) {
    end_ = data_->lastFrame;
}

// Only the data and the tag carry over; range, position and callback do not.
Action* Timeline::clone() const {
    Timeline* t = create(data_);
    t->setTag(getTag());
    return t;
}

void Timeline::start(Node* target) {
    Action::start(target);
    targetLife_ = target->lifetimeToken();
    // Must come before apply(), which writes only to bound nodes.
    bindTracks();
    if (positioned_) apply(position_);
}

void Timeline::stop() {
    bound_.clear();
    keep_.clear();
    Action::stop();
}

void Timeline::bindTracks() {
    bound_.clear();
    keep_.clear();
    for (const TimelineData::Track& track : data_->tracks) {
        Node* n = resolve(target_, track.node);
        if (!n) continue;
        bound_.push_back(Bound{&track, n});
        // The target itself is not retained, so its own running action does not keep it alive.
        if (n != target_) keep_.emplace_back(n);
    }
}

// A negative start becomes 0 and an end before the start becomes the start: (10, 5) gives the
// one-frame range 10 to 10. The end is not limited to the data's last frame.
void Timeline::setRange(int start, int end, bool loop) {
    start_ = std::max(0, start);
    end_ = std::max(start_, end);
    loop_ = loop;
    done_ = false;
}

void Timeline::playFrom(int startFrame, bool loop) { playRange(startFrame, data_->lastFrame, loop); }

void Timeline::playRange(int startFrame, int endFrame, bool loop) {
    setRange(startFrame, endFrame, loop);
    position_ = static_cast<float>(start_);
    playing_ = true;
    positioned_ = true;
    if (target_) apply(position_);
}

bool Timeline::playClip(const std::string& name, bool loop) {
    auto it = data_->clips.find(name);
    if (it == data_->clips.end()) {
        Log::missing("timeline", data_->file, "no clip named '" + name + "'");
        return false;
    }
    playRange(it->second.first, it->second.second, loop);
    return true;
}

void Timeline::pauseAtFrame(int frame) {
    done_ = false;
    playing_ = false;
    positioned_ = true;
    position_ = static_cast<float>(std::max(0, frame));
    if (target_) apply(position_);
}

// The frame is not held to the range: if playing, a frame at or past the end makes the next step
// wrap or finish.
void Timeline::goToFrame(int frame) {
    done_ = false;
    positioned_ = true;
    position_ = static_cast<float>(std::max(0, frame));
    if (target_) apply(position_);
}

void Timeline::pause() { playing_ = false; }
void Timeline::resume() { playing_ = true; done_ = false; }
void Timeline::setLastFrameCallback(std::function<void()> cb) { lastFrameCallback_ = std::move(cb); }
// The small addition keeps a position that rounding left just short of a whole frame, such as
// 11.99995, from reading as 11.
int Timeline::getCurrentFrame() const { return static_cast<int>(std::floor(position_ + 1e-4f)); }
bool Timeline::hasClip(const std::string& name) const { return data_->clips.count(name) > 0; }

float Timeline::advance(float dt) {
    if (!playing_ || !target_) return 0.0f;
    // The callback below may stop this timeline and drop the list's reference to it; this one
    // lasts until the return.
    RefPtr<Timeline> keep(this);
    position_ += dt * kFramesPerSecond;
    if (position_ < static_cast<float>(end_)) {
        apply(position_);
        return 0.0f;
    }
    if (loop_) {
        float span = static_cast<float>(end_ - start_);
        // Overshoot carries into the next round: in range 10 to 30, position 33 becomes 10 +
        // fmod(23, 20) = 13. A one-frame range has span 0, which fmod cannot divide by, so it
        // stays on its start.
        position_ = span > 0 ? static_cast<float>(start_) + std::fmod(position_ - static_cast<float>(start_), span) : static_cast<float>(start_);
        apply(span > 0 ? position_ : static_cast<float>(end_));
    } else {
        position_ = static_cast<float>(end_);
        apply(position_);
        // Both flags are set before the callback runs; set afterwards, they would undo a play call
        // made inside it.
        playing_ = false;
        done_ = true;  // a callback that plays again keeps the timeline on its node
    }
    if (lastFrameCallback_ && !targetLife_.expired()) {
        // Runs a copy, since the callback may replace lastFrameCallback_ while it is executing.
        auto cb = lastFrameCallback_;
        cb();
    }
    return 0.0f;
}

void Timeline::apply(float frame) {
    using P = TimelineData::Property;
    for (Bound& bound : bound_) {
        const TimelineData::Track* track = bound.track;
        Node* node = bound.node;
        const auto& keys = track->keys;
        // Before its first key a track writes nothing, so the node keeps the value it has.
        if (keys.empty() || frame < static_cast<float>(keys.front().frame)) continue;
        // Finds the last key at or before the frame; of several keys on one frame the last wins.
        size_t k = 0;
        while (k + 1 < keys.size() && static_cast<float>(keys[k + 1].frame) <= frame) ++k;
        const TimelineData::Key& a = keys[k];
        const TimelineData::Key* b = k + 1 < keys.size() ? &keys[k + 1] : nullptr;
        float t = 0;
        // With keys 0 at frame 10 and 100 at frame 20, frame 15 gives t = 0.5 and the value 50. A
        // step key, or one sharing its frame with the next, leaves t at 0 and so holds its own
        // value.
        if (b && !a.step && b->frame > a.frame) t = (frame - static_cast<float>(a.frame)) / static_cast<float>(b->frame - a.frame);
        auto mix = [&](int i) { return b ? a.v[i] + (b->v[i] - a.v[i]) * t : a.v[i]; };
        switch (track->property) {
            case P::visible: node->setVisible(a.on); break;
            case P::position: node->setPosition(mix(0), mix(1)); break;
            case P::scale: node->setScaleX(mix(0)); node->setScaleY(mix(1)); break;
            case P::rotation: node->setRotation(mix(0)); break;
            // Clamped before narrowing, because 260 would otherwise wrap to 4 in a byte.
            case P::opacity: node->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(mix(0)), 0L, 255L))); break;
            case P::color:
                node->setColor(Color3B(static_cast<uint8_t>(std::clamp(std::lround(mix(0)), 0L, 255L)),
                                       static_cast<uint8_t>(std::clamp(std::lround(mix(1)), 0L, 255L)),
                                       static_cast<uint8_t>(std::clamp(std::lround(mix(2)), 0L, 255L))));
                break;
            case P::picture: {
                if (bound.shownPictureKey == static_cast<int>(k)) break;
                // Recorded before loading, so a picture that fails to load is not tried again on
                // every frame.
                bound.shownPictureKey = static_cast<int>(k);
                if (auto* sprite = dynamic_cast<Sprite*>(node)) {
                    if (SpriteFrame* wanted = SpriteFrame::load(a.picture, a.source)) sprite->setSpriteFrame(wanted);
                } else if (auto* image = dynamic_cast<ImageView*>(node)) {
                    image->loadTexture(a.picture, a.source);
                }
                break;
            }
        }
    }
}

} // namespace engine
