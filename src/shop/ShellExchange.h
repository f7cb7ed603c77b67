#pragma once
// The shop's two shell exchanges, fixed in the game: pink shells into gold ones and back.

#include <array>

struct ShellExchange {
    int tag;                 // the panel's tag: 5001 + index
    int priceKind;           // 0 paid in normal shells, 1 in gold shells
    int price;               // shells of that kind paid
    int receives;            // shells of the other kind received
    const char* label;       // the cell's "Text" and the popup's "name_text"
    const char* image;       // the cell's and the popup's picture
    const char* popupText;   // the popup's "text"

    static const std::array<ShellExchange, 2>& offers();   // index 0 (5001) and 1 (5002)
    static const ShellExchange* byTag(int tag);            // null outside 5001..5002
};
