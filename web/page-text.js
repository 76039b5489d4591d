// The screen's text as text: one element per row, laid over the canvas in
// transparent glyphs of the grid's size, so that a selection shows where
// the cells are, Ctrl+C copies it, the browser's find finds it and a screen
// reader reads it. Rows that change are said in a polite live region; the
// idle clock and spinner of the bottom row are not.
"use strict";

window.zahlwerkText = (function () {
  const COLUMNS = 80;
  // DejaVu Sans Mono's advance per em: the text's font size for a cell width.
  const ADVANCE = 1233 / 2048;
  // The idle clock (columns 72-79) and spinner (column 2) of the bottom row.
  const CLOCK_FIRST = 71, CLOCK_LAST = 78, SPINNER = 1;
  const SPINNER_GLYPHS = new Set(["─", "\\", "│", "/"]);

  function create(canvas, layer, said) {
    let rows = 0;
    let cells = new Uint32Array(0);
    let rowElements = [];
    let shown = [];   // each row's text as its element has it
    let heard = [];   // each row's text without the ticking cells

    // The text layer covers the canvas cell for cell.
    function place() {
      const box = canvas.getBoundingClientRect();
      const parent = (layer.offsetParent || document.body).getBoundingClientRect();
      const width = canvas.clientWidth, height = canvas.clientHeight;
      if (!width || !rows) return;
      layer.style.left = `${box.left - parent.left}px`;
      layer.style.top = `${box.top - parent.top}px`;
      layer.style.width = `${width}px`;
      layer.style.height = `${height}px`;
      layer.style.fontSize = `${width / COLUMNS / ADVANCE}px`;
      layer.style.lineHeight = `${height / rows}px`;
      layer.style.setProperty("--row-height", `${height / rows}px`);
    }

    function resize(count) {
      rows = count;
      cells = new Uint32Array(COLUMNS * rows);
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

    function rowText(model, r) {
      const glyphs = [];
      for (let c = 0; c < COLUMNS; ++c) glyphs.push(String.fromCodePoint(model[r * COLUMNS + c] >>> 8));
      if (r === rows - 1 && SPINNER_GLYPHS.has(glyphs[SPINNER]) &&
          glyphs[SPINNER - 1] === " " && glyphs[SPINNER + 1] === " ") {
        glyphs[SPINNER] = " ";  // the spinner turns; it is no text
      }
      return glyphs;
    }

    // The model's rows of cells (code point << 8 | colours), as presented.
    function present(model, modelRows) {
      if (modelRows !== rows) resize(modelRows);
      const changed = [];
      for (let r = 0; r < rows; ++r) {
        let same = true;
        for (let i = r * COLUMNS, end = i + COLUMNS; i < end; ++i) {
          if (cells[i] !== model[i]) { same = false; break; }
        }
        if (same) continue;
        cells.set(model.subarray(r * COLUMNS, (r + 1) * COLUMNS), r * COLUMNS);
        const glyphs = rowText(model, r);
        const text = glyphs.join("").trimEnd();
        if (text !== shown[r]) {
          shown[r] = text;
          rowElements[r].textContent = text;
        }
        if (r === rows - 1) glyphs.fill(" ", CLOCK_FIRST, CLOCK_LAST + 1);
        const words = glyphs.join("").trim();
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
