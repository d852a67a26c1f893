/*
 * Geometry and strip model of the weld solver. PrepareSegments orders each segment's ends and
 * drops the too-short ones. BuildStrips cuts every segment into StripCount equal pieces and puts a
 * strip at the middle of each; it uses the segment's Angle and Slope, which must already be
 * filled. MakeElement turns one strip into deformation data for a trial center, and BuildElements
 * runs both steps for one center. HalfPi is compared with == throughout, so vertical angles have
 * to come from SegAngle.
 */
#include "core/weld/WeldSegment.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/shared/Numeric.h"

namespace orv {

namespace {

constexpr double HalfPi = PI / 2.0;

double RoundHalfEven(double v) { return std::nearbyint(v); }  // default rounding mode: to nearest, ties to even

// Whole inches of a length, halves to the even neighbour. A length within a rounding error of a half inch counts
// as that half: the solver measures the segments after moving and turning them, and a 1.5-inch weld must not
// come out as 1.4999999999999998 and change its strip count with the load's angle.
double WholeInches(double length) {
    const double whole = std::floor(length);
    // Example: 2.5 gives 2 and 3.5 gives 4. 1.4999999999999998 lies within the tolerance of 1.5,
    // and its whole part 1 is odd, so it gives 2. The tolerance grows with lengths above one inch.
    if (std::fabs(length - (whole + 0.5)) <= 1e-9 * std::max(1.0, length))
        return std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1.0;
    return RoundHalfEven(length);
}

}  // namespace

double SegSlope(WorldPoint p1, WorldPoint p2) {
    // Only copies are swapped. The slope is the same whichever end comes first.
    if (p1.X >= p2.X) std::swap(p1, p2);
    return (p2.Y - p1.Y) / (p2.X - p1.X);
}

double SegAngle(const WeldSegment& segment) {
    // Tested first, so a segment with both ends equal also counts as vertical.
    if (segment.P1.X == segment.P2.X) return HalfPi;
    if (segment.P1.Y == segment.P2.Y) return 0.0;
    return std::atan(SegSlope(segment.P1, segment.P2));
}

double SegmentLength(const WeldSegment& s) { return std::hypot(s.P2.X - s.P1.X, s.P2.Y - s.P1.Y); }

double SegmentCentroidX(const std::vector<WeldSegment>& segments) {
    double sum = 0.0, total = 0.0;
    for (const auto& s : segments) {
        const double l = SegmentLength(s);
        // Each segment counts at its midpoint, weighted by its length.
        sum += (s.P1.X + s.P2.X) * l / 2.0;
        total += l;
    }
    return total > 0.0 ? sum / total : 0.0;
}

double SegmentCentroidY(const std::vector<WeldSegment>& segments) {
    double sum = 0.0, total = 0.0;
    for (const auto& s : segments) {
        const double l = SegmentLength(s);
        sum += (s.P1.Y + s.P2.Y) * l / 2.0;
        total += l;
    }
    return total > 0.0 ? sum / total : 0.0;
}

void PrepareSegments(std::vector<WeldSegment>& segments, int stripsPerInch) {
    std::vector<WeldSegment> kept;
    kept.reserve(segments.size());
    for (auto& s : segments) {
        const double angle = SegAngle(s);  // before the swap
        // Non-vertical segments end up running left to right, vertical ones bottom to top.
        if (angle != HalfPi) {
            if (s.P1.X > s.P2.X) std::swap(s.P1, s.P2);
        } else if (s.P1.Y > s.P2.Y) {
            std::swap(s.P1, s.P2);
        }
        // A segment must be strictly longer than one strip. At 16 strips per inch, one of exactly
        // 1/16 inch is dropped. A count of 0 makes the limit infinite and drops every segment.
        if (1.0 / stripsPerInch < SegmentLength(s)) kept.push_back(s);
    }
    segments = std::move(kept);
}

double StripCount(const WeldSegment& segment, int stripsPerInch) {
    const double length = SegmentLength(segment);
    // The negated test also sends a NaN length to 0.
    if (!(length > 0.0) || stripsPerInch <= 0) return 0.0;
    // The strip count follows the length rounded to whole inches (at least one inch); the weld each strip
    // carries follows the true length, so the amount of weld is exact.
    return std::max(1.0, WholeInches(length)) * stripsPerInch;
}

double TotalStripCount(const std::vector<WeldSegment>& segments, int stripsPerInch) {
    if (stripsPerInch <= 0) return 0.0;
    double total = 0.0;
    for (const auto& s : segments) {
        const double length = SegmentLength(s);
        // An infinite total fails the limit check in BuildStrips, so such a group is refused.
        if (std::isnan(length)) return std::numeric_limits<double>::infinity();
        total += StripCount(s, stripsPerInch);
    }
    return total;
}

bool BuildStrips(const std::vector<WeldSegment>& segments, int stripsPerInch, std::vector<WeldStrip>& strips,
                 double maxStrips, const std::function<bool()>& keepGoing) {
    strips.clear();
    const double total = TotalStripCount(segments, stripsPerInch);
    // Negated, so a NaN total is refused as well. Memory is reserved only after this check, so an
    // oversized group allocates nothing.
    if (!(total <= maxStrips)) return false;
    strips.reserve(static_cast<std::size_t>(total));
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const WeldSegment& s = segments[i];
        const double count = StripCount(s, stripsPerInch);
        if (count == 0.0) continue;
        const long n = static_cast<long>(count);  // at most maxStrips
        const double stripLength = SegmentLength(s) / count;
        const double stepX = std::fabs(s.P2.X - s.P1.X) / count;
        const double stepY = std::fabs(s.P2.Y - s.P1.Y) / count;
        const double xmin = std::min(s.P1.X, s.P2.X);
        const double ymin = std::min(s.P1.Y, s.P2.Y);
        // Y at the segment's left end; when both ends have the same X, the lower one.
        const double yleft = s.P1.X < s.P2.X ? s.P1.Y : (s.P2.X < s.P1.X ? s.P2.Y : ymin);
        // Walking from the left end, Y rises for a positive slope and falls for a negative one.
        const double sign = s.Slope > 0 ? 1.0 : (s.Slope < 0 ? -1.0 : 0.0);
        for (long j = 0; j < n; ++j) {
            // The low twelve bits are all set once every 4096 strips, so the callback is asked
            // that often. A stop keeps what was built.
            if (keepGoing && (strips.size() & 4095u) == 4095u && !keepGoing()) return true;
            // Each strip sits at the middle of its piece. Example: 2 inches at 16 per inch give 32
            // pieces of 1/16, with the first strip at 1/32. A 2.3-inch segment also gets 32
            // strips, each carrying 2.3/32.
            const double t = j + 0.5;
            WeldStrip strip;
            // The branch follows the stored Angle, not the coordinates, so Angle must match the
            // geometry.
            if (s.Angle == 0.0) {
                strip.X = xmin + t * stepX;
                strip.Y = s.P1.Y;
            } else if (s.Angle == HalfPi) {
                strip.X = s.P1.X;
                strip.Y = ymin + t * stepY;
            } else {
                strip.X = xmin + t * stepX;
                strip.Y = yleft + sign * t * stepY;
            }
            strip.SegmentAngle = s.Angle;
            strip.Slope = s.Slope;
            strip.StripLength = stripLength;
            strip.SegmentIndex = static_cast<int>(i) + 1;
            strips.push_back(strip);
        }
    }
    return true;
}

