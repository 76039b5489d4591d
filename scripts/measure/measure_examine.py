#!/usr/bin/env python3
"""Runs calcul in a pseudo-terminal (80 x 25) and measures how fast the
graph screen answers the keys that examine a graph:

  pan      → and ← (each moves the window and draws a new graph), for
           comparison: the yardstick of the trace
  trace    t, then → and ← in turn (the cursor moves one column; the graph
           is drawn again with the cursor and its footer)
  n h w s  each search from the plain graph: key -> the frame with its
           marks and footer (Esc after each, not counted)
  Tab      the table of what is drawn (Esc back, not counted)

Each key the time from writing it until the last byte of its frame
arrived: median and 99th percentile over N presses (default 200), for a
simple graph, three curves that meet, and a heavy one (a pole, a jump and
an oscillation).

Usage: scripts/measure/measure_examine.py [BINARY] [--keys N] [--seed S]
BINARY defaults to build/release/libexec/zahlwerk/calcul.
"""
import random
import statistics

from measure_plot import calcul_arguments, frame_end, open_graph, percentile
from ptyrun import TERM

RIGHT, LEFT, ESC = b"\x1b[C", b"\x1b[D", b"\x1b"
GRAPHS = ["plot x^3-3*x", "plot sin(x); cos(x); x/2", "plot sin(1/x); tan(x); int(x)"]


def timed(program, key, rng):
    program.read_for(rng.uniform(0.0, 0.02))
    sent = program.send(key)
    return frame_end(program) - sent


def untimed(program, key):
    program.send(key)
    frame_end(program)


def measure(binary, line, presses, rng):
    results = {}
    program, _ = open_graph(binary, line)
    results["pan"] = [timed(program, RIGHT if i % 2 == 0 else LEFT, rng) for i in range(presses)]
    untimed(program, b"t")
    results["trace"] = [timed(program, RIGHT if i % 2 == 0 else LEFT, rng)
                        for i in range(presses)]
    untimed(program, b"t")
    for name, key in [("n", b"n"), ("h", b"h"), ("w", b"w"), ("s", b"s"), ("Tab", b"\t")]:
        latencies = []
        for _ in range(presses):
            latencies.append(timed(program, key, rng))
            untimed(program, ESC)
        results[name] = latencies
    program.quit(ESC, ESC)
    return results


def main():
    args = calcul_arguments(__doc__, 30)
    rng = random.Random(args.seed)
    print(f"binary: {args.binary}, TERM={TERM}, 80 x 25, {args.keys} presses each")
    for line in GRAPHS:
        results = measure(args.binary, line, args.keys, rng)
        pan = statistics.median(results["pan"])
        print(line)
        for name, latencies in results.items():
            ms = [1000 * v for v in latencies]
            ratio = statistics.median(latencies) / pan
            print(f"  {name:6} median {statistics.median(ms):6.2f} ms  p99 {percentile(ms, 99):6.2f} ms"
                  f"  ({ratio:.2f} x pan)")


if __name__ == "__main__":
    main()
