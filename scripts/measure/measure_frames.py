#!/usr/bin/env python3
"""Measures what Zahlwerk sends and spends to show its screens, for one or
more source trees side by side, each with its release build (make build):

  key 5, 1 999 999 973   Enter -> result frame and bell, median of runs, beside
                         `factor 1999999973` as a whole process and beside the
                         same computation on the headless platform
  unchanged present      Console::Present of an unchanged 80 x 25 model on the
                         real terminal platform, and one bar update with its present
  table of primes        80 x 25 terminal, 25 one-row Down steps from the top:
                         bytes (and per step) beside a full redraw at each step;
                         ncurses's figure for the same steps is in make bench
                         (screen_bytes_bench, "primes, 80 x 25 row step")
  calcul                 bytes per Enter once the transcript scrolls
  list                   against less on generated 1, 32 and 256 MB texts, for
                         the last tree: first screen, peak memory, one row Up
                         after End (the table of measure_list.py)

Usage: scripts/measure/measure_frames.py [TREE ...] [--runs K] [--list-sizes 1,32,256]
TREE defaults to this source tree; give an older tree first to see before
and after, e.g. scripts/measure/measure_frames.py /path/to/old/tree .
The in-process figures come from scripts/measure/frame_probe.cpp, built against each
tree's headers and build/release libraries.
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from ptyrun import COLUMNS, ROOT, ROWS, TERM, Program
import measure_list
import measure_prime_factors

NUMBER = 1999999973
QUIET = 0.3        # the entry field waits: no output for this long
STEP_QUIET = 0.04  # a frame has arrived when nothing more comes for this long
HOME, DOWN = b"\x1b[H", b"\x1b[B"


def build_probe(tree, workdir):
    """The probe built against `tree`; its path."""
    release = os.path.join(tree, "build/release")
    probe = os.path.join(workdir, f"frame_probe_{abs(hash(tree))}")
    libraries = [os.path.join(release, f"libzw_{name}.a")
                 for name in ("calc", "frame", "terminal", "headless", "console")]
    command = ["c++", "-O2", "-std=c++20", "-I", tree,
               os.path.join(ROOT, "scripts/measure/frame_probe.cpp"), *libraries, "-ltinfo", "-o", probe]
    subprocess.run(command, check=True)
    return probe


def probe_figures(probe):
    """Runs the probe in a pseudo-terminal; its figures as a dict."""
    with tempfile.NamedTemporaryFile("r", suffix=".txt") as result:
        pid, master = os.forkpty()
        if pid == 0:
            os.execve(probe, [probe, result.name], {"TERM": TERM, "LANG": "C.UTF-8"})
        while True:  # keep the terminal drained until the probe ends
            try:
                if not os.read(master, 65536):
                    break
            except OSError:
                break
        os.waitpid(pid, 0)
        os.close(master)
        return {name: float(value) for name, value in (line.split() for line in result)}


def factorisation(binary, runs):
    """Median Enter -> result frame and Enter -> bell, ms."""
    program = Program(binary)
    program.wait_for("Beenden: Esc".encode(), timeout=10.0)
    program.send(b"5")
    program.drain(QUIET)
    results = []
    for run in range(runs):
        results.append(measure_prime_factors.measure_once(program, NUMBER, b"Primzahl"))
        if run + 1 < runs:
            program.send(b" ")
            program.drain(QUIET)
    program.quit(b"\x1b", b"\x1b")
    return (statistics.median(r["result_ms"] for r in results),
            statistics.median(r["bell_ms"] for r in results))


def factor_process_ms(runs):
    times = []
    for _ in range(runs):
        start = time.monotonic()
        subprocess.run(["factor", str(NUMBER)], check=True, stdout=subprocess.DEVNULL)
        times.append((time.monotonic() - start) * 1000)
    return statistics.median(times)


def step_bytes(program, key, quiet=STEP_QUIET):
    """Sends `key`; the bytes that came until the output paused."""
    mark = len(program.chunks)
    program.send(key)
    program.drain(quiet)
    return len(program.output(mark))


def primes_window(binary):
    """25 one-row Down steps through the table of primes in an 80 x 25
    terminal: total bytes, and a full redraw (the repaint after a size
    report) at each step's window."""
    program = Program(binary, rows=25)
    program.wait_for("Beenden: Esc".encode(), timeout=10.0)
    program.send(b"4")
    program.drain(QUIET)
    step_bytes(program, HOME)
    steps = []
    full = []
    for _ in range(25):
        steps.append(step_bytes(program, DOWN))
        mark = len(program.chunks)
        os.kill(program.pid, signal.SIGWINCH)  # the same size: everything painted anew
        program.drain(STEP_QUIET)
        full.append(len(program.output(mark)))
    program.quit(b"\x1b", b"\x1b")
    return sum(steps), sum(full)


