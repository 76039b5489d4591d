#!/usr/bin/env python3
"""Runs Zahlwerk in an 80 x 25 pseudo-terminal, opens the intersection of
two lines (menu key 8) and leaves its first choice box waiting for a key;
reports the CPU share and the bytes written meanwhile.

Usage: scripts/measure/measure_choice_wait.py [BINARY] [--seconds N]
BINARY defaults to build/release/zahlwerk.
"""
from ptyrun import Program, arguments, cpu_lines, exit_text, parse

PROMPT = " Gib 1 oder 2 ein ".encode()


def main():
    parser = arguments(__doc__)
    parser.add_argument("--seconds", type=float, default=10.0)
    args = parse(parser)

    program = Program(args.binary)
    program.wait_for("Beenden: Esc".encode(), since_chunk=0)
    program.drain()
    program.send(b"8")
    program.wait_for(PROMPT, since_chunk=0)
    program.drain()

    # The wait: from the end of the box's frame for the given time.
    wait = program.watch(args.seconds)
    waiting_bytes = program.total(since=wait.start)
    # Esc leaves the box, Esc the closing dialog, Esc the program.
    status = program.quit(b"\x1b", b"\x1b", b"\x1b")

    print(f"binary:                 {args.binary}")
    print(f"waiting window:         {wait.wall:.2f} s in the first choice box of menu key 8")
    print(*cpu_lines(wait, "waiting"), sep="\n")
    print(f"bytes while waiting:    {waiting_bytes}")
    print(f"exit after three Esc:   {exit_text(status)}")


if __name__ == "__main__":
    main()
