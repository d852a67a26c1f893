"""Damped Newton steps on two equations in two unknowns, for the reference scripts of the solver tests."""
import math


def solve(g, x, y, size, tol, allowed=lambda x, y: True):
    """A root of g(x, y) = (g1, g2) from (x, y), or None if the steps do not settle.

    The Jacobian is taken by finite differences over 1e-7 size; a step that does not reduce |g| is halved
    (only to points where allowed(x, y) holds); starts that wander beyond 1e4 size are given up."""
    def norm(x, y):
        g1, g2 = g(x, y)
        return math.hypot(g1, g2), g1, g2

    n, g1, g2 = norm(x, y)
    h = 1e-7 * size
    for _ in range(200):
        if n < tol:
            return x, y
        _, a1, b1 = norm(x + h, y)
        _, a2, b2 = norm(x, y + h)
        j11, j12, j21, j22 = (a1 - g1) / h, (a2 - g1) / h, (b1 - g2) / h, (b2 - g2) / h
        det = j11 * j22 - j12 * j21
        if det == 0:
            return None
        sx, sy = -(g1 * j22 - g2 * j12) / det, -(j11 * g2 - j21 * g1) / det
        lam = 1.0
        while lam > 1e-8:
            tx, ty = x + lam * sx, y + lam * sy
            if allowed(tx, ty):
                trial = norm(tx, ty)
                if trial[0] < n:
                    break
            lam /= 2
        else:
            return None
        x, y = tx, ty
        n, g1, g2 = trial
        if math.hypot(x, y) > 1e4 * size:
            return None
    return None
