#!/usr/bin/env python3
"""Reference strengths of weld groups by the instantaneous-center method, written apart from the program.

Used by StandardShapesTest.cpp, DrawnLayoutAdapterTest.cpp, WeldEquilibriumTest.cpp and CalculateFrmTest.cpp.

The model, from the design standard's load-deformation relations (theta in degrees, the angle between an
element's force and its weld's axis; w the leg size):
    R     = 0.60 FEXX (1 + 0.5 sin^1.5 theta) (p (1.9 - 0.9 p))^0.3  x  throat area (w / sqrt 2 x length)
    du    = 1.087 (theta + 6)^-0.65 w, at most 0.17 w       (deformation at rupture)
    dm    = 0.209 (theta + 2)^-0.32 w                       (deformation at the peak force)
    p     = d / dm, with d = r du_c / r_c: deformations grow with the distance r from the center, and the
            critical element is the one with the smallest du / r.
Each weld is cut into max(1, its length rounded to whole inches, halves to even) x strips-per-inch strips of
equal length, each acting at its midpoint. The center (x0, y0) solves the two equilibrium conditions of a load
along y at x = a (the centroid at the origin):
    sum R dy / r = 0                     (no force across the load)
    (a - x0) sum R dx / r = sum R r      (the forces' moment about the center equals the load's)
found by damped Newton steps from many starting points; every distinct center is listed, with its load
P = sum R r / |a - x0|. Where there are several, the program reports the smallest (the conservative one).

Plain Python (no packages). Run: python3 tests/core/weld/tools/weld_ic.py  (half a minute or so)
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "support" / "tools"))
import newton2d  # noqa: E402

SQRT_HALF = math.sqrt(0.5)


def strips(segments, per_inch):
    """(x, y, ux, uy, length) of every strip: its midpoint, its weld's direction and its length."""
    out = []
    for (x1, y1), (x2, y2) in segments:
        length = math.hypot(x2 - x1, y2 - y1)
        n = max(1, round(length)) * per_inch  # Python's round: halves to even
        ux, uy = (x2 - x1) / length, (y2 - y1) / length
        for k in range(n):
            t = (k + 0.5) / n
            out.append((x1 + t * (x2 - x1), y1 + t * (y2 - y1), ux, uy, length / n))
    return out


def forces(elements, x0, y0, fexx, w):
    """Per element: (R, dx, dy, r) for a rotation about (x0, y0)."""
    geo = []
    for x, y, ux, uy, ln in elements:
        dx, dy = x - x0, y - y0
        r = math.hypot(dx, dy)
        # The force is square to the radius; its angle to the weld is that of the radius to the weld's normal.
        cos_t = min(1.0, abs(-dy * ux + dx * uy) / r)
        theta = math.degrees(math.acos(cos_t))
        du = w * min(1.087 * (theta + 6) ** -0.65, 0.17)
        dm = 0.209 * w * (theta + 2) ** -0.32
        geo.append((theta, du, dm, dx, dy, r, ln))
    crit = min(g[1] / g[5] for g in geo)
    out = []
    for theta, du, dm, dx, dy, r, ln in geo:
        p = crit * r / dm
        s = math.sin(math.radians(theta))
        R = 0.6 * fexx * (1 + 0.5 * s ** 1.5) * (p * (1.9 - 0.9 * p)) ** 0.3 * (SQRT_HALF * w * ln)
        out.append((R, dx, dy, r))
    return out


def residual(elements, a, x0, y0, fexx, w):
    f = forces(elements, x0, y0, fexx, w)
    across = math.fsum(R * dy / r for R, dx, dy, r in f)
    along = math.fsum(R * dx / r for R, dx, dy, r in f)
    moment = math.fsum(R * r for R, dx, dy, r in f)
    return (a - x0) * along - moment, across, moment


def solve_from(elements, a, x0, y0, fexx, w, size):
    """The center that damped Newton steps reach from (x0, y0), or None."""
    def g(x, y):
        m, f, _ = residual(elements, a, x, y, fexx, w)
        return m / size, f

    tol = 1e-11 * total_strength(elements, fexx, w)
    return newton2d.solve(g, x0, y0, size, tol, allowed=lambda x, y: math.hypot(x - a, y) > 1e-9 * size)


def total_strength(elements, fexx, w):
    return 0.6 * fexx * SQRT_HALF * w * sum(e[4] for e in elements)


