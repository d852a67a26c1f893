#include "core/weld/WeldSegment.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/shared/Numeric.h"

namespace {

using orv::WeldElement;
using orv::WeldSegment;

// A segment as the solver sees it after turning the group: Angle and Slope filled.
WeldSegment Seg(double x1, double y1, double x2, double y2) {
    WeldSegment s{{x1, y1}, {x2, y2}, 0.0, 0.0};
    s.Angle = orv::SegAngle(s);
    s.Slope = orv::SegSlope(s.P1, s.P2);
    return s;
}

std::vector<WeldElement> Build(const std::vector<WeldSegment>& segs, double xRo, double yRo, int spi,
                               double w = 1.0) {
    std::vector<WeldElement> elements;
    orv::BuildElements(segs, xRo, yRo, elements, w, spi);
    return elements;
}

double TotalWeld(const std::vector<WeldElement>& elements) {
    double sum = 0.0;
    for (const auto& e : elements) sum += e.StripLength;
    return sum;
}

TEST(SegAngle, VerticalIsTestedFirstAndUsesFifteenDigitPi) {
    EXPECT_EQ(orv::SegAngle(WeldSegment{{1, 1}, {1, 1}}), 3.14159265358979 / 2);  // a point counts as vertical
    EXPECT_EQ(orv::SegAngle(WeldSegment{{2, 0}, {2, 5}}), 3.14159265358979 / 2);
    EXPECT_EQ(orv::SegAngle(WeldSegment{{0, 3}, {4, 3}}), 0.0);
    EXPECT_NEAR(orv::SegAngle(WeldSegment{{2, 0}, {0, 2}}), -std::atan(1.0), 1e-15);
    EXPECT_DOUBLE_EQ(orv::SegSlope({5, 1}, {2, 3}), -2.0 / 3.0);
}

TEST(SegmentCentroid, IsLengthWeighted) {
    const std::vector<WeldSegment> segs = {Seg(0, 0, 4, 0), Seg(10, 2, 12, 2)};
    EXPECT_DOUBLE_EQ(orv::SegmentCentroidX(segs), 5.0);
    EXPECT_DOUBLE_EQ(orv::SegmentCentroidY(segs), 4.0 / 6.0);
    EXPECT_EQ(orv::SegmentCentroidX({}), 0.0);  // no weld: 0, not 0/0
    EXPECT_EQ(orv::SegmentCentroidY({WeldSegment{{3, 3}, {3, 3}}}), 0.0);
}

TEST(PrepareSegments, OrdersEndsAndDropsSegmentsNotLongerThanOneStrip) {
    std::vector<WeldSegment> segs = {
        WeldSegment{{0, 0}, {1.0 / 32, 0}},  // exactly one strip: dropped
        WeldSegment{{0, 0}, {0.04, 0}},
        WeldSegment{{5, 1}, {2, 3}},
        WeldSegment{{0, 4}, {0, 1}},
    };
    orv::PrepareSegments(segs, 32);
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_EQ(segs[0].P2.X, 0.04);
    EXPECT_EQ(segs[1].P1.X, 2);
    EXPECT_EQ(segs[1].P1.Y, 3);
    EXPECT_EQ(segs[1].P2.X, 5);
    EXPECT_EQ(segs[2].P1.Y, 1);
    EXPECT_EQ(segs[2].P2.Y, 4);
}

TEST(BuildElements, HorizontalSegmentStripsAndCenters) {
    const auto el = Build({Seg(0, 0, 2, 0)}, 0.0, -3.0, 4);
    ASSERT_EQ(el.size(), 8u);
    for (std::size_t j = 0; j < el.size(); ++j) {
        EXPECT_DOUBLE_EQ(el[j].Dx, 0.125 + 0.25 * j);
        EXPECT_DOUBLE_EQ(el[j].Dy, 3.0);
        EXPECT_DOUBLE_EQ(el[j].StripLength, 0.25);
        EXPECT_EQ(el[j].SegmentIndex, 1);
    }
}

// The strip count follows the length rounded to whole inches (halves to even), the weld the true length.
TEST(BuildElements, StripCountFromRoundedLengthWeldFromTrueLength) {
    const struct {
        double length;
        std::size_t strips;
    } cases[] = {{10.4, 80}, {2.5, 16}, {3.5, 32}, {0.3, 8}, {0.5, 8}};
    for (const auto& c : cases) {
        const auto el = Build({Seg(0, 0, 0, c.length)}, -5.0, 0.0, 8);
        ASSERT_EQ(el.size(), c.strips) << c.length;
        EXPECT_NEAR(TotalWeld(el), c.length, 1e-12) << c.length;
        // Centers spread over the whole true extent.
        EXPECT_NEAR(el.front().Dy, c.length / c.strips / 2, 1e-12);
        EXPECT_NEAR(el.back().Dy, c.length - c.length / c.strips / 2, 1e-12);
    }
}

// A half-inch length keeps its strip count when rounding errors of moving and turning the group nudge it.
TEST(BuildElements, HalfInchLengthsKeepTheirStripCountUnderRoundingErrors) {
    for (double length : {0.5, 1.5, 2.5, 3.5, 10.5}) {
        const long expected = orv::StripCount(Seg(0, 0, length, 0), 8);
        for (double nudge : {-4e-16, 4e-16, -3e-15, 3e-15}) {
            const double l = length * (1 + nudge);
            EXPECT_EQ(orv::StripCount(Seg(0, 0, l, 0), 8), expected) << length << " " << nudge;
        }
        // Turned by 89 degrees about a far point: the computed length is off by a few units in the last place.
        const double t = 89 * 3.14159265358979 / 180, c = std::cos(t), s = std::sin(t);
        const WeldSegment turned = Seg(3 * c - 7 * s, 3 * s + 7 * c, (3 + length) * c - 7 * s, (3 + length) * s + 7 * c);
        EXPECT_EQ(orv::StripCount(turned, 8), expected) << length;
    }
    EXPECT_EQ(orv::StripCount(Seg(0, 0, 1.5, 0), 8), 16);
    EXPECT_EQ(orv::StripCount(Seg(0, 0, 2.5, 0), 8), 16);
    EXPECT_EQ(orv::StripCount(Seg(0, 0, 1.5001, 0), 8), 16);
    EXPECT_EQ(orv::StripCount(Seg(0, 0, 2.5001, 0), 8), 24);
}

TEST(BuildElements, FallingSegmentCentersLieOnTheSegment) {
    const auto el = Build({Seg(0, 2, 2, 0)}, -1.0, -1.0, 4);
    ASSERT_EQ(el.size(), 12u);  // 2.83 inches counted as 3
    EXPECT_NEAR(el.front().Dx, 1.0 / 12 + 1.0, 1e-12);  // the center is at (-1, -1)
    EXPECT_NEAR(el.front().Dy, 2 - 1.0 / 12 + 1.0, 1e-12);
    EXPECT_NEAR(el.back().Dx, 2 - 1.0 / 12 + 1.0, 1e-12);
    EXPECT_NEAR(el.back().Dy, 1.0 / 12 + 1.0, 1e-12);
    EXPECT_NEAR(TotalWeld(el), std::sqrt(8.0), 1e-12);
    for (const auto& e : el) EXPECT_NEAR((e.Dx - 1.0) + (e.Dy - 1.0), 2.0, 1e-12);  // x + y = 2
}

TEST(BuildElements, NoElementWhereTheCenterSitsOnAStripCenter) {
    const auto el = Build({Seg(0, 0, 2, 0)}, 0.125, 0.0, 4);
    EXPECT_EQ(el.size(), 7u);
}

TEST(BuildElements, NothingToCutGivesOneAllZeroElement) {
    for (const auto& segs : {std::vector<WeldSegment>{}, std::vector<WeldSegment>{Seg(1, 1, 1, 1)}}) {
        const auto el = Build(segs, 0.0, 0.0, 32);
        ASSERT_EQ(el.size(), 1u);
        EXPECT_EQ(el[0].R, 0.0);
        EXPECT_EQ(el[0].StripLength, 0.0);
        EXPECT_EQ(el[0].SegmentIndex, 0);
    }
}

// Strips are counted in floating point, so a length of any size has a count; a group beyond the cap makes no
// strip at all (nothing allocated), and the elements are then the one all-zero element.
TEST(BuildStrips, CountsAnyLengthAndRefusesMoreThanTheCap) {
    EXPECT_EQ(orv::StripCount(Seg(0, 0, 1e19, 0), 32), 32e19);
    EXPECT_EQ(orv::StripCount(Seg(0, 0, 0, 1e6), 32), 32e6);
    EXPECT_EQ(orv::TotalStripCount({Seg(0, 0, 1e19, 0), Seg(0, 0, 0, 10)}, 32), 32e19 + 320);
    EXPECT_EQ(orv::TotalStripCount({Seg(0, 0, 0, 10), Seg(2, 0, 2, 0.4)}, 8), 80 + 8);  // at least one inch each
    EXPECT_TRUE(std::isinf(orv::TotalStripCount({Seg(0, 0, 1e308, 1e308)}, 4)));

    std::vector<orv::WeldStrip> strips(3);
    EXPECT_FALSE(orv::BuildStrips({Seg(0, 0, 0, 1e6)}, 32, strips));
    EXPECT_TRUE(strips.empty());
    EXPECT_FALSE(orv::BuildStrips({Seg(0, 0, 1e19, 0), Seg(0, 0, 0, 10)}, 32, strips));
    EXPECT_TRUE(strips.empty());
    // Exactly at the cap is still built; one inch more is not.
    EXPECT_TRUE(orv::BuildStrips({Seg(0, 0, 0, 100)}, 8, strips, 800));
    EXPECT_EQ(strips.size(), 800u);
    EXPECT_FALSE(orv::BuildStrips({Seg(0, 0, 0, 101)}, 8, strips, 800));

    const auto el = Build({Seg(0, 0, 0, 1e6)}, 5.0, 0.0, 32);
    ASSERT_EQ(el.size(), 1u);
    EXPECT_EQ(el[0].StripLength, 0.0);
}

TEST(BuildElements, ForceAngleToTheWeldAxis) {
    const double halfPi = orv::PI / 2;
    // Center on the axis of a vertical weld: every force is across the weld.
    for (const auto& e : Build({Seg(0, -1, 0, 1)}, 0.0, 0.0, 4)) EXPECT_DOUBLE_EQ(e.Theta, halfPi);
    // Center level with a vertical weld, far to the side: forces nearly along it.
    for (const auto& e : Build({Seg(0, -1, 0, 1)}, -1e6, 0.0, 4)) EXPECT_NEAR(e.Theta, 0.0, 1e-6);
    // Horizontal weld with the center straight below one strip: that strip's force is along the weld.
    const auto h = Build({Seg(0, 0, 2, 0)}, 0.125, -3.0, 4);
    EXPECT_NEAR(h[0].Theta, 0.0, 1e-15);
    EXPECT_NEAR(h[1].Theta, std::atan(0.25 / 3.0), 1e-12);
    // Inclined weld at 45 degrees: center on its line gives forces across it, center on its normal along it.
    for (const auto& e : Build({Seg(0, 0, 1, 1)}, -1.0, -1.0, 4)) EXPECT_NEAR(e.Theta, halfPi, 1e-9);
    const auto n = Build({Seg(0, 0, 1, 1)}, 1e7, -1e7, 4);
    for (const auto& e : n) EXPECT_NEAR(e.Theta, 0.0, 1e-6);
}

// The deformation relations, against hand values: at 0 degrees the ultimate deformation is capped at 0.17 w.
TEST(BuildElements, DeformationRelations) {
    const double w = 0.25;
    const auto along = Build({Seg(0, -1, 0, 1)}, -1e9, 0.0, 4, w);  // theta -> 0
    EXPECT_NEAR(along[0].DeltaM, 0.209 * 0.801069 * w, 1e-6);
    EXPECT_NEAR(along[0].DeltaU, 0.17 * w, 1e-12);
    const auto across = Build({Seg(0, -1, 0, 1)}, 0.0, 0.0, 4, w);  // theta = 90
    EXPECT_NEAR(across[0].DeltaM, 0.209 * 0.2352816 * w, 1e-6);
    EXPECT_NEAR(across[0].DeltaU, 1.087 * 0.0514639 * w, 1e-6);
    EXPECT_DOUBLE_EQ(across[0].DeltaUOverR, across[0].DeltaU / across[0].R);
}

}  // namespace
