#!/usr/bin/env python3
"""Runs Zahlwerk in an 80 x 25 pseudo-terminal, opens the intersection of
two lines (menu key 8) and leaves its first choice box waiting for a key;
reports the CPU share and the bytes written meanwhile.

Usage: scripts/measure_choice_wait.py [BINARY] [--seconds N]
BINARY defaults to build/release/zahlwerk.
"""
import argparse
import os
import sys
import time

from measure_idle import PAUSE_SECONDS, Reader, cpu_seconds, cpu_ticks_seconds, start

PROMPT = " Gib 1 oder 2 ein ".encode()


def wait_for(reader, text, timeout):
    """Reads until `text` has appeared in the output, then until a pause."""
    deadline = time.monotonic() + timeout
    while text not in b"".join(data for _, data in reader.chunks):
        if reader.closed or time.monotonic() >= deadline:
            sys.exit(f"no {text!r} within {timeout} s")
        reader.read_once(deadline - time.monotonic())
    while reader.read_once(PAUSE_SECONDS):
        pass


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary", nargs="?", default=os.path.join(root, "build/release/zahlwerk"))
    parser.add_argument("--seconds", type=float, default=10.0)
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"no program at {args.binary}; build it first (make, or cmake --preset release)")

    started = time.monotonic()
    pid, master = start(args.binary)
    reader = Reader(master, started)
    wait_for(reader, "Beenden: Esc".encode(), 5.0)
    os.write(master, b"8")
    wait_for(reader, PROMPT, 5.0)

    # The wait: from the end of the box's frame for the given time.
    wait_start = time.monotonic() - started
    cpu_start = cpu_seconds(pid)
    ticks_start = cpu_ticks_seconds(pid)
    reader.read_until(started + wait_start + args.seconds)
    wait_end = time.monotonic() - started
    cpu_end = cpu_seconds(pid)
    ticks_end = cpu_ticks_seconds(pid)
    wall = wait_end - wait_start
    waiting_bytes = reader.total(since=wait_start)

    # Esc leaves the box, Esc the closing dialog, Esc the program.
    for _ in range(3):
        os.write(master, b"\x1b")
        reader.read_until(time.monotonic() + 0.5)
    reader.read_until(time.monotonic() + 5.0)
    _, status = os.waitpid(pid, 0)

    print(f"binary:                 {args.binary}")
    print(f"waiting window:         {wall:.2f} s in the first choice box of menu key 8")
    print(f"CPU share while waiting: {100 * (cpu_end - cpu_start) / wall:.3f} % "
          f"({(cpu_end - cpu_start) * 1000:.1f} ms CPU; {cpu_end * 1000:.1f} ms since start)")
    print(f"  utime+stime (stat):   {(ticks_end - ticks_start) * 1000:.0f} ms while waiting "
          f"({100 * (ticks_end - ticks_start) / wall:.2f} %)")
    print(f"bytes while waiting:    {waiting_bytes}")
    if os.WIFEXITED(status):
        print(f"exit after three Esc:   status {os.WEXITSTATUS(status)}")
    else:
        print(f"exit after three Esc:   signal {os.WTERMSIG(status)}")


if __name__ == "__main__":
    main()
