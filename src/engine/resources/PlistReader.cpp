/*
 * Parses property list text in one forward pass by recursive descent. document() reads the first
 * tag and hands it to value(), which calls dict() or array() for containers, and these call
 * value() again for each member. nextTag() and text() do the scanning and share one position that
 * never moves back. The first failure is kept in `error_`; the containers stop as soon as it is
 * set, and document() turns it into the caller's message and an empty value.
 */
#include "engine/resources/PlistReader.h"

#include <cstdlib>

namespace engine {

namespace {

// Each nested container adds stack frames through value(), so a limit keeps a deeply nested
// document from exhausting the stack. The top value has depth 0; one at depth 64 is still read,
// one at 65 is an error.
constexpr int kMaxDepth = 64;

struct Tag {
    std::string name;
    bool closing = false;
    bool selfClosing = false;
};

class Parser {
public:
    explicit Parser(const std::string& s) : s_(s) {}

    // Takes either a value wrapped in <plist> or a bare value as the first element. An empty
    // <plist> gives an empty Value without an error. Whatever follows the closing </plist>, or a
    // bare value, is not looked at.
    Value document(std::string& error) {
        Tag t;
        if (!nextTag(t)) return fail(error, "no element found");
        if (t.name == "plist" && !t.closing) {
            if (t.selfClosing) return Value();
            Tag inner;
            if (!nextTag(inner)) return fail(error, "plist is not closed");
            if (inner.closing && inner.name == "plist") return Value();
            Value v = value(inner, 0);
            if (!error_.empty()) return fail(error, error_);
            Tag end;
            if (!nextTag(end) || !end.closing || end.name != "plist") return fail(error, "expected </plist>");
            return v;
        }
        Value v = value(t, 0);
        if (!error_.empty()) return fail(error, error_);
        return v;
    }

private:
    Value fail(std::string& error, const std::string& why) {
        // The position is where scanning stopped, usually just past the tag that caused the error.
        error = why + " (near byte " + std::to_string(pos_) + ")";
        return Value();
    }

    void skipSpace() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t')) ++pos_;
    }

    // the next element tag, skipping declarations, comments and the text between tags
    bool nextTag(Tag& t) {
        for (;;) {
            size_t lt = s_.find('<', pos_);
            if (lt == std::string::npos) return false;
            pos_ = lt;
            // Comments are tested before the general "<!" case, since that one stops at the first
            // '>' and would end "<!-- a > b -->" too early.
            if (s_.compare(pos_, 4, "<!--") == 0) {
                size_t end = s_.find("-->", pos_ + 4);
                if (end == std::string::npos) return false;
                pos_ = end + 3;
                continue;
            }
            if (s_.compare(pos_, 2, "<?") == 0 || s_.compare(pos_, 2, "<!") == 0) {
                size_t end = s_.find('>', pos_);
                if (end == std::string::npos) return false;
                pos_ = end + 1;
                continue;
            }
            size_t gt = s_.find('>', pos_);
            if (gt == std::string::npos) return false;
            std::string inside = s_.substr(pos_ + 1, gt - pos_ - 1);
            pos_ = gt + 1;
            t = Tag{};
            if (!inside.empty() && inside[0] == '/') {
                t.closing = true;
                inside.erase(0, 1);
            }
            // The slash goes before the name is cut, so "<true/>" and "<true />" both give "true".
            if (!inside.empty() && inside.back() == '/') {
                t.selfClosing = true;
                inside.pop_back();
            }
            // Attributes are dropped: <plist version="1.0"> gives "plist". Without white space
            // `sp` is npos and substr() takes the whole text.
            size_t sp = inside.find_first_of(" \t\r\n");
            t.name = inside.substr(0, sp);
            // A tag without a name, such as "<>", counts as a failure, which callers report like a
            // missing tag.
            return !t.name.empty();
        }
    }

