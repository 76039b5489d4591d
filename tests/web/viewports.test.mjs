// The page on the screens pupils have: each viewport in a browser context of
// its own (pixel ratio, touch screen), the grid's box measured against the
// window, a tap (or click) on a menu line, the window onto the grid on a
// phone held upright, and the device keyboard covering or shrinking the page.
// Screenshots of each viewport go to ZAHLWERK_WEB_SHOTS (build/web-test).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdir } from "node:fs/promises";
import path from "node:path";
import { site, shots, serve, launchBrowser, waitForRow, waitForScreen, screen, accessibilityTree } from "./harness.mjs";

let server, browser;
before(async () => {
  await mkdir(shots, { recursive: true });
  server = await serve(site);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A page at the main menu in a context of its own; page errors fail the test.
async function openMenu(options, { keyboard = false } = {}) {
  const context = await browser.newContext(options);
  // A device keyboard that covers the page: the visual viewport is
  // `window.keyboardHeight` shorter than the layout viewport, which stays.
  if (keyboard) await context.addInitScript(() => {
    const real = window.visualViewport;
    const seen = new EventTarget();
    window.keyboardHeight = 0;
    for (const name of ["width", "offsetLeft", "offsetTop", "pageLeft", "pageTop", "scale"]) {
      Object.defineProperty(seen, name, { get: () => real[name] });
    }
    Object.defineProperty(seen, "height", { get: () => real.height - window.keyboardHeight });
    for (const type of ["resize", "scroll"]) real.addEventListener(type, () => seen.dispatchEvent(new Event(type)));
    Object.defineProperty(window, "visualViewport", { get: () => seen, configurable: true });
    window.openKeyboard = height => { window.keyboardHeight = height; seen.dispatchEvent(new Event("resize")); };
  });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", error => errors.push(error.message));
  page.errors = errors;
  await page.goto(server.url);
  await waitForRow(page, 3, "(1)  Taschenrechner");
  // The font sets the key row's size: the page is laid out again once it is there.
  await page.evaluate(() => document.fonts.ready);
  return page;
}

async function done(page) {
  assert.deepEqual(page.errors, []);
  await page.context().close();
}

// Boxes on the page (CSS pixels of the viewport): the window, the grid, the
// visual viewport, the key row (null while hidden), a cell.
function boxes(page, cells = []) {
  return page.evaluate(cells => {
    const rect = element => {
      if (!element || element.hidden) return null;
      const { left, top, right, bottom, width, height } = element.getBoundingClientRect();
      return { left, top, right, bottom, width, height };
    };
    const vv = window.visualViewport;
    return {
      inner: { width: innerWidth, height: innerHeight },
      seen: { left: vv.offsetLeft, top: vv.offsetTop, right: vv.offsetLeft + vv.width, bottom: vv.offsetTop + vv.height },
      window: rect(document.getElementById("screen")),
      grid: rect(document.getElementById("grid")),
      backing: { width: document.getElementById("grid").width, height: document.getElementById("grid").height },
      keys: rect(document.getElementById("keys")),
      ratio: devicePixelRatio,
      cells: cells.map(([row, column]) => window.zahlwerk.cellBox(row, column)),
    };
  }, cells);
}

const within = (inner, outer, slack = 0.5) =>
  inner.left >= outer.left - slack && inner.right <= outer.right + slack &&
  inner.top >= outer.top - slack && inner.bottom <= outer.bottom + slack;

// Whether two boxes share no area.
const apart = (a, b) => a.right <= b.left + 0.5 || b.right <= a.left + 0.5 ||
                        a.bottom <= b.top + 0.5 || b.bottom <= a.top + 0.5;

// Waits until cell (row, column) shows in the window onto the grid (touch
// moves reach the page with its next frame).
function waitInView(page, row, column) {
  return page.waitForFunction(([row, column]) => {
    const cell = window.zahlwerk.cellBox(row, column);
    const view = document.getElementById("screen").getBoundingClientRect();
    return cell.left >= view.left - 0.5 && cell.right <= view.right + 0.5 &&
           cell.top >= view.top - 0.5 && cell.bottom <= view.bottom + 0.5;
  }, [row, column], { timeout: 30000 });
}

const centre = box => ({ x: (box.left + box.right) / 2, y: (box.top + box.bottom) / 2 });

// A finger drawn across the page by `dx` CSS pixels.
async function swipe(page, from, dx) {
  const cdp = await page.context().newCDPSession(page);
  const point = x => [{ x: Math.round(x), y: Math.round(from.y) }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(from.x) });
  for (let step = 1; step <= 8; ++step) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(from.x + dx * step / 8) });
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

const VIEWPORTS = [
  { name: "chromebook-1366x768", options: { viewport: { width: 1366, height: 768 } } },
  { name: "desktop-1920x1080", options: { viewport: { width: 1920, height: 1080 } } },
  { name: "laptop-1280x712-ratio2", options: { viewport: { width: 1280, height: 712 }, deviceScaleFactor: 2 } },
  { name: "tablet-1024x768-touch", options: { viewport: { width: 1024, height: 768 }, hasTouch: true } },
  { name: "phone-390x844-touch", narrow: true,
    options: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true } },
  { name: "phone-844x390-touch",
    options: { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true } },
];

