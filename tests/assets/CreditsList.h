#pragma once
// The credits screen names every library, font and tool the game is built with: the check that
// assets/credits.json lists each Debian package scripts/setup installs (and nothing it does not),
// gives each a licence, and covers every package CMakeLists.txt asks for by name.
//
//     auto problems = credits::check(setupText, {cmakeText}, creditsJson);   // empty when they agree

#include <picojson.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace credits {

// The words of the PACKAGES=( ... ) list of scripts/setup, comments left out.
inline std::set<std::string> setupPackages(const std::string& setup) {
    std::set<std::string> out;
    std::istringstream in(setup);
    std::string line;
    bool inList = false;
    while (std::getline(in, line)) {
        if (!inList) {
            inList = line.rfind("PACKAGES=(", 0) == 0;
            if (!inList) continue;
            line = line.substr(10);
        }
        const bool last = line.find(')') != std::string::npos && line.find('#') > line.find(')');
        line = line.substr(0, std::min(line.find('#'), line.find(')')));
        std::istringstream words(line);
        for (std::string w; words >> w;) out.insert(w);
        if (last) break;
    }
    return out;
}

// What a CMakeLists.txt asks for by name: find_package(Name ...) and the modules of
// pkg_check_modules(VAR [REQUIRED] [IMPORTED_TARGET] module...).
inline std::set<std::string> cmakeNames(const std::string& cmake) {
    std::set<std::string> out;
    static const std::regex findPackage(R"(find_package\(\s*([A-Za-z0-9_+-]+))");
    for (std::sregex_iterator it(cmake.begin(), cmake.end(), findPackage), end; it != end; ++it) out.insert((*it)[1]);
    static const std::regex pkgCheck(R"(pkg_check_modules\(\s*[A-Za-z0-9_]+([^)]*)\))");
    for (std::sregex_iterator it(cmake.begin(), cmake.end(), pkgCheck), end; it != end; ++it) {
        std::istringstream words((*it)[1].str());
        for (std::string w; words >> w;) {
            if (w == "REQUIRED" || w == "QUIET" || w == "IMPORTED_TARGET" || w == "GLOBAL" || w == "NO_CMAKE_PATH") continue;
            out.insert(w.substr(0, w.find_first_of("<>=")));
        }
    }
    return out;
}

inline std::vector<std::string> check(const std::string& setup, const std::vector<std::string>& cmakeFiles,
                                      const std::string& creditsJson) {
    std::vector<std::string> problems;
    picojson::value doc;
    const std::string error = picojson::parse(doc, creditsJson);
    if (!error.empty() || !doc.is<picojson::object>() || !doc.get("credits").is<picojson::array>())
        return {"credits list: not an object with a \"credits\" array: " + error};

    std::set<std::string> listed, covered;
    for (const auto& entry : doc.get("credits").get<picojson::array>()) {
        const std::string package = entry.get("package").is<std::string>() ? entry.get("package").get<std::string>() : "";
        if (package.empty()) {
            problems.push_back("credits list: an entry without a package");
            continue;
        }
        if (!listed.insert(package).second) problems.push_back("credits list: " + package + " is listed twice");
        for (const char* field : {"name", "licence"})
            if (!entry.get(field).is<std::string>() || entry.get(field).get<std::string>().empty())
                problems.push_back("credits list: " + package + " has no " + field);
        if (entry.get("cmake").is<picojson::array>())
            for (const auto& name : entry.get("cmake").get<picojson::array>())
                if (name.is<std::string>()) covered.insert(name.get<std::string>());
    }
    const std::set<std::string> installed = setupPackages(setup);
    for (const auto& p : installed)
        if (!listed.count(p)) problems.push_back("credits list: " + p + " (installed by scripts/setup) is missing");
    for (const auto& p : listed)
        if (!installed.count(p)) problems.push_back("credits list: " + p + " is not installed by scripts/setup");
    for (const auto& cmake : cmakeFiles)
        for (const auto& name : cmakeNames(cmake))
            if (!covered.count(name)) problems.push_back("credits list: CMake's " + name + " belongs to no listed package");
    return problems;
}

} // namespace credits
