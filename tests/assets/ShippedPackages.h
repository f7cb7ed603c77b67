#pragma once
// What the built game contains and uses, read from the game itself and the Debian package
// database of the machine it was built on (for the credits check, CreditsList.h):
//   - its direct NEEDED libraries (readelf -d), each resolved to its file (ldd) and through
//     dpkg -S to the package that installed it;
//   - the <headers> its sources include (src/ and desktop/), each found under /usr/include
//     (directly or one folder down) and through dpkg -S to the packages that have it; the C++
//     library's own headers live deeper and are not looked up (libstdc++6 is linked anyway);
//   - the owners of the files the credits say the game opens or runs;
//   - each package's Debian source package and copyright file.
// Nothing here reads scripts/setup: what is installed to build and test ships nothing.
//
//     credits::Shipped s = credits::readShipped(gameBinary, sourceDir, {"/usr/bin/xdg-open"});

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "assets/CreditsList.h"
#include "support/Files.h"

namespace credits {

// The output of a command (its standard error left out).
inline std::string commandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
    pclose(pipe);
    return out;
}

inline std::string quoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The package dpkg names as the owner of the file, "" when none does. Debian 12 merged /lib
// into /usr/lib, and dpkg knows each file by the path its package gave it: both are tried.
inline std::string packageOwning(const std::string& file) {
    std::vector<std::string> tries{file};
    std::error_code ec;
    const std::string real = std::filesystem::canonical(file, ec).string();
    if (!ec && real != file) tries.push_back(real);
    for (size_t i = 0, n = tries.size(); i < n; ++i) {
        if (tries[i].rfind("/usr/lib/", 0) == 0) tries.push_back(tries[i].substr(4));
        else if (tries[i].rfind("/lib/", 0) == 0) tries.push_back("/usr" + tries[i]);
    }
    for (const auto& path : tries) {
        // "libsdl2-2.0-0:amd64: /usr/lib/x86_64-linux-gnu/libSDL2-2.0.so.0.2600.5"
        const std::string line = commandOutput("dpkg -S " + quoted(path));
        const size_t colon = line.find(": ");
        if (colon == std::string::npos || line.find('\n') < colon) continue;
        const std::string package = line.substr(0, colon);
        return package.substr(0, package.find(':'));
    }
    return "";
}

// The sonames of the game's direct NEEDED entries. The sanitizer runtimes are left out: only the
// sanitizer pass's build links them, never a player's.
inline std::vector<std::string> neededLibraries(const std::string& binary) {
    std::vector<std::string> out;
    std::istringstream in(commandOutput("readelf -d " + quoted(binary)));
    for (std::string line; std::getline(in, line);) {
        const size_t open = line.find("(NEEDED)") == std::string::npos ? std::string::npos : line.find('[');
        if (open == std::string::npos) continue;
        const std::string soname = line.substr(open + 1, line.find(']', open) - open - 1);
        if (soname.rfind("libasan.", 0) == 0 || soname.rfind("libubsan.", 0) == 0) continue;
        out.push_back(soname);
    }
    return out;
}

// soname -> the file the loader would map for the binary ("libc.so.6 => /lib/.../libc.so.6 (0x...)").
inline std::map<std::string, std::string> resolvedLibraries(const std::string& binary) {
    std::map<std::string, std::string> out;
    std::istringstream in(commandOutput("ldd " + quoted(binary)));
    for (std::string line; std::getline(in, line);) {
        const size_t arrow = line.find(" => ");
        if (arrow == std::string::npos) continue;
        const size_t start = line.find_first_not_of(" \t");
        const size_t end = line.find(" (", arrow);
        out[line.substr(start, arrow - start)] = line.substr(arrow + 4, end == std::string::npos ? end : end - arrow - 4);
    }
    return out;
}

// Every <header> the files below the folders include, with the text of those files.
inline std::set<std::string> angleIncludes(const std::vector<std::string>& folders, std::string& allText) {
    std::set<std::string> out;
    for (const auto& folder : folders) {
        for (const auto& f : std::filesystem::recursive_directory_iterator(folder)) {
            const std::string ext = f.path().extension().string();
            if (!f.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string body = testsupport::readFile(f.path().string());
            allText += body;
            std::istringstream in(body);
            for (std::string line; std::getline(in, line);) {
                const size_t hash = line.find_first_not_of(" \t");
                if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) continue;
                const size_t open = line.find('<', hash), close = line.find('>', hash);
                if (open != std::string::npos && close != std::string::npos && close > open)
                    out.insert(line.substr(open + 1, close - open - 1));
            }
        }
    }
    return out;
}

inline Shipped readShipped(const std::string& gameBinary, const std::string& sourceDir,
                           const std::vector<std::string>& usedFiles) {
    Shipped s;
    const auto resolved = resolvedLibraries(gameBinary);
    for (const auto& soname : neededLibraries(gameBinary)) {
        const auto file = resolved.find(soname);
        const std::string package = file == resolved.end() ? "" : packageOwning(file->second);
        s.linked.insert(package.empty() ? soname + " (no package has it)" : package);
    }
    std::set<std::string> packages(s.linked);
    for (const auto& header : angleIncludes({sourceDir + "/src", sourceDir + "/desktop"}, s.gameSources)) {
        auto& owners = s.includedHeaders[header];
        std::vector<std::string> candidates{"/usr/include/" + header};
        std::error_code ec;
        for (const auto& dir : std::filesystem::directory_iterator("/usr/include", ec))
            if (dir.is_directory()) candidates.push_back(dir.path().string() + "/" + header);
        for (const auto& c : candidates)
            if (std::filesystem::is_regular_file(c, ec)) {
                const std::string owner = packageOwning(c);
                if (!owner.empty()) owners.insert(owner);
            }
        packages.insert(owners.begin(), owners.end());
    }
    for (const auto& file : usedFiles) {
        s.ownerOf[file] = packageOwning(file);
        packages.insert(s.ownerOf[file]);
    }
    std::string names;
    for (const auto& p : packages) names += " " + quoted(p);
    std::istringstream sources(commandOutput("dpkg-query -W -f='${Package} ${source:Package}\\n'" + names));
    for (std::string package, source; sources >> package >> source;) s.sourceOf[package] = source;
    for (const auto& p : packages) s.copyright[p] = testsupport::readFile("/usr/share/doc/" + p + "/copyright");
    return s;
}

} // namespace credits