def equilibria(segments, a, angle=0.0, per_inch=32, fexx=1.0, w=1.0):
    """Every load P that balances the group (segments in inches) under a load at `angle` degrees to the
    y axis whose line passes a (signed) from the centroid, measured square to the load. Sorted, smallest first."""
    total = sum(math.hypot(x2 - x1, y2 - y1) for (x1, y1), (x2, y2) in segments)
    cx = sum((x1 + x2) / 2 * math.hypot(x2 - x1, y2 - y1) for (x1, y1), (x2, y2) in segments) / total
    cy = sum((y1 + y2) / 2 * math.hypot(x2 - x1, y2 - y1) for (x1, y1), (x2, y2) in segments) / total
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    # Turned so that the load lies along y, the centroid at the origin.
    turned = [tuple(((x - cx) * c - (y - cy) * s, (x - cx) * s + (y - cy) * c) for x, y in seg) for seg in segments]
    elements = strips(turned, per_inch)
    size = max(math.hypot(e[0], e[1]) for e in elements)
    starts = [(-a * f, 0.0) for f in (0.1, 0.5, 1, 2)]
    starts += [(r * size * math.cos(t * math.pi / 8), r * size * math.sin(t * math.pi / 8))
               for r in (0.05, 0.3, 1, 3) for t in range(16)]
    found = []
    for x0, y0 in starts:
        centre = solve_from(elements, a, x0, y0, fexx, w, size)
        if centre is None:
            continue
        P = residual(elements, a, *centre, fexx, w)[2] / abs(a - centre[0])
        if all(abs(P - q) > 1e-7 * P for q, _ in found):
            found.append((P, centre))
    return sorted(found)


def show(name, segments, a, angle=0.0, per_inch=32, factor=1.0):
    found = equilibria(segments, a, angle, per_inch)
    text = ", ".join(f"{P * factor:.6f} (center {x:+.4f}, {y:+.4f})" for P, (x, y) in found)
    print(f"  {name}: {text}")


def main():
    # Standard shapes: C = P / (FEXX w) x 70 / 16 / L, the shape scaled so that its shorter length is one inch.
    print("StandardShapesTest, SixDecimalCoefficientsOfTheReferenceComputation (C, E70, 1/32-in strips):")
    for k, Ls in ((0.0, 10), (0.1, 10), (0.2, 5), (0.5, 2)):
        K = k * Ls
        channel = [((0, 0), (0, Ls))] if k == 0 else [((0, 0), (K, 0)), ((0, 0), (0, Ls)), ((0, Ls), (K, Ls))]
        for a in (0.10, 0.15, 0.20, 0.25):
            show(f"channel web away from the load, k {k} a {a}", channel, a * Ls, factor=70 / 16 / Ls)
    two_vertical = lambda L, K: [((0, 0), (0, L)), ((K, 0), (K, L))]
    show("two vertical lines L 10 kL 5 aL 10", two_vertical(2, 1), 2, factor=70 / 16 / 2)
    show("two vertical lines L 10 kL 5 aL 10, 180 degrees", two_vertical(2, 1), 2, 180, factor=70 / 16 / 2)
    show("two vertical lines L 10 kL 5 aL 5", two_vertical(2, 1), 1, factor=70 / 16 / 2)
    show("two vertical lines L 10 kL 10 aL 10 (TwoVerticalLinesOfEqualLengthAndSpacingConverge)", two_vertical(1, 1),
         1, factor=70 / 16)
    box = [((0, 0), (1, 0)), ((1, 0), (1, 2)), ((0, 2), (1, 2)), ((0, 0), (0, 2))]
    show("box kL wide, L 10 kL 5 aL 10", box, 2, factor=70 / 16 / 2)

    print("DrawnLayoutAdapterTest, CalculateFrmTest (P for FEXX 1 ksi and w 1 in, 1/32-in strips):")
    show("two 10-in vertical lines 5 in apart, a 10 in", two_vertical(10, 5), 10)
    show("two 10-in vertical lines 5 in apart, a 5 in", two_vertical(10, 5), 5)
    l_shape = [((0, 0), (0, 10)), ((0, 0), (5, 0))]
    show("L (10-in vertical leg, 5-in bottom leg), load 6 in on the bottom leg's side", l_shape, 6)
    show("L, load 6 in on the vertical leg's side", l_shape, -6)

    print("WeldEquilibriumTest, SeveralEquilibriaReportTheSmallestStrength (C, E70, 1/32-in strips):")
    for kL, aL, angle in ((20, 1, 75), (13.2, 0.23, -78)):
        two_horizontal = [((0, 0), (1, 0)), ((0, kL / 10), (1, kL / 10))]  # scaled by 1/10: L is one inch
        lever = aL / 10 * math.cos(math.radians(angle))
        show(f"two horizontal lines L 10 kL {kL} aL {aL} at {angle} degrees", two_horizontal, lever, angle,
             factor=70 / 16)


if __name__ == "__main__":
    main()
