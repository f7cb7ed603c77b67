#pragma once
// One table row as the table layer returns it: every value as the text the database gives,
// in the table's column order.

#include <string>
#include <vector>

using Row = std::vector<std::string>;
