#!/usr/bin/env python3
"""Reference coefficients of bolt groups by the instantaneous-center method, written apart from the program.

Used by BoltFunctionsTest.cpp. The load-deformation relation of one bolt, with its deformation in inches:
    R = Rult (1 - e^(-10 d))^0.55
where the bolt farthest from the center deforms d = 0.34 in and the others in proportion to their distance.
The coefficients are in the Manual's convention, every force divided by Rult:
    C' = sum r R / Rult about the group's centroid (pure moment),
    C  = P / Rult, the eccentric load the group carries.
The group has m rows (sv apart) and n columns (sh apart). The load makes `angle` degrees with the vertical
and its line passes ex to the side of the centroid, so its lever arm about the centroid is |ex cos(angle)|.
The center (u0, w0) in the load's axes (u along the load, w across it; the load's line at w = e) solves
    sum R du / r = 0                    (no force across the load)
    (e - w0) sum R dw / r = sum R r     (the forces' moment about the center equals the load's)
found by damped Newton steps from a grid of starting points; every distinct center is listed, with its
P = sum R r / |e - w0|, the center given in the group's axes (x across the columns, y along the rows).

Plain Python (no packages). Run: python3 tests/coefficients/tools/bolt_ic.py
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "support" / "tools"))
import newton2d  # noqa: E402


def force(d):
    return (1 - math.exp(-10 * d)) ** 0.55


def grid(m, n, sv, sh):
    return [(j * sh - (n - 1) * sh / 2, i * sv - (m - 1) * sv / 2) for i in range(m) for j in range(n)]


def moment_coefficient(m, n, sv, sh):
    r = [math.hypot(x, y) for x, y in grid(m, n, sv, sh)]
    return sum(ri * force(0.34 * ri / max(r)) for ri in r)


def residual(bolts, e, u0, w0):
    d = [(u - u0, w - w0) for u, w in bolts]
    r = [math.hypot(du, dw) for du, dw in d]
    rmax = max(r)
    R = [force(0.34 * ri / rmax) for ri in r]
    across = math.fsum(Ri * du / ri for Ri, (du, dw), ri in zip(R, d, r) if ri > 0)
    along = math.fsum(Ri * dw / ri for Ri, (du, dw), ri in zip(R, d, r) if ri > 0)
    moment = math.fsum(Ri * ri for Ri, ri in zip(R, r))
    return (e - w0) * along - moment, across, moment


def solve_from(bolts, e, u0, w0, size):
    """The center that damped Newton steps reach from (u0, w0), or None."""
    def g(u, w):
        g1, g2, _ = residual(bolts, e, u, w)
        return g1 / size, g2

    return newton2d.solve(g, u0, w0, size, 1e-12 * len(bolts))


def coefficients(m, n, sv, sh, ex, angle):
    """Every C that balances the group, smallest first, with its center in the group's axes."""
    t = math.radians(angle)
    # Load axes: u along the load, w square to it; the load's line passes through (ex, 0).
    bolts = [(x * math.sin(t) + y * math.cos(t), x * math.cos(t) - y * math.sin(t)) for x, y in grid(m, n, sv, sh)]
    e = ex * math.cos(t)
    size = max(math.hypot(u, w) for u, w in bolts)
    starts = [(r * size * math.cos(k * math.pi / 12), r * size * math.sin(k * math.pi / 12))
              for r in (0.1, 0.5, 1, 2, 4) for k in range(24)]
    found = []
    for u0, w0 in starts:
        centre = solve_from(bolts, e, u0, w0, size)
        if centre is None:
            continue
        C = residual(bolts, e, *centre)[2] / abs(e - centre[1])
        u, w = centre
        if all(abs(C - c) > 1e-7 * C for c, _ in found):
            found.append((C, (u * math.sin(t) + w * math.cos(t), u * math.cos(t) - w * math.sin(t))))
    return sorted(found)


def main():
    print("BoltMomentCoefficient, MatchesHandValuesAtThreeInches (C', in):")
    for m, n in ((2, 2), (2, 1), (4, 1), (1, 2)):
        print(f"  {m}x{n}: {moment_coefficient(m, n, 3, 3):.4f}")
    print("BoltGroupCoefficient (C = P / Rult; every equilibrium, smallest first, and its center):")
    cases = [(2, 2, 6, 0), (2, 2, 6, 30), (2, 2, 6, -30), (2, 2, 6, 180), (3, 3, 6, 45), (4, 1, 6, 0), (2, 1, 6, 0),
             (4, 1, 4, 0), (6, 1, 6, 0), (3, 2, 6, 0), (1, 3, 13, 45)]
    for m, n, ex, angle in cases:
        found = coefficients(m, n, 3, 3, ex, angle)
        text = ", ".join(f"{C:.5f} (center {x:+.4f}, {y:+.4f})" for C, (x, y) in found)
        print(f"  {m}x{n} at 3 in, ex {ex}, {angle} degrees: {text}")
    print("BoltEquilibrium, AnyScaleGivesTheSameCoefficient (C at 3 in, nine decimals; C' of 3x3 in full):")
    for m, n, ex, angle in ((3, 3, 9, 0), (3, 3, 3, 30), (2, 2, 3, 30)):
        C = coefficients(m, n, 3, 3, ex, angle)[0][0]
        print(f"  {m}x{n} at 3 in, ex {ex}, {angle} degrees: C = {C:.9f}")
    print(f"  3x3 at 3 in: C' = {moment_coefficient(3, 3, 3, 3)!r}")


if __name__ == "__main__":
    main()
