#pragma once
// The phases a widget reports to its touch handler. Buttons act on `ended`, which a widget
// sends only when the finger is lifted over it; lifted elsewhere (or taken over by a
// scrolling list) it sends `cancelled`.

namespace engine {

enum class TouchEventType { began, moved, ended, cancelled };

// What a button's handler asks first: was the finger lifted over the widget?
constexpr bool isEnded(TouchEventType type) { return type == TouchEventType::ended; }

} // namespace engine
