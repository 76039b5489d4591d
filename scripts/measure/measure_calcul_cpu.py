#!/usr/bin/env python3
"""Measures what one typed line costs calcul once its transcript scrolls, at
80 x 25 and at 320 x 120: instructions per line (typing an expression, then
Enter), the share of them spent in Painter::Frame, the bytes sent to the
terminal per line, and the CPU time per line (user + system, kernel included).

Instructions are counted with valgrind's callgrind, so the figure repeats on a
busy machine. calcul runs twice in a pseudo-terminal of each size: once with
WARMUP lines, once with WARMUP + LINES; the difference of the two totals,
divided by LINES, is the cost of one line, without the start and the end.
The warm-up fills the transcript at both sizes, so every measured line scrolls.
Each line is typed in one write and waits for the output to go quiet before
Enter, and again after it, as a person typing would.
The CPU time comes from /proc/PID/schedstat in runs without valgrind: the
median over the measured lines of CPU-RUNS runs. It varies with the load of
the machine; the instruction count does not.

Usage: scripts/measure/measure_calcul_cpu.py [BINARY] [--lines K] [--warmup W]
       [--sizes 80x25,320x120] [--cpu-runs R]
BINARY defaults to build/release/libexec/zahlwerk/calcul. Needs valgrind.
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

from ptyrun import ROOT, Program, arguments, parse

QUIET = 0.3             # under valgrind a frame has arrived when nothing more comes for this long
PLAIN_QUIET = 0.05      # the same without valgrind
FIRST_OUTPUT = 30.0     # seconds to wait for the first byte of a step
FRAME_FUNCTION = re.compile(r"Painter::Frame(\[abi:\w+\])?\(")


def line_text(i):
    return f"{i}*{i}+{i}".encode()


def step(program, keys, quiet=QUIET):
    """Sends `keys`, waits for the frame and the quiet after it; bytes that came."""
    since = len(program.chunks)
    program.send(keys)
    if program.read_once(FIRST_OUTPUT) is None:
        sys.exit(f"no output after {keys!r}")
    program.drain(quiet, timeout=60.0)
    return len(program.output(since))


def cpu_per_line(binary, rows, columns, warmup, lines):
    """calcul without valgrind: the CPU seconds of each of `lines` lines after `warmup`."""
    program = Program(binary, rows, columns)
    program.wait_for(b"?", timeout=FIRST_OUTPUT)
    program.drain(PLAIN_QUIET)
    seconds = []
    for i in range(warmup + lines):
        before = program.cpu_seconds()
        step(program, line_text(i), PLAIN_QUIET)
        step(program, b"\r", PLAIN_QUIET)
        if i >= warmup:
            seconds.append(program.cpu_seconds() - before)
    program.quit(b"\x1b")
    return seconds


def run(binary, rows, columns, lines, workdir):
    """calcul under callgrind, `lines` lines typed; (instructions in all,
    instructions in Painter::Frame, bytes of each line)."""
    out_file = os.path.join(workdir, f"callgrind.{columns}x{rows}.{lines}")
    wrapper = (shutil.which("valgrind"), "--tool=callgrind", f"--callgrind-out-file={out_file}",
               f"--log-file={out_file}.log")
    program = Program(binary, rows, columns, wrapper=wrapper)
    program.wait_for(b"?", timeout=FIRST_OUTPUT)
    program.drain(QUIET, timeout=60.0)
    per_line = []
    for i in range(lines):
        per_line.append(step(program, line_text(i)) + step(program, b"\r"))
    program.quit(b"\x1b", timeout=30.0)
    total, frame = instructions(out_file)
    return total, frame, per_line


def instructions(out_file):
    """The total instruction count of a callgrind profile, and the most any
    Painter::Frame overload took inclusively."""
    annotated = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out_file],
                               capture_output=True, text=True, check=True).stdout
    total = frame = 0
    for text in annotated.splitlines():
        match = re.match(r"\s*([\d,]+)\s", text)
        if not match:
            continue
        count = int(match.group(1).replace(",", ""))
        if "PROGRAM TOTALS" in text:
            total = count
        elif FRAME_FUNCTION.search(text):
            frame = max(frame, count)
    if total == 0:
        sys.exit(f"no totals in {out_file}")
    return total, frame


def main():
    parser = arguments(__doc__)
    parser.set_defaults(binary=os.path.join(ROOT, "build/release/libexec/zahlwerk/calcul"))
    parser.add_argument("--lines", type=int, default=20)
    parser.add_argument("--warmup", type=int, default=70)
    parser.add_argument("--sizes", default="80x25,320x120")
    parser.add_argument("--cpu-runs", type=int, default=3)
    args = parse(parser)
    if not shutil.which("valgrind") or not shutil.which("callgrind_annotate"):
        sys.exit("needs valgrind (apt-get install valgrind)")
    print(f"calcul: {args.binary}")
    print(f"{args.lines} lines after {args.warmup}, each 'i*i+i' then Enter; callgrind instructions")
    print(f"{'terminal':>10}  {'instructions/line':>18}  {'in Painter::Frame':>18}  {'bytes/line':>10}"
          f"  {'CPU us/line':>11}")
    results = []
    cpu = []
    with tempfile.TemporaryDirectory() as workdir:
        for size in args.sizes.split(","):
            columns, rows = (int(n) for n in size.split("x"))
            short_total, short_frame, _ = run(args.binary, rows, columns, args.warmup, workdir)
            long_total, long_frame, per_line = run(args.binary, rows, columns,
                                                   args.warmup + args.lines, workdir)
            per = (long_total - short_total) / args.lines
            frame_share = (long_frame - short_frame) / (long_total - short_total)
            measured = per_line[args.warmup:]
            seconds = [s for _ in range(args.cpu_runs)
                       for s in cpu_per_line(args.binary, rows, columns, args.warmup, args.lines)]
            results.append(per)
            cpu.append(statistics.median(seconds))
            print(f"{size:>10}  {per:>18,.0f}  {100 * frame_share:>17.1f}%  "
                  f"{sum(measured) / len(measured):>10.1f}  {cpu[-1] * 1e6:>11.0f}")
    if len(results) > 1:
        print(f"ratio {args.sizes.split(',')[-1]} / {args.sizes.split(',')[0]}: "
              f"{results[-1] / results[0]:.2f}x in instructions, {cpu[-1] / cpu[0]:.2f}x in CPU time")


if __name__ == "__main__":
    main()
