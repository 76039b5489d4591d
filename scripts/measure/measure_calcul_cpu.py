#!/usr/bin/env python3
"""Measures what one typed line costs calcul once its transcript scrolls, at
80 x 25 and at 320 x 120: instructions per line (typing an expression, then
Enter), the share of them spent in Painter::Frame, and the bytes sent to the
terminal per line.

Instructions are counted with valgrind's callgrind, so the figure repeats on a
busy machine. calcul runs twice in a pseudo-terminal of each size: once with
WARMUP lines, once with WARMUP + LINES; the difference of the two totals,
divided by LINES, is the cost of one line, without the start and the end.
The warm-up fills the transcript at both sizes, so every measured line scrolls.
Each line is typed in one write and waits for the output to go quiet before
Enter, and again after it, as a person typing would.

Usage: scripts/measure/measure_calcul_cpu.py [BINARY] [--lines K] [--warmup W]
       [--sizes 80x25,320x120]
BINARY defaults to build/release/libexec/zahlwerk/calcul. Needs valgrind.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

from ptyrun import ROOT, Program, arguments, parse

QUIET = 0.3             # under valgrind a frame has arrived when nothing more comes for this long
FIRST_OUTPUT = 30.0     # seconds to wait for the first byte of a step
FRAME_FUNCTION = re.compile(r"Painter::Frame(\[abi:\w+\])?\(")


def line_text(i):
    return f"{i}*{i}+{i}".encode()


def step(program, keys):
    """Sends `keys`, waits for the frame and the quiet after it; bytes that came."""
    since = len(program.chunks)
    program.send(keys)
    if program.read_once(FIRST_OUTPUT) is None:
        sys.exit(f"no output after {keys!r}")
    program.drain(QUIET, timeout=60.0)
    return len(program.output(since))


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
    args = parse(parser)
    if not shutil.which("valgrind") or not shutil.which("callgrind_annotate"):
        sys.exit("needs valgrind (apt-get install valgrind)")
    print(f"calcul: {args.binary}")
    print(f"{args.lines} lines after {args.warmup}, each 'i*i+i' then Enter; callgrind instructions")
    print(f"{'terminal':>10}  {'instructions/line':>18}  {'in Painter::Frame':>18}  {'bytes/line':>10}")
    results = []
    with tempfile.TemporaryDirectory() as workdir:
        for size in args.sizes.split(","):
            columns, rows = (int(n) for n in size.split("x"))
            short_total, short_frame, _ = run(args.binary, rows, columns, args.warmup, workdir)
            long_total, long_frame, per_line = run(args.binary, rows, columns,
                                                   args.warmup + args.lines, workdir)
            per = (long_total - short_total) / args.lines
            frame_share = (long_frame - short_frame) / (long_total - short_total)
            measured = per_line[args.warmup:]
            results.append(per)
            print(f"{size:>10}  {per:>18,.0f}  {100 * frame_share:>17.1f}%  "
                  f"{sum(measured) / len(measured):>10.1f}")
    if len(results) > 1:
        print(f"ratio {args.sizes.split(',')[-1]} / {args.sizes.split(',')[0]}: "
              f"{results[-1] / results[0]:.2f}x")


if __name__ == "__main__":
    main()
