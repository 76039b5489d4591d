#!/usr/bin/env python3
"""Measures how fast calcul answers Enter, for one or more builds side by side:

  Enter -> result  the time from writing Enter on a typed line until the last
                   byte of the frame with its result arrived, for 2+3*4,
                   sqrt(2), sin(30°) and a 70-character expression;
  Enter -> graph   the same for `plot sin(x); cos(x); x/2`;
  pan              an arrow key in that graph until its new frame arrived.

Each figure is the median over --runs repetitions (a new line each time,
the transcript scrolling as it would), with the CPU time calcul spent on it
(user + system, from /proc/PID/schedstat) beside it. Both vary with the load
of the machine; --instructions counts instead, with valgrind's callgrind, the
instructions of one step (the difference of runs with W and W + L steps,
divided by L), which repeat on a busy machine: for a result, Up (which
brings the line back) and Enter; for the graph, Up, Enter and Esc back.

Usage: scripts/measure/measure_calcul_enter.py [CALCUL...] [--runs N] [--instructions]
Each CALCUL is a calcul binary (default: this tree's release build); give
an older build's first to compare, e.g. one built from main.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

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
UP, ESC = b"\x1b[A", b"\x1b"
VALGRIND_QUIET = 0.3
WARMUP, MEASURED = 5, 10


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


def callgrind_total(binary, setup, repeat, count, workdir):
    """Instructions of calcul under callgrind: the setup keys, then `repeat`
    `count` times, each key waiting for its frame."""
    out = os.path.join(workdir, f"callgrind.{abs(hash((binary, tuple(setup), tuple(repeat), count)))}")
    wrapper = (shutil.which("valgrind"), "--tool=callgrind", f"--callgrind-out-file={out}",
               f"--log-file={out}.log")
    program = Program(binary, wrapper=wrapper)
    program.wait_for(PROMPT, timeout=30.0)
    program.drain(VALGRIND_QUIET, timeout=60.0)
    for keys in setup + repeat * count:
        program.send(keys)
        program.read_once(30.0)
        program.drain(VALGRIND_QUIET, timeout=60.0)
    program.quit(ESC, ESC, timeout=30.0)
    annotated = subprocess.run(["callgrind_annotate", "--threshold=100", out], capture_output=True,
                               text=True, check=True).stdout
    for text in annotated.splitlines():
        match = re.match(r"\s*([\d,]+)\s.*PROGRAM TOTALS", text)
        if match:
            return int(match.group(1).replace(",", ""))
    sys.exit(f"no totals in {out}")


def instruction_figures(binary, workdir):
    steps = {f"Up, Enter -> result ({line[:24]}{'...' if len(line) > 24 else ''})":
             ([line.encode(), b"\r"], [UP, b"\r"]) for line in LINES}
    steps[f"Up, Enter -> graph, Esc ({GRAPH})"] = ([GRAPH.encode(), b"\r", ESC], [UP, b"\r", ESC])
    steps["pan (right arrow)"] = ([GRAPH.encode(), b"\r"], [RIGHT])
    figures = {}
    for name, (setup, repeat) in steps.items():
        short = callgrind_total(binary, setup, repeat, WARMUP, workdir)
        long = callgrind_total(binary, setup, repeat, WARMUP + MEASURED, workdir)
        figures[name] = (long - short) / MEASURED
    return figures


def ms(values):
    return 1000 * statistics.median(values)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binaries", nargs="*",
                        default=[os.path.join(ROOT, "build/release/libexec/zahlwerk/calcul")])
    parser.add_argument("--runs", type=int, default=40)
    parser.add_argument("--instructions", action="store_true")
    args = parser.parse_args()
    if args.instructions:
        if not shutil.which("valgrind"):
            sys.exit("needs valgrind (apt-get install valgrind)")
        with tempfile.TemporaryDirectory() as workdir:
            columns = {binary: instruction_figures(binary, workdir) for binary in args.binaries}
        names = list(next(iter(columns.values())))
        print("instructions per step (callgrind); " + " | ".join(columns))
        for name in names:
            cells = [f"{columns[b][name]:>12,.0f}" for b in columns]
            print(f"{name:56} " + " | ".join(cells))
        return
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
