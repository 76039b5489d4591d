#!/usr/bin/env python3
"""Runs Zahlwerk in a pseudo-terminal and measures how fast it answers:

  key -> frame   menu key 6 (the ggT screen, 80 x 25) and menu key 4 (the
                 table of primes, in an 80 x 50 terminal): the time from
                 writing the key until the last byte of the complete new
                 screen arrived, for keys sent at random points of the
                 idle tick; median and 99th percentile.
  spinner        the time between two idle ticks of the main menu while no
                 key is pressed, and while keys that are no menu keys are
                 typed at random moments.

Usage: scripts/measure_latency.py [BINARY] [--keys N] [--ticks N] [--seed S]
BINARY defaults to build/release/zahlwerk.
"""
import argparse
import fcntl
import os
import pty
import random
import select
import statistics
import struct
import sys
import termios
import time

SYNC_END = b"\x1b[?2026l"  # the end of every large frame
TICK = 0.16


def start(binary, rows):
    pid, master = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, 80, 0, 0))
        env = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "PATH": os.environ.get("PATH", "/usr/bin:/bin")}
        if "TZ" in os.environ:
            env["TZ"] = os.environ["TZ"]
        os.execve(binary, [binary], env)
    return pid, master


class Terminal:
    """The program's output as (arrival time, bytes) chunks."""

    def __init__(self, master):
        self.master = master
        self.chunks = []

    def read(self, timeout):
        ready, _, _ = select.select([self.master], [], [], max(0.0, timeout))
        if not ready:
            return None
        data = os.read(self.master, 65536)
        if not data:
            raise SystemExit("the program ended")
        chunk = (time.monotonic(), data)
        self.chunks.append(chunk)
        if b"\x1b[6n" in data:
            os.write(self.master, b"\x1b[1;1R")
        return chunk

    def until(self, *markers, timeout=5.0):
        """Reads until every marker has arrived in one burst since the call;
        returns the arrival time of the last chunk."""
        seen = b""
        deadline = time.monotonic() + timeout
        while True:
            chunk = self.read(deadline - time.monotonic())
            if chunk is None:
                raise SystemExit(f"no {markers!r} within {timeout} s; got {seen[-200:]!r}")
            seen += chunk[1]
            if all(m in seen for m in markers):
                return chunk[0]

    def next_tick(self, timeout=1.0):
        """Waits for the next small write (an idle tick); its arrival time."""
        deadline = time.monotonic() + timeout
        while True:
            chunk = self.read(deadline - time.monotonic())
            if chunk is None:
                raise SystemExit("no idle tick within 1 s")
            if len(chunk[1]) < 64:
                return chunk[0]

    def drain(self, quiet=0.05):
        while self.read(quiet) is not None:
            pass

    def send(self, data):
        os.write(self.master, data)
        return time.monotonic()


def percentile(values, p):
    ordered = sorted(values)
    k = (len(ordered) - 1) * p / 100
    lo, hi = int(k), min(int(k) + 1, len(ordered) - 1)
    return ordered[lo] + (ordered[hi] - ordered[lo]) * (k - lo)


def key_latency(binary, key, rows, count, rng):
    pid, master = start(binary, rows)
    term = Terminal(master)
    term.until("Wähle".encode(), SYNC_END)
    latencies = []
    for _ in range(count):
        last_tick = term.next_tick()
        # A random point of the tick that follows.
        target = last_tick + rng.uniform(0.0, TICK)
        while time.monotonic() < target:
            term.read(target - time.monotonic())
        sent = term.send(key)
        if key == b"6":
            done = term.until("Zahl ein".encode(), b"\x1b[?25h")  # the frame ends showing the cursor
            latencies.append(done - sent)
            term.drain(0.02)
            term.send(b"1\r1\r\x1b")
        else:
            done = term.until("Beenden".encode(), SYNC_END)
            latencies.append(done - sent)
            term.drain(0.02)
            term.send(b"\x1b")
        term.until("Wähle".encode(), SYNC_END)
    term.send(b"\x1b")
    time.sleep(0.3)
    os.waitpid(pid, 0)
    return latencies


def spinner_periods(binary, ticks, typing, rng):
    pid, master = start(binary, 25)
    term = Terminal(master)
    term.until("Wähle".encode(), SYNC_END)
    term.next_tick()
    times = []
    next_key = time.monotonic() + rng.uniform(0.01, 0.07)
    keys = 0
    while len(times) < ticks + 1:
        now = time.monotonic()
        wait = 1.0
        if typing:
            if now >= next_key:
                term.send(b"x")  # no menu key: the menu only ticks on
                keys += 1
                next_key = now + rng.uniform(0.01, 0.07)
            wait = max(0.0, next_key - time.monotonic())
        chunk = term.read(wait)
        if chunk is not None and len(chunk[1]) < 64:
            times.append(chunk[0])
    term.send(b"\x1b")
    time.sleep(0.3)
    os.waitpid(pid, 0)
    return [b - a for a, b in zip(times, times[1:])], keys


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary", nargs="?", default=os.path.join(root, "build/release/zahlwerk"))
    parser.add_argument("--keys", type=int, default=200)
    parser.add_argument("--ticks", type=int, default=100)
    parser.add_argument("--seed", type=int, default=14)
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"no program at {args.binary}; build it first (make build)")
    rng = random.Random(args.seed)

    print(f"binary: {args.binary}, TERM=xterm-256color")
    for key, rows, what in ((b"6", 25, "key 6 -> ggT screen (80 x 25)"),
                            (b"4", 50, "key 4 -> table of primes (80 x 50)")):
        ms = [1000 * v for v in key_latency(args.binary, key, rows, args.keys, rng)]
        print(f"{what}: {len(ms)} keys, median {statistics.median(ms):.2f} ms, "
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
