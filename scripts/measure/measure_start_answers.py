#!/usr/bin/env python3
"""Measures what asking the terminal about its cursor costs the start: time to the menu.

At start Zahlwerk asks for the terminal's cursor colour and style and ends
the questions with a device attributes request (CSI c), waiting for its
answer at most a short while. This starts the binary 15 times in a
pseudo-terminal that answers CSI c as terminals do, and 15 times in one
that never answers, and prints the median time from the start to the menu
on the screen for each.

  scripts/measure/measure_start_answers.py [BINARY]
"""
import statistics

from ptyrun import Program, arguments, parse

RUNS = 15


def time_to_menu(binary, answers):
    program = Program(binary, answers_attributes=answers)
    at = program.wait_for(b"Taschenrechner", timeout=10)
    program.quit(b"\x1b")
    return at


def main():
    args = parse(arguments(__doc__))
    for label, answers in (("answered", True), ("never answered", False)):
        times = [time_to_menu(args.binary, answers) for _ in range(RUNS)]
        print("device attributes %-15s menu after %6.1f ms (median of %d)"
              % (label, 1000 * statistics.median(times), RUNS))


if __name__ == "__main__":
    main()
