// The screen's text as text: one element per row, laid over the canvas in
// transparent glyphs of the grid's size, so that a selection shows where
// the cells are, Ctrl+C copies it, the browser's find finds it and a screen
// reader reads it. Rows that change are said in a polite live region; the
// idle clock and spinner of the bottom row are not.
"use strict";

window.zahlwerkText = (function () {
  // DejaVu Sans Mono's advance per em: the text's font size for a cell width.
  const ADVANCE = 1233 / 2048;
  // The idle clock (columns 72-79) and spinner (column 2) of the bottom row
  // of Zahlwerk's own 80-column screens.
  const CLOCK_FIRST = 71, CLOCK_LAST = 78, SPINNER = 1;
  const SPINNER_GLYPHS = new Set([..."─\\│/"].map(glyph => glyph.charCodeAt(0)));
  // As many changed rows as follow a present at once.
  const FEW_ROWS = 2;
  const BLANK = 0x20, COLON = 0x3a, DIGIT_0 = 0x30, DIGIT_9 = 0x39;

  function create(canvas, layer, said) {
    let rows = 0, columns = 80;
    let codes = new Uint16Array(columns);
    let rowElements = [];
    let shown = [];   // each row's text as its element has it
    let heard = [];   // each row's text without the ticking cells

    // The text layer covers the canvas cell for cell.
    function place() {
      const box = canvas.getBoundingClientRect();
      const parent = (layer.offsetParent || document.body).getBoundingClientRect();
      const width = box.width, height = box.height;  // fractional, as the cells are
      if (!width || !rows) return;
      layer.style.left = `${box.left - parent.left}px`;
      layer.style.top = `${box.top - parent.top}px`;
      layer.style.width = `${width}px`;
      layer.style.height = `${height}px`;
      layer.style.fontSize = `${width / columns / ADVANCE}px`;
      layer.style.lineHeight = `${height / rows}px`;
      layer.style.setProperty("--row-height", `${height / rows}px`);
    }

    function resize(rowCount, columnCount) {
      rows = rowCount;
      columns = columnCount;
      codes = new Uint16Array(columns);
      layer.replaceChildren();
      rowElements = [];
      for (let r = 0; r < rows; ++r) {
        const element = document.createElement("div");
        element.className = "row";
        layer.appendChild(element);
        rowElements.push(element);
      }
      shown = new Array(rows).fill("");
      heard = new Array(rows).fill("");
      place();
    }

    // The row's code points (all of code page 437's lie in the BMP). In the
    // bottom row the spinner is blanked (it turns; it is no text) and so are
    // the idle clock's seconds: each change of the text costs the page a
    // frame, and the time to the minute changes it once a minute. Gives
    // whether the row holds the clock.
    function readRow(model, r) {
      for (let c = 0; c < columns; ++c) codes[c] = model[r * columns + c] >>> 8;
      if (r !== rows - 1 || columns !== 80) return false;
      if (SPINNER_GLYPHS.has(codes[SPINNER]) && codes[SPINNER - 1] === BLANK &&
          codes[SPINNER + 1] === BLANK) {
        codes[SPINNER] = BLANK;
      }
      if (!clockShown()) return false;
      codes.fill(BLANK, CLOCK_FIRST + 5, CLOCK_LAST + 1);
      return true;
    }

    // Whether the bottom row's codes hold the idle clock, hh:mm:ss.
    function clockShown() {
      for (let c = CLOCK_FIRST; c <= CLOCK_LAST; ++c) {
        const colon = c === CLOCK_FIRST + 2 || c === CLOCK_FIRST + 5;
        if (colon ? codes[c] !== COLON : codes[c] < DIGIT_0 || codes[c] > DIGIT_9) return false;
      }
      return true;
    }

    // The model's rows of cells (code point << 8 | colours), as presented,
    // with the rows that changed (the page's painting found them; null for
    // all). Only those are read. A row or two (the idle clock's tick, a key
    // typed into a line) follow at once; more follow in a task of their
    // own, once for all the presents before it, so that a new screen's text
    // never delays its canvas.
    let latest = null;
    const dirty = new Set();
    let allDirty = true;
    function present(model, modelRows, modelColumns, changedRows) {
      if (changedRows === null || modelRows !== rows || modelColumns !== columns) {
        allDirty = true;
      } else {
        for (const r of changedRows) dirty.add(r);
      }
      if (latest) { latest = [model, modelRows, modelColumns]; return; }
      if (!allDirty && dirty.size <= FEW_ROWS) { update(model, modelRows, modelColumns); return; }
      latest = [model, modelRows, modelColumns];
      setTimeout(() => { const [m, r, c] = latest; latest = null; update(m, r, c); }, 0);
    }

    function update(model, modelRows, modelColumns) {
      if (modelRows !== rows || modelColumns !== columns) resize(modelRows, modelColumns);
      const todo = allDirty ? [...Array(rows).keys()] : [...dirty].filter(r => r < rows).sort((a, b) => a - b);
      dirty.clear();
      allDirty = false;
      const changed = [];
      for (const r of todo) {
        const clock = readRow(model, r);
        const text = String.fromCharCode.apply(null, codes).trimEnd();
        if (text !== shown[r]) {
          shown[r] = text;
          rowElements[r].textContent = text;
        }
        if (clock) codes.fill(BLANK, CLOCK_FIRST, CLOCK_LAST + 1);  // the time is no news
        const words = String.fromCharCode.apply(null, codes).trim();
        if (words !== heard[r]) {
          heard[r] = words;
          if (words) changed.push(words);
        }
      }
      if (changed.length) {
        said.replaceChildren(...changed.map(words => {
          const line = document.createElement("p");
          line.textContent = words;
          return line;
        }));
      }
    }

    // The text the user has selected on the screen, or "".
    function selection() {
      const chosen = window.getSelection();
      if (!chosen || chosen.isCollapsed || !layer.contains(chosen.anchorNode)) return "";
      return chosen.toString();
    }

    function clearSelection() {
      if (selection()) window.getSelection().removeAllRanges();
    }

    if (window.ResizeObserver) new ResizeObserver(place).observe(canvas);
    window.addEventListener("resize", place);
    return { present, place, selection, clearSelection };
  }

  return { create };
})();
