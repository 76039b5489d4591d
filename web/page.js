// Zahlwerk's page: draws the screen model that the module presents as a grid
// of 80 columns in the VGA's colours, gathers the keyboard's events for the
// module's waits, and says when the program has ended.
"use strict";

(function () {
  const COLUMNS = 80;
  // The VGA's sixteen colours.
  const PALETTE = [
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
  ];
  // The screen is 640 x 400 pixels at scale 1, as the VGA's text modes:
  // 8 x 16 cells at 25 rows, 8 x 8 at 50.
  const WIDTH = 640, HEIGHT = 400, CELL_WIDTH = 8;
  // DejaVu Sans Mono: advance, ascent and full height per em.
  const ADVANCE = 1233 / 2048, ASCENT = 1901 / 2048, FULL_HEIGHT = 2384 / 2048;
  const BLINK_MS = 266;

  // Code page 437's shades, lines and blocks (0xB0-0xDF) are drawn as
  // rectangles, so that they join from cell to cell at every scale. Each
  // line glyph gives its arms up, down, left and right: 0 none, 1 single,
  // 2 double.
  const SHADES = { "░": 1, "▒": 2, "▓": 3 };
  const BLOCKS = { "█": [0, 0, 1, 1], "▄": [0, 0.5, 1, 0.5], "▌": [0, 0, 0.5, 1],
                   "▐": [0.5, 0, 0.5, 1], "▀": [0, 0, 1, 0.5] };
  const LINES = {};
  const LINE_GLYPHS = "│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌";
  const LINE_ARMS = [
    "1100", "1110", "1120", "2210", "0210", "0120", "2220", "2200", "0220", "2020", "2010",
    "1020", "0110", "1001", "1011", "0111", "1101", "0011", "1111", "1102", "2201", "2002",
    "0202", "2022", "0222", "2202", "0022", "2222", "1022", "2011", "0122", "0211", "2001",
    "1002", "0102", "0201", "2211", "1122", "1010", "0101",
  ];
  [...LINE_GLYPHS].forEach((glyph, i) => { LINES[glyph] = [...LINE_ARMS[i]].map(Number); });

  const canvas = document.getElementById("grid");
  // Desynchronized: a change goes to the screen without a frame of the
  // page's compositor, which halves the cost of the idle clock's updates.
  const context = canvas.getContext("2d", { alpha: false, desynchronized: true });
  const endedNote = document.getElementById("ended");
  const typing = document.getElementById("typing");
  const keyRow = document.getElementById("keys");

  let rows = 25;
  // A blank cell, grey on black.
  const BLANK = (0x20 << 8) | 0x07;
  let cells = new Uint32Array(COLUMNS * rows).fill(BLANK);
  let cursor = { visible: false, row: 1, column: 1, first: 7, last: 7 };
  let scale = 1;
  let blinkOn = true;
  let blinkTimer = null;
  let presents = 0;
  let firstFrameAt = null;
  let presentedAt = null;
  let ended = null;      // {status, reason} while the program has ended
  let restart = null;    // resolves the wait for a key after the end
  const events = [];     // gathered, not yet taken by the module
  let waiter = null;     // resolves the module's wait

  function cellHeight() { return HEIGHT / rows; }

  function layout() {
    const keysHeight = keyRow.hidden ? 0 : keyRow.offsetHeight;
    const fit = Math.floor(Math.min(window.innerWidth / WIDTH, (window.innerHeight - keysHeight) / HEIGHT));
    const next = Math.max(1, fit);
    if (next === scale && canvas.width === WIDTH * scale) return;
    scale = next;
    canvas.width = WIDTH * scale;
    canvas.height = HEIGHT * scale;
    drawAll();
  }

  // In pixels of the unscaled cell: the single stroke at the centre (c, m),
  // a double line's two strokes one pixel to either side. Each stroke runs
  // from the cell's edge to where it meets the crossing arm's strokes.
  function drawLines(arms, x, y, w, h, color) {
    const t = scale;
    const c = CELL_WIDTH / 2, m = cellHeight() / 2, right = CELL_WIDTH - 1, bottom = cellHeight() - 1;
    const [up, down, left, east] = arms;
    const across = (a, b) => (a === 2 || b === 2);
    context.fillStyle = color;
    // A stroke from pixel (x0, y0) to pixel (x1, y1), both included.
    const stroke = (x0, y0, x1, y1) =>
      context.fillRect(x + Math.min(x0, x1) * t, y + Math.min(y0, y1) * t,
                       (Math.abs(x1 - x0) + 1) * t, (Math.abs(y1 - y0) + 1) * t);
    // Where a double vertical arm's stroke on one side meets the horizontal.
    const meetV = (side, other, sign) => (side === 2 ? m - sign : other === 2 ? m + sign : m);
    const meetH = (side, other, sign) => (side === 2 ? c - sign : other === 2 ? c + sign : c);
    if (up === 1) stroke(c, 0, c, across(left, east) ? m + 1 : m);
    if (up === 2) { stroke(c - 1, 0, c - 1, meetV(left, east, 1)); stroke(c + 1, 0, c + 1, meetV(east, left, 1)); }
    if (down === 1) stroke(c, bottom, c, across(left, east) ? m - 1 : m);
    if (down === 2) { stroke(c - 1, bottom, c - 1, meetV(left, east, -1)); stroke(c + 1, bottom, c + 1, meetV(east, left, -1)); }
    if (left === 1) stroke(0, m, across(up, down) ? c + 1 : c, m);
    if (left === 2) { stroke(0, m - 1, meetH(up, down, 1), m - 1); stroke(0, m + 1, meetH(down, up, 1), m + 1); }
    if (east === 1) stroke(right, m, across(up, down) ? c - 1 : c, m);
    if (east === 2) { stroke(right, m - 1, meetH(up, down, -1), m - 1); stroke(right, m + 1, meetH(down, up, -1), m + 1); }
  }

  function drawShade(level, x, y, w, h, color) {
    context.fillStyle = color;
    const t = scale;
    for (let py = 0; py < h / t; ++py) {
      for (let px = 0; px < w / t; ++px) {
        const on = level === 1 ? (px % 2 === 0 && py % 2 === 0)
                 : level === 2 ? (px + py) % 2 === 0
                 : !(px % 2 === 1 && py % 2 === 1);
        if (on) context.fillRect(x + px * t, y + py * t, t, t);
      }
    }
  }

  function drawCell(index) {
    const value = cells[index];
    const glyph = String.fromCodePoint(value >>> 8);
    const attr = value & 0xff;
    const foreground = PALETTE[attr & 0x0f];
    const w = CELL_WIDTH * scale, h = cellHeight() * scale;
    const x = (index % COLUMNS) * w, y = Math.floor(index / COLUMNS) * h;
    context.fillStyle = PALETTE[(attr >> 4) & 0x07];
    context.fillRect(x, y, w, h);
    const hidden = (attr & 0x80) && !blinkOn;
    if (!hidden && glyph !== " ") {
      if (LINES[glyph]) {
        drawLines(LINES[glyph], x, y, w, h, foreground);
      } else if (SHADES[glyph]) {
        drawShade(SHADES[glyph], x, y, w, h, foreground);
      } else if (BLOCKS[glyph]) {
        const [bx, by, bw, bh] = BLOCKS[glyph];
        context.fillStyle = foreground;
        context.fillRect(x + bx * w, y + by * h, bw * w, bh * h);
      } else {
        const size = w / ADVANCE;
        const squeeze = h / (size * FULL_HEIGHT);
        const font = `${size}px ZahlwerkMono, monospace`;
        if (context.font !== font) context.font = font;
        context.fillStyle = foreground;
        context.setTransform(1, 0, 0, squeeze, x, y + ASCENT * size * squeeze);
        context.fillText(glyph, 0, 0);
        context.setTransform(1, 0, 0, 1, 0, 0);
      }
    }
    if (cursor.visible && blinkOn && index === (cursor.row - 1) * COLUMNS + cursor.column - 1) {
      // The cursor's lines of the cell's eight, in the cell's foreground.
      const line = h / 8;
      const first = Math.min(cursor.first, 7), last = Math.min(cursor.last, 7);
      context.fillStyle = foreground;
      if (first <= last) {
        context.fillRect(x, y + first * line, w, (last - first + 1) * line);
      } else {  // a shape that wraps round: from `first` down, and from the top to `last`
        context.fillRect(x, y + first * line, w, (8 - first) * line);
        context.fillRect(x, y, w, (last + 1) * line);
      }
    }
  }

  function drawAll() {
    for (let i = 0; i < cells.length; ++i) drawCell(i);
  }

  function cursorIndex() { return (cursor.row - 1) * COLUMNS + cursor.column - 1; }

  function blinkNeeded() {
    if (cursor.visible) return true;
    for (let i = 0; i < cells.length; ++i) if (cells[i] & 0x80) return true;
    return false;
  }

  // The cursor and blinking cells blink; with neither, no timer runs.
  function updateBlink() {
    const needed = blinkNeeded() && !ended;
    if (needed && !blinkTimer) {
      blinkTimer = setInterval(() => {
        blinkOn = !blinkOn;
        for (let i = 0; i < cells.length; ++i) if (cells[i] & 0x80) drawCell(i);
        if (cursor.visible) drawCell(cursorIndex());
      }, BLINK_MS);
    } else if (!needed && blinkTimer) {
      clearInterval(blinkTimer);
      blinkTimer = null;
      blinkOn = true;
    }
  }

  function present(model, modelRows, visible, row, column, first, last) {
    const oldCursor = cursorIndex();
    const resized = modelRows !== rows;
    if (resized) {
      rows = modelRows;
      cells = new Uint32Array(COLUMNS * rows).fill(BLANK);
    }
    const moved = cursor.visible !== !!visible || cursor.row !== row || cursor.column !== column ||
                  cursor.first !== first || cursor.last !== last;
    cursor = { visible: !!visible, row, column, first, last };
    if (moved) blinkOn = true;
    for (let i = 0; i < model.length; ++i) {
      if (resized || cells[i] !== model[i]) {
        cells[i] = model[i];
        if (!resized) drawCell(i);
      }
    }
    if (resized) drawAll();
    if (moved && !resized) {
      if (oldCursor < cells.length) drawCell(oldCursor);
      drawCell(cursorIndex());
    }
    updateBlink();
    ++presents;
    presentedAt = performance.now();
    if (firstFrameAt === null) firstFrameAt = presentedAt;
  }

  // ----- Input -----

  const MODIFIER_KEYS = new Set(["Shift", "Control", "Alt", "AltGraph", "Meta", "OS", "CapsLock",
                                 "NumLock", "ScrollLock", "Fn", "Hyper", "Super", "ContextMenu"]);

  function modifiersOf(event) {
    const state = name => (event.getModifierState ? event.getModifierState(name) : false);
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
           (state("AltGraph") ? 8 : 0) | (state("NumLock") ? 16 : 0) | (state("CapsLock") ? 32 : 0);
  }

  function gather(event) {
    events.push(event);
    if (waiter) { const wake = waiter; waiter = null; wake(); }
  }

  function endedKey() {
    if (!restart) return false;
    const go = restart;
    restart = null;
    go();
    return true;
  }

  document.addEventListener("keydown", event => {
    if (endedKey()) { event.preventDefault(); return; }
    if (MODIFIER_KEYS.has(event.key) || event.isComposing) return;
    // Ctrl+V pastes: the paste event brings the text.
    if (event.ctrlKey && !event.altKey && (event.key === "v" || event.key === "V")) return;
    // A device keyboard's "Unidentified" keys come as text through the input field.
    if (event.key === "Unidentified" || event.key === "Process" || event.key === "Dead") return;
    event.preventDefault();
    gather({ kind: 0, modifiers: modifiersOf(event), code: event.code, key: event.key });
  });

  document.addEventListener("paste", event => {
    const text = event.clipboardData ? event.clipboardData.getData("text") : "";
    event.preventDefault();
    if (text && !endedKey()) gather({ kind: 1, modifiers: 0, text });
  });

  typing.addEventListener("input", () => {
    const text = typing.value;
    typing.value = "";
    if (text && !endedKey()) gather({ kind: 1, modifiers: 0, text });
  });

  canvas.addEventListener("pointerdown", event => {
    if (endedKey()) { event.preventDefault(); return; }
    // A tap brings up the device's keyboard.
    typing.focus({ preventScroll: true });
  });
  canvas.addEventListener("click", () => typing.focus({ preventScroll: true }));

  // Touch devices: the keys a device keyboard lacks, in a row below the grid.
  if (window.matchMedia && window.matchMedia("(pointer: coarse)").matches) {
    keyRow.hidden = false;
  }
  keyRow.addEventListener("pointerdown", event => {
    const button = event.target.closest("button");
    if (!button) return;
    event.preventDefault();  // keeps the device keyboard where it is
    if (endedKey()) return;
    gather({ kind: 0, modifiers: 0, code: button.dataset.code, key: button.dataset.code });
  });

  // ----- The module's side -----

  const channel = new MessageChannel();
  let yielded = null;
  channel.port1.onmessage = () => { const go = yielded; yielded = null; if (go) go(); };

  window.zahlwerkPage = {
    present,
    // Gives the oldest event to `write(text, offset) -> bytes written with the NUL`.
    takeEvent(write) {
      if (events.length === 0) return -1;
      let event = events[0];
      if (event.kind === 1 && event.text.length > 512) {
        // Long text in pieces, each whole characters.
        const cut = [...event.text.slice(0, 512)].length >= 1 ? 512 : event.text.length;
        const piece = event.text.slice(0, cut);
        event.text = event.text.slice(cut);
        event = { kind: 1, modifiers: 0, text: piece };
      } else {
        events.shift();
      }
      if (event.kind === 1) {
        write(event.text, 0);
      } else {
        const at = write(event.code, 0);
        write(event.key, at);
      }
      return event.kind * 256 + event.modifiers;
    },
    wait(milliseconds) {
      if (events.length) return Promise.resolve();
      return new Promise(resolve => {
        let timer = null;
        waiter = () => { if (timer !== null) clearTimeout(timer); resolve(); };
        if (milliseconds >= 0) timer = setTimeout(() => { waiter = null; resolve(); }, milliseconds);
      });
    },
    yieldToBrowser() {
      return new Promise(resolve => { yielded = resolve; channel.port2.postMessage(0); });
    },
    ended(status, reason) {
      ended = { status, reason };
      updateBlink();
      events.length = 0;
      endedNote.textContent = (reason ? reason + " \u2013 " : "") +
        "Zahlwerk ist beendet. Eine Taste oder ein Tipp startet es neu.";
      endedNote.hidden = false;
      return new Promise(resolve => {
        restart = () => {
          ended = null;
          endedNote.hidden = true;
          events.length = 0;
          resolve();
        };
      });
    },
    bell() {
      try {
        const audio = this.audio || (this.audio = new AudioContext());
        const tone = audio.createOscillator();
        const gain = audio.createGain();
        tone.type = "square";
        tone.frequency.value = 800;
        gain.gain.value = 0.05;
        tone.connect(gain).connect(audio.destination);
        tone.start();
        tone.stop(audio.currentTime + 0.12);
      } catch (e) { /* no sound where the browser allows none */ }
    },
  };

  // What the page shows, for tests and measurements: per row the text and
  // the colour pair of each cell as "fg/bg".
  window.zahlwerk = {
    screen() {
      const text = [], colors = [];
      for (let r = 0; r < rows; ++r) {
        let line = "";
        const pairs = [];
        for (let c = 0; c < COLUMNS; ++c) {
          const value = cells[r * COLUMNS + c];
          line += String.fromCodePoint(value >>> 8);
          pairs.push(`${value & 0x0f}/${(value >> 4) & 0x07}`);
        }
        text.push(line);
        colors.push(pairs);
      }
      return { rows, text, colors, cursor: { ...cursor } };
    },
    get presents() { return presents; },
    get firstFrameAt() { return firstFrameAt; },
    get presentedAt() { return presentedAt; },
    get ended() { return ended; },
    get pendingEvents() { return events.length; },
  };

  // ----- Start -----

  // The texts are fetched at once and go into the module's file system
  // before main runs.
  const TEXTS = ["calcul.txt", "teilbar.txt"];
  const texts = Promise.all(TEXTS.map(name => fetch("texts/" + name).then(r => r.arrayBuffer())));
  // Beside the loading note's settings (web/loading.js), when they came.
  window.Module = Object.assign(window.Module || {}, {
    canvas,
    preRun: [() => {
      Module.addRunDependency("texts");
      texts.then(contents => {
          FS.mkdirTree("/share/zahlwerk");
          TEXTS.forEach((name, i) => FS.writeFile("/share/zahlwerk/" + name, new Uint8Array(contents[i])));
          Module.removeRunDependency("texts");
        });
    }],
    print: text => console.log(text),
    printErr: text => console.warn(text),
  });

  window.addEventListener("resize", layout);
  layout();
  drawAll();
  // Cells drawn before the font came are drawn again with it.
  if (document.fonts) document.fonts.load("16px ZahlwerkMono").then(drawAll, () => {});
  if (!keyRow.hidden || !window.matchMedia("(pointer: coarse)").matches) typing.focus({ preventScroll: true });
})();
