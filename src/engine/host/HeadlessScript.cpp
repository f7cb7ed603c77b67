/*
 * Turns script text into a list of steps, checking the form of each line before any step is handed
 * back. Text comes in through load, which reads a regular file under a size limit, or straight
 * into parse. For each line, parse splits off the words, picks the kind of step from the first one
 * and passes the rest to small helpers that check numbers, times, node references and picture
 * names. Words the program adds sit in one table shared by the whole process, so a word must be
 * added before text that uses it is parsed.
 */
#include "engine/host/HeadlessScript.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// The whole word has to be a number: "12x" stops at the x and is refused. strtod also reads "inf"
// and "nan", and turns "1e999" into infinity, so the finite check keeps those out. The output may
// be overwritten even when the answer is false.
bool number(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// What a duration word can be wrong with.
enum class Duration { ok, malformed, tooLong };

// "2s", "500ms", "30f" (when frames are allowed), "90m", "5h", "2d" or a bare number of seconds,
// from 0 to `longest` seconds.
Duration duration(const std::string& word, bool framesAllowed, double longest, double& seconds, int& frames) {
    struct Unit { const char* suffix; double seconds; };
    // "ms" has to come before "s": "500ms" ends in "s" too, and would leave "500m", which is no
    // number.
    static const Unit units[] = {{"ms", 0.001}, {"s", 1}, {"m", 60}, {"h", 3600}, {"d", 86400}};
    // Stays -1 unless the time was written in frames, so a caller can tell "30f" from "0.5s".
    frames = -1;
    double n = 0;
    if (framesAllowed && word.size() > 1 && word.back() == 'f') {
        if (!number(word.substr(0, word.size() - 1), n) || n < 0 || n != std::floor(n)) return Duration::malformed;
        // Checked before the cast, so that a huge count never reaches the int. "30f" passes as 30
        // frames and 0.5 seconds.
        if (n / 60.0 > longest) return Duration::tooLong;
        frames = static_cast<int>(n);
        seconds = frames / 60.0;
        return Duration::ok;
    }
    double unit = 1;
    std::string digits = word;
    for (const Unit& u : units) {
        std::string suffix = u.suffix;
        // The word must be longer than its suffix, so a lone "s" keeps its letter and fails as a
        // number. "90m" gives the digits "90" and the unit 60, hence 5400 seconds.
        if (word.size() > suffix.size() && word.compare(word.size() - suffix.size(), suffix.size(), suffix) == 0) {
            digits = word.substr(0, word.size() - suffix.size());
            unit = u.seconds;
            break;
        }
    }
    if (!number(digits, n) || n < 0) return Duration::malformed;
    if (n * unit > longest) return Duration::tooLong;
    seconds = n * unit;
    return Duration::ok;
}

// Points and distances in design units, each within kFarthestPoint of 0.
bool numbers(const std::vector<std::string>& words, size_t from, size_t count, std::vector<float>& out) {
    for (size_t i = from; i < from + count; ++i) {
        double n = 0;
        // Running out of words is refused like a bad number. Values read before the failure stay
        // in the output, which does no harm as parse then drops the whole step.
        if (i >= words.size() || !number(words[i], n) || std::fabs(n) > HeadlessScript::kFarthestPoint) return false;
        out.push_back(static_cast<float>(n));
    }
    return true;
}

std::string quoted(const std::string& word) { return "'" + HeadlessScript::excerpt(word) + "'"; }

// Picture names become files in the shots folder: no folders, nothing hidden.
bool safeName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    for (char c : name) {
        // The cast matters: isalnum is undefined for negative values, which the bytes of non-ASCII
        // letters can be where char is signed.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    }
    return true;
}

// A node reference: "NAME", "NAME@TAG" or "@TAG" (a tag is a whole number, 0 or more).
bool nodeRef(const std::string& word, std::string& name, int& tag) {
    // The last '@' splits, so a name may hold one itself: "a@b@3" is the name "a@b" with tag 3.
    // Without any '@' the tag keeps the value the caller gave it.
    auto at = word.rfind('@');
    if (at == std::string::npos) {
        name = word;
        return true;
    }
    std::string digits = word.substr(at + 1);
    // Nine digits at most, so the largest tag, 999999999, fits an int and stoi cannot throw.
    if (digits.empty() || digits.size() > 9) return false;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    name = word.substr(0, at);
    tag = std::stoi(digits);
    return true;
}

// Words the program added, with the usage each was given ("progress N").
std::map<std::string, std::vector<std::string>>& commands() {
    // Created at the first call, so a word can be added even before main starts.
    static std::map<std::string, std::vector<std::string>> usages;
    return usages;
}

// Splits at any white space, the carriage return included, so files with Windows line ends read
// the same.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

} // namespace

