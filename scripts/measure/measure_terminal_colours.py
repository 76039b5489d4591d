#!/usr/bin/env python3
"""Measures the menu's colours and the cursor as real terminals show them, from screenshots.

Starts an X server of its own (Xvfb) and runs Zahlwerk in each terminal
that is installed: xterm (plain and reverse video), rxvt-unicode with a
Solarized palette and without COLORTERM, alacritty with and without
COLORTERM, kitty, and sakura as a VTE terminal. From screenshots (xwd) it reads

- the menu's yellow on blue (the prompt) and white on red (the title bar),
  with their WCAG contrast ratio (relative luminance) beside the PC's own
  from the VGA palette, and how far off it is (goal: within 5 %);
- the cursor in key 6's number entry: its colour and its contrast with the
  cell's background (the cursor's cell against a blank cell two columns on);
- the terminal's own cursor at the top left of a cleared screen before
  Zahlwerk starts and again after it ended by SIGTERM: its colour and whether
  it blinks (it is off in some of five screenshots 0.3 s apart).

Screenshots go to the output folder as PNG files.
Needs Debian's xvfb, x11-apps (xwd), xdotool and the terminals;
LIBGL_ALWAYS_SOFTWARE=1 lets kitty and alacritty render without a GPU.

  scripts/measure/measure_terminal_colours.py [BINARY] [--out FOLDER]
"""
import os
import shutil
import signal
import struct
import subprocess
import sys
import time
import zlib

from ptyrun import ROOT, arguments

# The VGA's colours (console/vga_colours.h) of the pairs measured.
PC = {
    "yellow on blue": ((0xFF, 0xFF, 0x55), (0x00, 0x00, 0xAA)),
    "white on red": ((0xFF, 0xFF, 0xFF), (0xAA, 0x00, 0x00)),
}
GOAL_PERCENT = 5.0

# Solarized for rxvt-unicode, as a user's X resources would give it.
SOLARIZED = {
    "background": "#002b36", "foreground": "#839496", "cursorColor": "#93a1a1",
    "color0": "#073642", "color1": "#dc322f", "color2": "#859900", "color3": "#b58900",
    "color4": "#268bd2", "color5": "#d33682", "color6": "#2aa198", "color7": "#eee8d5",
    "color8": "#002b36", "color9": "#cb4b16", "color10": "#586e75", "color11": "#657b83",
    "color12": "#839496", "color13": "#6c71c4", "color14": "#93a1a1", "color15": "#fdf6e3",
}


def terminals(program):
    """(name, command line) for each terminal that is installed; each runs `program`."""
    solarized = []
    for name, value in SOLARIZED.items():
        solarized += ["-xrm", f"URxvt.{name}: {value}"]
    no_colorterm = ["env", "-u", "COLORTERM", program]
    alacritty = ["alacritty", "-o", "window.dimensions.columns=80",
                 "-o", "window.dimensions.lines=25", "-e"]
    candidates = [
        ("xterm", ["xterm", "-geometry", "80x25", "-e", program]),
        ("xterm -rv", ["xterm", "-rv", "-geometry", "80x25", "-e", program]),
        ("urxvt, Solarized, no COLORTERM",
         ["urxvt", "-geometry", "80x25", "+sb", *solarized, "-e", *no_colorterm]),
        ("alacritty", [*alacritty, program]),
        ("alacritty, no COLORTERM", [*alacritty, *no_colorterm]),
        ("kitty", ["kitty", "-o", "initial_window_width=80c", "-o", "initial_window_height=25c",
                   "-o", "remember_window_size=no", program]),
        ("sakura (VTE)", ["sakura", "-c", "80", "-r", "25", "-e", program]),
    ]
    return [c for c in candidates if shutil.which(c[1][0])]


# Run in the terminal: a cleared screen with the terminal's own cursor at
# the top left, then Zahlwerk (its process id written down, so it can be
# sent SIGTERM), then the cleared screen again with the cursor it gave back.
WRAPPER = """#!/bin/sh
printf '\\033[H\\033[2J'
sleep {before}
exec 3<&0
{binary} <&3 3<&- &
echo $! > {pidfile}
wait $!
printf '\\033[H\\033[2J'
sleep 600
"""


def linear(channel):
    c = channel / 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def luminance(rgb):
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


class Image:
    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels  # pixels: rows of (r,g,b)

    def crop(self, left, top, right, bottom):
        return Image(right - left, bottom - top,
                     [row[left:right] for row in self.pixels[top:bottom]])

    def png(self, path):
        raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in self.pixels)
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                      chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def shift_of(mask):
    return (mask & -mask).bit_length() - 1


