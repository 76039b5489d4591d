#!/usr/bin/python3
"""Checks the points calcul's graph finds against their exact values.

Builds a small driver (graph_oracle_driver.cpp) against the release build's
libraries (cmake --preset release, built when missing), runs 204 searches
(zeros, high and low points, inflection points and intersections of curves
whose points are known exactly), and compares every point the footer would
show with the exact one, computed here with mpmath: the same points, and
every digit shown right (the shown number is the exact one rounded to the
digits the point claims; 0 only where the point is 0).

Usage: scripts/check/graph_oracle.py [--mode calcul|exact|double] [--list]
  calcul  the curves as texts, compiled by calcul's evaluator and analysed
          as the graph screen does (the default)
  exact   the curves written in the driver in PreciseReal, 45 right digits
  double  only their doubles
--list prints every disagreement. Exits 1 when there is one.
"""
import argparse
import os
import subprocess
import sys
import tempfile

import mpmath as mp
from probe_build import compile_probe, up_to_date_release

mp.mp.dps = 40
pi = mp.pi

# Each family's curves as a pupil types them for plot, {a} the parameter.
TEXTS = {
    "sq": ["x^2-{a}"],
    "sinc": ["sin(x)-{a}"],
    "cube": ["x^3-{a}"],
    "expa": ["exp(x)-{a}"],
    "lna": ["ln(x)-{a}"],
    "sqrtk": ["sqrt(x-{a})"],
    "xlnx": ["x*ln(x)"],
    "tan": ["tan(x)"],
    "inv": ["1/x"],
    "intm": ["int(x)-{a}"],
    "int": ["int(x)"],
    "sinb": ["sin({a}x)"],
    "cubic": ["x^3-3*{a}x"],
    "absq": ["abs(x^2-{a})"],
    "xexp": ["x*exp(-x/{a})"],
    "quart": ["x^4-{a}x^2"],
    "sincx": ["sin(x)/x"],
    "infl": ["x^3-3*({a})*x^2+x"],
    "gauss": ["exp(-x^2/{a})"],
    "witch": ["x/(1+x^2)"],
    "tandeg": ["tan(x°)"],
    "parab_line": ["x^2", "x+{a}"],
    "parab_cx": ["x^2", "{a}x"],
    "sin_cos": ["sin(x)", "cos(x)"],
    "inv_const": ["1/x", "{a}"],
    "exp_line": ["exp(x)", "x+{a}"],
}


def texts(family, a):
    return [t.format(a=a) for t in TEXTS[family]]


def inside(points, lo, hi):
    return sorted((p for p in points if lo < p[1] < hi), key=lambda p: p[1])


def periodic(kind, first, period, lo, hi, f):
    """The points first + k * period in (lo, hi), with their y."""
    points = []
    k = int(mp.floor((lo - first) / period)) - 1
    while first + k * period < hi:
        x = first + k * period
        if lo < x < hi:
            points.append((kind(x) if callable(kind) else kind, x, f(x)))
        k += 1
    return points


