#include "terrace/RemoveToyPopup.h"

RemoveToyPopup* RemoveToyPopup::create() {
    RemoveToyPopup* popup = new RemoveToyPopup();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

// Taking toys back comes with the toy interactions; until then the offer is never opened.
void RemoveToyPopup::setEvent() {}