for (const { name, options, narrow } of VIEWPORTS) {
  test(`viewport ${name}: the grid fits, sharp; a tap on menu line (6) opens ggT und kgV`, async () => {
    const page = await openMenu(options);
    const touch = !!options.hasTouch;
    let b = await boxes(page, [[8, 12]]);
    await page.screenshot({ path: path.join(shots, `viewport-${name}.png`) });
    // Backing pixels: one per device pixel.
    assert.equal(b.ratio, options.deviceScaleFactor || 1);
    assert.ok(Math.abs(b.backing.width - b.grid.width * b.ratio) <= 1, `${b.backing.width} for ${b.grid.width}`);
    assert.ok(Math.abs(b.backing.height - b.grid.height * b.ratio) <= 1);
    assert.equal(await page.isVisible("#keys"), touch);
    if (touch) {
      assert.ok(within(b.keys, b.seen), "the key row is in view");
      assert.ok(apart(b.keys, b.window), "the key row leaves the grid free");
    }
    if (!narrow) {
      // All of the grid shows, and it is at least 90 % of the window's
      // binding dimension.
      assert.deepEqual(b.window, b.grid);
      assert.ok(within(b.grid, b.seen));
      const binding = b.inner.width / 640 < b.inner.height / 400 ? "width" : "height";
      assert.ok(b.grid[binding] >= 0.9 * b.inner[binding], `${binding}: ${b.grid[binding]} of ${b.inner[binding]}`);
      assert.equal(await page.isVisible("#turn"), false);
    } else {
      // A window onto the grid at 7 CSS pixels per cell, as wide as the phone.
      assert.ok(Math.abs(b.grid.width - 560) <= 1, `grid ${b.grid.width}`);
      assert.ok(Math.abs(b.window.width - b.inner.width) <= 0.5);
      assert.equal(await page.isVisible("#turn"), true);
    }

    // The menu's text is in the accessibility tree, a line a node.
    await page.waitForFunction(() =>
      document.querySelector("#text .row:nth-child(21)")?.textContent.includes("Wähle gewünschte Funktion"));
    const names = new Set((await accessibilityTree(page)).map(node => node.name));
    for (const line of (await screen(page)).text.slice(0, 21)) {
      const words = line.replace(/\s+/g, " ").trim();
      if (words) assert.ok(names.has(words), `"${words}" is not in the tree`);
    }

    // A tap on menu line (6).
    const at = centre(b.cells[0]);
    if (touch) await page.touchscreen.tap(at.x, at.y); else await page.mouse.click(at.x, at.y);
    let grid = await waitForRow(page, 3, "?");
    assert.match(grid.text[0], /Größter gemeins.Teiler/);
    // The window shows the cursor's cell.
    b = await boxes(page, [[grid.cursor.row, grid.cursor.column]]);
    assert.ok(within(b.cells[0], b.window) && within(b.cells[0], b.seen), "the cursor's cell is in view");

    if (narrow) {
      // The window is at the left, where it shows the prompt's cursor: a
      // swipe to the left brings column 80 into view.
      const middle = centre(b.window);
      const leftward = () => swipe(page, { x: middle.x + 150, y: middle.y }, -300);
      await leftward();
      await waitInView(page, 3, 80);
      await page.screenshot({ path: path.join(shots, `viewport-${name}-panned.png`) });
      b = await boxes(page, [[3, 1]]);
      assert.ok(!within(b.cells[0], b.window), "column 1 has left the window");
      // A key brings the window back to rest at the cursor, at the left.
      await page.keyboard.insertText("12");
      grid = await waitForRow(page, 3, "12");
      await waitInView(page, 3, 1);
      await waitInView(page, grid.cursor.row, grid.cursor.column);
      // Away again, and a swipe to the right brings column 1 back.
      await leftward();
      await waitInView(page, 3, 80);
      await swipe(page, { x: middle.x - 150, y: middle.y }, 300);
      await waitInView(page, 3, 1);
    }
    await page.screenshot({ path: path.join(shots, `viewport-${name}-ggt.png`) });
    await done(page);
  });
}

// The device keyboard of a tablet, 400 px high: it covers the page (the
// visual viewport shrinks, the layout stays), or the browser shrinks the
// page to what is left. Either way the cursor's row and the key row stay in
// view through the entries of key 9, whose prompts go down to row 17.
for (const how of ["covers", "shrinks"]) {
  test(`tablet 1024 x 768, the device keyboard ${how} the page: the cursor's row and the key row stay in view`, async () => {
    const options = { viewport: { width: 1024, height: 768 }, hasTouch: true };
    const page = await openMenu(options, { keyboard: how === "covers" });
    await page.keyboard.press("9");
    let grid = await waitForRow(page, 7, "a =");
    if (how === "covers") {
      await page.evaluate(() => window.openKeyboard(400));
    } else {
      await page.setViewportSize({ width: 1024, height: 368 });
    }
    // The page has laid itself out anew when its key row stands above the keyboard.
    await page.waitForFunction(() => window.visualViewport.height === 368 &&
      document.getElementById("keys").getBoundingClientRect().bottom <= 368.5);
    for (const entry of ["1", "2", "3", "4", "5", "6"]) {
      const b = await boxes(page, [[grid.cursor.row, grid.cursor.column]]);
      const cell = b.cells[0];
      assert.ok(within(b.keys, b.seen), `the key row is in view (${JSON.stringify(b.keys)})`);
      assert.ok(within(cell, b.window) && within(cell, b.seen) && apart(cell, b.keys),
                `the cursor's row ${grid.cursor.row} is in view (${JSON.stringify(b)})`);
      if (entry === "4") await page.screenshot({ path: path.join(shots, `keyboard-${how}.png`) });
      await page.keyboard.insertText(entry);
      const enter = await page.locator("#keys [data-code=Enter]").boundingBox();
      const before = grid.cursor.row;
      await page.touchscreen.tap(enter.x + enter.width / 2, enter.y + enter.height / 2);
      if (entry === "6") break;
      grid = await waitForScreen(page, g => g.cursor.row !== before, "the next entry");
    }
    await waitForRow(page, 25, "beliebige Taste");
    await done(page);
  });
}
