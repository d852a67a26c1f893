#include "core/shared/Numeric.h"

#include "core/shared/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace orv {

std::optional<float> ToFloat32(double v) {
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(v);
}

double DegToRad(double d) { return d * PI / 180.0; }

double RadToDeg(double r) { return r * 180.0 / PI; }

double NormalizeAngle(double a) {
    // The exact remainder first: a - 360 floor(a / 360) rounds 360 x the whole turns by thousands of degrees
    // for a large angle (1E20 would come out 0, not 280). A tiny negative remainder plus 360 rounds up to 360,
    // which is a whole turn.
    double r = std::fmod(a, 360.0);
    if (r < 0.0) r += 360.0;
    return r >= 360.0 ? 0.0 : r + 0.0;  // + 0.0: -0 comes back as 0
}

double LoadLeverArm(double e, double angleDeg, double size) {
    const double a = std::fabs(std::cos(DegToRad(angleDeg)) * e);
    const double turn = NormalizeAngle(angleDeg);
    return turn == 90.0 || turn == 270.0 ? std::min(a, 1e-12 * size) : a;
}

namespace {

template <typename Better>
double Extreme(std::span<const Value> values, Better better) {
    if (values.empty()) throw NumericError("No value to compare");
    double result = values.front().ToNumber();
    for (const Value& v : values) {
        const double x = v.ToNumber();
        if (better(x, result)) result = x;
    }
    return result;
}

}  // namespace

double MinOf(std::span<const Value> values) {
    return Extreme(values, [](double x, double r) { return x < r; });
}

double MaxOf(std::span<const Value> values) {
    return Extreme(values, [](double x, double r) { return x > r; });
}

bool IsEqualAtPrecision(double a, double b, int digits) {
    if (!std::isfinite(a) || !std::isfinite(b)) return a == b;
    // Beyond this many decimals no 64-bit value changes any more.
    digits = std::clamp(digits, 0, 400);
    const std::string pattern = "0." + std::string(static_cast<std::size_t>(digits), '0');
    const std::string ta = FormatNumber(a, pattern), tb = FormatNumber(b, pattern);
    const LeadingNumberRead ra = ReadLeadingNumber(ta), rb = ReadLeadingNumber(tb);
    if (ra.overflow || rb.overflow) return ta == tb;  // rounded up past the largest 64-bit value
    return ra.value == rb.value;
}

}  // namespace orv
