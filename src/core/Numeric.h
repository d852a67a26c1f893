#pragma once
// The angle helpers every subsystem shares. π is the 15-significant-digit value on purpose:
// the strip model tests exact equality with half of it, so every part must use this one value.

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

double DegToRad(double d);
double RadToDeg(double r);

// Brings an angle in degrees into 0 <= r < 360 by whole turns. A tiny negative angle whose reduction
// rounds up to 360 gives 0, so the result always lies inside the range.
double NormalizeAngle(double a);

}  // namespace orv
