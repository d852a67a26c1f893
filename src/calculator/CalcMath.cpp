/*
 * Numeric helpers for the calculator keys: reading exponents and values from number text, snapping
 * results that sit just off a whole number, powers of negative bases, angle conversion with sine
 * and cosine in each angle unit, greatest common divisors, repeating decimals, folds over lists,
 * and a two-stack evaluator for operator priority. Many tests work on the text NumberText or
 * FormatNumber produce rather than on the double, so a value counts as whole when its written
 * digits do. ApplyStep performs one operation; ReduceStacks applies it to the top of an operator
 * stack and a value stack while the operators rank at or above a level, and EvaluateStacks folds
 * copies of both stacks completely.
 */
#include "calculator/CalcMath.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

#include "calculator/CalcVariables.h"
#include "core/shared/NumberText.h"
#include "core/shared/Numeric.h"

namespace orv {

// Reads the signed decimal digits after the first E or e: "1.5E-07" gives -7. Text without an E,
// or with no digits after it, gives 0, since from_chars leaves value untouched when it reads
// nothing.
int TextExponent(std::string_view text) {
    const auto e = text.find_first_of("Ee");
    if (e == std::string_view::npos) return 0;
    std::string_view rest = text.substr(e + 1);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    int value = 0;
    std::from_chars(rest.data(), rest.data() + rest.size(), value);
    return negative ? -value : value;
}

// 0 whenever NumberText writes v without an exponent.
int StandardExponent(double v) { return TextExponent(NumberText(v)); }

std::optional<double> TextValue(std::string_view text) {
    const LeadingNumberRead read = ReadLeadingNumber(text);
    // Only overflow is refused; otherwise whatever ReadLeadingNumber reads from the start of the
    // text is taken.
    if (read.overflow) return std::nullopt;
    return read.value;
}

double SnapTo13Decimals(double v) {
    const std::string text = NumberText(v);
    // Values NumberText writes with an exponent or without a decimal point are left as they are.
    if (text.find_first_of("Ee") != std::string::npos || text.find('.') == std::string::npos) return v;
    const double sign = v < 0 ? -1.0 : 1.0;
    const double whole = std::trunc(std::fabs(v));
    const double fraction = std::fabs(v) - whole;
    // A fraction equal to 1 at 13 digits moves the magnitude up to the next whole number, and one
    // equal to 0 is dropped; the sign is kept either way.
    if (IsEqualAtPrecision(fraction, 1.0, 13)) return sign * (whole + 1.0);
    if (IsEqualAtPrecision(fraction, 0.0, 13)) return sign * whole;
    return v;
}

bool IsWholeAfterTrim(double v) {
    const std::string text = FormatNumber(SnapTo13Decimals(v), "0.#############");
    // Whole when the formatted text ends in the decimal point, that is, when the pattern keeps no
    // digit after it.
    return !text.empty() && text.back() == '.';
}

CalcOutcome SafePower(double x, double y) {
    // Any number to the power 0 is 1, also a negative one (0^0 is refused by the callers).
    if (y == 0.0) return CalcOutcome::Ok(1.0);
    double value = 0.0;
    if (x >= 0.0) {
        value = std::pow(x, y);
    } else {
        // Worked case: x = -8 and y = 1/3 give ys near 0.3333 and an inverse snapped to 3, so
        // decisive is 3, k is odd, y is not whole but its inverse is, and the result is -(8^(1/3))
        // = -2. With y = 0.5 the inverse 2 is even and y is not whole, so the power fails; with y
        // = 2, k is 2 and pow(-8, 2) gives 64.
        const double ys = SnapTo13Decimals(y);
        const double inverse = 1.0 / y;
        const double inverseSnapped = std::isfinite(inverse) ? SnapTo13Decimals(inverse) : 0.0;
        // The exponent or its inverse, whichever is the larger in magnitude, tells an odd power or
        // an odd root (a negative exponent included) from an even one.
        const double decisive = std::fabs(ys) >= std::fabs(inverseSnapped) ? ys : inverseSnapped;
        const double k = std::nearbyint(decisive);  // ties to even
        // fmod of the magnitude by 2 is exactly 1 only for an odd whole k.
        const bool odd = std::fmod(std::fabs(k), 2.0) == 1.0;
        if (!odd) {
            if (!IsWholeAfterTrim(y)) return CalcOutcome::Fail(kInvalidPower);
            value = std::pow(x, ys);
        } else {
            const bool yWhole = IsWholeAfterTrim(y);
            if (!yWhole && !(std::isfinite(inverse) && IsWholeAfterTrim(inverse)))
                return CalcOutcome::Fail(kInvalidPower);
            // The odd case builds the power from |x| and negates it, since pow of a negative base
            // with a non-integer exponent yields NaN; a whole y uses its snapped value.
            value = -std::pow(std::fabs(x), yWhole ? ys : y);
        }
    }
    // Overflow and NaN both end as an invalid power.
    if (!std::isfinite(value)) return CalcOutcome::Fail(kInvalidPower);
    return CalcOutcome::Ok(value);
}

// Rounds x away from zero to the next whole number when its fractional part, written with 15
// decimals, starts with fourteen nines or rounds to 1: 7.99999999999999 becomes 8 and
// -7.99999999999999 becomes -8; other values are returned as they are.
double CleanNines14(double x) {
    const double whole = std::trunc(std::fabs(x));
    const std::string fraction = FormatNumber(std::fabs(x) - whole, "0.000000000000000");
    // A fraction so close to 1 that 15 significant digits round it to 1 is a whole number too.
    if (fraction.rfind("0.99999999999999", 0) == 0 || fraction == "1.000000000000000")
        return (x < 0 ? -1.0 : 1.0) * (whole + 1.0);
    return x;
}

bool IsZero(double x) { return x == 0.0; }
bool IsNegative(double x) { return x < 0.0; }

bool HasDecimalPoint(std::string_view s) { return s.find('.') != std::string_view::npos; }

AngleUnit CurrentAngleUnit(const CalcVariables& v) {
    // RadianMode is checked first, so it wins when both flags are set; with neither, the unit is
    // degrees.
    if (v.RadianMode) return AngleUnit::Radian;
    if (v.GradianMode) return AngleUnit::Gradian;
    return AngleUnit::Degree;
}

double FullTurn(AngleUnit unit) {
    switch (unit) {
        case AngleUnit::Radian: return 2.0 * std::numbers::pi;
        case AngleUnit::Gradian: return 400.0;
        case AngleUnit::Degree: break;
    }
    return 360.0;
}

double DegreesToAngleMode(double deg, AngleUnit unit) {
    // fmod keeps the sign of deg, so -450 becomes -90 before conversion, and 360 becomes 0.
    const double d = std::fmod(deg, 360.0);
    switch (unit) {
        case AngleUnit::Radian: return (d * std::numbers::pi) / 180.0;
        case AngleUnit::Gradian: return (d * 200.0) / 180.0;
        case AngleUnit::Degree: break;
    }
    return d;
}

double AngleModeToDegrees(double a, AngleUnit unit) {
    // Reduced by whole turns of the argument's own unit, so the angle keeps its sine and cosine.
    const double r = std::fmod(a, FullTurn(unit));
    // Example: 450 gradians reduce to 50, which is 45 degrees; -500 gradians reduce to -100, which
    // is -90 degrees.
    switch (unit) {
        case AngleUnit::Radian: return (r * 180.0) / std::numbers::pi;
        case AngleUnit::Gradian: return (r * 180.0) / 200.0;
        case AngleUnit::Degree: break;
    }
    return r;
}

namespace {

// Sine and cosine of q quarter turns plus the rest r (in radians, within an eighth of a turn).
SineCosine QuarterTurnsPlus(long long q, long double r) {
    const long double s = std::sin(r);
    const long double c = std::cos(r);
    // Adding a quarter turn turns (sin, cos) into (cos, -sin); the double modulo maps a negative q
    // into 0 to 3, so q = -1 picks case 3.
    switch (((q % 4) + 4) % 4) {
        case 1: return {c, -s};
        case 2: return {-s, -c};
        case 3: return {-c, s};
        default: return {s, c};
    }
}

// An angle in a unit of `quarter` per quarter turn: whole turns off by fmod (exact), then the
// nearest quarter turn by a subtraction that is exact as well (both are multiples of the angle's
// last place, and the rest is no larger than the angle), so only the rest is rounded on its way
// into radians.
SineCosine SinCosByQuarterTurns(double angle, double quarter) {
    const double turn = std::fmod(angle, 4.0 * quarter);
    // Example in degrees: 100 gives turn 100, q 1 and rest 10, so the sine is cos 10° and the
    // cosine -sin 10°.
    const double q = std::nearbyint(turn / quarter);
    const double rest = turn - q * quarter;
    const long double radians = rest * (std::numbers::pi_v<long double> / (2.0L * quarter));
    return QuarterTurnsPlus(static_cast<long long>(q), radians);
}

// An angle given in degrees in the unit. A whole turn stays a whole turn (DegreesToAngleMode would
// wrap it to 0), so an angle just short of a turn still compares equal to it.
double AngleInUnit(double degrees, AngleUnit unit) {
    if (std::fabs(degrees) == 360.0) return std::copysign(FullTurn(unit), degrees);
    return DegreesToAngleMode(degrees, unit);
}

}  // namespace

SineCosine SinCosInUnit(double angle, AngleUnit unit) {
    // No angle: no sine or cosine (the keys report it as an error).
    if (!std::isfinite(angle)) {
        const long double nan = std::numeric_limits<long double>::quiet_NaN();
        return {nan, nan};
    }
    // Radians get no reduction; degrees and gradians go through the quarter-turn split, so 180
    // degrees has rest 0 and a sine of zero.
    switch (unit) {
        case AngleUnit::Radian: {
            const long double r = angle;
            return {std::sin(r), std::cos(r)};
        }
        case AngleUnit::Gradian: return SinCosByQuarterTurns(angle, 100.0);
        case AngleUnit::Degree: break;
    }
    return SinCosByQuarterTurns(angle, 90.0);
}

bool IsAtAngle(double x, AngleUnit unit, std::initializer_list<double> degrees, int digits) {
    // The angle reduced by a whole turn of its unit is compared with each listed angle and its
    // negative in that unit, at the given number of digits; in radians a second comparison uses
    // twice the constant PI as the turn and PI for the conversion.
    const double reduced = std::fmod(x, FullTurn(unit));
    const double reducedByKeyPi = std::fmod(x, 2.0 * PI);
    for (double d : degrees) {
        for (double signedD : {d, -d}) {
            if (IsEqualAtPrecision(reduced, AngleInUnit(signedD, unit), digits)) return true;
            if (unit == AngleUnit::Radian) {
                const double keyPiAngle = std::fabs(signedD) == 360.0 ? std::copysign(2.0 * PI, signedD)
                                                                      : std::fmod(signedD, 360.0) * PI / 180.0;
                if (IsEqualAtPrecision(reducedByKeyPi, keyPiAngle, digits)) return true;
            }
        }
    }
    return false;
}

SineCosine KeySinCos(double x, AngleUnit unit) {
    SineCosine sc = SinCosInUnit(x, unit);
    // Forces zeros where the angle is 0, ±180 or ±360 degrees (sine) or ±90 or ±270 degrees
    // (cosine) to 10 digits, so sin π in radians, otherwise about 1.2E-16, shows as 0.
    if (IsAtAngle(x, unit, {0.0, 180.0, 360.0}, 10)) sc.sine = 0.0L;
    if (IsAtAngle(x, unit, {90.0, 270.0}, 10)) sc.cosine = 0.0L;
    return sc;
}

double AngleFromRadians(long double radians, AngleUnit unit) {
    // No reduction by whole turns here, unlike DegreesToAngleMode; the factor is computed in long
    // double before the result is narrowed.
    switch (unit) {
        case AngleUnit::Radian: return static_cast<double>(radians);
        case AngleUnit::Gradian: return static_cast<double>(radians * (200.0L / std::numbers::pi_v<long double>));
        case AngleUnit::Degree: break;
    }
    return static_cast<double>(radians * (180.0L / std::numbers::pi_v<long double>));
}

double CleanNines12(double x) {
    const double whole = std::trunc(std::fabs(x));
    const std::string fraction = FormatNumber(std::fabs(x) - whole, "0.000000000000000");
    // Same test as CleanNines14, but twelve nines after the point are enough.
    if (fraction.rfind("0.999999999999", 0) == 0 || fraction == "1.000000000000000")
        return (x < 0 ? -1.0 : 1.0) * (whole + 1.0);
    return x;
}

double SnapToWhole12(double x) {
    const double nearest = std::round(x);
    // An absolute tolerance: 89.9999999999999 becomes 90, while 2.5 and 90.001 stay.
    return std::fabs(x - nearest) < 1e-12 ? nearest : x;
}

double SnapZeroOne(double x, int digits) {
    // 1 is checked before 0, so a value close to both at few digits becomes 1.
    if (IsEqualAtPrecision(x, 1.0, digits)) return 1.0;
    if (IsEqualAtPrecision(x, 0.0, digits)) return 0.0;
    return x;
}

std::optional<double> FactorialRecursive(double n) {
    // A product, not a recursion as deep as n: the outcome is the same and no stack can run out.
    if (n < 0 || n != std::trunc(n)) return std::nullopt;
    // 170! is the largest factorial a double can hold; negative, fractional and larger n give
    // nothing, and 0 and 1 give 1 because the loop never runs.
    if (n > 170) return std::nullopt;
    double product = 1.0;
    for (int i = 2; i <= static_cast<int>(n); ++i) product *= i;
    return product;
}

namespace {

// A 64-bit value rounded to a 32-bit integer as the 32-bit arithmetic takes it (halves to even);
// nothing beyond the range.
std::optional<std::int64_t> ToInt32(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    const double r = std::nearbyint(v);
    // The check uses the rounded value, so 2147483647.4 passes and 2147483647.6 does not.
    if (r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
    return static_cast<std::int64_t>(r);
}

}  // namespace

std::optional<std::int32_t> GetGCD(double a, double b) {
    const auto ia = ToInt32(a);
    const auto ib = ToInt32(b);
    if (!ia || !ib) return std::nullopt;
    // A zero second argument gives 0 whatever the first is; a zero first argument gives |b|, since
    // the first remainder is 0.
    if (*ib == 0) return 0;
    std::int64_t x = *ia;
    std::int64_t y = *ib;
    // Euclid's remainders in 64 bits, where % truncates toward zero and the signs follow x; the
    // last divisor's magnitude is the result. Example: 12 and -18 pass through remainders 12, -6
    // and 0, ending with y = -6 and the result 6.
    std::int64_t r = x % y;
    while (r != 0) {
        x = y;
        y = r;
        r = x % y;
    }
    return static_cast<std::int32_t>(y < 0 ? -y : y);
}

void FindRepeatingDecimal(double x, int& period, std::string& block) {
    period = -1;
    block.clear();
    const std::string text = FormatNumber(std::fabs(x), "0.000000000000000");
    const auto dot = text.find('.');
    // Needs 14 digits after the point; the 15th printed digit is left out of the search.
    if (dot == std::string::npos || text.size() < dot + 15) return;
    const std::string d = text.substr(dot + 1, 14);
    // Tries block lengths 1 to 7 and keeps the first whose copies fill the 14 digits, ignoring
    // digits after the last whole copy. Example: 1/7 gives "14285714285714", where lengths 1 to 5
    // fail and 6 matches "142857"; 0 gives period 1 and block "0"; with no match period stays -1
    // and block empty.
    for (int len = 1; len <= 7; ++len) {
        const int groups = 14 / len;
        if (groups <= 1) continue;
        const std::string first = d.substr(0, static_cast<std::size_t>(len));
        bool same = true;
        for (int g = 1; g < groups && same; ++g)
            same = d.compare(static_cast<std::size_t>(g * len), static_cast<std::size_t>(len), first) == 0;
        if (same) {
            period = len;
            block = first;
            return;
        }
    }
}

int GetDelimiterPositions(std::string_view text, char delimiter, std::vector<int>& positions) {
    // positions[0] is 0 and each delimiter adds the index just after it, so the entries are the
    // starts of fields; the return value is the delimiter count, or -1 for empty text. Example:
    // "1,2,3" gives 0, 2, 4 and returns 2.
    positions.assign(1, 0);
    if (text.empty()) return -1;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == delimiter) positions.push_back(static_cast<int>(i) + 1);
    return static_cast<int>(positions.size()) - 1;
}

void ArraySelfOperate(std::vector<double>& list, std::string_view op) {
    // Combines each element with itself: "+" doubles it, "*" squares it, "&" writes its text twice
    // and reads the result, so 12 becomes 1212, or 0 on overflow; any other op changes nothing.
    for (double& e : list) {
        if (op == "+")
            e = e + e;
        else if (op == "*")
            e = e * e;
        else if (op == "&") {
            const LeadingNumberRead read = ReadLeadingNumber(NumberText(e) + NumberText(e));
            e = read.overflow ? 0.0 : read.value;
        }
    }
}

double ArrayAggregate(const std::vector<double>& list, std::string_view op) {
    // An empty list, like an unknown op, gives 0; "&" joins the texts of all elements, so 1 and 23
    // give 123.
    if (list.empty()) return 0.0;
    if (op == "+") {
        double sum = 0.0;
        for (double e : list) sum += e;
        return sum;
    }
    if (op == "*") {
        double product = list.front();
        for (std::size_t i = 1; i < list.size(); ++i) product *= list[i];
        return product;
    }
    if (op == "&") {
        std::string joined;
        for (double e : list) joined += NumberText(e);
        const LeadingNumberRead read = ReadLeadingNumber(joined);
        return read.overflow ? 0.0 : read.value;
    }
    return 0.0;
}

int OperatorLevel(std::string_view op) {
    // 0 for every other token, which IsOperatorKeyword treats as no operator.
    if (op == "+" || op == "-") return 1;
    if (op == "*" || op == "/") return 2;
    if (op == "expt" || op == "invexpt") return 3;
    return 0;
}

bool IsOperatorKeyword(std::string_view token) { return OperatorLevel(token) != 0; }

CalcOutcome ApplyStep(std::string_view op, double a, double b) {
    double value = 0.0;
    if (op == "+") {
        value = a + b;
    } else if (op == "-") {
        value = a - b;
    } else if (op == "*") {
        value = a * b;
    } else if (op == "/") {
        if (b == 0.0) return CalcOutcome::Fail(kDivideByZero);
        value = a / b;
    } else if (op == "expt" || op == "invexpt") {
        // 0 to the power 0 is reported as a division by zero, and a zeroth root of a nonzero base
        // as an invalid power.
        if (a == 0.0 && b == 0.0) return CalcOutcome::Fail(kDivideByZero);
        if (op == "invexpt" && b == 0.0) return CalcOutcome::Fail(kInvalidPower);
        return SafePower(a, op == "expt" ? b : 1.0 / b);
    } else {
        // An op of no known kind yields the right operand b.
        return CalcOutcome::Ok(b);
    }
    // Only +, -, * and / reach here; powers take their errors from SafePower.
    if (!std::isfinite(value)) return CalcOutcome::Fail(kInfinity);
    return CalcOutcome::Ok(value);
}

CalcOutcome ApplyConstantStep(std::string_view op, double a, double b) {
    // Unlike ApplyStep, a zeroth root here is a division by zero for any base.
    if (op == "expt") {
        if (a == 0.0 && b == 0.0) return CalcOutcome::Fail(kDivideByZero);
        return SafePower(a, b);
    }
    if (op == "invexpt") {
        if (b == 0.0) return CalcOutcome::Fail(kDivideByZero);
        return SafePower(a, 1.0 / b);
    }
    return ApplyStep(op, a, b);
}

CalcOutcome ReduceStacks(std::vector<double>& values, std::vector<std::string>& ops, int level) {
    // Pops operators while the top ranks at or above level and two values remain, each time
    // replacing the top two values by the result. Example: values 2, 3, 4 with ops "+", "*" at
    // level 1 give 12, then 14; at level 2 only the "*" is applied. On a failure the failing
    // operator and its two values are already gone and the outcome is returned at once.
    while (!ops.empty() && values.size() >= 2 && OperatorLevel(ops.back()) >= level) {
        const double b = values.back();
        values.pop_back();
        const double a = values.back();
        values.pop_back();
        const CalcOutcome step = ApplyStep(ops.back(), a, b);
        ops.pop_back();
        if (step.failed) return step;
        values.push_back(step.value);
    }
    // With an operator left and fewer than two values the loop stops; the top value is returned,
    // or 0 for no values.
    return CalcOutcome::Ok(values.empty() ? 0.0 : values.back());
}

CalcOutcome EvaluateStacks(const std::vector<double>& values, const std::vector<std::string>& ops) {
    // Works on copies, so the caller's stacks are unchanged.
    std::vector<double> v = values;
    std::vector<std::string> o = ops;
    return ReduceStacks(v, o, 1);
}

}  // namespace orv
