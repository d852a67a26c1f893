// Polar and rectangular conversion in two steps (first operand, conversion key, second operand,
// "=" or an operator) and the X<>Y exchange with the Y register.

#include <cmath>

#include "calculator/CalcEngine.h"
#include "core/shared/NumberText.h"

namespace orv {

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
    // The angle's sine and cosine are those the sin and cos keys show, so x and y agree with
    // "r × cos θ" and "r × sin θ" to the last digit.
    const SineCosine sc = KeySinCos(v_.X, CurrentAngleUnit(v_));
    const long double r = v_.PolarR.value_or(0.0);
    // y goes into the Y register whether or not a calculation was made since AC.
    v_.SecondValue = static_cast<double>(sc.sine * r);
    v_.PolarR = static_cast<double>(sc.cosine * r);
    v_.Entry = NumberText(*v_.PolarR);
}

void CalcEngine::CompleteRectToPolar() {
    if (!v_.RtoPPending) return;
    const double y = v_.X + 0.0;  // -0 counts as 0
    const double x = v_.RectX.value_or(0.0) + 0.0;
    // The angle of (x, y) in its own quadrant, in (-180°, 180°]; the origin has the angle 0.
    const long double radians = x == 0.0 && y == 0.0 ? 0.0L : std::atan2(static_cast<long double>(y), x);
    v_.SecondValue = AngleFromRadians(radians, CurrentAngleUnit(v_));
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
