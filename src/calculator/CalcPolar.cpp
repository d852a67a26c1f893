// Polar and rectangular conversion in two steps (first operand, conversion key, second operand,
// "=" or an operator) and the X<>Y exchange with the Y register.

#include <cmath>
#include <numbers>

#include "calculator/CalcEngine.h"
#include "core/shared/NumberText.h"

namespace orv {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// Sine and cosine of an angle in degrees; whole quarter turns give exact values (cos 90° is 0, not
// 6E-17), and the angle is reduced in degrees so whole turns add no error.
void SinCosDegrees(double degrees, double& s, double& c) {
    double d = std::fmod(degrees, 360.0);
    if (d > 180.0)
        d -= 360.0;
    else if (d <= -180.0)
        d += 360.0;
    if (d == 0.0) {
        s = 0.0;
        c = 1.0;
    } else if (d == 90.0) {
        s = 1.0;
        c = 0.0;
    } else if (d == 180.0) {
        s = 0.0;
        c = -1.0;
    } else if (d == -90.0) {
        s = -1.0;
        c = 0.0;
    } else {
        // In extended precision, so that the rounded result is the nearest double (cos 135° × 2 is
        // -1.4142135623731 as √2 is, not -1.41421356237309).
        const long double r = static_cast<long double>(d) * (std::numbers::pi_v<long double> / 180.0L);
        s = static_cast<double>(std::sin(r));
        c = static_cast<double>(std::cos(r));
    }
}

}  // namespace

void CalcEngine::PolarToRectKey() {
    if (!DirectKeyMayAct()) return;
    if (v_.ConversionKeyUsed) return;  // a second conversion key before the second operand
    if (!TakeShownNumber()) return;
    const bool wasPending = v_.PtoRPending;
    CompletePolarToRect();
    // The first operand is taken at every press, so a new number is never replaced by the last
    // conversion's result.
    v_.PolarR = !v_.Entry.empty() ? EntryValue() : v_.X;
    if (wasPending) ShowValue(std::nullopt, v_.Entry);
    v_.PtoRPending = true;
    v_.Entry.clear();
    v_.ConversionKeyUsed = true;
}

void CalcEngine::RectToPolarKey() {
    if (!DirectKeyMayAct()) return;
    if (v_.ConversionKeyUsed) return;
    if (!TakeShownNumber()) return;
    const bool wasPending = v_.RtoPPending;
    CompleteRectToPolar();
    v_.RectX = !v_.Entry.empty() ? EntryValue() : v_.X;
    if (wasPending) ShowValue(std::nullopt, v_.Entry);
    v_.RtoPPending = true;
    v_.Entry.clear();
    v_.ConversionKeyUsed = true;
}

void CalcEngine::CompletePolarToRect() {
    if (!v_.PtoRPending) return;
    const double theta = AngleModeToDegrees(v_.X, CurrentAngleUnit(v_));
    const double r = v_.PolarR.value_or(0.0);
    double s = 0.0;
    double c = 0.0;
    SinCosDegrees(theta, s, c);
    // y goes into the Y register whether or not a calculation was made since AC.
    v_.SecondValue = s * r;
    v_.PolarR = c * r;
    v_.Entry = NumberText(*v_.PolarR);
}

void CalcEngine::CompleteRectToPolar() {
    if (!v_.RtoPPending) return;
    const double y = v_.X + 0.0;  // -0 counts as 0
    const double x = v_.RectX.value_or(0.0) + 0.0;
    // The angle of (x, y) in its own quadrant, in (-180°, 180°]; the origin has the angle 0.
    const double degrees = x == 0.0 && y == 0.0 ? 0.0 : std::atan2(y, x) * kDegreesPerRadian;
    v_.SecondValue = DegreesToAngleMode(degrees, CurrentAngleUnit(v_));
    v_.RectX = std::hypot(x, y);
    v_.Entry = NumberText(*v_.RectX);
}

void CalcEngine::SwapXY() {
    if (!v_.SecondValue) v_.SecondValue = 0.0;
    if (!v_.PtoRPending && !v_.RtoPPending) {
        v_.Result = v_.X;
        v_.ResultIsError = false;
    }
    const double previousX = v_.X;
    ShowNumber(*v_.SecondValue);
    v_.SecondValue = previousX;
    v_.Entry.clear();
}

}  // namespace orv
