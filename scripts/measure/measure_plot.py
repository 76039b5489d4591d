#!/usr/bin/env python3
"""Runs calcul in a pseudo-terminal and measures how fast its graph screen
answers:

  line -> graph  Enter on a `plot` line: the time from writing Enter until
                 the last byte of the graph screen arrived.
  key -> frame   the keys of the graph screen (arrows, + and -, 0), each of
                 which changes the window, so that each draws a new graph:
                 the time from writing the key until the last byte of that
                 frame arrived; median, 99th percentile and maximum.

Both for a simple graph (x^2) and a heavy one (three functions, with poles
and an oscillation that the sampler refines).

Usage: scripts/measure/measure_plot.py [BINARY] [--keys N] [--seed S]
BINARY defaults to build/release/libexec/zahlwerk/calcul.
"""
import os
import random
import statistics

from ptyrun import ROOT, TERM, Program, arguments, parse

PROMPT = b"? "
FOOTER = "Esc: zurück".encode()  # in the graph screen's footer
QUIET = 0.03  # no output for this long: the frame is complete
KEYS = [b"\x1b[C", b"\x1b[A", b"+", b"\x1b[D", b"\x1b[B", b"-", b"0"]  # each changes the window
GRAPHS = ["plot x^2", "plot sin(1/x); tan(x); x^3-2*x"]


def frame_end(program, timeout=5.0):
    """The arrival time of the last chunk of the frame that follows."""
    first = program.read_once(timeout)
    if first is None:
        raise SystemExit("no frame within 5 s")
    last = first[0]
    while True:
        chunk = program.read_once(QUIET)
        if chunk is None:
            return last
        last = chunk[0]


def percentile(values, p):
    ordered = sorted(values)
    k = (len(ordered) - 1) * p / 100
    lo, hi = int(k), min(int(k) + 1, len(ordered) - 1)
    return ordered[lo] + (ordered[hi] - ordered[lo]) * (k - lo)


def open_graph(binary, line):
    """calcul with the graph of `line` on the screen, and the time from Enter
    to the graph."""
    program = Program(binary)
    program.wait_for(PROMPT)
    program.drain()
    program.send(line.encode())
    program.drain()
    since = len(program.chunks)
    sent = program.send(b"\r")
    shown = frame_end(program)
    if FOOTER not in program.output(since):
        raise SystemExit(f"no graph screen for {line!r}")
    return program, shown - sent


def calcul_arguments(doc, seed):
    """BINARY (default: the release build's calcul), --keys and --seed."""
    parser = arguments(doc)
    parser.set_defaults(binary=os.path.join(ROOT, "build/release/libexec/zahlwerk/calcul"))
    parser.add_argument("--keys", type=int, default=200)
    parser.add_argument("--seed", type=int, default=seed)
    return parse(parser)


def measure(binary, line, keys, rng):
    program, first = open_graph(binary, line)
    latencies = []
    for i in range(keys):
        program.read_for(rng.uniform(0.0, 0.02))
        sent = program.send(KEYS[i % len(KEYS)])
        latencies.append(frame_end(program) - sent)
    program.quit(b"\x1b", b"\x1b")
    return first, latencies


def main():
    args = calcul_arguments(__doc__, 22)
    rng = random.Random(args.seed)
    print(f"binary: {args.binary}, TERM={TERM}")
    for line in GRAPHS:
        first, latencies = measure(args.binary, line, args.keys, rng)
        ms = [1000 * v for v in latencies]
        print(f"{line}: Enter -> graph {1000 * first:.2f} ms; key -> frame: {len(ms)} keys, "
              f"median {statistics.median(ms):.2f} ms, p99 {percentile(ms, 99):.2f} ms, "
              f"max {max(ms):.2f} ms")


if __name__ == "__main__":
    main()
