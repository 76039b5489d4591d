#!/usr/bin/python3
"""Checks calcul's results against an independent evaluation: random
expressions of calcul's language (numbers with point or comma and
exponents, + - * / : ^ ² %, implicit multiplication, the twelve functions,
degrees, pi and e) are fed through the real calculator screen (headless, at
80 x 25, by scripts/check/calcul_screen_probe.cpp built against the release
build) and compared with exact rational arithmetic (Python's fractions) for
the rational ones and a 90-digit evaluation (mpmath) for the rest: the
shown digits, the fraction behind them and the messages. Then `tabelle`
lines, value by value.

A 90-digit value within 1e-70 of a fraction with a denominator of at most a
million is taken as that fraction (sin(30°) is 1/2, sqrt(2)^2 is 2), and
within 1e-70 of its operands' size as 0: the exact value, as far as 90
digits can tell. Where the exact value lies so close to a rounding boundary
that 90 digits cannot decide the 15th digit, either rounding is accepted.

Usage: /usr/bin/python3 scripts/check/calcul_oracle.py [--expressions N]
       [--tables T] [--seed S] [--show K]
Builds the release build (cmake --preset release) when it is missing.
Exits 1 when any value disagrees. Needs python3-mpmath (Debian).
"""
import argparse
import os
import random
import subprocess
import sys
import tempfile
from fractions import Fraction

import mpmath
from probe_build import ROOT, compile_probe, up_to_date_release

mpmath.mp.dps = 90
NOISE = mpmath.mpf("1e-70")
DBL_MAX = Fraction(int((2 - 2 ** -52) * 2 ** 1023))
DIVISION, UNDEFINED, TOO_LARGE = "Division durch 0", "Ergebnis nicht definiert", "Ergebnis zu groß"
LONGEST_LINE = 77
LARGEST = mpmath.mpf("1e10000")
LARGEST_LOG = 23025


def raise_too_large():
    raise Failure(TOO_LARGE)


class Failure(Exception):
    def __init__(self, message):
        super().__init__(message)
        self.message = message


# ---------------------------------------------------------------- values
# A value is a Fraction (exact) or an mpf (90 digits, not a short fraction).

def to_mpf(v):
    return mpmath.mpf(v.numerator) / v.denominator if isinstance(v, Fraction) else v


def mpf_fraction(v):
    man, exp = mpmath.mpf(v).man_exp  # the mantissa without the sign
    magnitude = Fraction(abs(int(man))) * (Fraction(2) ** int(exp))
    return -magnitude if v < 0 else magnitude


def settle(v, scale=None):
    """An mpf result as the exact value it stands for, where 90 digits tell."""
    if isinstance(v, Fraction):
        return v
    if mpmath.isnan(v):
        raise Failure(UNDEFINED)
    if mpmath.isinf(v):
        raise Failure(TOO_LARGE)
    # calcul carries values up to 1e10000; beyond, too large, below, 0.
    if abs(v) > LARGEST:
        raise Failure(TOO_LARGE)
    if abs(v) < 1 / LARGEST:
        return Fraction(0)
    # Cancellation in a sum, or a sine at a multiple of pi: 0 within the noise.
    if scale is not None and abs(v) <= NOISE * scale:
        return Fraction(0)
    if mpmath.mpf("1e-12") <= abs(v) <= mpmath.mpf("1e15"):
        short = mpf_fraction(v).limit_denominator(10 ** 6)
        if abs(to_mpf(short) - v) <= NOISE * abs(v):
            return short
    return v


def divide(a, b):
    if b == 0:
        raise Failure(DIVISION)
    if isinstance(a, Fraction) and isinstance(b, Fraction):
        return a / b
    return settle(to_mpf(a) / to_mpf(b))


def add(a, b):
    if isinstance(a, Fraction) and isinstance(b, Fraction):
        return a + b
    return settle(to_mpf(a) + to_mpf(b), max(abs(to_mpf(a)), abs(to_mpf(b))))