// Adding a word again replaces its usage, and a blank usage is ignored.
void HeadlessScript::addCommand(const std::string& usage) {
    std::vector<std::string> w = words(usage);
    if (!w.empty()) commands()[w[0]] = w;
}

// Cuts only where a character starts, so a multi-byte one is never split. If the limit were 3,
// "abc" would come back whole and "abcd" as "abc...".
std::string HeadlessScript::excerpt(const std::string& text) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A character starts at every byte that is not a UTF-8 continuation byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == kQuotedCharacters) {
            return text.substr(0, i) + "...";
        }
    }
    return text;
}

bool HeadlessScript::parse(const std::string& text, std::vector<ScriptStep>& steps, std::string& error) {
    std::vector<ScriptStep> out;
    static const std::string kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would stick to the first word and make it an unknown command.
    std::istringstream lines(text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0 ? text.substr(kByteOrderMark.size()) : text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        ++lineNo;
        // Measured before the comment is cut off, so a long comment counts too.
        if (raw.size() > kMaxLineBytes) {
            error = "script line " + std::to_string(lineNo) + ": longer than " + std::to_string(kMaxLineBytes) + " bytes";
            return false;
        }
        auto hash = raw.find('#');
        // A '#' starts a comment even inside a word: "tap a#b" taps "a".
        if (hash != std::string::npos) raw.erase(hash);
        const std::vector<std::string> w = words(raw);
        if (w.empty()) continue;

        ScriptStep s;
        s.line = lineNo;
        const std::string& cmd = w[0];
        auto fail = [&](const std::string& what) {
            error = "script line " + std::to_string(lineNo) + ": " + what;
            return false;
        };
        if (cmd == "tap") {
            // The number of words decides, so "tap 5" means a node named "5" and "tap 10 20" a
            // point.
            if (w.size() == 2) {
                s.kind = ScriptStep::Kind::tapNode;
                if (!nodeRef(w[1], s.name, s.tag)) return fail("tap needs NAME, NAME@TAG or @TAG with a whole number as the tag");
            } else if (w.size() == 3 && numbers(w, 1, 2, s.numbers)) {
                s.kind = ScriptStep::Kind::tapPoint;
            } else {
                return fail("tap needs a node name or X Y");
            }
        } else if (cmd == "drag" || cmd == "pinch") {
            // Four numbers are points; a name first starts on that node and goes to another node
            // or by an offset.
            double ignored = 0;
            // Index of the optional time word: 5 in "drag 10 20 30 40 1s", 4 in "drag a 30 0 1s",
            // 3 in "drag a b 1s".
            size_t timeAt = 5;
            // A missing first argument is sent here as well, before w[1] is read, and the word
            // count then refuses it. A node whose name reads as a number cannot start a drag by
            // its bare name.
            if (cmd == "pinch" || w.size() < 2 || number(w[1], ignored)) {
                s.kind = cmd == "drag" ? ScriptStep::Kind::drag : ScriptStep::Kind::pinch;
                if ((w.size() != 5 && w.size() != 6) || !numbers(w, 1, 4, s.numbers)) return fail(cmd + " needs four numbers and an optional time");
            } else if (w.size() >= 3 && number(w[2], ignored)) {
                s.kind = ScriptStep::Kind::dragNodeBy;
                if (!nodeRef(w[1], s.name, s.tag)) return fail("drag needs NAME, NAME@TAG or @TAG to start on");
                if ((w.size() != 4 && w.size() != 5) || !numbers(w, 2, 2, s.numbers)) return fail("drag NAME needs an offset DX DY and an optional time");
                timeAt = 4;
            } else {
                s.kind = ScriptStep::Kind::dragNodes;
                if (w.size() != 3 && w.size() != 4) return fail("drag needs four numbers, NAME TO or NAME DX DY, and an optional time");
                if (!nodeRef(w[1], s.name, s.tag) || !nodeRef(w[2], s.target, s.targetTag)) {
                    return fail("drag needs NAME, NAME@TAG or @TAG at both ends");
                }
                timeAt = 3;
            }
            // Stands when no time is given, as duration writes the seconds only when it succeeds.
            s.seconds = 0.3;
            // Dropped after the call: a drag or pinch keeps only seconds, so "30f" becomes 0.5.
            int frames = -1;
            if (w.size() == timeAt + 1) {
                const Duration d = duration(w[timeAt], true, kLongestWaitSeconds, s.seconds, frames);
                if (d == Duration::malformed) return fail("bad time " + quoted(w[timeAt]));
                if (d == Duration::tooLong) return fail(cmd + " lasts at most a day, not " + quoted(w[timeAt]));
            }
        } else if (cmd == "wait") {
            s.kind = ScriptStep::Kind::wait;
            // A wrong word count is treated as malformed, so w[1] exists when the too-long message
            // quotes it.
            const Duration d = w.size() == 2 ? duration(w[1], true, kLongestWaitSeconds, s.seconds, s.frames) : Duration::malformed;
            if (d == Duration::malformed) return fail("wait needs a time such as 2s, 500ms or 30f");
            if (d == Duration::tooLong) return fail("wait waits at most a day (86400s), not " + quoted(w[1]));
        } else if (cmd == "clock") {
            s.kind = ScriptStep::Kind::clock;
            int frames = -1;
            // Frames are not allowed here, so "30f" is malformed, and so is a negative time: the
            // clock only goes forward.
            const Duration d = w.size() == 2 ? duration(w[1], false, kLongestClockStepSeconds, s.seconds, frames) : Duration::malformed;
            if (d == Duration::malformed) return fail("clock needs a time forward such as 3600, 90m, 5h or 2d");
            if (d == Duration::tooLong) return fail("clock moves at most 100 years forward, not " + quoted(w[1]));
        } else if (cmd == "background" || cmd == "foreground") {
            if (w.size() != 1) return fail(cmd + " takes nothing more");
            s.kind = cmd == "background" ? ScriptStep::Kind::background : ScriptStep::Kind::foreground;
        } else if (cmd == "shot") {
            s.kind = ScriptStep::Kind::shot;
            if (w.size() != 2 || !safeName(w[1])) return fail("shot needs a plain picture name (letters, digits, '_', '-', '.')");
            s.name = w[1];
        } else if (cmd == "expect") {
            s.kind = ScriptStep::Kind::expect;
            if (w.size() != 2 || !nodeRef(w[1], s.name, s.tag)) return fail("expect needs NAME, NAME@TAG or @TAG");
        } else if (commands().count(cmd)) {
            const std::vector<std::string>& usage = commands().at(cmd);
            // Only the count is checked: "progress 3" fits the usage "progress N", and so does
            // "progress x". Judging the arguments is left to whoever runs the step.
            if (w.size() != usage.size()) {
                return fail(usage.size() == 1 ? cmd + " takes nothing more" : "usage: " + joined(usage));
            }
            s.kind = ScriptStep::Kind::command;
            s.name = cmd;
            s.args.assign(w.begin() + 1, w.end());
        } else {
            return fail("unknown command " + quoted(cmd));
        }
        out.push_back(std::move(s));
    }
    // The caller's list is replaced only once every line has passed; after an error it is as it
    // was. Text without commands succeeds and gives an empty list.
    steps = std::move(out);
    return true;
}

bool HeadlessScript::load(const std::string& path, std::vector<ScriptStep>& steps, std::string& error) {
    // Without blocking: a FIFO nobody writes to is refused like any other file that is not a
    // regular one, instead of waiting for a writer for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "script " + path + ": cannot be read";
        return false;
    }
    // Closes the descriptor too, so every early return after the open has to go through here.
    auto refuse = [&](const std::string& why) {
        ::close(fd);
        error = "script " + path + ": " + why;
        return false;
    };
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the one read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) return refuse("cannot be read");
    if (!S_ISREG(info.st_mode)) return refuse("not a regular file");
    const std::string tooLarge = "larger than " + std::to_string(kMaxScriptBytes / 1024 / 1024) + " MB";
    if (info.st_size > kMaxScriptBytes) return refuse(tooLarge);
    // Read at most one byte past the limit: a file growing meanwhile is refused all the same.
    std::string text;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            // A signal can interrupt a read before any data arrives; that is no error, so it is
            // tried again.
            if (errno == EINTR) continue;
            return refuse("cannot be read");
        }
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > static_cast<size_t>(kMaxScriptBytes)) return refuse(tooLarge);
    }
    ::close(fd);
    return parse(text, steps, error);
}

} // namespace engine
