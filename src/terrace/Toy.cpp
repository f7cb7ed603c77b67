/*
 * Builds an autoreleased toy whose id follows from its tag; null if init fails.
 */
#include "terrace/Toy.h"

#include "base/EnumList.h"

Toy* Toy::create(EnumList::tToy tag) {
    Toy* toy = new Toy();
    if (!toy->init()) {
        delete toy;
        return nullptr;
    }
    toy->setToyTag(tag);
    toy->setId(EnumList::toyId(tag));
    toy->autorelease();
    return toy;
}
