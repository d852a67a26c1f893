#pragma once
// The strip model of the weld solver: straight segments in world inches (Y up), cut into short strips
// ("elements") for one trial instantaneous center, with the AISC load-deformation quantities per strip.

#include <functional>
#include <vector>

namespace orv {

struct WorldPoint {
    double X = 0.0;
    double Y = 0.0;
};

struct WeldSegment {
    WorldPoint P1;
    WorldPoint P2;
    double Angle = 0.0;  // SegAngle, filled by the solver after it has turned the group
    double Slope = 0.0;  // SegSlope, likewise
};

struct WeldElement {
    double R = 0.0;             // distance trial center -> strip center, > 0
    double Phi = 0.0;           // angle of the radius vector; for reference only
    double DeltaM = 0.0;        // deformation at maximum stress
    double SegmentAngle = 0.0;  // copy of the segment's Angle; for reference only
    int SegmentIndex = 0;       // 1-based segment index; for reference only
    double Theta = 0.0;         // angle between the strip's force and the segment axis, 0..pi/2
    double StripLength = 0.0;   // length of weld in this strip
    double DeltaU = 0.0;        // ultimate deformation
    double DeltaUOverR = 0.0;
    double Dx = 0.0;            // strip center X - xRo
    double Dy = 0.0;            // strip center Y - yRo
};

// Slope of the line through two points, ordered by X first. Not finite for equal X (callers never use it then).
double SegSlope(WorldPoint p1, WorldPoint p2);

// Half of the 15-digit pi for a vertical segment (tested first), 0 for a horizontal one, else atan(slope).
double SegAngle(const WeldSegment& segment);

// Length-weighted centroid; 0 for a group without length (instead of 0/0).
double SegmentCentroidX(const std::vector<WeldSegment>& segments);
double SegmentCentroidY(const std::vector<WeldSegment>& segments);

// True length of a segment.
double SegmentLength(const WeldSegment& segment);

// Orders the ends of every segment (by X, vertical ones by Y) and drops the segments not longer than one strip.
void PrepareSegments(std::vector<WeldSegment>& segments, int stripsPerInch);

// Number of strips of a segment: max(1, round-half-even(true length)) x stripsPerInch; 0 for a zero-length one.
// Counted in floating point, so that any length has a count (an infinite one gives an infinite count).
double StripCount(const WeldSegment& segment, int stripsPerInch);

// Strips of every segment, in floating point (infinite when a length is not a number).
double TotalStripCount(const std::vector<WeldSegment>& segments, int stripsPerInch);

// More strips than any real connection needs (some 30,000 inches of weld at 64 strips per inch): a group
// beyond it is refused before anything is allocated.
inline constexpr double MaxTotalStrips = 2000000.0;

// One strip's place on its segment; the strips do not depend on the trial center, so a run makes them once.
struct WeldStrip {
    double X = 0.0;
    double Y = 0.0;
    double SegmentAngle = 0.0;
    double Slope = 0.0;
    double StripLength = 0.0;
    int SegmentIndex = 0;  // 1-based
};

// The strips of every segment in order, each segment's from its left (lowest, when vertical) end. False, with no
// strip made, when they would be more than maxStrips. keepGoing, when given, is asked every few thousand
// strips; false ends the building there (true is returned, the strips made so far kept: the caller knows why
// it stopped).
bool BuildStrips(const std::vector<WeldSegment>& segments, int stripsPerInch, std::vector<WeldStrip>& strips,
                 double maxStrips = MaxTotalStrips, const std::function<bool()>& keepGoing = {});

// The element of one strip for the trial center (xRo, yRo); false when the center lies on the strip's center.
bool MakeElement(const WeldStrip& strip, double xRo, double yRo, double w, WeldElement& element);

// Replaces `elements` with the strips of every segment for the trial center (xRo, yRo), weld size w (inches).
// Each strip carries true length / StripCount of weld. Never empty: no strip (or more than MaxTotalStrips of
// them) gives one all-zero element.
void BuildElements(const std::vector<WeldSegment>& segments, double xRo, double yRo,
                   std::vector<WeldElement>& elements, double w, int stripsPerInch);

}  // namespace orv
