#pragma once
// What the shop, the toy list and the placing screen build alike beyond BaseScene's scene file
// and banner: the list shortened to the window, the header kept over the list, the ads, and how
// far the finger in progress has moved.

#include "engine/math/Vec2.h"

#include <map>
#include <string>

namespace engine { class Node; class ScrollList; class Touch; }

class ListScreen {
public:
    // The list loses what of the scene lies below the window and hangs, anchored at its top
    // centre, from topEdge (in the scene's units), at z listZ.
    static void fitList(engine::Node* scene, engine::ScrollList* list, float topEdge, int listZ);
    // The header straight under the scene node at z headerZ, over a panel of its size that keeps
    // its touches from the list below.
    static void keepHeaderOverList(engine::Node* scene, engine::Node* header, int headerZ);
    // The banner and the interstitial, and the offer wall on the header's "wall" button.
    static void showAds(engine::Node* header);

    // The finger in progress: start minus current on each axis (zero as it comes down).
    static void trackFinger(const engine::Touch* touch, bool cameDown, float& deltaX, float& deltaY);
};

// The height of a row file (content height x scale of a fresh copy), measured once per screen.
// A file that does not load is measured (and reported) again, and counts as 0.
class RowHeights {
public:
    float of(const std::string& file);                              // a probe copy the first time
    float of(const std::string& file, const engine::Node* fresh);   // or a fresh copy the caller has built

private:
    std::map<std::string, float> known_;
};