def screenshot(display):
    """The whole screen, read from xwd's ZPixmap in 24 or 32 bits a pixel."""
    data = subprocess.run(["xwd", "-root", "-silent", "-display", display],
                          check=True, capture_output=True).stdout
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks = fields[14:17]
    ncolours = fields[19]
    start = header_size + 12 * ncolours
    step = bits_per_pixel // 8
    endian = "little" if byte_order == 0 else "big"
    shifts = [shift_of(m) for m in masks]
    pixels = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
        row = []
        for x in range(0, width * step, step):
            p = int.from_bytes(line[x:x + step], endian)
            row.append(tuple((p & m) >> s for m, s in zip(masks, shifts)))
        pixels.append(row)
    return Image(width, height, pixels)


def histogram(pixels):
    counts = {}
    for px in pixels:
        counts[px] = counts.get(px, 0) + 1
    return counts


def window_box(image):
    """The box of pixels that are not the black of the empty screen."""
    xs, ys = [], []
    for y, row in enumerate(image.pixels):
        inside = [x for x, px in enumerate(row) if px != (0, 0, 0)]
        if inside:
            ys.append(y)
            xs += (inside[0], inside[-1])
    if not ys:
        return None
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def distance(a, b):
    return sum((p - q) ** 2 for p, q in zip(a, b))


def pair_in_band(image, background):
    """The text colour on `background`: in the rows and columns where that
    background shows, the frequent colour farthest from it (the glyphs'
    full-coverage pixels; smoothing gives shades between the two)."""
    counts = [sum(1 for px in row if px == background) for row in image.pixels]
    most = max(counts)
    if most == 0:
        return None
    band = [y for y, n in enumerate(counts) if n >= most // 2]
    xs = [x for y in band for x, px in enumerate(image.pixels[y]) if px == background]
    left, right = min(xs), max(xs) + 1
    inside = histogram(px for y in band for px in image.pixels[y][left:right]
                       if px != background)
    if not inside:
        return None
    total = sum(inside.values())
    frequent = [px for px, n in inside.items() if n >= total * 0.05]
    return max(frequent, key=lambda px: distance(px, background)) if frequent else None


def measure(image):
    """{pair name: (foreground, background)} read from the menu's pixels."""
    counts = histogram(px for row in image.pixels for px in row)
    top = sorted(counts, key=counts.get, reverse=True)[:8]
    red = max(top, key=lambda c: c[0] - max(c[1], c[2]))
    blue = max(top, key=lambda c: c[2] - max(c[0], c[1]))
    found = {}
    for name, background in (("yellow on blue", blue), ("white on red", red)):
        foreground = pair_in_band(image, background)
        if foreground:
            found[name] = (foreground, background)
    return found


def hex_of(rgb):
    return "#%02X%02X%02X" % rgb


def wait_for_menu(display, deadline):
    """The window's box and part of the screen once the menu shows in it and stays."""
    last = None
    while time.monotonic() < deadline:
        time.sleep(0.5)
        image = screenshot(display)
        box = window_box(image)
        if not box:
            continue
        crop = image.crop(*box)
        found = measure(crop)
        if len(found) == 2 and found == last:
            return box, crop, found
        last = found
    return None, None, None


def cell_grid(image, red):
    """(left, top, cell width, cell height) of the 80 x 25 cells, from the
    title bar (row 1, all red) and the padding taken as the same below."""
    xs, top = [], None
    for y, row in enumerate(image.pixels):
        reds = [x for x, px in enumerate(row) if px == red]
        if len(reds) > image.width // 2:
            top = y if top is None else top
            xs += (reds[0], reds[-1])
            break
    left, right = min(xs), max(xs) + 1
    return left, top, (right - left) / 80, (image.height - 2 * top) / 25


def cell(image, grid, row, column):
    left, top, width, height = grid
    x0 = left + round((column - 1) * width)
    y0 = top + round((row - 1) * height)
    return [image.pixels[y][x0:x0 + int(width)] for y in range(y0, y0 + int(height))]


def cursor_in(image, grid, row, column):
    """The cursor's colour in cell (row, column): the commonest pixel that
    differs from the blank two cells on; None where the cells are the same."""
    at, beside = cell(image, grid, row, column), cell(image, grid, row, column + 2)
    differing = [p for row_a, row_b in zip(at, beside) for p, q in zip(row_a, row_b) if p != q]
    blank = max(set(p for r in beside for p in r), key=lambda p: sum(r.count(p) for r in beside))
    return (max(set(differing), key=differing.count) if differing else None), blank


def shots(display, count=5, pause=0.3):
    """Screenshots over a while: a blinking cursor is off in some of them."""
    taken = []
    for _ in range(count):
        taken.append(screenshot(display))
        time.sleep(pause)
    return taken


def cursor_seen(images, box, grid):
    """(colour, blinking, cell background) of the cursor at the top left."""
    seen = [cursor_in(image.crop(*box), grid, 1, 1) for image in images]
    colours = [colour for colour, _ in seen]
    shown = [c for c in colours if c]
    colour = max(set(shown), key=shown.count) if shown else None
    return colour, len(set(colours)) > 1, seen[0][1]


def describe_cursor(seen):
    colour, blinking, blank = seen
    if not colour:
        return "not seen"
    return "%s on %s %4.1f:1 %s" % (hex_of(colour), hex_of(blank), contrast(colour, blank),
                                    "blinking" if blinking else "steady")


def type_keys(display, box, keys):
    env = {**os.environ, "DISPLAY": display}
    left, top, right, bottom = box
    # Without a window manager the keyboard goes to the window under the pointer.
    subprocess.run(["xdotool", "mousemove", str((left + right) // 2), str((top + bottom) // 2)],
                   env=env, check=False, capture_output=True)
    subprocess.run(["xdotool", "type", keys], env=env, check=False, capture_output=True)


def wait_for_window(display, pid):
    """Waits until the terminal's window shows and gives it the keyboard:
    terminals blink their cursor only while they have it."""
    env = {**os.environ, "DISPLAY": display}
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)],
                           env=env, check=False, capture_output=True, text=True, timeout=30)
    for window in found.stdout.split():
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, check=False,
                       capture_output=True, timeout=10)


