#include "core/Numeric.h"

#include <cmath>

namespace orv {

double DegToRad(double d) { return d * PI / 180.0; }

double RadToDeg(double r) { return r * 180.0 / PI; }

double NormalizeAngle(double a) { return a - 360.0 * std::floor(a / 360.0); }

}  // namespace orv
