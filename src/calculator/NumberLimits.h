#pragma once
// The display holds at most 15 significant digits: these shorten a number text to that limit.

#include <string>
#include <string_view>

namespace orv {

// The text rounded to 15 significant digits counted from the first integer digit (values below 1
// keep 14 decimals); an exponent part is kept as it stands.
std::string FitTo15Digits(std::string_view s);
// A shorter text of the same number.
std::string Limit15Digits(std::string_view s);
// s unchanged when its mantissa has at most 15 digits, else Limit15Digits(s).
std::string Check15Digits(std::string_view s);

}  // namespace orv
