#pragma once
// The offer to take a toy back from the terrace ("popup_common.csb" with the removal text).

#include "terrace/CommonPopup.h"

class RemoveToyPopup : public CommonPopup {
public:
    static RemoveToyPopup* create();   // null on failure
    virtual void setEvent();           // the text and the OK and cancel buttons

private:
    RemoveToyPopup() = default;
    void closeAfterFrames();           // the closing frames, then hidden
};
