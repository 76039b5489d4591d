#!/usr/bin/env python3
"""Checks the answers of calcul's working commands against exact arithmetic:
ggt, kgv, zerlege, kürze, bruch, gerade, schnitt, lgs and löse, CASES random
cases each (500 unless given), through the real code: the probe
(scripts/measure/working_probe.cpp) built against a build tree prints the rows
of each command's working, and this script reads the answer rows and checks
them with Python's fractions, zerlege against coreutils' factor, the roots of
löse exactly (a root c + k√r is put into the equation and both parts of the
result must be 0) and their decimals to 14 digits.

Prints one line per command (cases, disagreements) and the first few
disagreements; exits 1 when there is any.

Usage: scripts/measure/working_oracle.py [BUILD] [--cases N] [--seed S]
BUILD defaults to build/release (make build); the probe is compiled against
its libraries.
"""
import argparse
import decimal
import os
import random
import re
import subprocess
import sys
import tempfile
from fractions import Fraction
from math import gcd, lcm

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../check"))
from probe_build import ROOT, compile_probe  # noqa: E402

LIBRARIES = ("calcul", "frame", "headless", "console")


def build_probe(build, workdir):
    sanitizers = ["-fsanitize=address,undefined"] if "test" in os.path.basename(build) else []
    return compile_probe(build, ["scripts/measure/working_probe.cpp"], LIBRARIES,
                         os.path.join(workdir, "working_probe"),
                         includes=(os.path.join(build, "layers"),), flags=sanitizers)


def run_probe(probe, lines):
    """The rows of each line's working: a list of (kind, text) per line."""
    out = subprocess.run([probe], input="\n".join(lines) + "\n", capture_output=True,
                         text=True, check=True).stdout
    blocks = out.split("\n\n")
    result = []
    for block in blocks[:len(lines)]:
        result.append([(row[0], row[2:]) for row in block.split("\n") if row])
    return result


def answers(rows):
    return [text for kind, text in rows if kind == "A"]


# The inputs, typed in several ways as a pupil would.

def typed_number(value, rng):
    """A rational with a terminating decimal as a decimal (point or comma) or whole."""
    if value.denominator == 1:
        return str(value.numerator)
    size = abs(value)
    text = str(decimal.Decimal(size.numerator) / decimal.Decimal(size.denominator))
    if rng.random() < 0.3:
        text = text.replace(".", ",")
    if rng.random() < 0.2 and text.startswith("0"):
        text = text[1:]
    return ("-" if value < 0 else "") + text


def random_decimal(rng, whole_range=9, places=(0, 0, 1, 2)):
    p = rng.choice(places)
    return Fraction(rng.randint(-whole_range * 10 ** p, whole_range * 10 ** p), 10 ** p)


def term(coefficient, name, rng, first=False):
    """A signed term such as +2x, -0.5*y, +3."""
    sign = "-" if coefficient < 0 else ("" if first else "+")
    size = abs(coefficient)
    text = typed_number(size, rng)
    if name:
        if size == 1 and rng.random() < 0.7:
            text = ""
        elif rng.random() < 0.3:
            text += "*"
    return sign + text + name


def linear_side(terms, rng):
    parts = [(c, n) for c, n in terms if c != 0]
    rng.shuffle(parts)
    if not parts:
        return "0"
    return "".join(term(c, n, rng, first=(i == 0)) for i, (c, n) in enumerate(parts))


def equation_text(coefficients, rng):
    """sum c_i * name_i = 0 written as LEFT = RIGHT with terms moved at random."""
    left, right = [], []
    for c, n in coefficients:
        if c == 0:
            continue
        (left if rng.random() < 0.6 else right).append((c, n))
    # Terms moved right change their sign.
    right = [(-c, n) for c, n in right]
    return linear_side(left, rng) + "=" + linear_side(right, rng)


# Reading the answers back.

def fraction(text):
    return Fraction(text.strip())


def parse_sum(text):
    """2x + 3y - 1, -1/2·x + 3/2, x² - 2: {name: coefficient}."""
    text = text.replace(" ", "").replace("·", "")
    result = {}
    for sign, number, name in re.findall(r"([+-]?)([0-9/]*)(x²|x|y|)", text):
        if not number and not name:
            continue
        value = Fraction(number) if number else Fraction(1)
        if sign == "-":
            value = -value
        result[name] = result.get(name, 0) + value
    return result


