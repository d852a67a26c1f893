/*
 * Reads and writes lengths in feet-and-inches notation. For reading, ParseLength closes up the
 * dashes and chooses feet or inches, and ClassifyLengthText sorts the text by which of the foot
 * mark, dash and inch mark it holds and checks each part. ParseLengthFeet then reads the parts
 * into feet, turning a rejection, a division by zero or a non-finite result into kLengthError. For
 * writing, FormatLength splits feet into whole feet, whole inches and a fraction rounded to the
 * given denominator, and reduces it by GreatestCommonDivisor. It passes the pieces to
 * FormatLengthSymbols or FormatLengthWords, whose words come from NumberWords and GroupWords,
 * three digits at a time.
 */
#include "core/shared/ImperialProc.h"

#include "core/shared/NumberText.h"
#include "core/shared/Numeric.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace orv {

namespace {

constexpr char kFootMark = '\'';
constexpr char kInchMark = '"';
constexpr auto npos = std::string_view::npos;

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string Trimmed(std::string_view s) { return std::string(TrimBlanks(s)); }

std::string_view WithoutFinalInchMark(std::string_view s) {
    if (!s.empty() && s.back() == kInchMark) s.remove_suffix(1);
    return s;
}

// The search resumes after the inserted text, so a replacement that itself contains from is not
// replaced again.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
}

// Closes up the blanks on either side of every dash ("5' - 6" reads as "5'-6"), in one pass.
std::string WithDashesClosedUp(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '-') {
            out += s[i];
            continue;
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out += '-';
        while (i + 1 < s.size() && s[i + 1] == ' ') ++i;
    }
    return out;
}

bool OnlyBlanks(std::string_view s) { return TrimBlanks(s).empty(); }

// Whole digits of a non-negative whole number, all of them (beyond 15 significant digits they are 0).
std::string WholeDigits(double v) { return FormatNumber(std::trunc(std::fabs(v)), "0"); }

// Example: "1234" pads to "001234", two groups. "001" at group 2 gives "One Thousand" and "234" at
// group 1 gives "Two Hundred Thirty Four", joined by one blank. An all-zero group adds nothing.
std::string WordsOfDigits(std::string_view digits) {
    const std::string padded = PadTo3(digits);
    const int groups = static_cast<int>(padded.size() / 3);
    std::string out;
    for (int i = 1; i <= groups; ++i) {
        const std::string w = Trimmed(GroupWords(std::string_view(padded).substr(3 * (i - 1), 3), groups - i + 1));
        if (w.empty()) continue;
        if (!out.empty()) out += ' ';
        out += w;
    }
    return out;
}

std::string Words(double v) { return Trimmed(NumberWords(v, "", "")); }

// A whole number as plain digits: a length of 1E+20 feet is written out, never in exponent form.
std::string Whole(double v) { return FormatNumber(v, "0"); }

}  // namespace

// --- Reading ---------------------------------------------------------------------------------------

