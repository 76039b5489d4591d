// Zahlwerk's page: draws the screen model that the module presents as a grid
// of 80 columns in the VGA's colours, gathers the keyboard's events for the
// module's waits, and says when the program has ended.
"use strict";

(function () {
  // The VGA's sixteen colours.
  const PALETTE = [
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
  ];
  // The screen is 640 x 400 pixels at scale 1, as the VGA's text modes:
  // 8 x 16 cells at 25 rows, 8 x 8 at 50. A screen of the page's size (calcul,
  // list) has cells of 8 x 16 at any number of rows and columns.
  const CELL_WIDTH = 8, HEIGHT = 400, FREE_CELL_HEIGHT = 16;
  // Narrower cells than this (CSS pixels) are hard to read for a pupil on a
  // phone held upright (a digit is then under 10 px tall): below it the page
  // shows a window onto the grid at this size instead, which a swipe pans.
  // At 7 px a phone held sideways (844 x 390) still shows all 80 columns.
  const MIN_CELL_WIDTH = 7;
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
  const view = document.getElementById("screen");
  const endedNote = document.getElementById("ended");
  const typing = document.getElementById("typing");
  const keyRow = document.getElementById("keys");
  const turnNote = document.getElementById("turn");
  const text = window.zahlwerkText.create(canvas, document.getElementById("text"),
                                          document.getElementById("said"));

  let columns = 80;
  let rows = 25;
  let freeSize = false;  // a screen of the page's size, not the PC's 80 x 25 or 80 x 50
  // A blank cell, grey on black.
  const BLANK = (0x20 << 8) | 0x07;
  let cells = new Uint32Array(columns * rows).fill(BLANK);
  let cursor = { visible: false, row: 1, column: 1, first: 7, last: 7 };
  // The grid's size on the page: CSS pixels per unscaled pixel, device
  // pixels per CSS pixel, and the cell's edges in device pixels.
  let scale = 1;
  let ratio = 1;
  let cellWidth = CELL_WIDTH, cellHeight = 16;  // in device pixels, not whole
  // The window onto the grid (CSS pixels): its size and where it stands on
  // the grid; it follows the cursor until a swipe pans it.
  let windowWidth = 0, windowHeight = 0, panX = 0, panY = 0;
  let following = true;
  let lastPlaced = "";  // the window's place as last applied to the page
  let fontSize = 0;     // the context's font size as last set
  // The page's size in cells as big as the 80 x 25 screen's, for calcul and list.
  let sizeInCells = { columns: 80, rows: 25 };
  let blinkOn = true;
  let blinkTimer = null;
  let presents = 0;
  let firstFrameAt = null;
  let presentedAt = null;
  let ended = null;      // {status, reason} while the program has ended
  let restart = null;    // resolves the wait for a key after the end
  let bells = 0;         // the bells rung, for tests
  const events = [];     // gathered, not yet taken by the module
  let waiter = null;     // resolves the module's wait

  // The height of the unscaled cell.
  function unscaledCellHeight() { return freeSize ? FREE_CELL_HEIGHT : HEIGHT / rows; }
  // Cell edges in device pixels, whole, so that cells join without seams.
  const columnEdge = c => Math.round(c * cellWidth);
  const rowEdge = r => Math.round(r * cellHeight);

  // ----- Layout -----

  // What the page can use: the layout viewport, and the part of it the user
  // sees (the visual viewport, shorter while a device keyboard covers the
  // page). A pinch-zoomed page keeps its layout.
  function viewports() {
    const full = { left: 0, top: 0, width: window.innerWidth, height: window.innerHeight };
    const vv = window.visualViewport;
    if (!vv || vv.scale > 1.01) return { full, seen: full };
    return { full, seen: { left: vv.offsetLeft, top: vv.offsetTop, width: vv.width, height: vv.height } };
  }

  // The scale at which a grid of `width` x `height` unscaled pixels fits.
  const fitting = (space, width, height) => Math.min(space.width / width, space.height / height);

  // The key row below the grid, or beside it (where the window is wide and
  // low, as a phone held sideways): whichever leaves the grid larger.
  function arrangeKeys(full) {
    if (keyRow.hidden) return { place: "none", width: 0, height: 0 };
    const tries = ["below", "beside"].map(place => {
      keyRow.className = place;
      Object.assign(keyRow.style, { left: "0px", top: "0px", width: place === "below" ? full.width + "px" : "",
                                    height: place === "beside" ? full.height + "px" : "" });
      const width = place === "beside" ? Math.ceil(keyRow.getBoundingClientRect().width) : 0;
      const height = place === "below" ? Math.ceil(keyRow.getBoundingClientRect().height) : 0;
      const space = { width: full.width - width, height: full.height - height };
      return { place, width, height, scale: fitting(space, 640, 400) };
    });
    const best = tries[1].scale > tries[0].scale ? tries[1] : tries[0];
    keyRow.className = best.place;
    return best;
  }

  // Lays the page out for its size; gives whether it drew the grid anew.
  function layout() {
    const { full, seen } = viewports();
    const keys = arrangeKeys(full);
    // The grid's scale comes from the whole window, so that it stays as it is
    // while a device keyboard covers part of the page.
    const space = { width: full.width - keys.width, height: full.height - keys.height };
    const gridWidth = columns * CELL_WIDTH, gridHeight = rows * unscaledCellHeight();
    const fit = fitting(space, gridWidth, gridHeight);
    const narrow = fit * CELL_WIDTH < MIN_CELL_WIDTH;
    const nextScale = narrow ? MIN_CELL_WIDTH / CELL_WIDTH : fit;
    const nextRatio = window.devicePixelRatio || 1;
    // Calcul and list take as many cells as the 80 x 25 screen's fit.
    const fit25 = Math.max(fitting(space, 640, 400), MIN_CELL_WIDTH / CELL_WIDTH);
    const size = {
      columns: Math.max(80, Math.floor(space.width / (CELL_WIDTH * fit25) + 1e-6)),
      rows: Math.max(25, Math.floor(space.height / (FREE_CELL_HEIGHT * fit25) + 1e-6)),
    };
    if (size.columns !== sizeInCells.columns || size.rows !== sizeInCells.rows) {
      sizeInCells = size;
      gather({ kind: 2, modifiers: 0 });
    }

    const widthDevice = Math.round(gridWidth * nextScale * nextRatio);
    const heightDevice = Math.round(gridHeight * nextScale * nextRatio);
    const redraw = nextScale !== scale || nextRatio !== ratio || canvas.width !== widthDevice ||
                   canvas.height !== heightDevice ||
                   Math.abs(rows * cellHeight - heightDevice) > 1e-6 ||
                   Math.abs(columns * cellWidth - widthDevice) > 1e-6;
    if (redraw) {
      scale = nextScale;
      ratio = nextRatio;
      cellWidth = widthDevice / columns;
      cellHeight = heightDevice / rows;
      canvas.width = widthDevice;
      canvas.height = heightDevice;
      canvas.style.width = widthDevice / ratio + "px";
      canvas.style.height = heightDevice / ratio + "px";
      drawAll();
    }

    // The window onto the grid: what of the seen part is left beside the keys.
    const area = {
      left: seen.left, top: seen.top,
      width: Math.max(0, seen.width - keys.width), height: Math.max(0, seen.height - keys.height),
    };
    windowWidth = Math.min(area.width, widthDevice / ratio);
    windowHeight = Math.min(area.height, heightDevice / ratio);
    view.style.left = area.left + (area.width - windowWidth) / 2 + "px";
    view.style.top = area.top + (area.height - windowHeight) / 2 + "px";
    view.style.width = windowWidth + "px";
    view.style.height = windowHeight + "px";
    if (keys.place === "below") {
      Object.assign(keyRow.style, { left: seen.left + "px", top: seen.top + seen.height - keys.height + "px",
                                    width: seen.width + "px", height: "" });
    } else if (keys.place === "beside") {
      Object.assign(keyRow.style, { left: seen.left + seen.width - keys.width + "px", top: seen.top + "px",
                                    width: "", height: seen.height + "px" });
    }
    // A phone held upright shows a window onto the grid: turning it shows all.
    turnNote.hidden = !(narrow && full.height > full.width);
    if (!turnNote.hidden) {
      turnNote.style.top = view.offsetTop + windowHeight + "px";
    }
    placeWindow();
    return redraw;
  }

  // The cursor's cell in CSS pixels on the grid.
  function cursorBox() {
    return {
      left: columnEdge(cursor.column - 1) / ratio, right: columnEdge(cursor.column) / ratio,
      top: rowEdge(cursor.row - 1) / ratio, bottom: rowEdge(cursor.row) / ratio,
    };
  }

  // Places the window as the terminal's window onto a taller screen: as
  // near the top left as it can be with the cursor's cell (and a few cells
  // around it, where the window has room) in view; at the top left while
  // the cursor is hidden. A swipe moves it freely until the next key.
  function placeWindow() {
    const gridWidth = canvas.width / ratio, gridHeight = canvas.height / ratio;
    if (following) {
      panX = panY = 0;
      if (cursor.visible) {
        const box = cursorBox();
        panX = box.right + Math.min(4 * cellWidth / ratio, windowWidth / 4) - windowWidth;
        panY = box.bottom + Math.min(cellHeight / ratio, windowHeight / 4) - windowHeight;
      }
    }
    panX = Math.round(Math.max(0, Math.min(panX, gridWidth - windowWidth)) * ratio) / ratio;
    panY = Math.round(Math.max(0, Math.min(panY, gridHeight - windowHeight)) * ratio) / ratio;
    // The input field stands on the cursor's cell, where a device keyboard's
    // suggestions and the browser's own scrolling look for it.
    const box = cursorBox();
    const placed = [panX, panY, columns, rows, cellWidth, cellHeight, ratio,
                    Math.max(0, Math.min(box.left - panX, windowWidth - 1)),
                    Math.max(0, Math.min(box.top - panY, windowHeight - 1))].join(" ");
    if (placed === lastPlaced) return;
    lastPlaced = placed;
    canvas.style.transform = panX || panY ? `translate(${-panX}px, ${-panY}px)` : "";
    typing.style.left = Math.max(0, Math.min(box.left - panX, windowWidth - 1)) + "px";
    typing.style.top = Math.max(0, Math.min(box.top - panY, windowHeight - 1)) + "px";
    text.place();
    // For what lies over the grid and moves with it.
    document.dispatchEvent(new CustomEvent("zahlwerk:layout", {
      detail: { columns, rows, cellWidth: cellWidth / ratio, cellHeight: cellHeight / ratio, panX, panY },
    }));
  }

  // ----- Drawing -----

  // In pixels of the unscaled cell: the single stroke at the centre (c, m),
  // a double line's two strokes one pixel to either side. Each stroke runs
  // from the cell's edge to where it meets the crossing arm's strokes. An
  // unscaled pixel p covers [at(p), at(p + 1)) of the device's pixels.
  function drawLines(arms, atX, atY, color) {
    const height = unscaledCellHeight();
    const c = CELL_WIDTH / 2, m = height / 2, right = CELL_WIDTH - 1, bottom = height - 1;
    const [up, down, left, east] = arms;
    const across = (a, b) => (a === 2 || b === 2);
    context.fillStyle = color;
    // A stroke from pixel (x0, y0) to pixel (x1, y1), both included.
    const stroke = (x0, y0, x1, y1) => {
      const left = atX(Math.min(x0, x1)), top = atY(Math.min(y0, y1));
      context.fillRect(left, top, Math.max(1, atX(Math.max(x0, x1) + 1) - left),
                       Math.max(1, atY(Math.max(y0, y1) + 1) - top));
    };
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

  function drawShade(level, atX, atY, color) {
    context.fillStyle = color;
    const height = unscaledCellHeight();
    for (let py = 0; py < height; ++py) {
      for (let px = 0; px < CELL_WIDTH; ++px) {
        const on = level === 1 ? (px % 2 === 0 && py % 2 === 0)
                 : level === 2 ? (px + py) % 2 === 0
                 : !(px % 2 === 1 && py % 2 === 1);
        if (on) context.fillRect(atX(px), atY(py), atX(px + 1) - atX(px), atY(py + 1) - atY(py));
      }
    }
  }

  function drawCell(index) {
    const value = cells[index];
    const glyph = String.fromCodePoint(value >>> 8);
    const attr = value & 0xff;
    const foreground = PALETTE[attr & 0x0f];
    const column = index % columns, row = Math.floor(index / columns);
    const x = columnEdge(column), y = rowEdge(row);
    const w = columnEdge(column + 1) - x, h = rowEdge(row + 1) - y;
    context.fillStyle = PALETTE[(attr >> 4) & 0x07];
    context.fillRect(x, y, w, h);
    const hidden = (attr & 0x80) && !blinkOn;
    if (!hidden && glyph !== " ") {
      if (LINES[glyph] || SHADES[glyph]) {
        const unitX = w / CELL_WIDTH, unitY = h / unscaledCellHeight();
        const atX = p => x + Math.round(p * unitX), atY = p => y + Math.round(p * unitY);
        if (LINES[glyph]) drawLines(LINES[glyph], atX, atY, foreground);
        else drawShade(SHADES[glyph], atX, atY, foreground);
      } else if (BLOCKS[glyph]) {
        const [bx, by, bw, bh] = BLOCKS[glyph];
        const left = x + Math.round(bx * w), top = y + Math.round(by * h);
        context.fillStyle = foreground;
        context.fillRect(left, top, x + Math.round((bx + bw) * w) - left, y + Math.round((by + bh) * h) - top);
      } else {
        // One font size for all cells, from their mean size, so that a row's
        // glyphs are alike although whole-pixel cells differ by a pixel.
        const size = cellWidth / ADVANCE;
        const squeeze = cellHeight / (size * FULL_HEIGHT);
        // The context gives its font back in a form of its own: compare
        // with the size last set, not with that text.
        if (fontSize !== size) {
          context.font = `${size}px ZahlwerkMono, monospace`;
          fontSize = size;
        }
        context.fillStyle = foreground;
        context.setTransform(1, 0, 0, squeeze, x + (w - cellWidth) / 2, y + ASCENT * size * squeeze);
        context.fillText(glyph, 0, 0);
        context.setTransform(1, 0, 0, 1, 0, 0);
      }
    }
    if (cursor.visible && blinkOn && index === (cursor.row - 1) * columns + cursor.column - 1) {
      // The cursor's lines of the cell's eight, in the cell's foreground.
      const line = p => y + Math.round(p * h / 8);
      const first = Math.min(cursor.first, 7), last = Math.min(cursor.last, 7);
      context.fillStyle = foreground;
      if (first <= last) {
        context.fillRect(x, line(first), w, line(last + 1) - line(first));
      } else {  // a shape that wraps round: from `first` down, and from the top to `last`
        context.fillRect(x, line(first), w, y + h - line(first));
        context.fillRect(x, y, w, line(last + 1) - y);
      }
    }
  }

  function drawAll() {
    fontSize = 0;  // a resized canvas, or a font that has come since
    for (let i = 0; i < cells.length; ++i) drawCell(i);
  }

  function cursorIndex() { return (cursor.row - 1) * columns + cursor.column - 1; }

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

  function present(model, modelColumns, modelRows, modelFreeSize, visible, row, column, first, last) {
    const oldCursor = cursorIndex();
    const resized = modelRows !== rows || modelColumns !== columns || !!modelFreeSize !== freeSize;
    if (resized) {
      rows = modelRows;
      columns = modelColumns;
      freeSize = !!modelFreeSize;
      cells = new Uint32Array(columns * rows).fill(BLANK);
    }
    const moved = cursor.visible !== !!visible || cursor.row !== row || cursor.column !== column ||
                  cursor.first !== first || cursor.last !== last;
    cursor = { visible: !!visible, row, column, first, last };
    if (moved) blinkOn = true;
    const changedRows = resized ? null : new Set();
    for (let i = 0; i < model.length; ++i) {
      if (resized || cells[i] !== model[i]) {
        cells[i] = model[i];
        if (!resized) {
          drawCell(i);
          changedRows.add((i / columns) | 0);
        }
      }
    }
    if (resized) {
      if (!layout()) drawAll();
    } else if (moved) {
      if (oldCursor < cells.length) drawCell(oldCursor);
      drawCell(cursorIndex());
      placeWindow();
    }
    updateBlink();
    text.present(cells, rows, columns, changedRows);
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
    // A key or a paste answers the screen: what was selected on it is done with.
    text.clearSelection();
    events.push(event);
    // A key brings a panned window back to the cursor.
    if (event.kind !== 2 && !following) { following = true; placeWindow(); }
    if (waiter) { const wake = waiter; waiter = null; wake(); }
  }

  function endedKey() {
    if (!restart) return false;
    const go = restart;
    restart = null;
    go();
    return true;
  }

  // Whether the program's current wait reads Tab; otherwise Tab moves the focus on.
  let readsTab = false;

  // The browser's own keys, which no screen of Zahlwerk reads: reload,
  // find, print, zoom, full screen, developer tools, history, closing or
  // opening tabs and windows; every function key (the screens give none a
  // meaning), and whatever goes with Meta (Cmd, the search key).
  const BROWSER_CTRL_LETTERS = new Set(["r", "f", "g", "p", "w", "t", "n"]);
  const BROWSER_CTRL_SHIFT_LETTERS = new Set(["r", "g", "w", "t", "n", "i", "j", "c"]);
  const ZOOM_KEYS = new Set(["+", "=", "-", "0"]);
  const ZOOM_CODES = new Set(["NumpadAdd", "NumpadSubtract", "Numpad0", "Digit0"]);
  function browserKey(event) {
    if (event.metaKey || /^F\d\d?$/.test(event.key) || /^(Browser|Zoom)/.test(event.key)) return true;
    const letter = event.key.length === 1 ? event.key.toLowerCase() : "";
    if (event.ctrlKey && !event.altKey) {
      if (event.shiftKey ? BROWSER_CTRL_SHIFT_LETTERS.has(letter) : BROWSER_CTRL_LETTERS.has(letter)) return true;
      if (ZOOM_KEYS.has(event.key) || ZOOM_CODES.has(event.code)) return true;
    }
    return event.altKey && !event.ctrlKey && ["ArrowLeft", "ArrowRight", "Home"].includes(event.key);
  }

  // Ctrl+C (or Ctrl+Insert) with text selected on the screen: the browser copies.
  function copyKey(event) {
    const copy = event.ctrlKey && !event.altKey && !event.shiftKey &&
                 (event.key === "c" || event.key === "C" || event.key === "Insert");
    return copy && text.selection() !== "";
  }

  document.addEventListener("keydown", event => {
    if (browserKey(event) || copyKey(event)) return;
    if (event.key === "Tab" && (!readsTab || ended)) return;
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

  // The cell under a point of the page, 1-based; null outside the grid.
  function cellAt(clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    const x = (clientX - box.left) * ratio, y = (clientY - box.top) * ratio;
    const column = Math.floor(x / cellWidth) + 1, row = Math.floor(y / cellHeight) + 1;
    return column >= 1 && column <= columns && row >= 1 && row <= rows ? { row, column } : null;
  }

  // The key a menu line stands for: a row that begins with "(6)" is key 6.
  function menuKeyOfRow(row) {
    let line = "";
    for (let c = 0; c < columns; ++c) line += String.fromCodePoint(cells[(row - 1) * columns + c] >>> 8);
    const match = /^\s*\(([0-9a-z])\)\s+\S/i.exec(line);
    return match ? match[1] : null;
  }

  // A swipe pans the window onto the grid; a tap brings up the device's
  // keyboard, and on a menu line it is that line's key.
  let swipe = null;
  view.addEventListener("pointerdown", event => {
    if (endedKey()) { event.preventDefault(); return; }
    swipe = { id: event.pointerId, x: event.clientX, y: event.clientY, panX, panY, moved: false };
    // A tap brings up the device's keyboard; a mouse may be starting a selection.
    if (event.pointerType !== "mouse") typing.focus({ preventScroll: true });
  });
  view.addEventListener("pointermove", event => {
    if (!swipe || swipe.id !== event.pointerId || event.pointerType === "mouse") return;
    const dx = event.clientX - swipe.x, dy = event.clientY - swipe.y;
    if (!swipe.moved && Math.hypot(dx, dy) < 10) return;
    swipe.moved = true;
    following = false;
    panX = swipe.panX - dx;
    panY = swipe.panY - dy;
    placeWindow();
  });
  const swipeEnds = event => {
    if (!swipe || swipe.id !== event.pointerId) return;
    const tap = !swipe.moved && event.type === "pointerup";
    swipe = null;
    if (!tap || ended) return;
    const selection = window.getSelection && window.getSelection();
    if (selection && !selection.isCollapsed) return;
    const cell = cellAt(event.clientX, event.clientY);
    const key = cell && menuKeyOfRow(cell.row);
    if (key) gather({ kind: 1, modifiers: 0, text: key });
  };
  view.addEventListener("pointerup", swipeEnds);
  view.addEventListener("pointercancel", swipeEnds);

  // Where a wait reads the wheel (calcul's line), the wheel scrolls its rows
  // by notches; elsewhere it is the browser's. A notch is 100 pixels of the
  // wheel's travel (a line counts 33, a page 800), so a touchpad's many small
  // deltas add up to notches.
  let readsWheel = false;
  let wheelTravel = 0;
  const WHEEL_NOTCH = 100;
  view.addEventListener("wheel", event => {
    if (!readsWheel || ended) { wheelTravel = 0; return; }
    event.preventDefault();
    const scale = event.deltaMode === 1 ? 33 : event.deltaMode === 2 ? 800 : 1;
    wheelTravel += event.deltaY * scale;
    while (Math.abs(wheelTravel) >= WHEEL_NOTCH) {
      const down = wheelTravel > 0;
      wheelTravel -= down ? WHEEL_NOTCH : -WHEEL_NOTCH;
      gather({ kind: 3, modifiers: down ? 1 : 0 });
    }
  }, { passive: false });
  // Keys come to the page wherever the focus is in it; the input is focused
  // again unless that would end a selection just made.
  view.addEventListener("click", () => {
    if (text.selection() === "") typing.focus({ preventScroll: true });
  });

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
    sizeInCells() { return sizeInCells.columns * 65536 + sizeInCells.rows; },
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
      } else if (event.kind === 2 || event.kind === 3) {
        write("", 0);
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
        (document.documentElement.lang === "en"
          ? "Zahlwerk has ended. A key or a tap starts it again."
          : "Zahlwerk ist beendet. Eine Taste oder ein Tipp startet es neu.");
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
    readTab(reads) { readsTab = reads; },
    readWheel(reads) { readsWheel = reads; wheelTravel = 0; },
    screenLanguage(tag) {
      if (document.documentElement.lang === tag) return;
      document.documentElement.lang = tag;
      const english = tag === "en";
      typing.setAttribute("aria-label", english ? "Keyboard for Zahlwerk" : "Tastatur für Zahlwerk");
      document.getElementById("text").setAttribute("aria-label", english ? "Screen" : "Bildschirm");
    },
    bell() {
      ++bells;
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
        for (let c = 0; c < columns; ++c) {
          const value = cells[r * columns + c];
          line += String.fromCodePoint(value >>> 8);
          pairs.push(`${value & 0x0f}/${(value >> 4) & 0x07}`);
        }
        text.push(line);
        colors.push(pairs);
      }
      return { rows, columns, text, colors, cursor: { ...cursor } };
    },
    get presents() { return presents; },
    get firstFrameAt() { return firstFrameAt; },
    get presentedAt() { return presentedAt; },
    get ended() { return ended; },
    get pendingEvents() { return events.length; },
    // How often the bell rang.
    get bells() { return bells; },
    // Where cell (row, column) stands on the page, in CSS pixels of the viewport.
    cellBox(row, column) {
      const box = canvas.getBoundingClientRect();
      return {
        left: box.left + columnEdge(column - 1) / ratio, right: box.left + columnEdge(column) / ratio,
        top: box.top + rowEdge(row - 1) / ratio, bottom: box.top + rowEdge(row) / ratio,
      };
    },
    get readsTab() { return readsTab; },
    get readsWheel() { return readsWheel; },
  };

  // ----- Start -----

  // The shipped texts come inside the page (a string per text, a character
  // per byte) and go into the module's file system before main runs.
  const texts = window.zahlwerkTexts;
  // Beside the loading note's settings (web/loading.js), when they came.
  window.Module = Object.assign(window.Module || {}, {
    canvas,
    // Zahlwerk's command line: ?lang=en starts it with the English menu.
    arguments: new URLSearchParams(location.search).get("lang") === "en" ? ["--english"] : [],
    preRun: [() => {
      FS.mkdirTree("/share/zahlwerk");
      for (const [name, text] of Object.entries(texts)) {
        FS.writeFile("/share/zahlwerk/" + name, Uint8Array.from(text, c => c.charCodeAt(0)));
      }
    }],
    print: text => console.log(text),
    printErr: text => console.warn(text),
  });

  window.addEventListener("resize", layout);
  // The device keyboard shrinks the visual viewport, or scrolls it.
  if (window.visualViewport) {
    window.visualViewport.addEventListener("resize", layout);
    window.visualViewport.addEventListener("scroll", layout);
  }
  // A window moved to a screen of another pixel ratio is drawn anew for it.
  (function watchRatio() {
    if (!window.matchMedia) return;
    window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
      .addEventListener("change", () => { layout(); watchRatio(); }, { once: true });
  })();
  if (!layout()) drawAll();
  // Cells drawn before the font came are drawn again with it, and the key
  // row, whose size it sets, is placed anew.
  if (document.fonts) document.fonts.load("16px ZahlwerkMono").then(() => { if (!layout()) drawAll(); }, () => {});
  if (!keyRow.hidden || !window.matchMedia("(pointer: coarse)").matches) typing.focus({ preventScroll: true });
})();
