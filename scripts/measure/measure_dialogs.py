#!/usr/bin/env python3
"""Runs Zahlwerk in a pseudo-terminal and measures how fast each waiting
dialog answers the key that ends it, beside the menu's own key:

  menu key 6          -> the ggT screen (the yardstick)
  AskAgain            (key 6 after two entries) Space -> the new entry
                      screen; Esc -> the menu
  WaitForEsc          (the table of primes, 80 x 50) Esc -> the menu
  nicht gefunden      (key 1 with no helper beside a copy of the binary)
                      Space -> the menu; Esc -> the menu
  choice box          (key 8) Esc -> the closing dialog

Each key goes out at a random point of the dialog's idle tick; a figure is
the time from writing the key until the last byte of the next screen's
frame arrived, median and 99th percentile over N presses. Esc costs the
lone-Esc wait (50 ms) on top. Goals: Space within 1.5x and Esc within 1.2x
of (the menu key, plus 50 ms for Esc).

Usage: scripts/measure/measure_dialogs.py [BINARY] [--presses N] [--seed S]
BINARY defaults to build/release/zahlwerk. Give an older build's binary to
see the figures before a change, e.g. /path/to/old/tree/build/release/zahlwerk.
"""
import os
import random
import shutil
import statistics
import tempfile

from measure_latency import MENU, SYNC_END, TICK, percentile
from ptyrun import TERM, Program, arguments, parse

ESC = b"\x1b"
LONE_ESC = 0.050
ENTRY = ("Zahl ein".encode(), b"\x1b[?25h")  # the frame ends showing the cursor
# A new calculation draws the same header and prompt again: only the cursor tells.
NEW_ENTRY = (b"\x1b[?25h",)
AGAIN = ("Neue Berechnung".encode(), SYNC_END)
CHOICE = (" Gib 1 oder 2 ein ".encode(),)
NOT_FOUND = ("nicht gefunden".encode(),)


class Dialog:
    """How to reach a dialog from the menu (`enter`, then the markers that
    show it), the key measured, the markers of the next screen, and how to
    get from there back to the menu (`back`, empty: the next screen is it)."""

    def __init__(self, label, enter, shows, key, next_screen, back=b"", rows=25):
        self.label, self.enter, self.shows = label, enter, shows
        self.key, self.next_screen, self.back, self.rows = key, next_screen, back, rows


DIALOGS = [
    Dialog("menu key 6 -> ggT screen", b"", (), b"6", ENTRY, b"1\r1\r\x1b"),
    Dialog("AskAgain, Space -> new entry screen", b"61\r1\r", AGAIN, b" ", NEW_ENTRY,
           b"1\r1\r\x1b"),
    Dialog("AskAgain, Esc -> menu", b"61\r1\r", AGAIN, ESC, (MENU, SYNC_END)),
    Dialog("WaitForEsc (primes), Esc -> menu", b"4", ("Beenden".encode(), SYNC_END), ESC,
           (MENU, SYNC_END), rows=50),
    Dialog("nicht gefunden, Space -> menu", b"1", NOT_FOUND, b" ", (MENU, SYNC_END)),
    Dialog("nicht gefunden, Esc -> menu", b"1", NOT_FOUND, ESC, (MENU, SYNC_END)),
    # Only the footer changes: a small frame, not wrapped in synchronized output.
    Dialog("choice box (key 8), Esc -> closing dialog", b"8", CHOICE, ESC,
           ("Neue Berechnung".encode(),), ESC),
]


def press_latencies(binary, dialog, presses, rng):
    program = Program(binary, rows=dialog.rows)
    program.wait_for(MENU, SYNC_END)
    program.drain(0.02)
    latencies = []
    for _ in range(presses):
        if dialog.enter:
            program.send(dialog.enter)
            program.wait_for(*dialog.shows)
        # A random point of the dialog's tick.
        program.read_for(rng.uniform(0.02, 0.02 + TICK))
        sent = program.send(dialog.key)
        done = program.wait_for(*dialog.next_screen)
        latencies.append(done - sent)
        program.drain(0.02)
        if dialog.back:
            program.send(dialog.back)
            program.wait_for(MENU, SYNC_END)
            program.drain(0.02)
    program.quit(ESC)
    return latencies


def main():
    parser = arguments(__doc__)
    parser.add_argument("--presses", type=int, default=300)
    parser.add_argument("--seed", type=int, default=28)
    args = parse(parser)
    rng = random.Random(args.seed)

    # A copy of the binary with no helper folder beside it: keys 1 to 3
    # get the "nicht gefunden" line.
    with tempfile.TemporaryDirectory() as alone:
        lonely = os.path.join(alone, "zahlwerk")
        shutil.copy2(args.binary, lonely)
        print(f"binary: {args.binary}, TERM={TERM}, {args.presses} presses each")
        print(f"{'figure':44}{'median':>10}{'p99':>10}{'max':>10}  goal")
        menu_ms = None
        for dialog in DIALOGS:
            binary = lonely if dialog.shows is NOT_FOUND else args.binary
            ms = [1000 * v for v in press_latencies(binary, dialog, args.presses, rng)]
            median = statistics.median(ms)
            goal = ""
            if menu_ms is None:
                menu_ms = median
            elif dialog.key == ESC:
                limit = 1.2 * (menu_ms + 1000 * LONE_ESC)
                goal = f"<= {limit:.1f} ms (1.2x menu + Esc wait): {'met' if median <= limit else 'missed'}"
            else:
                limit = 1.5 * menu_ms
                goal = f"<= {limit:.2f} ms (1.5x menu): {'met' if median <= limit else 'missed'}"
            print(f"{dialog.label:44}{median:>7.2f} ms{percentile(ms, 99):>7.2f} ms"
                  f"{max(ms):>7.2f} ms  {goal}")


if __name__ == "__main__":
    main()