def measure_terminal(name, command, options, environment, pidfile):
    """One terminal's line of the table."""
    slug = "".join(c if c.isalnum() else "-" for c in name.lower()).strip("-")
    process = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        wait_for_window(options.display, process.pid)
        time.sleep(0.5)
        before = shots(options.display)
        box, crop, found = wait_for_menu(options.display, time.monotonic() + 20)
        if not crop:
            return "%-32s did not show the menu" % name
        crop.png(os.path.join(options.out, slug + ".png"))
        red = found["white on red"][1]
        grid = cell_grid(crop, red)
        columns = []
        for pair in PC:
            fg, bg = found[pair]
            ratio = contrast(fg, bg)
            off = (ratio / contrast(*PC[pair]) - 1) * 100
            mark = "ok" if abs(off) <= GOAL_PERCENT else "OFF"
            columns.append("%s/%s %5.2f:1 %+5.1f%% %s" % (hex_of(fg), hex_of(bg), ratio, off, mark))
        # Key 6's number entry: the cursor behind its "? " in row 3, column 33.
        type_keys(options.display, box, "6")
        time.sleep(1.5)
        entry = shots(options.display)
        entry[0].crop(*box).png(os.path.join(options.out, slug + "-entry.png"))
        in_entry = [cursor_in(image.crop(*box), grid, 3, 33) for image in entry]
        colour = next((c for c, _ in in_entry if c), None)
        entry_text = ("%s on %s %4.1f:1" % (hex_of(colour), hex_of(in_entry[0][1]),
                                            contrast(colour, in_entry[0][1]))
                      if colour else "NOT SEEN")
        with open(pidfile) as f:
            os.kill(int(f.read()), signal.SIGTERM)
        time.sleep(1.5)
        after = shots(options.display)
        after[0].crop(*box).png(os.path.join(options.out, slug + "-after.png"))
        was, now = cursor_seen(before, box, grid), cursor_seen(after, box, grid)
        return ("%s\n    prompt %s\n    title  %s\n    cursor in the entry %s\n"
                "    cursor before %s\n    cursor after  %s%s" % (
                    name, columns[0], columns[1], entry_text, describe_cursor(was),
                    describe_cursor(now), "  (the same)" if was[:2] == now[:2] else "  CHANGED"))
    finally:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(timeout=10)
        time.sleep(0.5)


def main():
    parser = arguments(__doc__)
    parser.add_argument("--out", default=os.path.join(ROOT, "build/measure-colours"))
    parser.add_argument("--display", default=":93")
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)
    server = subprocess.Popen(["Xvfb", options.display, "-screen", "0", "1280x1024x24", "-br",
                               "-nolisten", "tcp"], stderr=subprocess.DEVNULL)
    time.sleep(1.5)
    environment = {k: v for k, v in os.environ.items() if k != "COLORTERM"}
    environment.update(DISPLAY=options.display, LIBGL_ALWAYS_SOFTWARE="1", TZ="UTC0")
    print("PC (VGA palette): yellow FFFF55 on blue 0000AA %.2f:1, white FFFFFF on red AA0000 %.2f:1"
          % (contrast(*PC["yellow on blue"]), contrast(*PC["white on red"])))
    pidfile = os.path.join(options.out, "zahlwerk.pid")
    program = os.path.join(options.out, "run-zahlwerk")
    with open(program, "w") as f:
        f.write(WRAPPER.format(before=8, binary=os.path.abspath(options.binary), pidfile=pidfile))
    os.chmod(program, 0o755)
    try:
        for name, command in terminals(program):
            print(measure_terminal(name, command, options, environment, pidfile), flush=True)
    finally:
        server.terminate()
        server.wait()
    print("screenshots:", options.out)


if __name__ == "__main__":
    sys.exit(main())
