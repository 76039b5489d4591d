#!/usr/bin/env python3
"""Runs Zahlwerk in an 80 x 25 pseudo-terminal, factorises one number with
menu key 5 several times and reports, per run, the time from Enter to the
frame with the result and the bytes written to the terminal meanwhile.

Usage: scripts/measure/measure_prime_factors.py [BINARY] [--number N] [--runs K]
BINARY defaults to build/release/zahlwerk; N to 1999999973 (a prime, the
longest calculation); K to 5.

The result frame is recognised by the result text ("Primzahl" for a prime,
otherwise "lautet"); the bell that follows it ends the calculation.
"""
import os

from ptyrun import COLUMNS, ROWS, TERM, Program, arguments, parse

QUIET_SECONDS = 0.3  # no output for this long: the entry field waits


def is_prime(n):
    return n >= 2 and all(n % d for d in range(2, int(n ** 0.5) + 1))


def measure_once(program, number, result_marker):
    """Types the number into the waiting field; returns the figures of one run."""
    mark = len(program.chunks)
    entered = program.now()
    program.send(f"{number}\r".encode())
    program.wait_for(b"\a", since_chunk=mark, timeout=10.0)
    seen = b""
    result_at = None
    for reads, (at, data) in enumerate(program.chunks[mark:], 1):
        bell = data.find(b"\a")
        seen += data if bell < 0 else data[:bell]
        if result_at is None and result_marker in seen:
            result_at = at
        if bell >= 0:
            return {"result_ms": (result_at - entered) * 1000 if result_at else float("nan"),
                    "bell_ms": (at - entered) * 1000, "bytes": len(seen), "reads": reads}
    raise AssertionError("bell not found")


def main():
    parser = arguments(__doc__)
    parser.add_argument("--number", type=int, default=1999999973)
    parser.add_argument("--runs", type=int, default=5)
    args = parse(parser)
    # A prime (and 1) gets the prime message, any other number the factor line.
    result_marker = ("Primzahl" if args.number == 1 or is_prime(args.number) else "lautet").encode()

    program = Program(args.binary)
    program.wait_for("Beenden: Esc".encode(), timeout=10.0)
    # The menu's clock keeps the output going; the entry field is quiet.
    program.send(b"5")
    program.drain(QUIET_SECONDS)

    runs = []
    for run in range(args.runs):
        runs.append(measure_once(program, args.number, result_marker))
        if run + 1 < args.runs:
            program.send(b" ")  # any key in the closing dialog: a new pass
            program.drain(QUIET_SECONDS)
    status = program.quit(b"\x1b", b"\x1b")  # closing dialog -> menu -> end

    print(f"binary:   {args.binary}")
    print(f"terminal: {COLUMNS} x {ROWS}, TERM={TERM}; number {args.number}, {args.runs} runs")
    print("run  Enter->result frame  Enter->bell  bytes Enter..bell  reads")
    for i, r in enumerate(runs, 1):
        print(f"{i:3}  {r['result_ms']:15.2f} ms  {r['bell_ms']:8.2f} ms  {r['bytes']:17}  {r['reads']:5}")
    ordered = sorted(r["result_ms"] for r in runs)
    print(f"exit status: {os.WEXITSTATUS(status) if os.WIFEXITED(status) else 'signal'}")
    print(f"median Enter->result frame: {ordered[len(ordered) // 2]:.2f} ms; "
          f"median bytes: {sorted(r['bytes'] for r in runs)[len(runs) // 2]}")


if __name__ == "__main__":
    main()