bool IsNumericPart(std::string_view text) {
    // Accepts an optional sign, then digits with at most one decimal point and at least one digit:
    // "+5." and ".5" pass, "." and "5.5.5" do not. Outer blanks are trimmed, but an inner blank
    // fails.
    const std::string_view t = TrimBlanks(text);
    std::size_t i = 0, digits = 0;
    bool point = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') {
            ++digits;
        } else if (t[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits > 0;
}

double ValTrim(std::string_view text) { return LeadingNumber(TrimBlanks(text)); }

// footMarkPosition is one-based (callers pass q + 1), so the feet text is everything before the
// mark. A missing mark arrives as npos + 1, which wraps to 0 and fails.
void CheckFeetPart(int& code, std::string_view text, std::size_t footMarkPosition) {
    if (footMarkPosition < 1 || footMarkPosition > text.size() || !IsNumericPart(text.substr(0, footMarkPosition - 1)))
        code = kNotALength;
}

// Accepted forms: a number with an optional final inch mark ("6", "6\""), "1/2", and "6 1/2". The
// inch mark may end the denominator, only one slash is allowed, and with a blank the slash must
// come after it.
void CheckInchPart(int& code, std::string_view text) {
    const std::size_t b = text.find(' ');
    const std::size_t s = text.find('/');
    bool ok = false;
    if (b == npos && s == npos) {
        ok = IsNumericPart(WithoutFinalInchMark(text));
    } else if (s == npos) {
        ok = IsNumericPart(text.substr(0, b));
    } else {
        const std::string_view after = text.substr(s + 1);
        const bool oneSlash = after.find('/') == npos;
        const bool denominator = IsNumericPart(WithoutFinalInchMark(after));
        if (b == npos) {
            ok = oneSlash && s > 0 && denominator && IsNumericPart(text.substr(0, s));
        } else {
            ok = s > b && oneSlash && denominator && IsNumericPart(text.substr(0, b)) &&
                 IsNumericPart(text.substr(b + 1, s - b - 1));
        }
    }
    if (!ok) code = kNotALength;
}

// Codes are sums of 1 for a foot mark, 2 for a dash and 4 for an inch mark. The valid ones are a
// bare number (0, inches), inches with the mark (4), feet only (1), and feet-dash-inches with (7)
// or without (3) the inch mark. Codes 2, 5 and 6 reach here unchanged from the switch and are
// rejected.
bool IsValidLengthCode(int code) { return code == 0 || code == 1 || code == 3 || code == 4 || code == 7; }

int ClassifyLengthText(std::string_view text) {
    std::string_view t = TrimBlanks(text);
    // A leading minus is a sign, not the feet-inches dash, so it is dropped before the marks are
    // searched.
    if (!t.empty() && t.front() == '-') t.remove_prefix(1);
    const std::size_t q = t.find(kFootMark), d = t.find('-'), i = t.find(kInchMark);
    int code = (q != npos ? 1 : 0) + (d != npos ? 2 : 0) + (i != npos ? 4 : 0);
    // A mark with no number before it is never a length.
    if (!t.empty() && (t.front() == kFootMark || t.front() == kInchMark)) return kNotALength;
    switch (code) {
    case 0:
    case 4:
        CheckInchPart(code, t);
        break;
    case 1:
        CheckFeetPart(code, t, q + 1);
        // Nothing but blanks may follow the foot mark: "5'6" must not silently read as 5 feet.
        if (!OnlyBlanks(t.substr(q + 1))) code = kNotALength;
        break;
    case 7:
        // The marks must come in the order foot, dash, inch: "5'-6\"" has q = 1, d = 2, i = 4.
        if (!(q < d && d < i)) code = kNotALength;
        break;
    case 3:
        if (!(q < d)) code = kNotALength;
        break;
    default:
        break;
    }
    // For feet-and-inches, three things are checked. The feet part must be numeric, only blanks
    // may stand between the foot mark and the dash, and what follows the dash must be a valid inch
    // part with no second dash.
    if (code == 3 || code == 7) {
        CheckFeetPart(code, t, q + 1);
        if (!OnlyBlanks(t.substr(q + 1, d - q - 1))) code = kNotALength;
        const std::string_view inch = t.substr(d + 1);
        if (inch.find('-') != npos) code = kNotALength;
        if (code != kNotALength) CheckInchPart(code, inch);
    }
    return code;
}

// Example: "6 1/2" has b = 1 and s = 3, so inches = 6 + 1 / 2 = 6.5, and the result is 6.5 / 12 ≈
// 0.5417 feet.
double ParseInchesToFeet(std::string_view text) {
    const std::size_t b = text.find(' ');
    const std::size_t s = text.find('/');
    double inches = 0.0;
    if (s == npos) {
        inches = ValTrim(b == npos ? text : text.substr(0, b));
    } else {
        const double denominator = ValTrim(WithoutFinalInchMark(text.substr(s + 1)));
        // ParseLengthFeet catches this and returns kLengthError.
        if (denominator == 0.0) throw NumericError("Division by zero");
        // With no blank, or a blank only after the slash, everything before the slash is the
        // numerator.
        if (b == npos || b > s) {
            inches = ValTrim(text.substr(0, s)) / denominator;
        } else {
            inches = ValTrim(text.substr(0, b)) + ValTrim(text.substr(b + 1, s - b - 1)) / denominator;
        }
    }
    return inches / 12.0;
}

double ParseFeetInches(std::string_view text) {
    const std::size_t d = text.find('-');
    // The whole text goes to ValTrim for the feet; only the part after the dash is read as inches.
    return ValTrim(text) + ParseInchesToFeet(d == npos ? std::string_view() : text.substr(d + 1));
}

Value ParseLengthFeet(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
        // A second sign ("--6") is not a length: it would silently turn the value positive.
        if (!TrimBlanks(text).empty() && TrimBlanks(text).front() == '-') return Value(kLengthError);
    }
    const int code = ClassifyLengthText(text);
    if (!IsValidLengthCode(code)) return Value(kLengthError);
    const std::string_view rest = TrimBlanks(text);
    double value = 0.0;
    try {
        if (code == 0 || code == 4)
            value = ParseInchesToFeet(rest);
        else if (code == 1)
            value = ValTrim(rest);
        else
            value = ParseFeetInches(rest);
    } catch (const NumericError&) {
        return Value(kLengthError);
    }
    // A length must also be finite in inches (1E+308 feet is not).
    if (!std::isfinite(value) || !std::isfinite(value * 12.0)) return Value(kLengthError);
    if (negative) value = -value;
    // Negating a zero gives -0.0; this turns it back into 0.0.
    return Value(value == 0.0 ? 0.0 : value);
}

