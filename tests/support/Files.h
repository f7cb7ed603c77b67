#pragma once
// Reading a whole file back in a test (documents, logs, counters a child process wrote).

#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

// The bytes of the file, or "" when it cannot be read.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace testsupport
