#include "core/shared/NumberText.h"

#include "core/shared/Numeric.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace orv {

namespace {

// A finite value rounded to 15 significant digits, as decimal digits: value = ±d1.d2d3... × 10^exp.
// digits has no leading or trailing zeros; zero has no digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exp = 0;
};

Decimal ToDecimal15(double v) {
    Decimal d;
    d.negative = std::signbit(v) && v != 0.0;
    const double a = std::fabs(v);
    if (a == 0.0) return d;
    // to_chars is locale-independent and rounds the exact binary value to the nearest 15 digits.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14);
    const std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t e = s.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') d.digits.push_back(s[i]);
    int exp = 0;
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exp);
    d.exp = exp;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Keeps the digits whose place is at least 10^lowestPlace, rounding halves away from zero on the
// decimal digits (they are exact, so this is the rounding a reader of the 15-digit text expects).
void RoundToPlace(Decimal& d, int lowestPlace) {
    if (d.digits.empty()) return;
    const long keep = static_cast<long>(d.exp) - lowestPlace + 1;  // number of digits kept
    if (keep >= static_cast<long>(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        d.exp = 0;
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        std::size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9') {
            d.digits[i - 1] = '0';
            --i;
        }
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exp;
        } else {
            ++d.digits[i - 1];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exp = 0;
}

// The digit of place 10^place, '0' where the decimal has none.
char DigitAt(const Decimal& d, int place) {
    const long i = static_cast<long>(d.exp) - place;
    if (i < 0 || i >= static_cast<long>(d.digits.size())) return '0';
    return d.digits[static_cast<std::size_t>(i)];
}

std::string NonFiniteText(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

std::string ExponentText(int e, bool alwaysSign, char mark, std::size_t minDigits) {
    std::string t(1, mark);
    if (e < 0)
        t += '-';
    else if (alwaysSign)
        t += '+';
    std::string n = std::to_string(e < 0 ? -static_cast<long>(e) : static_cast<long>(e));
    if (n.size() < minDigits) n.insert(0, minDigits - n.size(), '0');
    return t + n;
}

// One parsed format pattern.
struct Pattern {
    std::string prefix, suffix;   // literal texts around the number
    std::string intSpec;          // '0' and '#' placeholders before the point
    bool grouping = false;        // a ',' among the integer placeholders
    bool point = false;
    std::string decSpec;          // '0' and '#' placeholders after the point
    bool exponent = false;
    bool expAlwaysSign = false;
    char expMark = 'E';
    std::size_t expDigits = 0;
};

// Copies one literal element at pattern[i] (a quoted text, a backslash escape or a plain character)
// to out and advances i.
void TakeLiteral(std::string_view p, std::size_t& i, std::string& out) {
    if (p[i] == '"') {
        const std::size_t end = p.find('"', i + 1);
        if (end == std::string_view::npos) {
            out.append(p.substr(i + 1));
            i = p.size();
        } else {
            out.append(p.substr(i + 1, end - i - 1));
            i = end + 1;
        }
    } else if (p[i] == '\\' && i + 1 < p.size()) {
        out += p[i + 1];
        i += 2;
    } else {
        out += p[i];
        ++i;
    }
}

Pattern ParsePattern(std::string_view p) {
    Pattern pat;
    std::size_t i = 0;
    while (i < p.size() && p[i] != '0' && p[i] != '#' && p[i] != '.') TakeLiteral(p, i, pat.prefix);
    bool sawPlaceholder = false;
    for (; i < p.size(); ++i) {
        const char c = p[i];
        if (c == '0' || c == '#') {
            (pat.point ? pat.decSpec : pat.intSpec) += c;
            sawPlaceholder = true;
        } else if (c == ',' && !pat.point) {
            if (sawPlaceholder) pat.grouping = true;
        } else if (c == '.' && !pat.point) {
            pat.point = true;
        } else {
            break;
        }
    }
    // An exponent: E or e, a sign, then at least one digit placeholder.
    if (i + 2 < p.size() && (p[i] == 'E' || p[i] == 'e') && (p[i + 1] == '+' || p[i + 1] == '-') &&
        (p[i + 2] == '0' || p[i + 2] == '#')) {
        pat.exponent = true;
        pat.expMark = p[i];
        pat.expAlwaysSign = p[i + 1] == '+';
        i += 2;
        for (; i < p.size() && (p[i] == '0' || p[i] == '#'); ++i)
            if (p[i] == '0') ++pat.expDigits;
    }
    while (i < p.size()) TakeLiteral(p, i, pat.suffix);
    return pat;
}

std::string Group(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0 && (n - k) % 3 == 0) out += ',';
        out += digits[k];
    }
    return out;
}

// The decimals of a placeholder run: '0' places always shown, trailing '#' places dropped when zero.
std::string Decimals(const Decimal& d, const std::string& places, int firstPlace) {
    std::string out;
    for (std::size_t j = 0; j < places.size(); ++j) out += DigitAt(d, firstPlace - static_cast<int>(j));
    std::size_t keep = out.size();
    while (keep > 0 && places[keep - 1] == '#' && out[keep - 1] == '0') --keep;
    out.resize(keep);
    return out;
}

}  // namespace

