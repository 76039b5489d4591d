"""Runs Zahlwerk in a pseudo-terminal for the measuring scripts: starts the
binary with a window size and TERM, collects its output with arrival times,
answers cursor position and device attributes requests as a terminal would,
waits for texts and reads the program's CPU time.

Not run by itself: the measure_*.py scripts beside it import it
(from ptyrun import Program, arguments, parse)."""
import argparse
import fcntl
import os
import pty
import select
import struct
import sys
import termios
import time
import types

ROWS, COLUMNS = 25, 80
TERM = "xterm-256color"
PAUSE_SECONDS = 0.05  # a gap this long in the output ends a frame
CURSOR_REQUEST, CURSOR_ANSWER = b"\x1b[6n", b"\x1b[1;1R"
# The device attributes request that ends the questions at start, and a VT220's answer.
ATTRIBUTES_REQUEST, ATTRIBUTES_ANSWER = b"\x1b[c", b"\x1b[?62;22c"
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def arguments(doc):
    """A parser for BINARY (default: the release build) and the script's options."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("binary", nargs="?", default=os.path.join(ROOT, "build/release/zahlwerk"))
    return parser


def parse(parser):
    args = parser.parse_args()
    if not os.access(args.binary, os.X_OK):
        sys.exit(f"no program at {args.binary}; build it first (make build)")
    return args


def exit_text(status):
    """"status N" or "signal N" for a wait status."""
    if os.WIFEXITED(status):
        return f"status {os.WEXITSTATUS(status)}"
    return f"signal {os.WTERMSIG(status)}"


class Program:
    """The binary in a pseudo-terminal of `rows` x `columns`. Its output is
    kept as (time, bytes) chunks; all times are seconds since the start.
    `wrapper`: a command line the binary runs under, such as valgrind's.
    `answers_attributes`: False for a terminal that never answers CSI c."""

    def __init__(self, binary, rows=ROWS, columns=COLUMNS, wrapper=(), answers_attributes=True):
        self.started = time.monotonic()
        self.answers_attributes = answers_attributes
        self.chunks = []
        self.closed = False
        self._tail = b""  # the end of the last read, for a request split across reads
        self.pid, self.master = pty.fork()
        if self.pid == 0:
            # Child: the slave side is fds 0-2; set its size before the program looks.
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
            env = {"TERM": TERM, "LANG": "C.UTF-8", "PATH": os.environ.get("PATH", "/usr/bin:/bin")}
            if "TZ" in os.environ:
                env["TZ"] = os.environ["TZ"]
            argv = [*wrapper, binary]
            os.execve(argv[0], argv, env)

    def now(self):
        return time.monotonic() - self.started

    def send(self, data):
        """Writes keys to the program; the time right after."""
        os.write(self.master, data)
        return self.now()

    def read_once(self, timeout):
        """Waits up to `timeout` seconds for output; the new (time, bytes)
        chunk, or None if nothing came or the program has ended."""
        if self.closed:
            return None
        ready, _, _ = select.select([self.master], [], [], max(0.0, timeout))
        if not ready:
            return None
        try:
            data = os.read(self.master, 65536)
        except OSError:  # EIO once the program has closed its side
            data = b""
        if not data:
            self.closed = True
            return None
        chunk = (self.now(), data)
        self.chunks.append(chunk)
        scan = self._tail + data
        for _ in range(scan.count(CURSOR_REQUEST)):
            os.write(self.master, CURSOR_ANSWER)
        for _ in range(scan.count(ATTRIBUTES_REQUEST) if self.answers_attributes else 0):
            os.write(self.master, ATTRIBUTES_ANSWER)
        self._tail = scan[-(max(len(CURSOR_REQUEST), len(ATTRIBUTES_REQUEST)) - 1):]
        return chunk

    def read_for(self, seconds):
        """Reads for `seconds`, or until the program ends."""
        deadline = time.monotonic() + seconds
        while not self.closed and time.monotonic() < deadline:
            self.read_once(deadline - time.monotonic())

    def drain(self, quiet=PAUSE_SECONDS, timeout=10.0):
        """Reads until the output pauses for `quiet` seconds."""
        deadline = time.monotonic() + timeout
        while self.read_once(quiet):
            if time.monotonic() > deadline:
                sys.exit("the output never went quiet")

    def output(self, since_chunk=0):
        return b"".join(data for _, data in self.chunks[since_chunk:])

    def total(self, since=0.0):
        """Bytes that arrived from time `since` on."""
        return sum(len(data) for at, data in self.chunks if at >= since)

    def wait_for(self, *markers, since_chunk=None, timeout=5.0):
        """Reads until every marker is in the output from chunk `since_chunk`
        on (default: what arrives from now); the time of the chunk that
        completed it."""
        since_chunk = len(self.chunks) if since_chunk is None else since_chunk
        seen = self.output(since_chunk)
        at = self.chunks[-1][0] if self.chunks else 0.0
        deadline = time.monotonic() + timeout
        while not all(m in seen for m in markers):
            chunk = self.read_once(deadline - time.monotonic())
            if chunk is None and (self.closed or time.monotonic() >= deadline):
                ended = "the program ended" if self.closed else f"not within {timeout} s"
                sys.exit(f"no {' + '.join(map(repr, markers))}: {ended}; got {seen[-200:]!r}")
            if chunk is not None:
                at, data = chunk
                seen += data
        return at

    def cpu_seconds(self):
        """CPU time (user + system) of the program so far."""
        try:
            # Nanoseconds on the CPU, far finer than the clock ticks of stat.
            with open(f"/proc/{self.pid}/schedstat") as schedstat:
                return int(schedstat.read().split()[0]) / 1e9
        except (OSError, ValueError, IndexError):
            return self.cpu_ticks_seconds()

    def cpu_ticks_seconds(self):
        """utime + stime from /proc/<pid>/stat, in seconds (clock-tick resolution)."""
        with open(f"/proc/{self.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        # Fields after the name: state is index 0, utime 11, stime 12.
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def watch(self, seconds):
        """Reads for `seconds` from now; what the program cost meanwhile:
        start (time), wall, cpu and ticks (seconds), cpu_total (CPU seconds
        since the program started)."""
        start, cpu, ticks = self.now(), self.cpu_seconds(), self.cpu_ticks_seconds()
        self.read_for(self.started + start + seconds - time.monotonic())
        wall = self.now() - start
        cpu_total = self.cpu_seconds()
        return types.SimpleNamespace(start=start, wall=wall, cpu=cpu_total - cpu,
                                     ticks=self.cpu_ticks_seconds() - ticks, cpu_total=cpu_total)

    def quit(self, *keys, pause=0.5, timeout=5.0):
        """Sends `keys` one by one, `pause` seconds apart, then waits up to
        `timeout` seconds for the program to end; its wait status."""
        for i, key in enumerate(keys):
            self.send(key)
            self.read_for(pause if i + 1 < len(keys) else timeout)
        return os.waitpid(self.pid, 0)[1]


def cpu_lines(window, label):
    """The CPU share of a `watch` window, as two report lines."""
    return [f"{f'CPU share while {label}:':23} {100 * window.cpu / window.wall:.3f} % "
            f"({window.cpu * 1000:.1f} ms CPU; {window.cpu_total * 1000:.1f} ms since start)",
            f"  utime+stime (stat):   {window.ticks * 1000:.0f} ms while {label} "
            f"({100 * window.ticks / window.wall:.2f} %)"]
