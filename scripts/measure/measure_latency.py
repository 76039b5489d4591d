#!/usr/bin/env python3
"""Runs Zahlwerk in a pseudo-terminal and measures how fast it answers:

  key -> frame   menu key 6 (the ggT screen, 80 x 25) and menu key 4 (the
                 table of primes, in an 80 x 50 terminal): the time from
                 writing the key until the last byte of the complete new
                 screen arrived, for keys sent at random points of the
                 idle tick; median and 99th percentile.
  Enter -> result  key 9 (two linear equations): the time from the Enter
                 of the last coefficient until the solution and the closing
                 dialog arrived, for short decimals and for 18-digit entries.
  spinner        the time between two idle ticks of the main menu while no
                 key is pressed, and while keys that are no menu keys are
                 typed at random moments.

Usage: scripts/measure/measure_latency.py [BINARY] [--keys N] [--ticks N] [--seed S]
BINARY defaults to build/release/zahlwerk.
"""
import random
import statistics
import sys
import time

from ptyrun import TERM, Program, arguments, parse

SYNC_END = b"\x1b[?2026l"  # the end of every large frame
MENU = "Wähle".encode()
TICK = 0.16
TICK_BYTES = 64  # an idle tick writes less than this


def tick_time(program, timeout):
    """The arrival time of the next idle tick within `timeout` seconds, or
    None; other output is read and passed over."""
    deadline = time.monotonic() + timeout
    while True:
        chunk = program.read_once(deadline - time.monotonic())
        if program.closed:
            sys.exit("the program ended")
        if chunk is not None and len(chunk[1]) < TICK_BYTES:
            return chunk[0]
        if time.monotonic() >= deadline:
            return None


def next_tick(program):
    at = tick_time(program, 1.0)
    if at is None:
        sys.exit("no idle tick within 1 s")
    return at


def percentile(values, p):
    ordered = sorted(values)
    k = (len(ordered) - 1) * p / 100
    lo, hi = int(k), min(int(k) + 1, len(ordered) - 1)
    return ordered[lo] + (ordered[hi] - ordered[lo]) * (k - lo)


def key_latency(binary, key, rows, count, rng):
    program = Program(binary, rows=rows)
    program.wait_for(MENU, SYNC_END)
    latencies = []
    for _ in range(count):
        # A random point of the tick that follows the last one.
        target = next_tick(program) + rng.uniform(0.0, TICK)
        program.read_for(target - program.now())
        sent = program.send(key)
        if key == b"6":
            done = program.wait_for("Zahl ein".encode(), b"\x1b[?25h")  # the frame ends showing the cursor
            leave = b"1\r1\r\x1b"
        else:
            done = program.wait_for("Beenden".encode(), SYNC_END)
            leave = b"\x1b"
        latencies.append(done - sent)
        program.drain(0.02)
        program.send(leave)
        program.wait_for(MENU, SYNC_END)
    program.quit(b"\x1b")
    return latencies


# Coefficients a1 b1 c1 a2 b2 c2 of key 9: short decimals, and 18 digits each.
SYSTEMS = (("0.1", "0.2", "0.3", "0.4", "0.5", "0.6"),
           ("123456789.012345678", "-98765432.1098765432", "0.000123456789012345678",
            "876543210.987654321", "12345678.9012345678", "-0.000987654321098765432"))
NEW_CALCULATION = "Neue Berechnung".encode()


def solve_latency(binary, count):
    """Enter of key 9's last coefficient -> the answer with its closing dialog."""
    program = Program(binary)
    program.wait_for(MENU, SYNC_END)
    latencies = []
    for i in range(count):
        system = SYSTEMS[i % len(SYSTEMS)]
        program.send(b"9")
        program.wait_for("a =".encode(), b"\x1b[?25h")
        for entry in system[:-1]:
            program.send(entry.encode() + b"\r")
            program.drain(0.02)
        program.send(system[-1].encode())
        program.drain(0.02)
        sent = program.send(b"\r")
        done = program.wait_for(NEW_CALCULATION)
        latencies.append(done - sent)
        program.drain(0.02)
        program.send(b"\x1b")
        program.wait_for(MENU, SYNC_END)
    program.quit(b"\x1b")
    return latencies


def spinner_periods(binary, ticks, typing, rng):
    program = Program(binary)
    program.wait_for(MENU, SYNC_END)
    next_tick(program)
    times = []
    next_key = time.monotonic() + rng.uniform(0.01, 0.07)
    keys = 0
    while len(times) < ticks + 1:
        wait = 1.0
        if typing:
            now = time.monotonic()
            if now >= next_key:
                program.send(b"x")  # no menu key: the menu only ticks on
                keys += 1
                next_key = now + rng.uniform(0.01, 0.07)
            wait = max(0.0, next_key - time.monotonic())
        at = tick_time(program, wait)
        if at is not None:
            times.append(at)
    program.quit(b"\x1b")
    return [b - a for a, b in zip(times, times[1:])], keys


def main():
    parser = arguments(__doc__)
    parser.add_argument("--keys", type=int, default=200)
    parser.add_argument("--ticks", type=int, default=100)
    parser.add_argument("--seed", type=int, default=14)
    args = parse(parser)
    rng = random.Random(args.seed)

    print(f"binary: {args.binary}, TERM={TERM}")
    for key, rows, what in ((b"6", 25, "key 6 -> ggT screen (80 x 25)"),
                            (b"4", 50, "key 4 -> table of primes (80 x 50)")):
        ms = [1000 * v for v in key_latency(args.binary, key, rows, args.keys, rng)]
        print(f"{what}: {len(ms)} keys, median {statistics.median(ms):.2f} ms, "
              f"p99 {percentile(ms, 99):.2f} ms, max {max(ms):.2f} ms")
    ms = [1000 * v for v in solve_latency(args.binary, args.keys)]
    print(f"key 9 Enter -> solution: {len(ms)} systems, median {statistics.median(ms):.2f} ms, "
          f"p99 {percentile(ms, 99):.2f} ms, max {max(ms):.2f} ms")
    for typing in (False, True):
        periods, keys = spinner_periods(args.binary, args.ticks, typing, rng)
        ms = [1000 * v for v in periods]
        label = f"while typing ({keys} keys)" if typing else "no key pressed"
        print(f"spinner period, {label}: {len(ms)} ticks, median {statistics.median(ms):.1f} ms, "
              f"p1 {percentile(ms, 1):.1f} ms, p99 {percentile(ms, 99):.1f} ms, "
              f"mean {statistics.fmean(ms):.1f} ms")


if __name__ == "__main__":
    main()