def cases():
    """(kind, family, parameter, x range, exact points) for 200 searches; a
    point is (kind, x, y)."""
    out = []
    for k in range(1, 41):  # zeros of x^2 - k
        r = mp.sqrt(k)
        out.append(("zeros", "sq", str(k), (-10, 10), inside([("zero", -r, 0), ("zero", r, 0)], -10, 10)))
    for i in range(1, 10):  # sin(x) - c
        c = mp.mpf(i) / 10
        s = mp.asin(c)
        pts = periodic("zero", s, 2 * pi, -7, 7, lambda x: 0) + periodic("zero", pi - s, 2 * pi, -7, 7, lambda x: 0)
        out.append(("zeros", "sinc", f"0.{i}", (-7, 7), inside(pts, -7, 7)))
    for a in range(2, 12):  # x^3 - a
        out.append(("zeros", "cube", str(a), (-5, 5), [("zero", mp.cbrt(a), 0)]))
    for a in range(2, 12):  # exp(x) - a
        out.append(("zeros", "expa", str(a), (-10, 10), [("zero", mp.log(a), 0)]))
    for a in range(0, 5):  # ln(x) - a
        out.append(("zeros", "lna", str(a), (-10, 60), [("zero", mp.e ** a, 0)]))
    for k in range(1, 6):  # sqrt(x - k/10): a zero where it begins
        out.append(("zeros", "sqrtk", f"0.{k}", (-10, 10), [("zero", mp.mpf(k) / 10, 0)]))
    out.append(("zeros", "xlnx", "0", (-10, 10), [("zero", mp.mpf(1), 0)]))
    out.append(("zeros", "tan", "0", (-5, 5), [("zero", -pi, 0), ("zero", mp.mpf(0), 0), ("zero", pi, 0)]))
    out.append(("zeros", "inv", "0", (-10, 10), []))
    out.append(("zeros", "intm", "0.5", (-10, 10), []))
    for b in range(1, 6):  # extrema of sin(b x)
        pts = periodic(lambda x: "high" if mp.sin(b * x) > 0 else "low", pi / (2 * b), pi / b,
                       -pi, pi, lambda x: mp.sin(b * x))
        out.append(("extrema", "sinb", str(b), (float(-pi), float(pi)), inside(pts, -pi, pi)))
    for a in range(1, 16):  # x^3 - 3 a x
        r = mp.sqrt(a)
        out.append(("extrema", "cubic", str(a), (-10, 10),
                    [("high", -r, 2 * a * r), ("low", r, -2 * a * r)]))
    for a in range(1, 11):  # abs(x^2 - a): corners
        r = mp.sqrt(a)
        out.append(("extrema", "absq", str(a), (-10, 10),
                    [("low", -r, 0), ("high", mp.mpf(0), mp.mpf(a)), ("low", r, 0)]))
    for a in range(1, 11):  # x exp(-x/a)
        out.append(("extrema", "xexp", str(a), (-10, 20), [("high", mp.mpf(a), a / mp.e)]))
    for a in range(1, 11):  # x^4 - a x^2
        r = mp.sqrt(mp.mpf(a) / 2)
        out.append(("extrema", "quart", str(a), (-10, 10),
                    [("low", -r, -mp.mpf(a) ** 2 / 4), ("high", mp.mpf(0), mp.mpf(0)), ("low", r, -mp.mpf(a) ** 2 / 4)]))
    # sin(x)/x turns where tan(x) = x, between k pi and k pi + pi/2
    turns = [mp.findroot(lambda x: mp.sin(x) - x * mp.cos(x), (k * pi + mp.mpf("0.01"), k * pi + pi / 2),
                         solver="anderson") for k in range(1, 6)]
    out.append(("extrema", "sincx", "0", (0.5, 17), [("low" if k % 2 else "high", t, mp.sin(t) / t)
                                                   for k, t in zip(range(1, 6), turns) if t < 17]))
    for i in range(-6, 7):  # x^3 - 3 a x^2 + x
        a = mp.mpf(i) / 2
        out.append(("inflections", "infl", str(float(a)), (-10, 10), [("inflection", a, -2 * a ** 3 + a)]))
    for b in range(1, 5):  # sin(b x)
        pts = periodic("inflection", mp.mpf(0), pi / b, -pi + mp.mpf("0.01"), pi - mp.mpf("0.01"), lambda x: 0)
        out.append(("inflections", "sinb", str(b), (float(-pi + mp.mpf("0.01")), float(pi - mp.mpf("0.01"))), pts))
    for a in range(1, 11):  # exp(-x^2/a)
        r = mp.sqrt(mp.mpf(a) / 2)
        out.append(("inflections", "gauss", str(a), (-10, 10),
                    [("inflection", -r, mp.exp(-mp.mpf(1) / 2)), ("inflection", r, mp.exp(-mp.mpf(1) / 2))]))
    s3 = mp.sqrt(3)
    out.append(("inflections", "witch", "0", (-10, 10),
                [("inflection", -s3, -s3 / 4), ("inflection", mp.mpf(0), 0), ("inflection", s3, s3 / 4)]))
    out.append(("inflections", "tandeg", "0", (-200, 200),
                [("inflection", mp.mpf(-180), 0), ("inflection", mp.mpf(0), 0), ("inflection", mp.mpf(180), 0)]))
    out.append(("inflections", "tan", "0", (-5, 5),
                [("inflection", -pi, 0), ("inflection", mp.mpf(0), 0), ("inflection", pi, 0)]))
    out.append(("inflections", "int", "0", (-10, 10), []))
    out.append(("inflections", "intm", "0.5", (-10, 10), []))
    out.append(("inflections", "absq", "4", (-10, 10), []))
    for c in range(1, 21):  # x^2 = x + c
        d = mp.sqrt(1 + 4 * c)
        xs = [(1 - d) / 2, (1 + d) / 2]
        out.append(("intersections", "parab_line", str(c), (-10, 10),
                    inside([("intersection", x, x * x) for x in xs], -10, 10)))
    for c in range(1, 9):  # x^2 = c x
        out.append(("intersections", "parab_cx", str(c), (-10, 10),
                    [("intersection", mp.mpf(0), mp.mpf(0)), ("intersection", mp.mpf(c), mp.mpf(c) ** 2)]))
    out.append(("intersections", "sin_cos", "0", (-7, 7),
                inside(periodic("intersection", pi / 4, pi, -7, 7, mp.sin), -7, 7)))
    for a in range(2, 7):  # 1/x = a
        out.append(("intersections", "inv_const", str(a), (-10, 10), [("intersection", mp.mpf(1) / a, mp.mpf(a))]))
    for a in range(2, 5):  # exp(x) = x + a
        xs = [mp.findroot(lambda x: mp.exp(x) - x - a, g) for g in (-a, mp.log(a) + 0.5)]
        out.append(("intersections", "exp_line", str(a), (-10, 10),
                    [("intersection", x, x + a) for x in sorted(xs)]))
    return out