def answer_line(text):
    """'y = m x + t' -> (m, t)."""
    assert text.startswith("y = "), text
    s = parse_sum(text[4:])
    return s.get("x", Fraction(0)), s.get("", Fraction(0))


def root_parts(text):
    """'c ± k√r' exact text -> (c, k, r)."""
    c, sign, rest = Fraction(0), 1, text
    for between, value in ((" + ", 1), (" - ", -1)):
        if between in text:
            centre, rest = text.split(between)
            c, sign = Fraction(centre), value
    m = re.fullmatch(r"(-?)([0-9/]*)·?√([0-9]+)", rest)
    if not m:
        return None
    k = Fraction(m.group(2)) if m.group(2) else Fraction(1)
    if m.group(1):
        k = -k
    return c, sign * k, int(m.group(3))


def close(decimal_text, exact):
    shown = float(decimal_text.replace("D", "E"))
    return abs(shown - float(exact)) <= 1e-14 * max(1.0, abs(float(exact)))


# The commands: each gives the typed line and a check of the rows.

def case_ggt(rng):
    count = rng.choice([2, 2, 2, 3])
    numbers = []
    for _ in range(count):
        digits = rng.randint(1, 18)
        n = rng.randint(1, 10 ** digits - 1)
        numbers.append(n * rng.choice([1, 1, 1, -1]))
    if rng.random() < 0.4:  # a common factor makes the answer more than 1
        f = rng.randint(2, 10 ** rng.randint(1, 6))
        numbers = [n * f for n in numbers if abs(n * f) < 10 ** 18] or [f, 2 * f]
        if len(numbers) < 2:
            numbers.append(f)
    if rng.random() < 0.05:  # a 0 among them leaves the others' ggT
        numbers.insert(rng.randrange(len(numbers) + 1), 0)
    line = "ggt " + " ".join(map(str, numbers))
    expected = f"ggT({', '.join(map(str, numbers))}) = {gcd(*numbers)}"
    return line, lambda rows: answers(rows) == [expected]


def case_kgv(rng):
    numbers = [rng.randint(1, 10 ** rng.randint(1, 12)) for _ in range(rng.choice([2, 2, 3]))]
    line = "kgv " + " ".join(map(str, numbers))
    expected = f"kgV({', '.join(map(str, numbers))}) = {lcm(*numbers)}"
    return line, lambda rows: answers(rows) == [expected]


def case_zerlege(rng):
    kind = rng.random()
    if kind < 0.3:
        n = rng.randint(2, 10 ** 6)
    elif kind < 0.7:
        n = rng.randint(2, 10 ** 18 - 1)
    else:  # two large factors: the slow case for trial division
        while True:
            a, b = rng.randint(10 ** 8, 10 ** 9), rng.randint(10 ** 8, 10 ** 9)
            if a * b < 10 ** 18:
                n = a * b
                break
    return f"zerlege {n}", n


def check_zerlege(cases, results):
    numbers = [n for _, n in cases]
    out = subprocess.run(["factor"], input="\n".join(map(str, numbers)) + "\n",
                         capture_output=True, text=True, check=True).stdout.splitlines()
    bad = []
    for (line, n), rows, factored in zip(cases, results, out):
        primes = list(map(int, factored.split(":")[1].split()))
        if len(primes) == 1:
            expected = [f"z = {n} ist eine Primzahl und nur durch 1 und sich selbst teilbar !!!"]
        else:
            powers = []
            for p in sorted(set(primes)):
                e = primes.count(p)
                powers.append(str(p) + ("" if e == 1 else "²" if e == 2 else f"^{e}"))
            expected = [f"{n} = " + " · ".join(powers)]
        if answers(rows) != expected:
            bad.append((line, rows))
    return bad


