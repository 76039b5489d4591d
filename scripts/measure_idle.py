#!/usr/bin/env python3
"""Runs Zahlwerk in an 80 x 25 pseudo-terminal, leaves it idle in the main
menu and reports what that costs: CPU share, bytes sent to the terminal in
total and per clock tick, size of the first frame and time until it arrived.

Usage: scripts/measure_idle.py [BINARY] [--seconds N]
BINARY defaults to build/release/zahlwerk.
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
TICK_SECONDS = 0.16  # one idle tick: a pause of a little more than 0.15 s
PAUSE_SECONDS = 0.05  # a gap this long in the output ends a frame


def start(binary):
    pid, master = pty.fork()
    if pid == 0:
        # Child: the slave side is fds 0-2; set its size before the program looks.
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        env = {"TERM": "xterm-256color", "LANG": "C.UTF-8", "PATH": os.environ.get("PATH", "/usr/bin:/bin")}
        if "TZ" in os.environ:
            env["TZ"] = os.environ["TZ"]
        os.execve(binary, [binary], env)
    return pid, master


def cpu_seconds(pid):
    """CPU time (user + system) of the process so far."""
    try:
        # Nanoseconds on the CPU, far finer than the clock ticks of stat.
        with open(f"/proc/{pid}/schedstat") as schedstat:
            return int(schedstat.read().split()[0]) / 1e9
    except (OSError, ValueError, IndexError):
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        # Fields after the name: state is index 0, utime 11, stime 12.
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def cpu_ticks_seconds(pid):
    """utime + stime from /proc/<pid>/stat, in seconds (clock-tick resolution)."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class Reader:
    """Collects the program's output as (time, bytes) chunks and answers
    cursor position requests, as a terminal would."""

    def __init__(self, master, started):
        self.master = master
        self.started = started
        self.chunks = []
        self.closed = False
        self.tail = b""

    def read_once(self, timeout):
        """Waits up to `timeout` seconds for output; True if some came."""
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
        self.chunks.append((time.monotonic() - self.started, data))
        scan = self.tail + data
        for _ in range(scan.count(b"\x1b[6n")):
            os.write(self.master, b"\x1b[1;1R")
        self.tail = scan[-3:]
        return True

    def read_until(self, deadline):
        while not self.closed and time.monotonic() < deadline:
            self.read_once(deadline - time.monotonic())

    def total(self, since=0.0):
        return sum(len(data) for at, data in self.chunks if at >= since)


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

    # The first frame: everything until the first pause in the output.
    if not reader.read_once(5.0):
        sys.exit("the program wrote nothing within 5 s")
    while reader.read_once(PAUSE_SECONDS):
        pass
    first = bursts(reader.chunks)[0]
    menu_complete = None
    seen = b""
    for at, data in reader.chunks:
        seen += data
        if "Beenden: Esc".encode() in seen and menu_complete is None:
            menu_complete = (at, len(seen))

    # The idle window: from the end of the first frame for the given time.
    idle_start = time.monotonic() - started
    cpu_start = cpu_seconds(pid)
    ticks_start = cpu_ticks_seconds(pid)
    reader.read_until(started + idle_start + args.seconds)
    idle_end = time.monotonic() - started
    cpu_end = cpu_seconds(pid)
    ticks_end = cpu_ticks_seconds(pid)
    idle_wall = idle_end - idle_start
    idle_bytes = reader.total(since=idle_start)
    idle_frames = [f for f in bursts(reader.chunks) if f["start"] >= idle_start]
    nominal_ticks = idle_wall / TICK_SECONDS

    os.write(master, b"\x1b")
    reader.read_until(time.monotonic() + 5.0)
    _, status = os.waitpid(pid, 0)

    print(f"binary:                 {args.binary}")
    print(f"terminal:               {COLUMNS} x {ROWS}, TERM=xterm-256color")
    print(f"first frame:            {first['bytes']} bytes, "
          f"first byte after {first['start'] * 1000:.1f} ms, complete after {first['end'] * 1000:.1f} ms")
    if menu_complete:
        print(f"menu complete:          after {menu_complete[0] * 1000:.1f} ms, {menu_complete[1]} bytes so far")
    print(f"idle window:            {idle_wall:.2f} s")
    print(f"CPU share while idle:   {100 * (cpu_end - cpu_start) / idle_wall:.3f} % "
          f"({(cpu_end - cpu_start) * 1000:.1f} ms CPU; {cpu_end * 1000:.1f} ms since start)")
    print(f"  utime+stime (stat):   {(ticks_end - ticks_start) * 1000:.0f} ms while idle "
          f"({100 * (ticks_end - ticks_start) / idle_wall:.2f} %)")
    print(f"bytes while idle:       {idle_bytes} in {len(idle_frames)} frames")
    if idle_frames:
        print(f"bytes per frame:        {idle_bytes / len(idle_frames):.1f} "
              f"(frames every {idle_wall / len(idle_frames) * 1000:.0f} ms)")
    print(f"bytes per nominal tick: {idle_bytes / nominal_ticks:.1f} ({nominal_ticks:.0f} ticks of {TICK_SECONDS} s)")
    print(f"bytes in total:         {reader.total()} (including the exit)")
    if os.WIFEXITED(status):
        print(f"exit after Esc:         status {os.WEXITSTATUS(status)}")
    else:
        print(f"exit after Esc:         signal {os.WTERMSIG(status)}")


if __name__ == "__main__":
    main()
