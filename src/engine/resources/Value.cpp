/*
 * Converts a loosely typed value to the kind the caller asks for, by switching on the kind it was
 * stored as. Kinds without a sensible conversion fall to the default branch and give false, zero
 * or an empty text. Lists and dictionaries live behind shared pointers, so copies of a value share
 * one container.
 */
#include "engine/resources/Value.h"

#include <cstdlib>

namespace engine {

Value::Value(ValueVector v) : type_(Type::vector), v_(std::make_shared<ValueVector>(std::move(v))) {}
Value::Value(ValueMap m) : type_(Type::map), m_(std::make_shared<ValueMap>(std::move(m))) {}

bool Value::asBool() const {
    switch (type_) {
        case Type::boolean: return b_;
        case Type::integer: return i_ != 0;
        case Type::real: return d_ != 0.0;
        // atoi reads leading digits only: "12px" is true, "0.5" and "yes" are false.
        case Type::text: return s_ == "true" || (std::atoi(s_.c_str()) != 0);
        default: return false;
    }
}

int Value::asInt() const {
    switch (type_) {
        case Type::boolean: return b_ ? 1 : 0;
        case Type::integer: return i_;
        case Type::real: return static_cast<int>(d_);
        case Type::text: return std::atoi(s_.c_str());
        default: return 0;
    }
}

double Value::asDouble() const {
    switch (type_) {
        case Type::boolean: return b_ ? 1.0 : 0.0;
        case Type::integer: return i_;
        case Type::real: return d_;
        case Type::text: return std::atof(s_.c_str());
        default: return 0.0;
    }
}

std::string Value::asString() const {
    switch (type_) {
        case Type::boolean: return b_ ? "true" : "false";
        case Type::integer: return std::to_string(i_);
        // to_string writes six decimals, so 1.5 becomes "1.500000".
        case Type::real: return std::to_string(d_);
        case Type::text: return s_;
        default: return "";
    }
}

const ValueVector& Value::asValueVector() const {
    // Returned by reference, so it must outlive the call.
    static const ValueVector empty;
    return type_ == Type::vector ? *v_ : empty;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    return type_ == Type::map ? *m_ : empty;
}

} // namespace engine
