#pragma once
// The base of popups that are objects of their own (the shell list, the toy removal offer): a
// layer holding the dimmed popup layer and the dialog's node "popup", hidden until shown.

#include "engine/core/Layer.h"
#include "engine/ui/TouchEventType.h"

#include <string>

class CommonPopup : public engine::Layer {
public:
    using Node = engine::Node;
    using TouchEventType = engine::TouchEventType;

    static CommonPopup* create();                                // a plain one; initialize() gives it its file
    bool init() override;                                        // adds the dimmed layer, hidden
    void initialize(const std::string& name, const std::string& file);  // names itself, then setCSB(file)
    void setCSB(const std::string& file);                        // the file as "popup"; its "button_close" closes
    void show();                                                 // the whole popup visible
    void hidden();                                               // and hidden
    virtual void close(Node* sender, TouchEventType type);       // hidden() on ended

    std::string csbFile;                                         // the dialog's file

protected:
    CommonPopup() = default;
};