def multiply(a, b):
    if isinstance(a, Fraction) and isinstance(b, Fraction):
        return a * b
    return settle(to_mpf(a) * to_mpf(b))


def power(a, b):
    if isinstance(b, Fraction) and b.denominator == 1:
        if a == 0 and b < 0:
            raise Failure(DIVISION)
        if isinstance(a, Fraction):
            if (a.numerator.bit_length() + a.denominator.bit_length()) * abs(int(b)) > 30000:
                raise OverflowError  # beyond what calcul keeps exact: not a case here
            return a ** int(b)
        return settle(to_mpf(a) ** int(b))
    if to_mpf(a) < 0:
        raise Failure(UNDEFINED)
    if a == 0:
        if to_mpf(b) < 0:
            raise Failure(DIVISION)
        return Fraction(0)
    return settle(mpmath.power(to_mpf(a), to_mpf(b)))


def function(name, a):
    x = to_mpf(a)
    if name in ("sin", "cos", "tan"):
        s, c = settle(mpmath.sin(x), abs(x)), settle(mpmath.cos(x), abs(x))
        if name == "sin":
            return s
        if name == "cos":
            return c
        if c == 0:
            raise Failure(UNDEFINED)
        return divide(s, c)
    if name in ("arcsin", "arccos"):
        if abs(x) > 1:
            raise Failure(UNDEFINED)
        return settle(mpmath.asin(x) if name == "arcsin" else mpmath.acos(x))
    if name == "arctan":
        return settle(mpmath.atan(x))
    if name == "sqrt":
        if x < 0:
            raise Failure(UNDEFINED)
        return power(a, Fraction(1, 2))
    if name in ("ln", "log"):
        if x <= 0:
            raise Failure(UNDEFINED)
        return settle(mpmath.log(x) if name == "ln" else mpmath.log10(x))
    if name == "exp":
        return settle(mpmath.exp(x)) if x <= LARGEST_LOG else raise_too_large()
    if name == "abs":
        return abs(a)
    if name == "int":
        return Fraction(int(mpmath.floor(x))) if not isinstance(a, Fraction) else Fraction(a.numerator // a.denominator)
    raise ValueError(name)


# ---------------------------------------------------------------- the shown text

def digits_of(v, significant=15):
    """The ways |v| may round to `significant` digits, half away from zero:
    (digit string, power of ten of its last digit); two where 90 digits cannot
    tell which side of a boundary the value is on."""
    magnitude = abs(v)
    if isinstance(magnitude, Fraction):
        bits = magnitude.numerator.bit_length() - magnitude.denominator.bit_length()
        leading = int(bits * 0.30102999566398120)
        while Fraction(10) ** (leading + 1) <= magnitude:
            leading += 1
        while Fraction(10) ** leading > magnitude:
            leading -= 1
        scaled = magnitude * Fraction(10) ** (significant - 1 - leading)
        candidates = [int(scaled + Fraction(1, 2))]
    else:
        leading = int(mpmath.floor(mpmath.log10(magnitude)))
        scaled = magnitude * mpmath.mpf(10) ** (significant - 1 - leading)
        if scaled >= 10 ** significant:
            leading += 1
            scaled /= 10
        if scaled < 10 ** (significant - 1):
            leading -= 1
            scaled *= 10
        low = int(mpmath.floor(scaled))
        fraction = scaled - low
        candidates = [low + (1 if fraction >= 0.5 else 0)]
        if abs(fraction - mpmath.mpf("0.5")) < mpmath.mpf("1e-60") * scaled:
            candidates = [low, low + 1]
    out = []
    for n in candidates:
        power10 = leading - (significant - 1)
        if n >= 10 ** significant:
            n //= 10
            power10 += 1
        text = str(n).rstrip("0") or "0"
        power10 += len(str(n)) - len(text)
        out.append((text, power10))
    return out


def lay_out(negative, digits, k, positions=15):
    n = len(digits)
    sign = "-" if negative else " "
    if -positions <= k <= positions and k + n <= positions:
        p = k + n
        if p <= 0:
            return sign + "." + "0" * (-p) + digits
        if p < n:
            return sign + digits[:p] + "." + digits[p:]
        return sign + digits + "0" * (p - n)
    exponent = k + n - 1
    mantissa = digits[0] + ("." + digits[1:] if n > 1 else "")
    return f"{sign}{mantissa}D{'-' if exponent < 0 else '+'}{abs(exponent):02d}"


def decimal_texts(v):
    if v == 0:
        return [" 0"]
    return [lay_out(v < 0, d, k) for d, k in digits_of(v)]


def result_texts(v):
    """The rows calcul may show for the value v (behind column 1)."""
    if abs(to_mpf(v)) > to_mpf(DBL_MAX):
        return ["  " + TOO_LARGE]
    texts = decimal_texts(v)
    if isinstance(v, Fraction) and v.denominator != 1 and v.denominator <= 9999 and abs(v.numerator) < 10 ** 15:
        texts = [t + f"  = {v.numerator}/{v.denominator}" for t in texts]
    return [" " + t for t in texts]


# ---------------------------------------------------------------- expressions
# A node: (text, precedence, ends_in_number_or_paren, starts_with_letter_or_paren, evaluate)
# precedence: 1 sum, 2 product, 3 signed, 4 power, 5 postfix, 6 primary.

class Node:
    def __init__(self, text, precedence, evaluate, ends_value=False, starts_name=False):
        self.text, self.precedence, self.evaluate = text, precedence, evaluate
        self.ends_value, self.starts_name = ends_value, starts_name

    def at_least(self, precedence):
        if self.precedence >= precedence:
            return self
        return Node("(" + self.text + ")", 6, self.evaluate, True, True)


def number(rng, rational_only=True):
    kind = rng.random()
    if kind < 0.45:
        n = rng.choice([rng.randint(0, 12), rng.randint(0, 999)])
        return Node(str(n), 6, lambda x, v=Fraction(n): v, True)
    if kind < 0.85:
        whole, places = rng.randint(0, 99), rng.randint(1, 4)
        tail = str(rng.randint(0, 10 ** places - 1)).rjust(places, "0")
        point = rng.choice([".", ".", ","])
        text = (str(whole) if whole or rng.random() < 0.5 else "") + point + tail
        value = Fraction(f"{whole}.{tail}")
        return Node(text, 6, lambda x, v=value: v, True)
    mantissa, exponent = rng.randint(1, 99), rng.choice([-300, -20, -5, -3, 3, 8, 15, 20, 150, 300])
    text = f"{mantissa}{rng.choice('EeDd')}{exponent}"
    value = Fraction(mantissa) * Fraction(10) ** exponent
    return Node(text, 6, lambda x, v=value: v, True)


def angle(rng):
    """A trigonometric argument, often an exact multiple of 15° or pi/12."""
    choice = rng.random()
    if choice < 0.4:
        degrees = rng.choice([15 * rng.randint(-24, 48), rng.randint(-400, 400)])
        text = f"{degrees}°" if degrees >= 0 else f"({degrees})°"
        return Node(text, 5, lambda x, d=Fraction(degrees): multiply(d, divide(mpmath.pi, Fraction(180))), True)
    if choice < 0.7:
        m, k = rng.randint(-12, 12), rng.choice([1, 2, 3, 4, 6, 12])
        prefix = "" if m == 1 else "-" if m == -1 else f"{m}*"
        if m == 0:
            prefix = "0*"
        text = f"{prefix}pi/{k}"
        return Node(text, 2, lambda x, m=m, k=k: multiply(Fraction(m, k), mpmath.pi))
    return None


FUNCTIONS = ["sin", "cos", "tan", "arcsin", "arccos", "arctan", "sqrt", "ln", "log", "exp", "abs", "int"]


def expression(rng, depth, rational_only, with_x=False):
    if depth <= 0 or rng.random() < 0.25:
        if with_x and rng.random() < 0.5:
            return Node("x", 6, lambda x: x, False, True)
        if not rational_only and rng.random() < 0.2:
            if rng.random() < 0.5:
                return Node("pi", 6, lambda x: mpmath.pi, False, True)
            return Node("e", 6, lambda x: mpmath.e, False, True)
        return number(rng)
    kind = rng.random()
    if kind < 0.45:
        op = rng.choice("+-*/:")
        left = expression(rng, depth - 1, rational_only, with_x)
        right = expression(rng, depth - 1, rational_only, with_x)
        if op in "+-":
            left, right = left.at_least(1), right.at_least(2)
            evaluate = (lambda x, l=left, r=right: add(l.evaluate(x), r.evaluate(x))) if op == "+" else \
                (lambda x, l=left, r=right: add(l.evaluate(x), -r.evaluate(x)))
            return Node(f"{left.text}{op}{right.text}", 1, evaluate)
        left, right = left.at_least(2), right.at_least(4)
        if op == "*":
            evaluate = lambda x, l=left, r=right: multiply(l.evaluate(x), r.evaluate(x))
        else:
            evaluate = lambda x, l=left, r=right: divide(l.evaluate(x), r.evaluate(x))
        return Node(f"{left.text}{op}{right.text}", 2, evaluate)
    if kind < 0.55:
        base = expression(rng, depth - 1, rational_only, with_x).at_least(5)
        exponent = rng.choice([-3, -2, -1, 0, 1, 2, 2, 3, 4, 5, 7, 10])
        text = f"{base.text}^{exponent}" if exponent >= 0 or rng.random() < 0.5 else f"{base.text}^({exponent})"
        return Node(text, 4, lambda x, b=base, n=Fraction(exponent): power(b.evaluate(x), n))
    if kind < 0.6:
        operand = expression(rng, depth - 1, rational_only, with_x).at_least(6)
        return Node(f"{operand.text}²", 5, lambda x, o=operand: power(o.evaluate(x), Fraction(2)), True)
    if kind < 0.65:
        operand = expression(rng, depth - 1, rational_only, with_x).at_least(6)
        return Node(f"{operand.text}%", 5, lambda x, o=operand: divide(o.evaluate(x), Fraction(100)), True)
    if kind < 0.7:
        operand = expression(rng, depth - 1, rational_only, with_x).at_least(4)
        return Node(f"-{operand.text}", 3, lambda x, o=operand: -o.evaluate(x))
    if kind < 0.8:
        # Implicit multiplication: a number or ')' directly before a name or '('.
        left = number(rng) if rng.random() < 0.5 else expression(rng, depth - 1, rational_only, with_x)
        if not (left.precedence >= 6 and left.ends_value):
            left = Node("(" + left.text + ")", 6, left.evaluate, True, True)
        right = expression(rng, depth - 1, rational_only, with_x)
        # A name right behind the number; the constant e would read as an exponent.
        if not (right.precedence >= 6 and right.starts_name) or right.text == "e" or rng.random() < 0.4:
            right = Node("(" + right.text + ")", 6, right.evaluate, True, True)
        return Node(left.text + right.text, 2,
                    lambda x, l=left, r=right: multiply(l.evaluate(x), r.evaluate(x)))
    # A function.
    names = ["abs", "int"] if rational_only else FUNCTIONS
    name = rng.choice(names)
    argument = None
    if name in ("sin", "cos", "tan"):
        argument = angle(rng)
    if argument is None:
        argument = expression(rng, depth - 1, rational_only and name in ("abs", "int"), with_x)
    return Node(f"{name}({argument.text})", 6,
                lambda x, n=name, a=argument: function(n, a.evaluate(x)), True, True)


def expected(node, x=None):
    try:
        return result_texts(node.evaluate(x))
    except Failure as failure:
        return ["  " + failure.message]
    except (OverflowError, ZeroDivisionError):
        return None


def calcul_rows(probe, lines):
    completed = subprocess.run([probe], input="\n".join(lines) + "\n", capture_output=True,
                               text=True, check=True)
    return completed.stdout.split("\n")[:len(lines)]


def build_probe(workdir):
    release = up_to_date_release()
    return compile_probe(release, ["scripts/check/calcul_screen_probe.cpp", "tests/support/screen_dump.cpp"],
                         ("calcul", "frame", "headless", "console"),
                         os.path.join(workdir, "calcul_screen_probe"),
                         includes=(os.path.join(ROOT, "tests"), os.path.join(release, "generated")))


def generate(rng, count, make):
    cases = []
    while len(cases) < count:
        case = make()
        if case is not None:
            cases.append(case)
    return cases


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--expressions", type=int, default=1000)
    parser.add_argument("--tables", type=int, default=30, help="tabelle lines of 10 values each")
    parser.add_argument("--seed", type=int, default=2027)
    parser.add_argument("--show", type=int, default=10, help="disagreements to print")
    args = parser.parse_args()
    rng = random.Random(args.seed)

    def one_expression():
        rational_only = rng.random() < 0.5
        node = expression(rng, rng.randint(1, 4), rational_only)
        if len(node.text) > LONGEST_LINE:
            return None
        want = expected(node)
        return None if want is None else (node.text, want, rational_only)

    expressions = generate(rng, args.expressions, one_expression)

    def one_table():
        function_node = expression(rng, rng.randint(1, 3), rng.random() < 0.5, with_x=True)
        start = Fraction(rng.randint(-30, 10), rng.choice([1, 2, 10]))
        step = Fraction(rng.randint(1, 9), rng.choice([1, 4, 10, 100]))
        start_text = str(float(start)).rstrip("0").rstrip(".") if start.denominator != 1 else str(start)
        step_text = str(float(step)).rstrip("0").rstrip(".") if step.denominator != 1 else str(step)
        end = start + 9 * step
        end_text = format(float(end), ".10g")
        if Fraction(end_text) != end:
            return None
        line = f"tabelle {function_node.text}; x={start_text}..{end_text}; schritt={step_text}"
        if len(line) > LONGEST_LINE:
            return None
        rows = []
        for k in range(10):
            x = start + k * step
            cell_x = decimal_texts(x)
            try:
                value = function_node.evaluate(x)
                cells = ["nicht definiert"] if abs(to_mpf(value)) > to_mpf(DBL_MAX) else decimal_texts(value)
            except Failure:
                cells = ["nicht definiert"]
            except (OverflowError, ZeroDivisionError):
                return None
            rows.append((cell_x, cells))
        return line, rows

    tables = generate(rng, args.tables, one_table)

    with tempfile.TemporaryDirectory() as workdir:
        probe = build_probe(workdir)
        shown = calcul_rows(probe, ["c " + text for text, _, _ in expressions])
        table_rows = calcul_rows(probe, ["t " + line for line, _ in tables])

    rational = sum(1 for _, _, rational_only in expressions if rational_only)
    disagreements = []
    for (text, want, _), row in zip(expressions, shown):
        if row.rstrip() not in [w.rstrip() for w in want]:
            disagreements.append(f"{text!r}: calcul {row!r}, expected {want}")
    values = 0
    for (line, rows), screen in zip(tables, table_rows):
        cells = screen.split("\t")
        for k, (want_x, want_y) in enumerate(rows):
            parts = [part.strip() for part in cells[k].split("│")] if k < len(cells) else ["", ""]
            values += 1
            got_x, got_y = (parts + ["", ""])[:2]
            if got_x not in [w.strip() for w in want_x] or got_y not in [w.strip() for w in want_y]:
                disagreements.append(f"{line!r} row {k}: calcul {cells[k] if k < len(cells) else None!r}, "
                                     f"expected x {want_x} y {want_y}")
    messages = sum(1 for _, want, _ in expressions if not want[0].strip()[0].isdigit() and want[0].strip()[0] not in "-.")
    print(f"expressions: {len(expressions)} ({rational} rational ones, "
          f"{messages} with a message); table values: {values}; disagreements: {len(disagreements)}")
    for line in disagreements[:args.show]:
        print("  " + line)
    return 1 if disagreements else 0


if __name__ == "__main__":
    sys.exit(main())
