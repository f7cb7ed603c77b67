/*
 * Keeps the exchange offers in one constant table, searched by tag; both trade 50 normal shells
 * against one gold, so a round trip loses nothing.
 */
#include "shop/ShellExchange.h"

const std::array<ShellExchange, 2>& ShellExchange::offers() {
    static const std::array<ShellExchange, 2> table = {{
        {5001, 0, 500, 10, "珍珠贝10个", "img/exchange_shell_gold.png", "将500个贝壳\n交换成\n10个珍珠贝吧！"},
        {5002, 1, 5, 250, "贝壳250个", "img/exchange_shell_normal.png", "将5个珍珠贝\n交换成\n250个贝壳吧！"},
    }};
    return table;
}

const ShellExchange* ShellExchange::byTag(int tag) {
    for (const ShellExchange& offer : offers())
        if (offer.tag == tag) return &offer;
    return nullptr;
}