    // text up to the closing tag of `name`, entities decoded
    bool text(const std::string& name, std::string& out) {
        // The '>' is left out of the search so that "</string >" also matches; it is looked up
        // separately below.
        std::string close = "</" + name;
        size_t end = s_.find(close, pos_);
        if (end == std::string::npos) return false;
        std::string raw = s_.substr(pos_, end - pos_);
        size_t gt = s_.find('>', end);
        if (gt == std::string::npos) return false;
        pos_ = gt + 1;
        out.clear();
        for (size_t i = 0; i < raw.size(); ++i) {
            // The text was cut out before decoding, so a '<' made from "&lt;" cannot be taken for
            // a tag. Decoding runs once: "&amp;lt;" becomes "&lt;". Unknown entities, numeric ones
            // included, and an '&' with no ';' after it stay as written.
            if (raw[i] != '&') { out += raw[i]; continue; }
            size_t semi = raw.find(';', i);
            if (semi == std::string::npos) { out += raw[i]; continue; }
            std::string ent = raw.substr(i + 1, semi - i - 1);
            if (ent == "lt") out += '<';
            else if (ent == "gt") out += '>';
            else if (ent == "amp") out += '&';
            else if (ent == "quot") out += '"';
            else if (ent == "apos") out += '\'';
            else { out += raw.substr(i, semi - i + 1); }
            i = semi;
        }
        return true;
    }

    // Expects the opening tag to be consumed already and leaves the position after the matching
    // closing tag. On failure it sets `error_`, which callers must test, because an empty Value
    // alone does not tell a failure.
    Value value(const Tag& t, int depth) {
        if (depth > kMaxDepth) { error_ = "nested too deeply"; return Value(); }
        if (t.closing) { error_ = "unexpected </" + t.name + ">"; return Value(); }
        if (t.name == "true") return t.selfClosing ? Value(true) : closeEmpty(t, Value(true));
        if (t.name == "false") return t.selfClosing ? Value(false) : closeEmpty(t, Value(false));
        if (t.name == "dict") return t.selfClosing ? Value(ValueMap()) : dict(depth);
        if (t.name == "array") return t.selfClosing ? Value(ValueVector()) : array(depth);
        std::string content;
        if (!t.selfClosing && !text(t.name, content)) { error_ = "<" + t.name + "> is not closed"; return Value(); }
        if (t.name == "string" || t.name == "data" || t.name == "date") return Value(content);
        // Text without a leading number, and a self-closing element, give 0 and no error; the same
        // holds for <real>.
        if (t.name == "integer") return Value(std::atoi(content.c_str()));
        if (t.name == "real") return Value(std::atof(content.c_str()));
        error_ = "unknown element <" + t.name + ">";
        return Value();
    }

    // Accepts the long form "<true></true>". The value comes back even when the closing tag is
    // wrong; `error_` carries the failure.
    Value closeEmpty(const Tag& t, Value v) {
        Tag end;
        if (!nextTag(end) || !end.closing || end.name != t.name) error_ = "<" + t.name + "> is not closed";
        return v;
    }

    // Reads key and value in turn until </dict>. A key without a value before </dict> fails in
    // value(), which refuses a closing tag. When a key repeats, the later value wins.
    Value dict(int depth) {
        ValueMap m;
        for (;;) {
            Tag k;
            if (!nextTag(k)) { error_ = "<dict> is not closed"; return Value(); }
            if (k.closing && k.name == "dict") return Value(std::move(m));
            if (k.name != "key" || k.closing) { error_ = "expected <key> in <dict>, found <" + k.name + ">"; return Value(); }
            std::string key;
            if (k.selfClosing) key.clear();
            else if (!text("key", key)) { error_ = "<key> is not closed"; return Value(); }
            Tag v;
            if (!nextTag(v)) { error_ = "key '" + key + "' has no value"; return Value(); }
            Value val = value(v, depth + 1);
            if (!error_.empty()) return Value();
            m[key] = std::move(val);
        }
    }

    Value array(int depth) {
        ValueVector list;
        for (;;) {
            Tag v;
            if (!nextTag(v)) { error_ = "<array> is not closed"; return Value(); }
            if (v.closing && v.name == "array") return Value(std::move(list));
            Value val = value(v, depth + 1);
            if (!error_.empty()) return Value();
            list.push_back(std::move(val));
        }
    }

    // A reference, not a copy: the text must outlive the parser, as it does within parse().
    const std::string& s_;
    size_t pos_ = 0;
    std::string error_;
};

} // namespace

Value PlistReader::parse(const std::string& xml, std::string& error) {
    // Callers detect failure by a non-empty `error`, so a reason left from an earlier call has to
    // go first.
    error.clear();
    Parser p(xml);
    return p.document(error);
}

} // namespace engine
