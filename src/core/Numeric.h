#pragma once
// The angle helpers every subsystem shares. π is the 15-significant-digit value on purpose:
// the strip model tests exact equality with half of it, so every part must use this one value.

namespace orv {

inline constexpr double PI = 3.14159265358979;

double DegToRad(double d);
double RadToDeg(double r);
double NormalizeAngle(double a);

}  // namespace orv