def build(workdir):
    release = up_to_date_release()
    return compile_probe(release, ["scripts/check/graph_oracle_driver.cpp"], ("calcul", "frame", "console"),
                         os.path.join(workdir, "graph_oracle_driver"),
                         includes=(os.path.join(release, "generated"),))


def significant(text):
    digits = text.lstrip("-").split("D")[0].replace(".", "").lstrip("0")
    return digits


def right(shown, digits, exact):
    """Whether `shown` is `exact` rounded to `digits` significant digits."""
    value = mp.mpf(shown.replace("D", "e"))
    if value == 0 or abs(exact) < mp.mpf("1e-35"):
        return value == 0 and abs(exact) < mp.mpf("1e-35")
    rounded = mp.mpf(mp.nstr(exact, digits, strip_zeros=False, min_fixed=-mp.inf, max_fixed=mp.inf))
    return abs(value - rounded) <= abs(rounded) * mp.mpf(10) ** (-digits - 5)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", default="calcul", choices=["calcul", "exact", "double"])
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args()
    all_cases = cases()
    with tempfile.TemporaryDirectory() as workdir:
        driver = build(workdir)
        lines = ["\t".join([str(i), kind, family, a, repr(lo), repr(hi), args.mode,
                            *(texts(family, a) if args.mode == "calcul" else [])])
                 for i, (kind, family, a, (lo, hi), _) in enumerate(all_cases)]
        output = subprocess.run([driver], input="\n".join(lines) + "\n", capture_output=True,
                                text=True, check=True).stdout
    found = {i: [] for i in range(len(all_cases))}
    notices = {}
    errors = {}
    for line in output.splitlines():
        parts = line.split()
        i = int(parts[0])
        if parts[1] == "point":
            found[i].append((parts[2], parts[3], int(parts[4]), parts[5], int(parts[6])))
        elif parts[1] == "notice":
            notices[i] = parts[2]
        elif parts[1] == "error":
            errors.setdefault(i, []).append(line.split(" ", 2)[2])
    tally = {}
    wrong = []
    for i, (kind, family, a, window, exact) in enumerate(all_cases):
        counts = tally.setdefault(kind, [0, 0, 0, 0])  # searches, right searches, points, right points
        counts[0] += 1
        curves = " and ".join(texts(family, a)) if args.mode == "calcul" else f"{family}({a})"
        name = f"{kind} of {curves} on {window[0]:g}..{window[1]:g}"
        problems = [f"calcul rejects {text}" for text in errors.get(i, [])]
        if i in notices:
            problems.append(f"notice {notices[i]}")
        if len(found[i]) != len(exact):
            problems.append(f"{len(found[i])} points, not {len(exact)}")
        for got, want in zip(found[i], exact):
            counts[2] += 1
            point_kind, x, x_digits, y, y_digits = got
            ok = point_kind == want[0] and right(x, x_digits, want[1]) and right(y, y_digits, mp.mpf(want[2]))
            counts[3] += ok
            if not ok:
                problems.append(f"{point_kind} ({x} | {y}) [{x_digits}, {y_digits} digits], exact "
                                f"{want[0]} ({mp.nstr(want[1], 17)} | {mp.nstr(mp.mpf(want[2]), 17)})")
        if problems:
            wrong.append((name, problems))
        else:
            counts[1] += 1
    total = sum(c[0] for c in tally.values())
    print(f"mode {args.mode}: {total} searches, {len(wrong)} disagreements")
    for kind, (searches, good, points, good_points) in tally.items():
        print(f"  {kind:14} searches {good}/{searches} right, points {good_points}/{points} right")
    if args.list:
        for name, problems in wrong:
            print(f"{name}: " + "; ".join(problems))
    for axis, column in (("x", 2), ("y", 4)):
        digits = [p[column] for pts in found.values() for p in pts]
        if digits:
            print(f"  {axis} digits shown: {min(digits)} to {max(digits)}, "
                  f"{sum(d == 15 for d in digits)} of {len(digits)} points with 15")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
