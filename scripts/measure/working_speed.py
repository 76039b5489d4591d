#!/usr/bin/env python3
"""Measures what each of calcul's working commands costs from Enter to the
last row of its working drawn, at 80 x 25: calcul runs on the headless
platform inside the probe (scripts/measure/working_probe.cpp), once with the
line typed and Enter, once with the line typed alone; the difference of the
medians over RUNS runs is the cost of Enter (the command, its rows and the
transcript drawn into the screen model; painting a terminal is not counted).
The goal: under 5 ms a command, zerlege of an 18-digit number with two
9-digit prime factors under 1 s.

Usage: scripts/measure/working_speed.py [BUILD] [--runs R]
BUILD defaults to build/release (make build).
"""
import argparse
import os
import subprocess
import tempfile

from working_oracle import ROOT, build_probe

LINES = [
    "ggt 84 36",
    "ggt 999999999999999989 999999866000004473",
    "kgv 4 6 10",
    "zerlege 360",
    "zerlege 999999999999999989",
    "zerlege 999999866000004473",
    "zerlege 999999000000000001",
    "kürze 84/36",
    "bruch 0.375",
    "gerade (1|2) (3|8)",
    "schnitt y=2x+1; y=-x+4",
    "lgs 2x+3y=8; x-y=-1",
    "löse x^2-5x+6=0",
    "löse x^2-2=0",
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build/release"))
    parser.add_argument("--runs", type=int, default=21)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as workdir:
        probe = build_probe(args.build, workdir)
        out = subprocess.run([probe, "--time", str(args.runs)], input="\n".join(LINES) + "\n",
                             capture_output=True, text=True, check=True).stdout
    print(f"Enter to the last row, 80 x 25, median of {args.runs} runs "
          "(and the whole run: start, typing, Enter, Esc):")
    for row in out.splitlines():
        milliseconds, total, line = row.split(" ", 2)
        print(f"  {float(milliseconds):8.3f} ms  ({float(total):7.3f} ms)  {line}")


if __name__ == "__main__":
    main()