Value ParseLength(std::string_view text, std::string_view unit) {
    // Closing up the dashes is needed because a blank after the dash would put b at 0 in
    // CheckInchPart. That would leave an empty whole-inch part and reject the text.
    const std::string copy = Trimmed(WithDashesClosedUp(text));
    std::string u(unit);
    for (char& c : u) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (u == "FT") return ParseLengthFeet(copy);
    if (u == "IN") {
        const Value feet = ParseLengthFeet(copy);
        if (!feet.IsNumber()) return Value(kLengthError);
        const double inches = feet.Number() * 12.0;
        if (!std::isfinite(inches)) return Value(kLengthError);
        return Value(inches);
    }
    // A unit other than FT or IN (in any letter case) gives a default Value, not kLengthError.
    return Value();
}

// --- Writing ---------------------------------------------------------------------------------------

double FMod(double a, double b) {
    // A truncating remainder whose sign follows a: FMod(-7, 3) = -7 - (-2) * 3 = -1.
    if (b == 0.0) throw NumericError("Division by zero");
    return a - std::trunc(a / b) * b;
}

// Example: GreatestCommonDivisor(6, 16) takes remainders 6, 4, 2, 0, so b ends at 2. With a = 0,
// the first remainder is already 0 and the result is the denominator itself.
std::int32_t GreatestCommonDivisor(double a, double b) {
    if (b == 0.0 || !std::isfinite(a) || !std::isfinite(b)) return 0;
    double r = FMod(a, b);
    // Euclid on floating values shrinks every step; the cap only guards against a pathological input.
    for (int steps = 0; r != 0.0 && steps < 10000; ++steps) {
        a = b;
        b = r;
        r = FMod(a, b);
    }
    // A result outside the 32-bit range gives 0, which both formatters turn into a divisor of 1.
    const double rounded = std::nearbyint(b);
    if (rounded > std::numeric_limits<std::int32_t>::max() || rounded < std::numeric_limits<std::int32_t>::min())
        return 0;
    return static_cast<std::int32_t>(rounded);
}