// dx and dy run from the trial center to the strip. A strip on the center gives no element, and
// BuildElements skips it.
bool MakeElement(const WeldStrip& strip, double xRo, double yRo, double w, WeldElement& e) {
    const double dx = strip.X - xRo;
    const double dy = strip.Y - yRo;
    const double r = std::sqrt(dy * dy + dx * dx);
    if (r == 0.0) return false;
    double phi, theta;
    if (strip.SegmentAngle == 0.0) {
        // Horizontal segment: phi is the radius's angle from the segment. The force, perpendicular
        // to the radius, meets the segment at the complement; on a vertical segment it meets it at
        // phi itself.
        phi = dx == 0.0 ? HalfPi : std::fabs(std::atan(dy / dx));
        theta = HalfPi - phi;
    } else if (strip.SegmentAngle == HalfPi) {
        phi = dx == 0.0 ? HalfPi : std::atan(std::fabs(dy / dx));
        theta = phi;
    } else {
        const double m = strip.Slope;
        phi = std::atan(dy / dx);
        if (dy == 0.0) {
            // The radius is horizontal, so the force is vertical and meets the segment at pi/2
            // minus the segment's own angle.
            theta = HalfPi - std::fabs(std::atan(m));
        } else {
            // q is the slope of the force, perpendicular to the radius of slope dy/dx. Theta is
            // the angle between lines of slopes m and q, and a zero denominator means they are
            // perpendicular.
            const double q = -dx / dy;
            const double den = 1.0 + m * q;
            theta = den == 0.0 ? HalfPi : std::fabs(std::atan((m - q) / den));
        }
    }
    // pi/2 of 15 digits minus a full-precision arctangent can dip a hair below 0.
    theta = std::clamp(theta, 0.0, HalfPi);
    const double deg = RadToDeg(theta);
    e.R = r;
    e.Phi = phi;
    // Example at theta 0: DeltaM is 0.209·2^-0.32 ≈ 0.167 w. DeltaU hits its cap of 0.17 w, since
    // 1.087·6^-0.65 ≈ 0.339. At 90 degrees DeltaU is about 0.056 w.
    e.DeltaM = 0.209 * w * std::pow(deg + 2.0, -0.32);
    e.SegmentAngle = strip.SegmentAngle;
    e.SegmentIndex = strip.SegmentIndex;
    e.Theta = theta;
    e.StripLength = strip.StripLength;
    e.DeltaU = w * std::min(1.087 * std::pow(deg + 6.0, -0.65), 0.17);
    e.DeltaUOverR = e.DeltaU / r;
    e.Dx = dx;
    e.Dy = dy;
    return true;
}

void BuildElements(const std::vector<WeldSegment>& segments, double xRo, double yRo,
                   std::vector<WeldElement>& elements, double w, int stripsPerInch) {
    std::vector<WeldStrip> strips;
    // Uses the default limit and no stop callback. A refused group leaves strips empty.
    BuildStrips(segments, stripsPerInch, strips);
    std::vector<WeldElement> built;
    built.reserve(strips.size());
    // Reused for every strip, since MakeElement sets every field of it on success.
    WeldElement e;
    for (const auto& strip : strips)
        if (MakeElement(strip, xRo, yRo, w, e)) built.push_back(e);
    if (built.empty()) built.push_back(WeldElement{});
    elements = std::move(built);
}

}  // namespace orv
