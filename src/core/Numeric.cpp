/*
 * Converts angles between degrees and radians using the shared PI, and brings a degree angle into
 * a single turn.
 */
#include "core/Numeric.h"

#include <cmath>

namespace orv {

double DegToRad(double d) { return d * PI / 180.0; }

double RadToDeg(double r) { return r * 180.0 / PI; }

double NormalizeAngle(double a) {
    double r = a - 360.0 * std::floor(a / 360.0);
    if (r < 0.0) r += 360.0;  // a / 360 underflowed to zero
    return r >= 360.0 ? 0.0 : r;
}

}  // namespace orv