def case_kuerze(rng):
    a = rng.randint(-10 ** 9, 10 ** 9)
    b = rng.choice([-1, 1]) * rng.randint(1, 10 ** 9)
    if rng.random() < 0.5:
        f = rng.randint(2, 1000)
        a, b = a * f, b * f
    separator = rng.choice(["/", ":"])
    word = rng.choice(["kürze", "kuerze"])
    shown_b = f"({b})" if b < 0 else str(b)
    value = Fraction(a, b)
    expected = f"{a}/{shown_b} = {value.numerator}" + (
        "" if value.denominator == 1 else f"/{value.denominator}")
    return f"{word} {a}{separator}{b}", lambda rows: answers(rows) == [expected]


def case_bruch(rng):
    places = rng.randint(1, 9)
    whole = rng.randint(0, 10 ** rng.randint(0, 6))
    text = f"{whole}.{rng.randint(0, 10 ** places - 1):0{places}d}"
    if rng.random() < 0.3:
        text = text.replace(".", ",")
    if rng.random() < 0.3:
        text = "-" + text
    value = Fraction(text.replace(",", "."))
    expected = f"{text} = {value.numerator}" + (
        "" if value.denominator == 1 else f"/{value.denominator}")
    return f"bruch {text}", lambda rows: answers(rows) == [expected]


def point_text(x, y, rng):
    return f"({typed_number(x, rng)}|{typed_number(y, rng)})"


def case_gerade(rng):
    a = (random_decimal(rng), random_decimal(rng))
    b = (random_decimal(rng), random_decimal(rng))
    if rng.random() < 0.05:
        b = a
    elif rng.random() < 0.05:
        b = (a[0], b[1])
    line = f"gerade {point_text(*a, rng)} {point_text(*b, rng)}"

    def check(rows):
        got = answers(rows)
        if a == b:
            return got == ["Die Punkte A und B sind gleich! Damit ist keine Gerade bestimmt!"]
        if a[0] == b[0]:
            return got == ["Geradengleichung ist unbestimmt! Die Gerade ist zur y-Achse parallel!"]
        m = (b[1] - a[1]) / (b[0] - a[0])
        return len(got) == 1 and answer_line(got[0]) == (m, a[1] - m * a[0])
    return line, check


def case_schnitt(rng):
    lines = []
    texts = []
    for _ in range(2):
        m, t = random_decimal(rng), random_decimal(rng)
        if lines and rng.random() < 0.2:
            m = lines[0][0]
            if rng.random() < 0.5:
                t = lines[0][1]
        lines.append((m, t))
        form = rng.random()
        if form < 0.6:
            texts.append("y=" + linear_side([(m, "x"), (t, "")], rng))
        elif form < 0.8:  # scaled and moved: k y = k m x + k t in any arrangement
            k = rng.choice([2, 3, -1, Fraction(1, 2)])
            texts.append(equation_text([(k, "y"), (-k * m, "x"), (-k * t, "")], rng))
        else:  # two points of the line
            x1, x2 = Fraction(rng.randint(-5, 5)), Fraction(rng.randint(6, 9))
            texts.append(point_text(x1, m * x1 + t, rng) + " " + point_text(x2, m * x2 + t, rng))
    line = "schnitt " + "; ".join(texts)
    (m1, t1), (m2, t2) = lines

    def check(rows):
        got = answers(rows)
        if m1 == m2:
            return got == ["Die Geraden sind identisch ==> Jeder ihrer Punkte ist ein Schnittpunkt !"
                           if t1 == t2 else
                           "Die Geraden sind zueinander parallel ==> Es gibt keinen Schnittpunkt !"]
        x = (t2 - t1) / (m1 - m2)
        return got == [f"S({x} | {m1 * x + t1})"]
    return line, check


def case_lgs(rng):
    def coefficients():
        return [Fraction(rng.randint(-9, 9)) for _ in range(3)]
    e1 = coefficients()
    e2 = coefficients()
    special = rng.random()
    if special < 0.15:  # dependent
        k = Fraction(rng.choice([2, -3, 1]))
        e2 = [k * v for v in e1]
    elif special < 0.3:  # parallel
        k = Fraction(rng.choice([2, -3, 1]))
        e2 = [k * e1[0], k * e1[1], k * e1[2] + rng.randint(1, 5)]
    texts = [equation_text([(e[0], "x"), (e[1], "y"), (-e[2], "")], rng) for e in (e1, e2)]
    line = "lgs " + "; ".join(texts)
    (a1, b1, c1), (a2, b2, c2) = e1, e2

    def check(rows):
        got = answers(rows)
        d = a1 * b2 - a2 * b1
        dx, dy = c1 * b2 - c2 * b1, a1 * c2 - a2 * c1
        if d != 0:
            return got == [f"x = {dx / d}, y = {dy / d}"]
        if (a1 == b1 == 0 and c1 != 0) or (a2 == b2 == 0 and c2 != 0):
            return got == ["Es gibt keine Lösung: Die Gleichungen widersprechen sich !"]
        if dx == 0 and dy == 0:
            return got == ["Unendlich viele Lösungen: Die Gleichungen sind voneinander abhängig !"]
        return got == ["Es gibt keine Lösung: Die Graphen beider Geraden verlaufen parallel !"]
    return line, check


