#!/usr/bin/env python3
"""Runs Zahlwerk in an 80 x 25 pseudo-terminal, leaves it idle in the main
menu and reports what that costs: CPU share, bytes sent to the terminal in
total and per clock tick, size of the first frame and time until it arrived.

Usage: scripts/measure/measure_idle.py [BINARY] [--seconds N]
BINARY defaults to build/release/zahlwerk.
"""
import sys

from ptyrun import COLUMNS, PAUSE_SECONDS, ROWS, TERM, Program, arguments, cpu_lines, exit_text, parse

TICK_SECONDS = 0.16  # one idle tick: a pause of a little more than 0.15 s


def bursts(chunks):
    """Groups chunks into frames: runs of output without a pause in between."""
    frames = []
    for at, data in chunks:
        if frames and at - frames[-1]["end"] < PAUSE_SECONDS:
            frames[-1]["end"] = at
            frames[-1]["bytes"] += len(data)
        else:
            frames.append({"start": at, "end": at, "bytes": len(data)})
    return frames


def main():
    parser = arguments(__doc__)
    parser.add_argument("--seconds", type=float, default=10.0)
    args = parse(parser)

    program = Program(args.binary)
    # The first frame: everything until the first pause in the output.
    if not program.read_once(5.0):
        sys.exit("the program wrote nothing within 5 s")
    program.drain()
    first = bursts(program.chunks)[0]
    menu_complete = None
    seen = b""
    for at, data in program.chunks:
        seen += data
        if "Beenden: Esc".encode() in seen and menu_complete is None:
            menu_complete = (at, len(seen))

    # The idle window: from the end of the first frame for the given time.
    idle = program.watch(args.seconds)
    idle_bytes = program.total(since=idle.start)
    idle_frames = [f for f in bursts(program.chunks) if f["start"] >= idle.start]
    nominal_ticks = idle.wall / TICK_SECONDS
    status = program.quit(b"\x1b")

    print(f"binary:                 {args.binary}")
    print(f"terminal:               {COLUMNS} x {ROWS}, TERM={TERM}")
    print(f"first frame:            {first['bytes']} bytes, "
          f"first byte after {first['start'] * 1000:.1f} ms, complete after {first['end'] * 1000:.1f} ms")
    if menu_complete:
        print(f"menu complete:          after {menu_complete[0] * 1000:.1f} ms, {menu_complete[1]} bytes so far")
    print(f"idle window:            {idle.wall:.2f} s")
    print(*cpu_lines(idle, "idle"), sep="\n")
    print(f"bytes while idle:       {idle_bytes} in {len(idle_frames)} frames")
    if idle_frames:
        print(f"bytes per frame:        {idle_bytes / len(idle_frames):.1f} "
              f"(frames every {idle.wall / len(idle_frames) * 1000:.0f} ms)")
    print(f"bytes per nominal tick: {idle_bytes / nominal_ticks:.1f} ({nominal_ticks:.0f} ticks of {TICK_SECONDS} s)")
    print(f"bytes in total:         {program.total()} (including the exit)")
    print(f"exit after Esc:         {exit_text(status)}")


if __name__ == "__main__":
    main()
