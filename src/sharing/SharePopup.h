#pragma once
// The base of the dialogs drawn over a screen while a picture is shared: the dialog's node tree
// loaded from a scene file. The popup object itself is never added to a scene; only its tree is,
// and the tree's timelines are made from the same file.

#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"

#include <functional>
#include <string>

class SharePopup : public engine::Node {
public:
    virtual engine::Node* getCsb() const;                     // the dialog's tree (null before init)
    using engine::Node::init;                                 // a node's own init() stays beside the one below
    virtual bool init(const std::string& file);               // loads the tree, scaled by window width / 960; false without one
    virtual void show() = 0;                                  // opens the dialog
    virtual void hide(std::function<void()> callback) = 0;    // closes it

    static constexpr float kDesignWidth = 960.0f;             // the width the dialog files are laid out for

protected:
    SharePopup() = default;

    engine::RefPtr<engine::Node> csb;                         // the dialog's tree
    std::string csbFileName;                                  // the file it came from
};
