#!/usr/bin/env python3
"""Measures how fast list answers on large texts, against less and grep in the
same run: the first screen (list and less), Page Down while list still counts
the lines (list and less), the full line count (list against `grep -c ''`) and
a search for a word that is not there (list against `grep -ci`), on generated
texts of 1 MB, 256 MB and 1 GiB in an 80 x 25 pseudo-terminal.

Usage: scripts/measure/measure_list_speed.py [LIST] [--less PATH] [--sizes 1,256,1024]
       [--runs N] [--folder DIR]
LIST defaults to build/release/libexec/zahlwerk/list; the texts are written to DIR (default: a
temporary folder) and removed afterwards. Each figure is the median of N runs (ms).
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from measure_list import LAST_OF_FIRST_PAGE, Viewer, run_table, warm_texts
from ptyrun import COLUMNS, ROWS, TERM

# A word in no line. Its letters differ, column by column, from the search
# line and the progress note that the last row showed before, so that
# "gefunden" arrives whole although only changed cells are sent.
MISSING = "xqzjv"


def frame_after(viewer, sent, quiet=0.02, timeout=60.0):
    """The time from `sent` to the last chunk of the frame that answers it:
    output that comes, then pauses for `quiet` seconds."""
    if viewer.read_once(timeout) is None:
        sys.exit("no answer to a key")
    while viewer.read_once(quiet):
        pass
    return viewer.chunks[-1][0] - sent


def stop(viewer):
    try:
        os.kill(viewer.pid, 9)
    except ProcessLookupError:
        pass
    os.waitpid(viewer.pid, 0)


def first_and_page_down(argv):
    """ms to the first screen and from Page Down to its frame."""
    viewer = Viewer(argv)
    first = viewer.wait_for(LAST_OF_FIRST_PAGE, since_chunk=0, timeout=30.0)
    # Page Down a moment after the first screen, as a reader presses it (a
    # frame right after another waits for the display's next refresh).
    viewer.drain(quiet=0.05)
    page = frame_after(viewer, viewer.send(b"\x1b[6~"))
    stop(viewer)
    return first * 1000, page * 1000


def count_and_search(binary, path, lines):
    """ms from the start to the line count in the title, and from Enter to
    "nicht gefunden" for a missing word."""
    viewer = Viewer([binary, path])
    viewer.wait_for(LAST_OF_FIRST_PAGE, since_chunk=0, timeout=30.0)
    counted = viewer.wait_for(f"von {lines}".encode()[-len(str(lines)):], since_chunk=0,
                              timeout=300.0)
    viewer.drain(quiet=0.2)
    viewer.send(("/" + MISSING).encode())
    viewer.drain(quiet=0.2)
    sent = viewer.send(b"\r")
    found = viewer.wait_for(b"gefunden", timeout=300.0)
    stop(viewer)
    return counted * 1000, (found - sent) * 1000


def timed(command):
    start = time.monotonic()
    # Into a pipe: grep stops at the first match when its output is /dev/null.
    subprocess.run(command, stdout=subprocess.PIPE, check=False,
                   env={"LANG": "C.UTF-8", "PATH": os.environ.get("PATH", "/usr/bin:/bin")})
    return (time.monotonic() - start) * 1000


def median(function, runs):
    results = [function() for _ in range(runs)]
    if isinstance(results[0], tuple):
        return [statistics.median(r[i] for r in results) for i in range(len(results[0]))]
    return statistics.median(results)


def ratio(a, b):
    return f"{a / b:6.2f}x" if b else "   inf"


def print_table(binary, less, sizes, runs, folder=None):
    own_folder = folder is None
    folder = folder or tempfile.mkdtemp(prefix="zw-measure-list-speed-")
    print(f"list: {binary}\nless: {less}\n{ROWS} x {COLUMNS}, TERM={TERM}, median of {runs} runs, ms\n")
    print(f"{'text':>8} | {'first screen':>27} | {'Page Down while counting':>27} |"
          f" {'line count':>27} | {'search, missing word':>27}")
    print(f"{'':>8} | {'list':>9} {'less':>9} {'ratio':>7} | {'list':>9} {'less':>9} {'ratio':>7} |"
          f" {'list':>9} {'grep -c':>9} {'ratio':>7} | {'list':>9} {'grep -ci':>9} {'ratio':>7}")
    try:
        for size, path, lines in warm_texts(folder, sizes):
            mine = median(lambda: first_and_page_down([binary, path]), runs)
            theirs = median(lambda: first_and_page_down([less, path]), runs)
            count, search = median(lambda: count_and_search(binary, path, lines), runs)
            grep_count = median(lambda: timed(["grep", "-c", "", path]), runs)
            grep_search = median(lambda: timed(["grep", "-ci", MISSING, path]), runs)
            print(f"{size:>5} MB | {mine[0]:9.2f} {theirs[0]:9.2f} {ratio(mine[0], theirs[0])} |"
                  f" {mine[1]:9.2f} {theirs[1]:9.2f} {ratio(mine[1], theirs[1])} |"
                  f" {count:9.1f} {grep_count:9.1f} {ratio(count, grep_count)} |"
                  f" {search:9.1f} {grep_search:9.1f} {ratio(search, grep_search)}", flush=True)
    finally:
        if own_folder:
            shutil.rmtree(folder, ignore_errors=True)


def main():
    run_table(__doc__, print_table, "1,256,1024")


if __name__ == "__main__":
    sys.exit(main())