def case_loese(rng):
    kind = rng.random()
    if kind < 0.4:  # whole roots
        r1, r2 = rng.randint(-9, 9), rng.randint(-9, 9)
        a = Fraction(rng.choice([1, 1, 2, -1, 3]))
        b, c = -a * (r1 + r2), a * r1 * r2
    elif kind < 0.85:
        a = random_decimal(rng, places=(0, 0, 0, 1)) or Fraction(1)
        b, c = random_decimal(rng), random_decimal(rng)
    else:  # linear
        a, b, c = Fraction(0), random_decimal(rng) or Fraction(2), random_decimal(rng)
    square = rng.choice(["x^2", "x²", "x*x"])
    text = equation_text([(a, "x2"), (b, "x"), (c, "")], rng).replace("x2", square)
    line = rng.choice(["löse ", "loese "]) + text

    def is_root(c0, k, r):
        # a x² + b x + c for x = c0 + k√r: both the rational part and the part with √r vanish.
        rational = a * (c0 * c0 + k * k * r) + b * c0 + c
        with_root = 2 * a * c0 * k + b * k
        return rational == 0 and with_root == 0

    def check(rows):
        got = answers(rows)
        if a == 0:
            return got == [f"x = {-c / b}"]
        disc = b * b - 4 * a * c
        if disc < 0:
            return got == ["keine reelle Lösung"]
        if disc == 0:
            return got == [f"x = {-b / (2 * a)} (doppelte Lösung)"]
        if len(got) != 2 or not got[0].startswith("x1 = ") or not got[1].startswith("x2 = "):
            return False
        exact_roots = []
        for answer in got:
            value = answer[5:]
            if "≈" in value:
                exact, shown = value.split(" ≈ ")
                parts = root_parts(exact)
                if parts is None or not is_root(*parts):
                    return False
                c0, k, r = parts
                decimal.getcontext().prec = 50
                precise = (decimal.Decimal(c0.numerator) / c0.denominator +
                           decimal.Decimal(k.numerator) / k.denominator * decimal.Decimal(r).sqrt())
                if not close(shown, precise):
                    return False
                exact_roots.append((c0, k, r))
            else:
                x = Fraction(value)
                if a * x * x + b * x + c != 0:
                    return False
                exact_roots.append(x)
        return exact_roots[0] != exact_roots[1]
    return line, check


COMMANDS = [("ggt", case_ggt), ("kgv", case_kgv), ("zerlege", case_zerlege),
            ("kürze", case_kuerze), ("bruch", case_bruch), ("gerade", case_gerade),
            ("schnitt", case_schnitt), ("lgs", case_lgs), ("löse", case_loese)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build/release"))
    parser.add_argument("--cases", type=int, default=500)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    total_bad = 0
    with tempfile.TemporaryDirectory() as workdir:
        probe = build_probe(args.build, workdir)
        for name, make in COMMANDS:
            cases = [make(rng) for _ in range(args.cases)]
            results = run_probe(probe, [line for line, _ in cases])
            if name == "zerlege":
                bad = check_zerlege(cases, results)
            else:
                bad = [(line, rows) for (line, check), rows in zip(cases, results)
                       if not check(rows)]
            total_bad += len(bad)
            print(f"{name:8} {len(cases)} cases, {len(bad)} disagreements")
            for line, rows in bad[:3]:
                print("   ", line)
                for kind, text in rows:
                    print("       ", kind, text)
    sys.exit(1 if total_bad else 0)


if __name__ == "__main__":
    main()
