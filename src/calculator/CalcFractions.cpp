// Fraction entry with the ab/c key and the d/c key's conversion of a value into a fraction.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "calculator/CalcEngine.h"
#include "core/shared/NumberText.h"

namespace orv {

namespace {

std::string_view TrimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The leading number of a part of a fraction text; nothing beyond the 64-bit range.
std::optional<double> PartValue(std::string_view text) {
    const LeadingNumberRead read = ReadLeadingNumber(text);
    if (read.overflow) return std::nullopt;
    return read.value;
}

std::size_t DigitCount(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if (c >= '0' && c <= '9') ++n;
    return n;
}

double Sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

std::vector<std::size_t> SlashPositions(std::string_view text) {
    std::vector<std::size_t> slashes;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '/') slashes.push_back(i);
    return slashes;
}

}  // namespace

void CalcEngine::EnterFractionKey() {
    std::string& text = v_.FractionText;
    const std::string token = v_.Token;
    const bool digit = token.size() == 1 && token[0] >= '0' && token[0] <= '9';
    // A fraction takes single digits, its slashes and the sign, and holds at most 15 digits in all,
    // as a typed number does: a 16th digit is ignored.
    if (!digit && token != "/" && token != "-") v_.Token.clear();
    if (digit && DigitCount(text) >= 15) v_.Token.clear();
    if (SlashPositions(text).size() >= 2 && v_.Token == "/") v_.Token.clear();  // no third slash
    // Only a plain whole number opens a fraction: not zero, nor one with a point or an exponent.
    if (text.empty() && !v_.Entry.empty() && !v_.ExponentMode && !IsZero(EntryValue()) &&
        !HasDecimalPoint(v_.Entry) && v_.Entry.find_first_of("Ee") == std::string::npos)
        text = v_.Entry;
    if (!text.empty()) {
        if (v_.Token == "/" && text.back() == '/') {
            // no second slash in a row
        } else if (v_.Token == "-") {
            if (text.front() == '-')
                text.erase(0, 1);
            else
                text.insert(0, "-");
        } else {
            text += v_.Token;
        }
        ShowFraction(text);
    }
    // The ab/c key does nothing on an empty, zero, decimal or exponent entry.
    if (text.empty()) v_.FractionMode = false;
    v_.Token.clear();
}

std::optional<double> CalcEngine::EvaluateFraction(std::string_view text) {
    const std::vector<std::size_t> slashes = SlashPositions(text);
    if (slashes.empty()) {
        if (TrimBlanks(text).empty()) return std::nullopt;
        return PartValue(text);
    }
    if (slashes.size() == 1) {
        const std::string_view a = text.substr(0, slashes[0]);
        std::string_view b = text.substr(slashes[0] + 1);
        if (b.empty()) b = "0";
        const auto av = PartValue(a);
        const auto bv = PartValue(b);
        if (!av || !bv || *bv == 0.0) return std::nullopt;
        const double value = *av / *bv;
        if (!std::isfinite(value)) return std::nullopt;
        ImproperText = std::string(TrimBlanks(a)) + "/" + std::string(TrimBlanks(b));
        return value;
    }
    if (slashes.size() == 2) {
        const std::string_view w = text.substr(0, slashes[0]);
        const std::string_view n = text.substr(slashes[0] + 1, slashes[1] - slashes[0] - 1);
        std::string_view d = text.substr(slashes[1] + 1);
        if (d.empty()) d = "0";
        const auto wv = PartValue(w);
        const auto nv = PartValue(n);
        const auto dv = PartValue(d);
        if (!wv || !nv || !dv || *dv == 0.0) return std::nullopt;
        const double s = Sign(*wv);
        const double value = (std::fabs(*wv) + *nv / *dv) * s;
        const double numerator = std::fabs(*wv) * std::fabs(*dv) + std::fabs(*nv);
        if (!std::isfinite(value) || !std::isfinite(numerator)) return std::nullopt;
        ImproperText = (s < 0 ? "-" : "") + NumberText(numerator) + "/" + std::string(TrimBlanks(d));
        return value;
    }
    return std::nullopt;
}

std::optional<double> CalcEngine::ShownValue() {
    if (v_.ErrorLocked) return std::nullopt;  // an error shows no number: X is only what lay behind it
    if (!v_.FractionMode) return v_.X;
    const std::string improper = ImproperText;  // d/c's alternation reads it: a look leaves it alone
    const std::optional<double> value = EvaluateFraction(v_.FractionText);
    ImproperText = improper;
    return value;
}

