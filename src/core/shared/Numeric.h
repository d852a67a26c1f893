#pragma once
// The angle helpers every subsystem shares. π is the 15-significant-digit value on purpose:
// the strip model tests exact equality with half of it, so every part must use this one value.

#include "core/shared/Value.h"

#include <array>
#include <concepts>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace orv {

inline constexpr double PI = 3.14159265358979;

// Raised where a numeric helper cannot give a finite, meaningful result (a text that is not a number,
// division by zero, a value beyond the range it must be stored in). Callers that take user input catch
// it and report; it never reaches the lists, the display or a file.
class NumericError : public std::runtime_error {
public:
    explicit NumericError(const std::string& what) : std::runtime_error(what) {}
};

// A 64-bit value as the 32-bit float it is stored in; nothing when it is not finite or lies beyond the
// 32-bit range (the stored board coordinates and the view transform are 32-bit).
std::optional<float> ToFloat32(double v);

double DegToRad(double d);
double RadToDeg(double r);

// Brings an angle in degrees into 0 <= r < 360 by whole turns, with the exact remainder (1E20 gives 280);
// every angle a user types is reduced by it before any conversion to radians. A tiny negative angle whose
// reduction rounds up to 360 gives 0, so the result always lies inside the range.
double NormalizeAngle(double a);

// The lever arm of a load at angleDeg degrees from the vertical whose point lies e from the centroid across the
// vertical: |e cos|, the cosine taken through the 15-digit pi's radians. At a quarter turn the load runs along e
// and that cosine (about 1.6e-15) is only pi's residue: the iterations take it as it comes while it stays
// negligible, at most 1e-12 of the group's size, but a far e never grows it into a true lever arm.
double LoadLeverArm(double e, double angleDeg, double size);

// The smallest (largest) of one or more values, each a number or a text holding a number (a stored
// setting: MinOf(4, storedText) caps a saved list index). Texts are compared by their number, never as
// text; ties keep the earlier value. A value that is not a number, or no value at all, throws
// NumericError.
double MinOf(std::span<const Value> values);
double MaxOf(std::span<const Value> values);

template <typename... T>
    requires(sizeof...(T) > 0 && (std::convertible_to<const T&, Value> && ...))
double MinOf(const T&... values) {
    const std::array<Value, sizeof...(T)> list{Value(values)...};
    return MinOf(std::span<const Value>(list));
}

template <typename... T>
    requires(sizeof...(T) > 0 && (std::convertible_to<const T&, Value> && ...))
double MaxOf(const T&... values) {
    const std::array<Value, sizeof...(T)> list{Value(values)...};
    return MaxOf(std::span<const Value>(list));
}

// Equality of a and b once each is rounded to `digits` decimals the way the pattern "0." followed by
// `digits` zeros rounds it (on the 15-significant-digit value, halves away from zero). A negative
// digits counts as 0. Non-finite values are equal only when they are the same infinity.
bool IsEqualAtPrecision(double a, double b, int digits);

}  // namespace orv