std::string OnesWords(int d) {
    static const std::array<const char*, 10> names{"", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
    return d >= 0 && d <= 9 ? names[static_cast<std::size_t>(d)] : "";
}

std::string TeensWords(int d) {
    static const std::array<const char*, 10> names{"Ten", "Eleven", "Twelve", "Thirteen", "Fourteen",
                                                   "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
    return d >= 0 && d <= 9 ? names[static_cast<std::size_t>(d)] : "";
}

// The tens names end in a blank so the ones word follows directly; a bare "Twenty " keeps its
// blank until GroupWords trims it.
std::string TensWords(int tens, int ones) {
    static const std::array<const char*, 10> names{"", "", "Twenty ", "Thirty ", "Forty ", "Fifty ",
                                                   "Sixty ", "Seventy ", "Eighty ", "Ninety "};
    if (tens == 0) return OnesWords(ones);
    if (tens == 1) return TeensWords(ones);
    if (tens < 2 || tens > 9) return "";
    return names[static_cast<std::size_t>(tens)] + OnesWords(ones);
}

std::string HundredsWords(int d) { return d > 0 ? OnesWords(d) + " Hundred" : ""; }

// This always adds at least one zero: "12" becomes "012", while "123" becomes "000123", whose
// leading all-zero group spells nothing.
std::string PadTo3(std::string_view s) { return std::string(3 - s.size() % 3, '0') + std::string(s); }

// groupIndex counts groups from the right, with 1 for the units; indices 8 and up share one scale
// word. Example: "045" at index 2 gives "Forty Five Thousand".
std::string GroupWords(std::string_view digits, int groupIndex) {
    std::string g(digits);
    if (g.size() < 3) g.insert(0, 3 - g.size(), '0');
    g = g.substr(g.size() - 3);
    for (char c : g)
        if (c < '0' || c > '9') return "";
    const int h = g[0] - '0', t = g[1] - '0', o = g[2] - '0';
    if (h == 0 && t == 0 && o == 0) return "";
    static const std::array<const char*, 8> scales{"", "", "Thousand", "Million", "Billion", "Trillion", "Quadrillion", "Quintillion"};
    const std::string scale = groupIndex >= 8 ? "Infinitillion" : groupIndex >= 2 ? scales[static_cast<std::size_t>(groupIndex)] : "";
    std::string out;
    for (const std::string& part : {Trimmed(HundredsWords(h)), Trimmed(TensWords(t, o)), scale}) {
        if (part.empty()) continue;
        if (!out.empty()) out += ' ';
        out += part;
    }
    return out;
}

// kind is 0 with no units, 1 with unit1 only, 2 with unit2 only and 3 with both. Example with
// both, units "Dollar" and "Cent", whole "12" and decimals "34": the result is "Twelve Dollars And
// Thirty Four Cents".
std::string NumberWords(double value, std::string_view unit1, std::string_view unit2) {
    if (!std::isfinite(value)) return "";
    value = std::fabs(value);
    const int kind = (TrimBlanks(unit1).empty() ? 0 : 1) + (TrimBlanks(unit2).empty() ? 0 : 2);
    std::string full = FormatNumber(value, "#0.00");
    std::string whole = WholeDigits(value);
    // With unit2 only, the value is counted in hundredths (1.5 becomes 150). Since full has no
    // point, decimals holds the same digits and drives the plural.
    if (kind == 2) full = whole = WholeDigits(value * 100.0);
    const std::size_t point = full.find('.');
    const std::string decimals = point == std::string::npos ? full : full.substr(point + 1);
    // The plural follows the digits alone: only values above 1 take "s", so 1 stays singular.
    const std::string plural1 = LeadingNumber(whole) > 1 ? "s" : "";
    const std::string plural2 = LeadingNumber(decimals) > 1 ? "s" : "";
    std::string words1 = WordsOfDigits(whole);
    std::string words2 = WordsOfDigits(decimals);
    const std::string u1(unit1), u2(unit2);
    switch (kind) {
    case 0:
        if (!words2.empty()) words2 = " Point " + words2;
        break;
    case 1:
        if (!words2.empty())
            words2 = " Point " + words2 + " " + u1 + plural1;
        else if (!words1.empty())
            words2 = " " + u1 + plural1;
        break;
    case 2:
        if (!words1.empty()) words1 = words1 + " " + u2 + plural2;
        words2.clear();
        break;
    default:
        if (!words1.empty()) words1 = words1 + " " + u1 + plural1;
        if (!words2.empty()) words2 = (words1.empty() ? "" : " And ") + words2 + " " + u2 + plural2;
        break;
    }
    return Trimmed(Trimmed(words1) + " " + Trimmed(words2));
}

// Past nine, the ordinal is the number's words plus "th", mended by the fixes. If Words spells 32
// as "Thirty Two", "Thirty Twoth" becomes "Thirty Second"; likewise "Twentyth" becomes
// "Twentieth".
std::string FractionWords(int denominator, int numerator) {
    static const std::array<const char*, 8> names{"Half", "Third", "Fourth", "Fifth", "Sixth", "Seventh", "Eighth", "Ninth"};
    std::string w = denominator >= 2 && denominator <= 9 ? std::string(names[static_cast<std::size_t>(denominator - 2)])
                                                         : Words(denominator) + "th";
    const std::pair<const char*, const char*> fixes[] = {
        {"tyth", "tieth"}, {"iveth", "ifth"}, {"Twoth", "Second"}, {"Threeth", "Third"},
        {"Twelveth", "Twelfth"}, {"Oneth", "First"}, {"tth", "th"}, {"Nineth", "Ninth"},
    };
    for (const auto& [from, to] : fixes) ReplaceAll(w, from, to);
    // Two halves are "Halves", not "Halfs".
    if (numerator > 1) w = denominator == 2 ? "Halves" : w + "s";
    return Trimmed(w);
}

// Style 1 writes the whole length in inches (2 feet 3 inches gives 27"); other styles write feet,
// then "'-", then inches. The fraction is numerator and denominator each divided by divisor, so
// 6/16 with divisor 2 is written 3/8.
std::string FormatLengthSymbols(int style, double feet, double inches, double numerator, int divisor, int denominator) {
    if (divisor <= 0) divisor = 1;
    const std::string fraction = Whole(std::trunc(numerator / divisor)) + "/" + Whole(denominator / divisor);
    const std::string in = "\"";
    const bool hasI = inches != 0, hasN = numerator != 0;
    if (feet == 0) {
        if (!hasI && !hasN) return "0" + in;
        if (!hasI) return fraction + in;
        if (!hasN) return Whole(inches) + in;
        return Whole(inches) + " " + fraction + in;
    }
    if (style == 1) {
        const std::string total = Whole(12 * feet + inches);
        return hasN ? total + " " + fraction + in : total + in;
    }
    const std::string f = Whole(feet) + "'-";
    if (!hasI && !hasN) return f + "0" + in;
    if (!hasI) return f + fraction + in;
    if (!hasN) return f + Whole(inches) + in;
    return f + Whole(inches) + " " + fraction + in;
}

std::string FormatLengthWords(int style, double feet, double inches, double numerator, int divisor, int denominator) {
    if (divisor <= 0) divisor = 1;
    // The fraction reads as words joined by a dash, e.g. 3/8 as "Three-Eighths".
    const int n = static_cast<int>(numerator / divisor), d = denominator / divisor;
    const std::string fraction = Words(n) + "-" + FractionWords(d, n);
    const std::string footWord = feet < 2 ? " Foot" : " Feet";
    auto inchWord = [](double x) { return std::string(x < 2 ? " Inch" : " Inches"); };
    const bool hasI = inches != 0, hasN = numerator != 0, hasF = feet != 0, inchesOnly = style == 1;
    const double total = 12 * feet + inches;
    if (hasI && hasN) {
        if (!hasF) return Words(inches) + " and " + fraction + " Inch";
        if (!inchesOnly) return Words(feet) + footWord + " and " + Words(inches) + " and " + fraction + " Inches";
        return Words(total) + " and " + fraction + " Inches";
    }
    if (hasI) {
        if (!hasF) return Words(inches) + inchWord(inches);
        if (!inchesOnly) return Words(feet) + footWord + " and " + Words(inches) + inchWord(inches);
        return Words(total) + inchWord(total);
    }
    if (hasN) {
        if (!hasF) return fraction + " Inch";
        if (!inchesOnly) return Words(feet) + footWord + " and " + fraction + " Inch";
        return Words(12 * feet) + " and " + fraction + " Inch";
    }
    if (!hasF) return "0 Inch";
    if (inchesOnly) return Words(12 * feet) + inchWord(12 * feet);
    return Words(feet) + footWord;
}

std::string FormatLength(double feet, int denominator, int style, bool spoken) {
    if (!std::isfinite(feet)) return kLengthError;
    if (denominator < 1) denominator = 1;
    // The sign is kept apart and the rest works on the magnitude.
    const int sign = feet < 0 ? -1 : (feet > 0 ? 1 : 0);
    const double a = std::fabs(feet);
    double f = std::trunc(a);
    // Example: 0.53125 feet at sixteenths gives f = 0, x = 6.375, inches = 6, r = 0.375, scaled =
    // 6 and n = 6. Then g = 2, which is written 6 3/8".
    const double x = (a - f) * 12.0;
    int inches = static_cast<int>(std::trunc(x));
    const double r = x - inches;
    const double scaled = r * denominator;
    double n = std::nearbyint(scaled);  // halves to the even number
    // A length of an exact half step (12 1/32" at sixteenths) is not exact in feet, so it arrives here a
    // few units in the last place off the half and would round up or down at random. Within a few ulps
    // of the whole length counted in steps, it is the half and goes to the even step.
    const double tolerance = 8.0 * std::numeric_limits<double>::epsilon() * std::max(1.0, a * 12.0 * denominator);
    const double below = std::floor(scaled);
    if (tolerance < 1e-3 && std::fabs(scaled - (below + 0.5)) <= tolerance)
        n = std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
    std::int32_t g = GreatestCommonDivisor(n, denominator);
    // A fraction that rounds up to a whole inch carries. At 16, r = 0.99 gives n = 16, so inches
    // goes up by one and n becomes 0. The gcd is then the denominator itself.
    if (n == denominator) {
        ++inches;
        n = 0;
        g = GreatestCommonDivisor(0, denominator);
    }
    // A carried inch can complete a foot, moving 12 inches into f.
    if (inches == 12) {
        f += 1;
        inches = 0;
    }
    if (!spoken) {
        const std::string text = FormatLengthSymbols(style, f, inches, n, g, denominator);
        return sign < 0 ? "-" + text : text;
    }
    const std::string text = FormatLengthWords(style, f, inches, n, g, denominator);
    // A negative length is written with a leading minus in symbols and wrapped in parentheses in
    // words.
    return sign < 0 ? "(" + text + ")" : text;
}

}  // namespace orv
