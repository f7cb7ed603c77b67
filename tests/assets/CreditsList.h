#pragma once
// The credits screen names what a player's copy of the game contains and uses, each with its
// licence: the check that assets/credits.json agrees with what the game really ships (see
// ShippedPackages.h for how that is read from the built game and the Debian package database).
//
//     auto problems = credits::check(shipped, creditsJson);   // empty when they agree
//
// Each entry says how it ships ("ships"):
//   "linked"   a runtime package behind one of the game's direct NEEDED libraries;
//   "built-in" a header-only library compiled into the game ("header": the header it includes);
//   "used"     a package whose file the game opens or runs ("file": that file);
// and "made here" lists the studio's own art and sound. Build and test tools are not listed:
// nothing of theirs is in the player's copy.

#include <picojson.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace credits {

// What the built game contains and uses, as read from the machine it was built on.
struct Shipped {
    std::set<std::string> linked;                                  // packages of the direct NEEDED libraries
    std::map<std::string, std::set<std::string>> includedHeaders;  // <header> the game includes -> packages that have it
    std::map<std::string, std::string> sourceOf;                   // package -> its Debian source package
    std::map<std::string, std::string> copyright;                  // package -> its /usr/share/doc/PACKAGE/copyright
    std::map<std::string, std::string> ownerOf;                    // file an entry names -> package that has it
    std::string gameSources;                                       // the text of the game's own sources
};

// The licence of the package's own files ("Files: *") in a machine-readable Debian copyright
// file; "" when the file is free-form (the C library, GCC's runtime) or has no such paragraph.
inline std::string ownFilesLicence(const std::string& copyright) {
    if (copyright.rfind("Format:", 0) != 0) return "";
    std::istringstream in(copyright);
    bool ownFiles = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Files:", 0) == 0) ownFiles = line == "Files: *";
        else if (ownFiles && line.rfind("License:", 0) == 0) return line.substr(line.find_first_not_of(' ', 8));
    }
    return "";
}

inline std::string text(const picojson::value& entry, const char* field) {
    return entry.is<picojson::object>() && entry.get(field).is<std::string>() ? entry.get(field).get<std::string>() : "";
}

inline std::vector<std::string> check(const Shipped& shipped, const std::string& creditsJson) {
    std::vector<std::string> problems;
    auto problem = [&](const std::string& p) { problems.push_back("credits list: " + p); };
    picojson::value doc;
    const std::string error = picojson::parse(doc, creditsJson);
    if (!error.empty() || !doc.is<picojson::object>() || !doc.get("credits").is<picojson::array>())
        return {"credits list: not an object with a \"credits\" array: " + error};

    if (!doc.get("made here").is<picojson::array>() || doc.get("made here").get<picojson::array>().empty())
        problem("the art and sound made here are not listed (\"made here\")");
    else
        for (const auto& own : doc.get("made here").get<picojson::array>())
            for (const char* field : {"name", "licence"})
                if (text(own, field).empty()) problem("made here: \"" + text(own, "name") + "\" has no " + field);

    std::set<std::string> listed, coveredSources;
    std::map<std::string, std::string> builtInHeader;   // header -> package of a built-in entry
    for (const auto& entry : doc.get("credits").get<picojson::array>()) {
        const std::string package = text(entry, "package"), ships = text(entry, "ships");
        if (package.empty()) {
            problem("an entry without a package");
            continue;
        }
        if (!listed.insert(package).second) problem(package + " is listed twice");
        for (const char* field : {"name", "use", "licence"})
            if (text(entry, field).empty()) problem(package + " has no " + field);
        if (ships == "linked") {
            if (!shipped.linked.count(package)) problem(package + " is listed as linked, but the game links nothing of it");
            const auto source = shipped.sourceOf.find(package);
            if (source != shipped.sourceOf.end()) coveredSources.insert(source->second);
        } else if (ships == "built-in") {
            const std::string header = text(entry, "header");
            if (!shipped.includedHeaders.count(header))
                problem(package + " is listed as built in, but the game does not include <" + header + ">");
            builtInHeader[header] = package;
        } else if (ships == "used") {
            const std::string file = text(entry, "file");
            const auto owner = shipped.ownerOf.find(file);
            if (owner == shipped.ownerOf.end() || owner->second != package)
                problem(package + " does not have the file " + (file.empty() ? "(none named)" : file));
            const std::string base = file.substr(file.find_last_of('/') + 1);
            if (base.empty() || shipped.gameSources.find(base) == std::string::npos)
                problem(package + " is listed as used, but the game never names " + (base.empty() ? "its file" : base));
        } else {
            problem(package + " ships as \"" + ships + "\" (linked, built-in or used)");
        }
        const auto copyright = shipped.copyright.find(package);
        const std::string own = copyright == shipped.copyright.end() ? "" : ownFilesLicence(copyright->second);
        if (!own.empty() && !text(entry, "licence").empty() && text(entry, "licence").find(own) == std::string::npos)
            problem(package + "'s licence \"" + text(entry, "licence") + "\" does not say \"" + own +
                    "\", the licence its copyright file gives its own files");
    }
    for (const auto& package : shipped.linked)
        if (!listed.count(package)) problem(package + " (a library the game links) is missing");
    for (const auto& [header, packages] : shipped.includedHeaders) {
        if (builtInHeader.count(header) || packages.empty()) continue;
        bool covered = false;
        for (const auto& p : packages) {
            const auto source = shipped.sourceOf.find(p);
            covered = covered || (source != shipped.sourceOf.end() && coveredSources.count(source->second));
        }
        if (!covered)
            problem("<" + header + "> (included by the game, from " + *packages.begin() +
                    ") belongs to no linked library and no built-in entry");
    }
    return problems;
}

} // namespace credits
