#pragma once
// The desktop host's record of every call the game made into the platform: one JSON line per
// call in a file of the writable folder, {"time":<game-clock seconds>,"call":"...","args":[...]}.
// A text argument that carries a secret setting (a key, id, credential or tracking address) is
// written as "<setting NAME>", never as its value.

#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class DesktopCallLog {
public:
    // One argument: a text, a number or a flag.
    struct Value {
        enum Kind { Text, Number, Flag } kind;
        std::string text;
        double number = 0;
        bool flag = false;
        Value(const std::string& s) : kind(Text), text(s) {}
        Value(const char* s) : kind(Text), text(s ? s : "") {}
        Value(int n) : kind(Number), number(n) {}
        Value(float n) : kind(Number), number(n) {}
        Value(double n) : kind(Number), number(n) {}
        Value(bool b) : kind(Flag), flag(b) {}
    };

    explicit DesktopCallLog(std::string path);    // the file is made on the first record

    void record(const std::string& call, std::initializer_list<Value> args = {});  // appends one line
    const std::string& path() const { return path_; }
    std::vector<std::string> lines() const;       // what the file holds, one entry per line

    static std::string quote(const std::string& text);   // a JSON string literal

private:
    std::string path_;
    mutable std::mutex mutex_;
    bool refusedSaid_ = false;   // a log that cannot be written is said once, not at every call
};

} // namespace platform
