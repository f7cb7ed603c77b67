/*
 * Writes a finished tally to a stream in two forms: printReport() gives aligned tables with
 * totals, printCsv() comma-separated sections. Both go through creatures, days, servings and the
 * mother's visits in that order and only read the tally. Times are held in seconds and become
 * local time in timeText(); an emptyAt of 0 marks a serving that is still out.
 */
#include "Report.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace {

std::string timeText(long long seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

std::string lastedText(const Serving& s) {
    if (s.emptyAt == 0) return "still out";
    // Whole minutes, with the rest cut off: 3630 seconds give "60 min".
    return std::to_string((s.emptyAt - s.putOutAt) / 60) + " min" + (s.endedByMother ? " (the mother)" : "");
}

std::string pad(const std::string& text, size_t width) {
    // Text that fills the column or exceeds it still gets one space, so it cannot run into the
    // next value.
    return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

} // namespace

void printReport(const SimulationTally& tally, std::ostream& out) {
    out << "Simulated " << tally.days << " days from " << timeText(tally.startAt) << ", " << tally.returns
        << " returns\n\n";

    out << "Creature  visits  gifts  normal  gold  name\n";
    long visits = 0, gifts = 0, normal = 0, gold = 0;
    for (const auto& [tag, c] : tally.creatures) {
        char line[96];
        std::snprintf(line, sizeof line, "%-8d  %6d  %5d  %6ld  %4ld  ", tag, c.visits, c.gifts, c.normalShells, c.goldShells);
        // The name goes to the stream on its own, as it may be longer than the fixed buffer has
        // room for.
        out << line << c.name << "\n";
        visits += c.visits;
        gifts += c.gifts;
        normal += c.normalShells;
        gold += c.goldShells;
    }
    char total[96];
    std::snprintf(total, sizeof total, "%-8s  %6ld  %5ld  %6ld  %4ld\n\n", "total", visits, gifts, normal, gold);
    out << total;

    out << "Day  normal  gold\n";
    // One index reads both vectors, so they must be equally long; collectGifts() grows them
    // together.
    for (size_t d = 0; d < tally.normalPerDay.size(); ++d) {
        char line[64];
        std::snprintf(line, sizeof line, "%-3zu  %6ld  %4ld\n", d + 1, tally.normalPerDay[d], tally.goldPerDay[d]);
        out << line;
    }

    out << "\nFood put out      food  lasted\n";
    for (const Serving& s : tally.servings) out << pad(timeText(s.putOutAt), 18) << s.foodTag << "  " << lastedText(s) << "\n";

    out << "\nThe mother came\n";
    if (tally.motherVisits.empty()) out << "never\n";
    for (const MotherVisit& m : tally.motherVisits) {
        out << timeText(m.arrivedAt) << " at place " << m.place << " for " << m.stayMinutes << " min\n";
    }
}

void printCsv(const SimulationTally& tally, std::ostream& out) {
    out << "creature,name,visits,gifts,normal_shells,gold_shells\n";
    for (const auto& [tag, c] : tally.creatures) {
        std::string name = c.name;
        // A quote inside a quoted field is written twice: a"b becomes a""b. The search goes on
        // behind the pair, at + 2; from at + 1 it would find the same quote again and not end.
        for (auto at = name.find('"'); at != std::string::npos; at = name.find('"', at + 2)) name.insert(at, "\"");
        out << tag << ",\"" << name << "\"," << c.visits << "," << c.gifts << "," << c.normalShells << "," << c.goldShells
            << "\n";
    }
    out << "\nday,normal_shells,gold_shells\n";
    for (size_t d = 0; d < tally.normalPerDay.size(); ++d) {
        out << d + 1 << "," << tally.normalPerDay[d] << "," << tally.goldPerDay[d] << "\n";
    }
    out << "\nput_out,food,lasted_minutes,ended_by_mother\n";
    for (const Serving& s : tally.servings) {
        // A serving still out leaves its minutes empty, since 0 would read as eaten at once.
        out << timeText(s.putOutAt) << "," << s.foodTag << ","
            << (s.emptyAt == 0 ? std::string() : std::to_string((s.emptyAt - s.putOutAt) / 60)) << ","
            << (s.endedByMother ? 1 : 0) << "\n";
    }
    out << "\nmother_arrived,place,stay_minutes\n";
    for (const MotherVisit& m : tally.motherVisits) out << timeText(m.arrivedAt) << "," << m.place << "," << m.stayMinutes << "\n";
}