std::string NumberText(double v) {
    if (!std::isfinite(v)) return NonFiniteText(v);
    const Decimal d = ToDecimal15(v);
    if (d.digits.empty()) return "0";
    std::string out = d.negative ? "-" : "";
    if (d.exp >= 15 || d.exp < -4) {
        out += d.digits[0];
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        return out + ExponentText(d.exp, true, 'E', 2);
    }
    if (d.exp < 0) {
        out += "0." + std::string(static_cast<std::size_t>(-d.exp - 1), '0') + d.digits;
        return out;
    }
    for (int place = d.exp; place >= 0; --place) out += DigitAt(d, place);
    if (static_cast<int>(d.digits.size()) > d.exp + 1) out += "." + d.digits.substr(static_cast<std::size_t>(d.exp) + 1);
    return out;
}

LeadingNumberRead ReadLeadingNumber(std::string_view text) {
    LeadingNumberRead r;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    std::string clean;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') clean += '-';
        ++i;
    }
    std::size_t mantissaDigits = 0, intDigits = 0, leadingFractionZeros = 0;
    bool nonZeroSeen = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++mantissaDigits) {
        clean += text[i];
        if (text[i] != '0') nonZeroSeen = true;
        if (nonZeroSeen) ++intDigits;
    }
    if (i < text.size() && text[i] == '.') {
        clean += '.';
        ++i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++mantissaDigits) {
            clean += text[i];
            if (text[i] != '0') nonZeroSeen = true;
            if (!nonZeroSeen) ++leadingFractionZeros;
        }
    }
    if (mantissaDigits == 0) return r;
    long exp10 = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        bool negExp = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) negExp = text[j++] == '-';
        if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            clean += negExp ? "e-" : "e";
            for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j) {
                clean += text[j];
                if (exp10 < 100000) exp10 = exp10 * 10 + (text[j] - '0');
            }
            if (negExp) exp10 = -exp10;
            i = j;
        }
    }
    r.length = i;
    if (!nonZeroSeen) return r;  // zero, whatever its exponent
    const char* first = clean.data() + (clean[0] == '-' ? 1 : 0);
    double value = 0.0;
    const auto res = std::from_chars(first, clean.data() + clean.size(), value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Decide by the magnitude: the place of the first significant digit.
        const long magnitude = intDigits > 0 ? static_cast<long>(intDigits) - 1 + exp10
                                             : -static_cast<long>(leadingFractionZeros) - 1 + exp10;
        if (magnitude > 0) r.overflow = true;
        return r;  // underflow reads as 0
    }
    if (res.ec != std::errc()) return r;
    r.value = clean[0] == '-' ? -value : value;
    if (r.value == 0.0) r.value = 0.0;  // no negative zero
    return r;
}

double LeadingNumber(std::string_view text) {
    const LeadingNumberRead r = ReadLeadingNumber(text);
    if (r.overflow) throw NumericError("Overflow");
    return r.value;
}

bool IsNumberText(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    if (b == e) return false;
    const std::string_view t = text.substr(b, e - b);
    if (t[0] == '\t' || t[0] == '\r' || t[0] == '\n') return false;
    const LeadingNumberRead r = ReadLeadingNumber(t);
    return r.length == t.size() && !r.overflow;
}

std::string FormatNumber(double v, std::string_view pattern) {
    if (!std::isfinite(v)) return NonFiniteText(v);
    if (pattern.empty()) return NumberText(v);
    const Pattern pat = ParsePattern(pattern);
    Decimal d = ToDecimal15(v);
    const int decimals = static_cast<int>(pat.decSpec.size());
    std::string intText, decText, expText;

    if (pat.exponent) {
        const int intPlaces = std::max<int>(1, static_cast<int>(std::count(pat.intSpec.begin(), pat.intSpec.end(), '0')));
        int shown = 0;
        if (!d.digits.empty()) {
            // Round to the shown significant digits; a carry (9.99 -> 10.0) moves the exponent.
            RoundToPlace(d, d.exp - (intPlaces + decimals - 1));
            shown = d.exp - (intPlaces - 1);
        }
        // Mantissa digits relative to the shown exponent.
        Decimal m = d;
        m.exp = d.digits.empty() ? 0 : d.exp - shown;
        for (int place = intPlaces - 1; place >= 0; --place) intText += DigitAt(m, place);
        decText = Decimals(m, pat.decSpec, -1);
        expText = ExponentText(shown, pat.expAlwaysSign, pat.expMark, pat.expDigits);
    } else {
        RoundToPlace(d, -decimals);
        for (int place = d.digits.empty() ? -1 : d.exp; place >= 0; --place) intText += DigitAt(d, place);
        const std::size_t minInt = static_cast<std::size_t>(std::count(pat.intSpec.begin(), pat.intSpec.end(), '0'));
        if (intText.size() < minInt) intText.insert(0, minInt - intText.size(), '0');
        if (pat.grouping) intText = Group(intText);
        decText = Decimals(d, pat.decSpec, -1);
    }

    std::string out;
    // A negative value that rounds to zero keeps its sign ("-0.00"), but a pattern that shows no digit
    // at all for it ("#") gives no lone "-".
    const bool anyDigit = !intText.empty() || !decText.empty();
    if (v < 0 && anyDigit) out += '-';
    out += pat.prefix;
    out += intText;
    if (pat.point) out += '.';
    out += decText;
    out += expText;
    out += pat.suffix;
    return out;
}

}  // namespace orv
