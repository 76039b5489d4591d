#!/usr/bin/env python3
"""Runs Zahlwerk in an 80 x 25 pseudo-terminal, factorises one number with
menu key 5 several times and reports, per run, the time from Enter to the
frame with the result and the bytes written to the terminal meanwhile.

Usage: scripts/measure_prime_factors.py [BINARY] [--number N] [--runs K]
BINARY defaults to build/release/zahlwerk; N to 1999999973 (a prime, the
longest calculation); K to 5.

The result frame is recognised by the result text ("Primzahl" for a prime,
otherwise "lautet"); the bell that follows it ends the calculation.
"""
import argparse
import fcntl
import os
import pty
import select
import struct
import sys
import termios
import time

ROWS, COLUMNS = 25, 80
QUIET_SECONDS = 0.3  # no output for this long: the entry field waits


def start(binary):
    pid, master = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        env = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "PATH": os.environ.get("PATH", "/usr/bin:/bin")}
        if "TZ" in os.environ:
            env["TZ"] = os.environ["TZ"]
        os.execve(binary, [binary], env)
    return pid, master


class Reader:
    """The program's output as (time, bytes) chunks; answers cursor position
    requests as a terminal would."""

    def __init__(self, master):
        self.master = master
        self.chunks = []
        self.closed = False

    def read_once(self, timeout):
        if self.closed:
            return False
        ready, _, _ = select.select([self.master], [], [], max(0.0, timeout))
        if not ready:
            return False
        try:
            data = os.read(self.master, 65536)
        except OSError:
            data = b""
        if not data:
            self.closed = True
            return False
        self.chunks.append((time.monotonic(), data))
        for _ in range(data.count(b"\x1b[6n")):
            os.write(self.master, b"\x1b[1;1R")
        return True

    def output(self, since_chunk=0):
        return b"".join(data for _, data in self.chunks[since_chunk:])

    def wait_for(self, marker, since_chunk, timeout=10.0):
        deadline = time.monotonic() + timeout
        while marker not in self.output(since_chunk):
            if self.closed or time.monotonic() > deadline:
                sys.exit(f"no {marker!r} within {timeout} s")
            self.read_once(deadline - time.monotonic())

    def wait_quiet(self, timeout=10.0):
        deadline = time.monotonic() + timeout
        while self.read_once(QUIET_SECONDS):
            if time.monotonic() > deadline:
                sys.exit("the output never went quiet")


def is_prime(n):
    return n >= 2 and all(n % d for d in range(2, int(n ** 0.5) + 1))


def measure_once(reader, master, number, result_marker):
    """Types the number into the waiting field; returns the figures of one run."""
    mark = len(reader.chunks)
    entered = time.monotonic()
    os.write(master, f"{number}\r".encode())
    reader.wait_for(b"\a", mark)
    seen = b""
    result_at = None
    for reads, (at, data) in enumerate(reader.chunks[mark:], 1):
        bell = data.find(b"\a")
        seen += data if bell < 0 else data[:bell]
        if result_at is None and result_marker in seen:
            result_at = at
        if bell >= 0:
            return {"result_ms": (result_at - entered) * 1000 if result_at else float("nan"),
                    "bell_ms": (at - entered) * 1000, "bytes": len(seen), "reads": reads}
    raise AssertionError("bell not found")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary", nargs="?", default=os.path.join(root, "build/release/zahlwerk"))
    parser.add_argument("--number", type=int, default=1999999973)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"no program at {args.binary}; build it first (make build)")
    # A prime (and 1) gets the prime message, any other number the factor line.
    result_marker = ("Primzahl" if args.number == 1 or is_prime(args.number) else "lautet").encode()

    pid, master = start(args.binary)
    reader = Reader(master)
    reader.wait_for("Beenden: Esc".encode(), 0)
    # The menu's clock keeps the output going; the entry field is quiet.
    os.write(master, b"5")
    reader.wait_quiet()

    runs = []
    for run in range(args.runs):
        runs.append(measure_once(reader, master, args.number, result_marker))
        if run + 1 < args.runs:
            os.write(master, b" ")  # any key in the closing dialog: a new pass
            reader.wait_quiet()

    os.write(master, b"\x1b")  # closing dialog -> menu
    settle = time.monotonic() + 0.5
    while time.monotonic() < settle:
        reader.read_once(settle - time.monotonic())
    os.write(master, b"\x1b")  # menu -> end
    deadline = time.monotonic() + 5.0
    while not reader.closed and time.monotonic() < deadline:
        reader.read_once(deadline - time.monotonic())
    _, status = os.waitpid(pid, 0)

    print(f"binary:   {args.binary}")
    print(f"terminal: {COLUMNS} x {ROWS}, TERM=xterm-256color; number {args.number}, {args.runs} runs")
    print("run  Enter->result frame  Enter->bell  bytes Enter..bell  reads")
    for i, r in enumerate(runs, 1):
        print(f"{i:3}  {r['result_ms']:15.2f} ms  {r['bell_ms']:8.2f} ms  {r['bytes']:17}  {r['reads']:5}")
    ordered = sorted(r["result_ms"] for r in runs)
    print(f"exit status: {os.WEXITSTATUS(status) if os.WIFEXITED(status) else 'signal'}")
    print(f"median Enter->result frame: {ordered[len(ordered) // 2]:.2f} ms; "
          f"median bytes: {sorted(r['bytes'] for r in runs)[len(runs) // 2]}")


if __name__ == "__main__":
    main()
