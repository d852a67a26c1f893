// The engineering shift keys: the number on the display rewritten with its point three places to
// the right or left and its exponent changed by three, its value unchanged.

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "calculator/CalcEngine.h"
#include "calculator/NumberLimits.h"
#include "core/shared/NumberText.h"

namespace orv {

namespace {

// A text the shift can read as it stands: a number, possibly with a blank before its exponent.
bool IsPlainNumberText(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == 'E' ||
              c == 'e' || c == ' '))
            return false;
    return true;
}

int DigitCount(std::string_view m) {
    int n = static_cast<int>(m.size());
    if (m.find('-') != std::string_view::npos) --n;
    if (m.find('.') != std::string_view::npos) --n;
    return n;
}

}  // namespace

void CalcEngine::ShiftEngLeft() { ShiftEng(false); }
void CalcEngine::ShiftEngRight() { ShiftEng(true); }

void CalcEngine::ShiftEng(bool right) {
    if (!DirectKeyMayAct()) return;
    if (!TakeShownNumber()) return;
    EndEntry();  // the shift rewrites the shown number; the next digit starts a new one
    // The shown text, unless it is no number (degrees, minutes and seconds): then the value's text.
    std::string s = v_.ShownText;
    if (!IsPlainNumberText(s)) s = NumberText(v_.X);
    const LeadingNumberRead read = ReadLeadingNumber(s);
    if (read.overflow || read.value == 0.0) return;
    const bool negative = read.value < 0;
    if (s.find_first_of("Ee") == std::string::npos) {
        const std::string standard = NumberText(std::fabs(read.value));
        if (standard.find_first_of("Ee") == std::string::npos) {
            // The first press only adds the exponent, to the digits the display holds (1/3 has 15
            // significant digits, which with its leading 0 would be 16).
            ShowExponentEntry((negative ? "-" : "") + FitTo15Digits(standard) + " E+00", v_.X);
            return;
        }
        // A number too small or large for a plain text (a typed 0.00001) shifts from its exponent form.
        s = (negative ? "-" : "") + standard;
    }
    const auto e = s.find_first_of("Ee");
    std::string m;
    for (char c : s.substr(0, e))
        if (c != '-' && c != ' ') m += c;
    if (m.find('.') == std::string::npos) m += '.';
    auto dot = m.find('.');
    if (right) {
        const std::size_t decimals = m.size() - dot - 1;
        if (decimals < 3) m.append(3 - decimals, '0');
        m = m.substr(0, dot) + m.substr(dot + 1, 3) + "." + m.substr(dot + 4);
    } else {
        if (dot < 3) {
            m.insert(0, 3 - dot, '0');
            dot = 3;
        }
        m = m.substr(0, dot - 3) + "." + m.substr(dot - 3, 3) + m.substr(dot + 1);
    }
    if (m.front() == '.') m.insert(0, "0");
    const LeadingNumberRead mantissa = ReadLeadingNumber(m);
    if (mantissa.overflow) return;
    m = FormatNumber(mantissa.value, "#0." + std::string(100, '#'));
    std::erase(m, '-');
    if (negative) m.insert(0, "-");
    const int exponent = TextExponent(s) + (right ? -3 : 3);
    const std::string digits = std::to_string(std::abs(exponent));
    const std::string exponentText =
        std::string(exponent < 0 ? "E-" : "E+") + (digits.size() < 2 ? "0" : "") + digits;
    // More than 15 digits or an exponent beyond 99: the shift is refused and nothing changes.
    if (DigitCount(m) > 15 || std::abs(exponent) > 99) return;
    ShowExponentEntry(m + " " + exponentText, v_.X);
}

}  // namespace orv
