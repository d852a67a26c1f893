#include "calculator/CalcMath.h"

#include <charconv>
#include <cmath>

#include "calculator/CalcVariables.h"
#include "core/shared/NumberText.h"
#include "core/shared/Numeric.h"

namespace orv {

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

int StandardExponent(double v) { return TextExponent(NumberText(v)); }

double SnapTo13Decimals(double v) {
    const std::string text = NumberText(v);
    if (text.find_first_of("Ee") != std::string::npos || text.find('.') == std::string::npos) return v;
    const double sign = v < 0 ? -1.0 : 1.0;
    const double whole = std::trunc(std::fabs(v));
    const double fraction = std::fabs(v) - whole;
    if (IsEqualAtPrecision(fraction, 1.0, 13)) return sign * (whole + 1.0);
    if (IsEqualAtPrecision(fraction, 0.0, 13)) return sign * whole;
    return v;
}

bool IsWholeAfterTrim(double v) {
    const std::string text = FormatNumber(SnapTo13Decimals(v), "0.#############");
    return !text.empty() && text.back() == '.';
}

CalcOutcome SafePower(double x, double y) {
    // Any number to the power 0 is 1, also a negative one (0^0 is refused by the callers).
    if (y == 0.0) return CalcOutcome::Ok(1.0);
    double value = 0.0;
    if (x >= 0.0) {
        value = std::pow(x, y);
    } else {
        const double ys = SnapTo13Decimals(y);
        const double inverse = 1.0 / y;
        const double inverseSnapped = std::isfinite(inverse) ? SnapTo13Decimals(inverse) : 0.0;
        // The exponent or its inverse, whichever is the larger in magnitude, tells an odd power or
        // an odd root (a negative exponent included) from an even one.
        const double decisive = std::fabs(ys) >= std::fabs(inverseSnapped) ? ys : inverseSnapped;
        const double k = std::nearbyint(decisive);  // ties to even
        const bool odd = std::fmod(std::fabs(k), 2.0) == 1.0;
        if (!odd) {
            if (!IsWholeAfterTrim(y)) return CalcOutcome::Fail(kInvalidPower);
            value = std::pow(x, ys);
        } else {
            const bool yWhole = IsWholeAfterTrim(y);
            if (!yWhole && !(std::isfinite(inverse) && IsWholeAfterTrim(inverse)))
                return CalcOutcome::Fail(kInvalidPower);
            value = -std::pow(std::fabs(x), yWhole ? ys : y);
        }
    }
    if (!std::isfinite(value)) return CalcOutcome::Fail(kInvalidPower);
    return CalcOutcome::Ok(value);
}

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
    if (v.RadianMode) return AngleUnit::Radian;
    if (v.GradianMode) return AngleUnit::Gradian;
    return AngleUnit::Degree;
}

double FullTurn(AngleUnit unit) {
    switch (unit) {
        case AngleUnit::Radian: return 2.0 * PI;
        case AngleUnit::Gradian: return 400.0;
        case AngleUnit::Degree: break;
    }
    return 360.0;
}

double DegreesToAngleMode(double deg, AngleUnit unit) {
    const double d = std::fmod(deg, 360.0);
    switch (unit) {
        case AngleUnit::Radian: return (d * PI) / 180.0;
        case AngleUnit::Gradian: return (d * 200.0) / 180.0;
        case AngleUnit::Degree: break;
    }
    return d;
}

double AngleModeToDegrees(double a, AngleUnit unit) {
    // Reduced by whole turns of the argument's own unit, so the angle keeps its sine and cosine.
    const double r = std::fmod(a, FullTurn(unit));
    switch (unit) {
        case AngleUnit::Radian: return (r * 180.0) / PI;
        case AngleUnit::Gradian: return (r * 180.0) / 200.0;
        case AngleUnit::Degree: break;
    }
    return r;
}

int OperatorLevel(std::string_view op) {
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
        if (a == 0.0 && b == 0.0) return CalcOutcome::Fail(kDivideByZero);
        if (op == "invexpt" && b == 0.0) return CalcOutcome::Fail(kInvalidPower);
        return SafePower(a, op == "expt" ? b : 1.0 / b);
    } else {
        return CalcOutcome::Ok(b);
    }
    if (!std::isfinite(value)) return CalcOutcome::Fail(kInfinity);
    return CalcOutcome::Ok(value);
}

CalcOutcome ApplyConstantStep(std::string_view op, double a, double b) {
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
    return CalcOutcome::Ok(values.empty() ? 0.0 : values.back());
}

CalcOutcome EvaluateStacks(const std::vector<double>& values, const std::vector<std::string>& ops) {
    std::vector<double> v = values;
    std::vector<std::string> o = ops;
    return ReduceStacks(v, o, 1);
}

}  // namespace orv
