#!/usr/bin/env python3
"""Measures list against less on generated texts of 1 MB, 32 MB and 256 MB in
an 80 x 25 pseudo-terminal: the time until the first screen is complete, the
peak memory (VmHWM) and the bytes that one row Up after End sends, with the
ratio list / less for each.

Usage: scripts/measure/measure_list.py [LIST] [--less PATH] [--sizes 1,32,256]
       [--runs N] [--folder DIR]
LIST defaults to build/release/libexec/zahlwerk/list; the texts are written to DIR (default: a
temporary folder) and removed afterwards. Each figure is the median of N runs.
"""
import fcntl
import os
import pty
import shutil
import statistics
import struct
import sys
import tempfile
import termios
import time

from ptyrun import COLUMNS, ROOT, ROWS, TERM, Program, arguments, parse

LINE = "Zeile {:09d}: Ist die Quersumme durch 3 teilbar, so auch die Zahl.\n"
# The text of line 23: the last line of list's first page (rows 2 to 24),
# and on less's first page too.
LAST_OF_FIRST_PAGE = b"Zeile 000000023"


class Viewer(Program):
    """A program with arguments in the pseudo-terminal (Program runs its
    binary without any)."""

    def __init__(self, argv, rows=ROWS, columns=COLUMNS):
        self.started = time.monotonic()
        self.chunks = []
        self.closed = False
        self._tail = b""
        self.pid, self.master = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
            env = {"TERM": TERM, "LANG": "C.UTF-8", "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                   "LESSHISTFILE": "-", "LESS": ""}
            os.execve(argv[0], argv, env)

    def peak_kb(self):
        with open(f"/proc/{self.pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0


def write_text(path, megabytes):
    """Numbered lines up to `megabytes` MB; the last line without a line end."""
    target = megabytes << 20
    with open(path, "w", encoding="utf-8") as out:
        written, number, block = 0, 1, []
        while written < target:
            line = LINE.format(number)
            block.append(line)
            written += len(line)
            number += 1
            if len(block) == 10000:
                out.write("".join(block))
                block = []
        out.write("".join(block).rstrip("\n"))
    return number - 1


def warm_texts(folder, sizes):
    """For each size: a text of that many MB written into `folder` and read
    once, so that no program pays for the disk; (size, path, lines), the
    file removed after its turn."""
    for size in sizes:
        path = os.path.join(folder, f"text-{size}mb.txt")
        lines = write_text(path, size)
        with open(path, "rb") as warm:
            while warm.read(1 << 24):
                pass
        yield size, path, lines
        os.remove(path)


def one_run(argv, end_key, up_key, last_line):
    """first screen (ms), peak memory (KB), bytes of one row Up after End."""
    viewer = Viewer(argv)
    first = viewer.wait_for(LAST_OF_FIRST_PAGE, since_chunk=0, timeout=30.0)
    viewer.drain()
    viewer.send(end_key)
    # The painter sends only the cells that change, so no line's text need
    # arrive whole: the last page is there once output came and paused. less
    # shows the last page at once and "(END)" only after reading to the end.
    if viewer.read_once(60.0) is None:
        sys.exit(f"{argv[0]}: nothing after End within 60 s")
    viewer.drain(quiet=2.0, timeout=60.0)
    del last_line
    before = len(viewer.chunks)
    viewer.send(up_key)
    viewer.drain(quiet=0.5)
    up_bytes = len(viewer.output(before))
    # Whatever list still counts in the background adds to its peak too.
    viewer.read_for(1.0)
    peak = viewer.peak_kb()
    viewer.send(b"q")
    viewer.read_for(0.5)
    try:
        os.kill(viewer.pid, 9)
    except ProcessLookupError:
        pass
    os.waitpid(viewer.pid, 0)
    return first * 1000, peak, up_bytes


def median_run(argv, end_key, up_key, last_line, runs):
    results = [one_run(argv, end_key, up_key, last_line) for _ in range(runs)]
    return [statistics.median(r[i] for r in results) for i in range(3)]


def print_table(binary, less, sizes, runs, folder=None):
    """The table of list against less for texts of `sizes` megabytes."""
    own_folder = folder is None
    folder = folder or tempfile.mkdtemp(prefix="zw-measure-list-")
    print(f"list: {binary}\nless: {less}\n{ROWS} x {COLUMNS}, TERM={TERM}, "
          f"median of {runs} runs\n")
    print(f"{'text':>7} | {'first screen ms':>24} | {'peak memory MB':>24} | {'Up after End bytes':>24}")
    print(f"{'':>7} | {'list':>7} {'less':>7} {'ratio':>8} | {'list':>7} {'less':>7} {'ratio':>8} |"
          f" {'list':>7} {'less':>7} {'ratio':>8}")
    try:
        for size, path, last_line in warm_texts(folder, sizes):
            mine = median_run([binary, path], b"\x1b[F", b"\x1b[A", last_line, runs)
            # less: G goes to the end, k one line back.
            theirs = median_run([less, path], b"G", b"k", last_line, runs)
            cells = []
            for i, scale in enumerate((1.0, 1 / 1024, 1.0)):
                a, b = mine[i] * scale, theirs[i] * scale
                ratio = a / b if b else float("inf")
                digits = 0 if i == 2 else 1
                cells.append(f"{a:7.{digits}f} {b:7.{digits}f} {ratio:7.2f}x")
            print(f"{size:>4} MB | " + " | ".join(cells))
    finally:
        if own_folder:
            shutil.rmtree(folder, ignore_errors=True)


def run_table(doc, table, sizes):
    """The command line of a list-against-others script: LIST, --less, --sizes
    (default `sizes`), --runs and --folder, handed to `table`."""
    parser = arguments(doc)
    parser.set_defaults(binary=os.path.join(ROOT, "build/release/libexec/zahlwerk/list"))
    parser.add_argument("--less", default=shutil.which("less") or "/usr/bin/less")
    parser.add_argument("--sizes", default=sizes)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--folder", default=None)
    args = parse(parser)
    table(args.binary, args.less, [int(s) for s in args.sizes.split(",")], args.runs, args.folder)


def main():
    run_table(__doc__, print_table, "1,32,256")


if __name__ == "__main__":
    sys.exit(main())
