#!/usr/bin/env python3
"""Measures how fast calcul answers Enter, for one or more builds side by side:

  Enter -> result  the time from writing Enter on a typed line until the last
                   byte of the frame with its result arrived, for 2+3*4,
                   sqrt(2), sin(30°) and a 70-character expression;
  Enter -> graph   the same for `plot sin(x); cos(x); x/2`;
  pan              an arrow key in that graph until its new frame arrived.

Each figure is the median over --runs repetitions (a new line each time,
the transcript scrolling as it would), with the CPU time calcul spent on it
(user + system, from /proc/PID/schedstat) beside it.

Usage: scripts/measure/measure_calcul_enter.py [CALCUL...] [--runs N]
Each CALCUL is a calcul binary (default: this tree's release build); give
an older build's first to compare, e.g. one built from main.
"""
import argparse
import os
import statistics
import sys

from ptyrun import ROOT, Program

PROMPT = b"? "
FOOTER = "Esc: zurück".encode()
QUIET = 0.03  # no output for this long: the frame is complete
LINES = [
    "2+3*4",
    "sqrt(2)",
    "sin(30°)",
    "(12.5*3-4/7)^2+sqrt(144)*sin(60°)-ln(2.5)/log(8)+abs(-3.75)*(1/3+2/9)",
]
GRAPH = "plot sin(x); cos(x); x/2"
RIGHT = b"\x1b[C"


def frame_end(program, timeout=5.0):
    first = program.read_once(timeout)
    if first is None:
        sys.exit("no frame within 5 s")
    last = first[0]
    while True:
        chunk = program.read_once(QUIET)
        if chunk is None:
            return last
        last = chunk[0]


def timed(program, keys):
    """Sends keys; (wall seconds to the end of the frame, CPU seconds)."""
    cpu = program.cpu_seconds()
    sent = program.send(keys)
    end = frame_end(program)
    return end - sent, program.cpu_seconds() - cpu


def result_figures(binary, line, runs):
    program = Program(binary)
    program.wait_for(PROMPT)
    program.drain()
    walls, cpus = [], []
    for _ in range(runs):
        program.send(line.encode())
        program.drain(QUIET)
        wall, cpu = timed(program, b"\r")
        walls.append(wall)
        cpus.append(cpu)
    program.quit(b"\x1b")
    return walls, cpus


def graph_figures(binary, runs):
    enter, pan = ([], []), ([], [])
    for _ in range(runs):
        program = Program(binary)
        program.wait_for(PROMPT)
        program.drain()
        program.send(GRAPH.encode())
        program.drain(QUIET)
        since = len(program.chunks)
        wall, cpu = timed(program, b"\r")
        if FOOTER not in program.output(since):
            sys.exit(f"no graph screen for {GRAPH!r}")
        enter[0].append(wall)
        enter[1].append(cpu)
        for _ in range(5):
            wall, cpu = timed(program, RIGHT)
            pan[0].append(wall)
            pan[1].append(cpu)
        program.quit(b"\x1b", b"\x1b")
    return {f"Enter -> graph ({GRAPH})": enter, "pan (right arrow)": pan}


def ms(values):
    return 1000 * statistics.median(values)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binaries", nargs="*",
                        default=[os.path.join(ROOT, "build/release/libexec/zahlwerk/calcul")])
    parser.add_argument("--runs", type=int, default=40)
    args = parser.parse_args()
    columns = {}
    for binary in args.binaries:
        if not os.access(binary, os.X_OK):
            sys.exit(f"no program at {binary}")
        figures = {}
        for line in LINES:
            figures[f"Enter -> result ({line[:24]}{'...' if len(line) > 24 else ''})"] = \
                result_figures(binary, line, args.runs)
        figures.update(graph_figures(binary, max(1, args.runs // 4)))
        columns[binary] = figures
    names = list(next(iter(columns.values())))
    print("median wall ms (CPU ms) per step; " + " | ".join(columns))
    for name in names:
        cells = [f"{ms(columns[b][name][0]):6.2f} ({ms(columns[b][name][1]):5.2f})" for b in columns]
        print(f"{name:48} " + " | ".join(cells))


if __name__ == "__main__":
    main()
