#pragma once
// A dynamically typed value: unset, a 64-bit float, a text, or a growable zero-based list of values.
// Unset counts as the empty text and as 0. Used where a value really is "a number or a text": the
// length parser's result, the arguments of MinOf/MaxOf (a stored setting is a text) and the desk
// calculator's state.

#include <concepts>
#include <string>
#include <variant>
#include <vector>

namespace orv {

class Value {
public:
    using List = std::vector<Value>;

    Value() = default;
    Value(double d) : v_(d) {}
    // Any integer (not bool or char, whose meaning as a number would surprise) is stored as a number.
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    Value(T i) : v_(static_cast<double>(i)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(const char* s) : v_(std::string(s)) {}
    explicit Value(List l) : v_(std::move(l)) {}

    bool IsUnset() const { return std::holds_alternative<std::monostate>(v_); }
    bool IsNumber() const { return std::holds_alternative<double>(v_); }
    bool IsText() const { return std::holds_alternative<std::string>(v_); }
    bool IsList() const { return std::holds_alternative<List>(v_); }

    // The stored alternative; asking for another one throws std::bad_variant_access.
    double Number() const { return std::get<double>(v_); }
    const std::string& Text() const { return std::get<std::string>(v_); }
    const List& Items() const { return std::get<List>(v_); }
    List& Items() { return std::get<List>(v_); }

    // As a number: unset is 0; a text must be one decimal number (blanks at both ends allowed, "."
    // as the point, exponent allowed); any other text, or a list, throws NumericError.
    double ToNumber() const;
    // As a text: unset is ""; a number gives its standard text; a list throws NumericError.
    std::string ToText() const;

    // True when this is the text t (an unset value is not a text).
    bool IsText(const std::string& t) const { return IsText() && Text() == t; }

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, double, std::string, List> v_;
};

}  // namespace orv
