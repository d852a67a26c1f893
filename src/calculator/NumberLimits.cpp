#include "calculator/NumberLimits.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "calculator/CalcMath.h"
#include "core/shared/NumberText.h"

namespace orv {

namespace {

std::string Hashes(std::size_t n) { return std::string(n, '#'); }

// Decimals left for a number whose integer part has n digits. The integer part is cut, not rounded:
// 9.87654321098764 keeps its 14 decimals, where counting the rounded "10" would drop the last digit,
// and a mantissa such as 9.99999999999999 never becomes 10.
std::string FitMantissa(double value) {
    const std::string whole = FormatNumber(std::trunc(value), "0");
    int n = static_cast<int>(whole.size()) - (value < 0 ? 1 : 0);
    n = std::max(n, 1);
    const int d = std::max(15 - n, 0);
    return FormatNumber(value, "0." + Hashes(static_cast<std::size_t>(d)));
}

}  // namespace

std::string FitTo15Digits(std::string_view s) {
    const auto p = s.find_first_of("Ee");
    // A text beyond the 64-bit range stays as it is (the display shows such a number as an error).
    const std::optional<double> mantissa = TextValue(s.substr(0, p));
    if (!mantissa) return std::string(s);
    if (p == std::string_view::npos) return FitMantissa(*mantissa);
    return FitMantissa(*mantissa) + std::string(s.substr(p));
}

std::string Limit15Digits(std::string_view s) {
    const auto p = s.find_first_of("Ee");
    const std::optional<double> mantissaValue = TextValue(s.substr(0, p));
    if (!mantissaValue) return std::string(s);
    const bool negative = *mantissaValue < 0;
    if (p == std::string_view::npos) {
        std::string text(s);
        if (text.find('.') == std::string::npos) text += '.';
        const auto dot = text.find('.');
        const std::string i = text.substr(0, dot);
        const std::string f = text.substr(dot + 1);
        const double value = *mantissaValue;
        const int n = static_cast<int>(i.size() + f.size()) - (negative ? 1 : 0);
        if (n <= 15) return text;
        if (i.size() > 15) return FitTo15Digits(FormatNumber(value, "0." + Hashes(100) + "E+00"));
        if (f.size() < 15) {
            std::string r = FormatNumber(value, "0." + Hashes(f.size()));
            if (r.size() >= 16 && !f.empty()) r = FormatNumber(value, "0." + Hashes(f.size() - 1));
            return r;
        }
        return FitTo15Digits(FormatNumber(value, "0." + Hashes(100)));
    }
    const std::string_view mantissa = s.substr(0, p);
    const auto dot = mantissa.find('.');
    const std::size_t digits = dot == std::string_view::npos ? mantissa.size() : mantissa.size() - 1;
    const int n = std::max(static_cast<int>(digits) - (negative ? 1 : 0), 1);
    if (n <= 15) return std::string(s);
    return FitTo15Digits(FormatNumber(*mantissaValue, "0." + Hashes(100))) + std::string(s.substr(p));
}

std::string Check15Digits(std::string_view s) {
    const auto p = s.find_first_of("Ee");
    const std::string_view mantissa = p == std::string_view::npos ? s : s.substr(0, p);
    int length = static_cast<int>(mantissa.size());
    if (mantissa.find('-') != std::string_view::npos) --length;
    if (mantissa.find('.') != std::string_view::npos) --length;
    return length > 15 ? Limit15Digits(s) : std::string(s);
}

}  // namespace orv
