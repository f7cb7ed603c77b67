// The designer's simulation tool, run as the designer runs it, on a short pattern: its totals
// must be what the game itself recorded in the database it played on.
#include "support/GameStore.h"
#include "support/TempDir.h"

#include <cstdio>
#include <sqlite3.h>
#include <sys/wait.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Output and exit status of one run of the tool. The status stays -1 when the process could not be
// started, so a comparison with 0 or 2 then fails.
struct ToolRun {
    int status = -1;
    std::string out;
};

// Runs the tool through the shell and waits for it to end. The key is set as an environment
// variable for that one command, and 2>&1 folds error messages into the same text, so tests can
// search `out` for a refusal as well as for a report.
ToolRun runTool(const std::string& arguments) {
    ToolRun run;
    const std::string command = std::string("ZURURIVA_DB_KEY=") + testsupport::kTestDbKey + " " + ZURURIVA_BINARY_DIR +
                                "/zururiva-simulate " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
    // pclose returns a wait status, not the exit code itself; WEXITSTATUS extracts the code. The
    // pipe has been read to its end by now, so the tool cannot be stuck writing to a full one.
    run.status = WEXITSTATUS(pclose(pipe));
    return run;
}

// The CSV section that starts with `header`, as rows of fields.
std::vector<std::vector<std::string>> section(const std::string& csv, const std::string& header) {
    std::vector<std::vector<std::string>> rows;
    // A missing header makes the text empty, which yields no rows instead of an error; callers
    // notice through their row counts or sums.
    std::istringstream lines(csv.substr(csv.find(header) == std::string::npos ? csv.size() : csv.find(header)));
    std::string line;
    std::getline(lines, line);
    // The header line is already consumed. A blank line or the end of the output closes the
    // section.
    while (std::getline(lines, line) && !line.empty()) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ',')) fields.push_back(cell);
        rows.push_back(fields);
    }
    return rows;
}

const char* kPattern =
    "# back every three hours, no nights\n"
    "away 180\n"
    "stay 5\n"
    "food 3002\n"
    "refill empty\n"
    "expansion 4\n"
    "toy 0 2008\n"
    "toy 1 2008\n"
    "toy 3 2001\n"
    "toy 9 2009\n";

} // namespace

TEST(SimulateTool, TotalsAreTheLedgersOfTheGameItPlayed) {
    testsupport::TempDir dir;
    const std::string pattern = dir.file("pattern.txt");
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the tool reads it.
    std::ofstream(pattern) << kPattern;
    const std::string kept = dir.file("store");
    const ToolRun run = runTool("--pattern " + pattern + " --days 2 --seed 77 --csv --data-dir " + kept);
    ASSERT_EQ(run.status, 0) << run.out;

    const auto creatures = section(run.out, "creature,name,visits,gifts,normal_shells,gold_shells");
    ASSERT_EQ(creatures.size(), 31u) << run.out;   // every creature of the shipped master
    long visits = 0, normal = 0, gold = 0;
    std::map<std::string, std::string> visitsByCreature;
    for (const auto& c : creatures) {
        // The columns are read by position below, so a row of another width must stop the test
        // first.
        ASSERT_EQ(c.size(), 6u);
        visitsByCreature[c[0]] = c[2];
        visits += std::stol(c[2]);
        normal += std::stol(c[4]);
        gold += std::stol(c[5]);
    }
    EXPECT_GT(visits, 20) << "the terrace should have had visitors";
    // The same shells summed by day instead of by creature; both breakdowns must agree.
    long perDayNormal = 0, perDayGold = 0;
    for (const auto& day : section(run.out, "day,normal_shells,gold_shells")) {
        perDayNormal += std::stol(day[1]);
        perDayGold += std::stol(day[2]);
    }
    EXPECT_EQ(perDayNormal, normal);
    EXPECT_EQ(perDayGold, gold);

    // The game's own records: everything collected went into the totals (600 normal and 60 gold
    // to start with), and every visit counted is a meeting.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((kept + "/blubby.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // The key has to be set before the first query: opening alone does not read the file, so a
    // wrong key would only show up in the queries.
    sqlite3_key(db, testsupport::kTestDbKey, 40);
    // First column of the first row as text. A failed query or an empty result gives "", which
    // matches none of the numbers expected below.
    auto value = [&](const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string text;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
            text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
        return text;
    };
    EXPECT_EQ(value("select normal_shell - 600 from userStatus"), std::to_string(normal));
    EXPECT_EQ(value("select gold_shell - 60 from userStatus"), std::to_string(gold));
    EXPECT_EQ(value("select count(*) from userShell"), "0");
    // Creatures without visits are checked too: they need a record with meet_num 0, since a
    // missing record would give "" and not "0".
    for (const auto& [tag, count] : visitsByCreature) {
        EXPECT_EQ(value("select meet_num from userBlubby where blubby_id = " + tag), count) << "creature " << tag;
    }
    sqlite3_close(db);
}

TEST(SimulateTool, TheSameSeedPlaysTheSameDays) {
    testsupport::TempDir dir;
    const std::string pattern = dir.file("pattern.txt");
    std::ofstream(pattern) << kPattern;
    const ToolRun first = runTool("--pattern " + pattern + " --days 1 --seed 5");
    const ToolRun second = runTool("--pattern " + pattern + " --days 1 --seed 5");
    ASSERT_EQ(first.status, 0) << first.out;
    EXPECT_EQ(first.out, second.out);
    // Two runs failing alike would also print equal text, so the report must really be there.
    EXPECT_NE(first.out.find("Food put out"), std::string::npos) << first.out;
}

TEST(SimulateTool, BadInputIsRefusedWithAReason) {
    testsupport::TempDir dir;
    const struct { std::string pattern; std::string says; } cases[] = {
        {"away often\n", "line 1"},
        {"stay 5\nwander 3\n", "line 2: unknown setting \"wander\""},
        {"toy 14 2001\n", "line 1"},
        {"toy 2 2999\n", "toy 2999 is not in the master data"},
        {"food 3009\n", "food 3009 is not in the master data"},
    };
    for (const auto& c : cases) {
        const std::string pattern = dir.file("bad.txt");
        std::ofstream(pattern) << c.pattern;
        const ToolRun run = runTool("--pattern " + pattern + " --days 1");
        EXPECT_EQ(run.status, 2) << c.pattern;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    }
    // A folder that already holds a game is never played over.
    std::ofstream(dir.file("blubby.db")) << "a real save";
    // This pattern is valid, which leaves the occupied folder as the reason for the refusal.
    std::ofstream(dir.file("good.txt")) << kPattern;
    const ToolRun run = runTool("--pattern " + dir.file("good.txt") + " --data-dir " + dir.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("must be a new or empty folder"), std::string::npos) << run.out;
}
