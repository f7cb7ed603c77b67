#include "terrace/Toy.h"

Toy* Toy::create(EnumList::tToy tag) {
    Toy* toy = new Toy();
    if (!toy->init()) {
        delete toy;
        return nullptr;
    }
    toy->setToyTag(tag);
    toy->setId(tag - 2000);
    toy->autorelease();
    return toy;
}
