// zururiva-simulate: plays a pattern of play forward for many days with the game's own planning
// run and catch-up, on a database and clock of its own, and prints what happened. It is how the
// master data's parameters get tuned.
//
//     zururiva-simulate --pattern play.txt [--master setting-master.json] [--days 7] [--seed 4242]
//                       [--tz Asia/Shanghai] [--csv] [--data-dir DIR]

#include "PlayPattern.h"
#include "Report.h"
#include "Simulation.h"

#include "engine/device/Clock.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

const char* kUsage =
    "usage: zururiva-simulate --pattern FILE [--master FILE] [--days N] [--seed MICROSECONDS] [--tz ZONE] [--csv]\n"
    "                         [--data-dir EMPTY_FOLDER]\n"
    "  --pattern   how the player plays (see the README)\n"
    "  --master    the master data document (default: the shipped one)\n"
    "  --days      days to play (default 7)\n"
    "  --seed      seeds every planning draw with these microseconds, for a repeatable run;\n"
    "              without it the draws are seeded from the real clock, as on a phone\n"
    "  --tz        time zone of the hours of day (default UTC)\n"
    "  --csv       CSV sections for a spreadsheet instead of tables\n"
    "  --data-dir  keep the simulated database in this new or empty folder\n";

// Reads in binary so the bytes arrive unchanged. A file that opens but is empty still succeeds
// with empty text; if it cannot be opened, text is left as it was.
bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

// Returns the exit code so that main can report and leave in one statement; it is the same 2 that
// a usage error gives.
int fail(const std::string& message) {
    std::cerr << "zururiva-simulate: " << message << "\n";
    return 2;
}

// Accepts text only if strtol consumed it to the end, so "7d" fails at the d. Empty text needs its
// own test: there end already points at the terminator, and "" would pass as 0 where min is 0. out
// is written even on failure, so use it only after true.
bool readNumber(const std::string& text, long min, long max, long& out) {
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == 0 && out >= min && out <= max;
}

} // namespace

int main(int argc, char** argv) {
    std::string patternPath;
    std::string masterPath = std::string(ZURURIVA_SOURCE_DIR) + "/server/masterdata/static/setting-master.json";
    std::string timeZone = "UTC";
    std::string keepDir;
    bool csv = false;
    SimulationSetup setup;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // False for the last argument, so a trailing "--pattern" falls through to the usage text
        // instead of reading past the arguments.
        const bool hasValue = i + 1 < argc;
        long number = 0;
        if (arg == "--pattern" && hasValue) {
            patternPath = argv[++i];
        } else if (arg == "--master" && hasValue) {
            masterPath = argv[++i];
        } else if (arg == "--days" && hasValue && readNumber(argv[i + 1], 1, 3650, number)) {
            // The condition only peeked at the value, so i moves here, once the number is
            // accepted. With "--days 0" the range check fails, no later branch matches and the
            // usage text is printed.
            setup.days = static_cast<int>(number);
            ++i;
        } else if (arg == "--seed" && hasValue && readNumber(argv[i + 1], 0, 999999, number)) {
            // The accepted range starts at 0, so a given seed can never be mistaken for the -1
            // that means unseeded.
            setup.seed = static_cast<int>(number);
            ++i;
        } else if (arg == "--tz" && hasValue) {
            timeZone = argv[++i];
        } else if (arg == "--data-dir" && hasValue) {
            keepDir = argv[++i];
        } else if (arg == "--csv") {
            csv = true;
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    if (patternPath.empty()) {
        std::cerr << kUsage;
        return 2;
    }

    std::string patternText;
    // Both inputs are read and the pattern parsed before any folder is made, so a bad file leaves
    // nothing behind on disk.
    if (!readFile(patternPath, patternText)) return fail("cannot read the pattern " + patternPath);
    PlayPattern pattern;
    std::string error;
    if (!PlayPattern::parse(patternText, pattern, error)) return fail(patternPath + ": " + error);
    if (!readFile(masterPath, setup.masterDocument)) return fail("cannot read the master data " + masterPath);

    namespace fs = std::filesystem;
    std::error_code ec;
    if (keepDir.empty()) {
        std::string folder = (fs::temp_directory_path() / "zururiva-simulate-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs the string's own writable buffer;
        // folder then holds the real path.
        if (!mkdtemp(folder.data())) return fail("cannot make a temporary folder");
        setup.dataDir = folder;
    } else {
        // A save of a real game is never played over.
        fs::create_directories(keepDir, ec);
        if (!fs::is_directory(keepDir) || !fs::is_empty(keepDir)) return fail(keepDir + " must be a new or empty folder");
        setup.dataDir = keepDir;
    }

    // Day 1 is always 1 January 2026 in the zone, so a seeded run prints the same on any date.
    engine::Clock::pinTimeZone(timeZone);
    std::tm firstDay{};
    firstDay.tm_year = 2026 - 1900;
    firstDay.tm_mday = 1;
    firstDay.tm_isdst = -1;
    // mktime reads the fields in the local zone, so the pinning has to come first. For
    // Asia/Shanghai, eight hours ahead, this gives 1767196800 rather than 1767225600 for UTC.
    setup.startDay = static_cast<long long>(std::mktime(&firstDay));

    SimulationTally tally;
    const bool ok = simulate(setup, pattern, tally, error);
    // Comes before the check of ok so a failed run also removes its temporary folder. The report
    // needs only the tally in memory.
    if (keepDir.empty()) fs::remove_all(setup.dataDir, ec);
    if (!ok) return fail(error);
    if (csv) printCsv(tally, std::cout); else printReport(tally, std::cout);
    return 0;
}