def calcul_enter(binary, enters=20):
    """Bytes per Enter in calcul after its transcript has filled and scrolls."""
    program = Program(binary)
    program.wait_for(b"?", timeout=10.0)
    program.drain(QUIET)
    for i in range(15):  # 11 Enters fill the transcript's 22 rows
        program.send(f"{i}*{i}".encode())
        step_bytes(program, b"\r")
    counts = []
    for i in range(15, 15 + enters):
        program.send(f"{i}*{i}+{i}".encode())
        program.drain(STEP_QUIET)
        counts.append(step_bytes(program, b"\r"))
    program.quit(b"\x1b")
    return statistics.mean(counts)


def measure(tree, runs, workdir):
    release = os.path.join(tree, "build/release")
    for binary in ("zahlwerk", "libexec/zahlwerk/calcul"):
        if not os.access(os.path.join(release, binary), os.X_OK):
            sys.exit(f"no {binary} in {release}; build it first (make build)")
    figures = probe_figures(build_probe(tree, workdir))
    figures["result_ms"], figures["bell_ms"] = factorisation(os.path.join(release, "zahlwerk"), runs)
    figures["primes_bytes"], figures["primes_full"] = primes_window(os.path.join(release, "zahlwerk"))
    figures["calcul_bytes"] = calcul_enter(os.path.join(release, "libexec/zahlwerk/calcul"))
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("trees", nargs="*", default=[ROOT])
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--list-sizes", default="1,32,256",
                        help="megabytes of the texts for list against less; empty: none")
    args = parser.parse_args()
    trees = [os.path.abspath(t) for t in args.trees]
    with tempfile.TemporaryDirectory() as workdir:
        results = [measure(tree, args.runs, workdir) for tree in trees]
    factor_ms = factor_process_ms(3 * args.runs)

    print(f"terminal: {COLUMNS} x {ROWS}, TERM={TERM}; median of {args.runs} runs")
    for i, tree in enumerate(trees):
        print(f"  [{i + 1}] {tree}")
    head = "".join(f"{f'[{i + 1}]':>12}" for i in range(len(trees)))
    print(f"\n{'figure':58}{head}  {'ratio [' + str(len(trees)) + ']':>14}  goal")

    def row(label, key, unit, ratio_text, goal, digits=2):
        values = "".join(f"{r[key]:>{12 - len(unit) - 1}.{digits}f} {unit}" for r in results)
        print(f"{label:58}{values}  {ratio_text:>14}  {goal}")

    last = results[-1]
    row(f"key 5, {NUMBER}: Enter -> result frame", "result_ms", "ms",
        f"{last['result_ms'] / factor_ms:.2f}x factor", "")
    row(f"key 5, {NUMBER}: Enter -> bell", "bell_ms", "ms",
        f"{last['bell_ms'] / factor_ms:.2f}x factor", "<= 1.0x factor")
    row("  the same computation, headless", "headless_ms", "ms",
        f"{last['bell_ms'] / last['headless_ms']:.2f}x hdls", "bell <= 2x headless")
    print(f"{'  factor ' + str(NUMBER) + ', whole process':58}{factor_ms:>9.2f} ms")
    row("one present of an unchanged 80 x 25 model", "unchanged_present_us", "us", "", "no diff",
        digits=4)
    row("one progress bar update and its present", "bar_present_us", "us", "", "", digits=3)
    row("table of primes at 80 x 25, 25 one-row Down steps", "primes_bytes", "B",
        f"{last['primes_bytes'] / last['primes_full']:.2f}x full", "<= 0.3x full", digits=0)
    for r in results:
        r["primes_step"] = r["primes_bytes"] / 25
    row("  per one-row step", "primes_step", "B", "", "<= ncurses (screen_bytes_bench)",
        digits=1)
    row("  a full redraw at each step, 25 times", "primes_full", "B", "", "", digits=0)
    row("calcul, once the transcript scrolls, per Enter", "calcul_bytes", "B", "", "<= 200 B",
        digits=0)

    if args.list_sizes:
        # Goals: first screen <= 1.5x less, peak memory <= 2x less, Up after End <= 1.5x less.
        print()
        measure_list.print_table(os.path.join(trees[-1], "build/release/libexec/zahlwerk/list"),
                                 shutil.which("less") or "/usr/bin/less",
                                 [int(s) for s in args.list_sizes.split(",")],
                                 max(3, args.runs // 2))


if __name__ == "__main__":
    main()
