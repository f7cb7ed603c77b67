#pragma once
// Reads an XML property list (the dictionaries of sprite sheets) into a Value: dict, array,
// key, string, integer, real, true, false, data (kept as its text), date (as text).
// A malformed document gives an empty value and the reason in `error`.

#include <string>

#include "engine/resources/Value.h"

namespace engine {

class PlistReader {
public:
    static Value parse(const std::string& xml, std::string& error);  // the top-level value (usually a dictionary)
};

} // namespace engine
