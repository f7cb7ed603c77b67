#pragma once
// A value read from a plist (or handed around as loosely typed data): nothing, a bool, an
// integer, a real, a text, a list or a dictionary. Reading a value as another kind converts
// where that makes sense ("12" as int is 12) and gives the empty value of the kind otherwise.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { none, boolean, integer, real, text, vector, map };

    Value() = default;
    explicit Value(bool b) : type_(Type::boolean), b_(b) {}
    explicit Value(int i) : type_(Type::integer), i_(i) {}
    explicit Value(double d) : type_(Type::real), d_(d) {}
    explicit Value(const std::string& s) : type_(Type::text), s_(s) {}
    explicit Value(const char* s) : type_(Type::text), s_(s) {}
    explicit Value(ValueVector v);
    explicit Value(ValueMap m);

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::none; }

    bool asBool() const;                 // "true"/non-zero are true
    int asInt() const;                   // texts are parsed, reals truncated
    double asDouble() const;
    std::string asString() const;        // numbers in decimal
    const ValueVector& asValueVector() const;  // empty unless a list
    const ValueMap& asValueMap() const;        // empty unless a dictionary

private:
    Type type_ = Type::none;
    bool b_ = false;
    int i_ = 0;
    double d_ = 0;
    std::string s_;
    std::shared_ptr<ValueVector> v_;
    std::shared_ptr<ValueMap> m_;
};

} // namespace engine
