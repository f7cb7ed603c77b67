#pragma once
// Small operations the terrace's screens do on nodes of their scene files, whatever widget the
// file made of them: texts, numbers, percentages, pictures and touch. A node that is missing or
// of another kind is passed over.
//
// Pictures named by downloaded data (creature, toy and food files of the master rows) go through
// showUntrustedPicture: the name must stay inside the resource roots, otherwise nothing is shown.

#include "engine/math/Color3B.h"
#include "engine/ui/TouchEventType.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace engine { class Node; }

class WidgetUtils {
public:
    using Handler = std::function<void(engine::Node*, engine::TouchEventType)>;

    static void setText(engine::Node* node, const std::string& text);      // a text or bitmap-font label
    static void setPercent(engine::Node* node, float percent);             // a loading bar
    static void setTouchable(engine::Node* node, bool on);                 // a widget's touch
    static void setVisible(engine::Node* node, bool on);                   // shown or hidden
    // The cells of a list: every child "panel" of every child "useFrame" of the list's children
    // of the given names (the shop's and the catalogue's unlock after a popup).
    static void setListPanelsTouchable(engine::Node* list, std::initializer_list<const char*> names, bool on);
    static void bind(engine::Node* node, Handler handler);                 // a widget's handler (replaces the earlier one)
    static bool showPicture(engine::Node* node, const std::string& file);  // an image view or sprite shows a file of ours
    static bool showUntrustedPicture(engine::Node* node, const std::string& file);  // the same for a downloaded name
    static void setLabelColor(engine::Node* node, const engine::Color3B& colour);   // a label's colour (terrace/Palette.h)
};
