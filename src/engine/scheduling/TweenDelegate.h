#pragma once
// Something a Tween drives: receives the tweened value with the tween's key every frame.

#include <string>

namespace engine {

class TweenDelegate {
public:
    virtual ~TweenDelegate() = default;
    virtual void updateTweenAction(float value, const std::string& key) = 0;  // the value for this frame
};

} // namespace engine
