#pragma once
// A toy as an item: its tag, price and the number the player holds.

#include "base/EnumList.h"
#include "terrace/ItemBase.h"

class Toy : public ItemBase {
public:
    static Toy* create(EnumList::tToy tag);          // a toy of that tag
    virtual int getPrice() const { return price_; }
    virtual void setPrice(int price) { price_ = price; }
    virtual EnumList::tToy getToyTag() const { return tag_; }
    virtual void setToyTag(EnumList::tToy tag) { tag_ = tag; }
    virtual int getNum() const { return num_; }
    virtual void setNum(int num) { num_ = num; }

protected:
    Toy() = default;

private:
    int price_ = 0;
    EnumList::tToy tag_ = EnumList::kToyNone;
    int num_ = 0;
};