void CalcEngine::ConvertDecimalFraction() {
    if (!DirectKeyMayAct()) return;
    // A fraction being typed is shown reduced and stays open; otherwise the key takes the shown number.
    std::string result;
    double sgn = 1.0;
    if (v_.FractionMode) {
        // A typed fraction in reduced form; the entry stays open.
        const std::string text = v_.FractionText;
        const std::optional<double> value = EvaluateFraction(text);
        if (!value) return;
        sgn = Sign(*value);
        const std::vector<std::size_t> slashes = SlashPositions(text);
        const auto a = PartValue(text.substr(0, slashes[0]));
        const auto b = PartValue(text.substr(slashes[0] + 1));
        if (!a || !b) return;
        const double A = std::fabs(*a);
        const double B = std::fabs(*b);
        if (slashes.size() == 1) {
            const auto g = GetGCD(A, B);
            if (!g || *g == 0) return;
            if (A == B) {
                ShowFraction(sgn < 0 ? "-1" : "1");
                return;
            }
            result = NumberText(A / *g) + "/" + NumberText(B / *g);
        } else {
            const auto c = PartValue(text.substr(slashes[1] + 1));
            if (!c) return;
            const double C = std::fabs(*c);
            const auto g = GetGCD(B, C);
            if (!g || *g == 0) return;
            if (B == C) {
                ShowFraction((sgn < 0 ? "-" : "") + NumberText(A + 1));
                return;
            }
            result = NumberText(A) + "/" + NumberText(B / *g) + "/" + NumberText(C / *g);
        }
    } else {
        if (!TakeShownNumber()) return;
        EndEntry();
        const double v = v_.X;
        v_.ShownText = NumberText(v);
        sgn = Sign(v);
        const double c = CleanNines12(v);
        const std::string cText = NumberText(c);
        if (TextValue(cText).value_or(c) == std::trunc(c)) {
            ShowValue(v_.X, cText);  // shown whole, X keeps its value
            return;
        }
        const std::string t = NumberText(std::fabs(v));
        // A value whose standard text has an exponent (below 0.0001) has no decimals to convert.
        if (t.find_first_of("Ee") != std::string::npos) return;
        const auto dot = t.find('.');
        if (dot == std::string::npos) return;
        const std::string i = t.substr(0, dot);
        const std::string f = t.substr(dot + 1);
        int period = -1;
        std::string block;
        FindRepeatingDecimal(v, period, block);
        double numerator = 0.0;
        double denominator = 0.0;
        if (period >= 1) {
            numerator = TextValue(block).value_or(0.0);
            denominator = TextValue(std::string(static_cast<std::size_t>(period), '9')).value_or(0.0);
        } else {
            numerator = TextValue(f).value_or(0.0);
            denominator = std::pow(10.0, static_cast<double>(f.size()));
        }
        const auto g = GetGCD(std::fabs(numerator), denominator);
        if (!g || *g == 0) return;
        numerator /= *g;
        denominator = std::fabs(denominator / *g);
        const std::string fraction = NumberText(numerator) + "/" + NumberText(denominator);
        result = i == "0" ? fraction : i + "/" + fraction;
    }
    if (sgn < 0) result.insert(0, "-");
    if (result.size() > 15) return;
    ShowFraction(result);
    ++ConvertPressCount;
    if (ConvertPressCount > 2) ConvertPressCount = 1;
    if (ConvertPressCount == 2) {
        // Every second press shows the improper form.
        if (!EvaluateFraction(result)) return;
        const auto slash = ImproperText.find('/');
        if (slash == std::string::npos) return;
        const auto num = PartValue(std::string_view(ImproperText).substr(0, slash));
        const auto den = PartValue(std::string_view(ImproperText).substr(slash + 1));
        if (!num || !den) return;
        const auto g = GetGCD(std::fabs(*num), *den);
        if (!g || *g == 0) return;
        std::string improper = NumberText(*num / *g);
        const double reducedDen = std::fabs(*den / *g);
        if (reducedDen != 1.0) improper += "/" + NumberText(reducedDen);
        // Held to the display's width as the first form is: a longer one leaves that form shown.
        if (improper.size() > 15) return;
        ShowFraction(improper);
    }
}

}  // namespace orv
