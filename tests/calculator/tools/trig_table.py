#!/usr/bin/env python3
"""Expected displays for the calculator's trigonometry and polar conversion table (tests/calculator/EngineTrigTableTest.cpp).

Each value is computed with mpmath at 80 significant digits from the exact binary double that the typed
number gives, then rounded as the display rounds a computed number in normal mode: to the nearest
double, to 15 significant digits, then (for a number without exponent) to 15 digits counting the integer
part, halves away from zero, trailing zeros dropped.

An angle exactly on an axis has the exact values (0, 1, -1; the tangent "*Out of Range*" at odd quarter
turns). Cases at an axis to the decimals the key compares (ten for sin and cos, fifteen for tan: the key shows
those as exact) and results whose fraction
shows fourteen nines (which the display's clean-up makes whole) are left out, with a comment.

Run: python3 tests/calculator/tools/trig_table.py > /tmp/rows.inc, then paste the rows into the test.
"""
from decimal import Decimal, ROUND_HALF_UP

import mpmath
from mpmath import mp, mpf

mp.dps = 80

# Near every axis in each unit, from both sides, then beyond one turn, negative, and large.
DEGREE_AXES = ["0", "90", "180", "270", "360", "450", "540", "720", "3690", "36180"]
GRAD_AXES = ["0", "100", "200", "300", "400", "500", "800", "4100", "40200"]
OFFSETS = ["0.00001", "0.001", "0.1", "0.0000001"]


def typed_cases(axes, offsets):
    out = []
    for axis in axes:
        a = Decimal(axis)
        for off in offsets:
            for sign in (1, -1):
                v = a + sign * Decimal(off)
                out.append(v)
    return out


def keys_for(text):
    """The keys that type a number: digits, "+/-" after the mantissa for a minus sign, "EXP" and the
    exponent's digits, "+/-" after them for a negative exponent."""
    negative = text.startswith("-")
    body = text.lstrip("-")
    mant, _, exp = body.partition("E")
    k = mant + (" +/-" if negative else "")
    if exp:
        k += " EXP " + exp.lstrip("+-") + (" +/-" if exp.startswith("-") else "")
    return k


def plain(d):
    s = format(d, "f")
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    return s


def display(value, clean_nines=True):
    """The display text of a computed value as the test helper Shown() gives it. clean_nines: the value
    comes from sin, cos or tan, whose results the keys clean of fourteen nines (such cases are left out)."""
    dbl = float(mpmath.nstr(value, 60))
    if dbl == 0.0:
        return "0."
    neg = dbl < 0
    mant, exp = ("%.14e" % abs(dbl)).split("e")
    exp = int(exp)
    digits = mant.replace(".", "").rstrip("0") or "0"
    sign = "-" if neg else ""
    if exp >= 15 or exp < -4:
        m = digits[0] + "." + digits[1:]
        box = ("-" if exp < 0 else " ") + "%02d" % abs(exp)
        return sign + m + "[" + box + "]"
    d15 = Decimal(("0." + digits)) * (Decimal(10) ** (exp + 1))
    whole = len(str(int(d15))) if int(d15) != 0 else 1
    places = max(15 - whole, 0)
    r = d15.quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP)
    s = format(r, "f")
    if "." in s:
        s = s.rstrip("0")
    else:
        s += "."
    frac15 = format(abs(Decimal(repr(abs(dbl)))) % 1, ".15f")
    if clean_nines and frac15.startswith("0.99999999999999"):
        raise ValueError("fraction shows fourteen nines")
    return sign + s


def radians(x, unit):
    if unit == "RAD":
        return x
    return x * mp.pi / (180 if unit == "DEG" else 200)


def quarter_turns(x, unit):
    """The nearest whole number of quarter turns to x, and x's distance from it (in the unit)."""
    turn = {"DEG": mpf(360), "GRAD": mpf(400), "RAD": 2 * mp.pi}[unit]
    quarter = turn / 4
    k = mpmath.nint(x / quarter)
    return int(k), abs(x - k * quarter)


def row(unit, text, fn):
    x = mpf(float(text))  # the exact double the typed digits give
    k, distance = quarter_turns(x, unit)
    if distance == 0:
        # On an axis (degrees and grads only): the exact values.
        s, c = [(0, 1), (1, 0), (0, -1), (-1, 0)][k % 4]
        shown = {"sin": "%d." % s, "cos": "%d." % c, "tan": "0." if c else "*Out of Range*"}[fn]
        return '        {"[%s] %s %s", "%s"},  // on an axis' % (unit, keys_for(text), fn, shown)
    # sin and cos compare with the axes at ten decimals, tan at fifteen.
    if distance < mpf("1e-15" if fn == "tan" else "1e-10"):
        raise ValueError("at an axis to the decimals the key compares, which it shows as exact")
    r = radians(x, unit)
    value = {"sin": mpmath.sin, "cos": mpmath.cos, "tan": mpmath.tan}[fn](r)
    return '        {"[%s] %s %s", "%s"},  // %s' % (unit, keys_for(text), fn, display(value), mpmath.nstr(value, 20))


def polar_rows(unit, text):
    """P>R of r = 2.5 at the angle: x = r cos, shown; y = r sin, in the Y register (X>Y)."""
    x = mpf(float(text))
    k, distance = quarter_turns(x, unit)
    if 0 < distance < mpf("1e-10"):
        raise ValueError("at an axis to ten decimals")
    r = mpf("2.5")
    if distance == 0:
        s, c = [(0, 1), (1, 0), (0, -1), (-1, 0)][k % 4]
        sin_v, cos_v = mpf(s), mpf(c)
    else:
        sin_v, cos_v = mpmath.sin(radians(x, unit)), mpmath.cos(radians(x, unit))
    keys = "[%s] 2.5 [P>R] %s =" % (unit, keys_for(text))
    return ['        {"%s", "%s"},' % (keys, display(r * cos_v, False)),
            '        {"%s X>Y", "%s"},' % (keys, display(r * sin_v, False))]


def rect_rows(unit, xt, yt):
    """R>P of (x, y): r shown, the angle of (x, y) in its own quadrant in the Y register (X>Y)."""
    x, y = mpf(float(xt)), mpf(float(yt))
    angle = mpmath.atan2(y, x)
    if unit != "RAD":
        angle = angle * (180 if unit == "DEG" else 200) / mp.pi
    keys = "[%s] %s [R>P] %s =" % (unit, keys_for(xt), keys_for(yt))
    return ['        {"%s", "%s"},' % (keys, display(mpmath.hypot(x, y), False)),
            '        {"%s X>Y", "%s"},' % (keys, display(angle, False))]


def main():
    cases = []
    for v in typed_cases(DEGREE_AXES, OFFSETS):
        cases.append(("DEG", plain(v)))
    for text in ["123456789", "123456789012345", "1E15", "1E20", "-1E18", "33.3", "1E-7", "0.5"]:
        cases.append(("DEG", text))
    for v in typed_cases(GRAD_AXES, OFFSETS):
        cases.append(("GRAD", plain(v)))
    for text in ["123456789", "123456789012345", "1E15", "1E20", "66.6", "1E-7"]:
        cases.append(("GRAD", text))
    # Radians: the typed digits of π/2, π, 3π/2, 2π, 10π, 1000π, 100000π at several lengths, both signs.
    for k in [1, 2, 3, 4, 20, 2000, 200000]:
        axis = mp.pi * k / 2
        for digits in [8, 10, 12]:
            text = mpmath.nstr(axis, digits, strip_zeros=False)
            cases.append(("RAD", text))
            cases.append(("RAD", "-" + text))
    for text in ["3.1415926", "1E10", "1E15", "1E22", "-1E10", "123456789", "1", "0.5", "1E-7", "100", "1000000"]:
        cases.append(("RAD", text))
    print("        // Generated by tests/calculator/tools/trig_table.py (mpmath at 80 digits on the typed double,")
    print("        // rounded as the display rounds); the comment gives the exact value to 20 digits.")
    for unit, text in cases:
        for fn in ("sin", "cos", "tan"):
            try:
                print(row(unit, text, fn))
            except ValueError as e:
                print("        // left out: [%s] %s %s, %s" % (unit, text, fn, e))
    print("        // P>R takes the same sine and cosine: x = 2.5 cos, y = 2.5 sin.")
    polar = [("DEG", "179.99999"), ("DEG", "90.00001"), ("DEG", "-270.001"), ("DEG", "3690.0000001"),
             ("DEG", "123456789012345"), ("DEG", "90"), ("DEG", "180"),
             ("GRAD", "199.99999"), ("GRAD", "100.00001"), ("GRAD", "-300.001"), ("GRAD", "300"),
             ("RAD", "3.1415926"), ("RAD", "1.5707963"), ("RAD", "6.2831853"), ("RAD", "4.71238898"),
             ("RAD", "1E10"), ("RAD", "-1E22")]
    for unit, text in polar:
        try:
            for line in polar_rows(unit, text):
                print(line)
        except ValueError as e:
            print("        // left out: [%s] %s P>R, %s" % (unit, text, e))
    print("        // R>P: r, and the angle of (x, y) in its own quadrant.")
    pairs = [("3", "4"), ("1", "1"), ("-1", "1"), ("-3", "-4"), ("1", "1E-7"), ("-1", "1E-7"),
             ("-1", "-1E-7"), ("1E-7", "1"), ("-2", "0"), ("0", "-5"), ("1.5707963", "3.1415926")]
    for unit in ("DEG", "GRAD", "RAD"):
        for xt, yt in pairs:
            for line in rect_rows(unit, xt, yt):
                print(line)


if __name__ == "__main__":
    main()
