// Zahlwerk's web page in a real browser: headless Chromium against the page
// served from 127.0.0.1, the grid read back cell by cell (text and colours).
//   node --test tests/web/   (after `make web`; ZAHLWERK_WEB=build/web,
//   ZAHLWERK_WEB_SHOTS=folder for the screenshots)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdir } from "node:fs/promises";
import path from "node:path";
import { site, shots, serve, launch, screen, waitForRow, waitForScreen, settle, accessibilityTree } from "./harness.mjs";

let server, browser;
before(async () => {
  await mkdir(shots, { recursive: true });
  server = await serve(site);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A page at the main menu; page errors fail the test. `touch`: as on a
// tablet, whose pointer is coarse.
// `english`: the page opened with ?lang=en.
async function openMenu({ touch = false, english = false } = {}) {
  const page = await browser.context.newPage();
  const errors = [];
  page.on("pageerror", error => errors.push(error.message));
  page.errors = errors;
  if (touch) {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 1 });
  }
  await page.goto(english ? new URL("?lang=en", server.url).href : server.url);
  await waitForRow(page, 3, english ? "(1)  pocket calculator" : "(1)  Taschenrechner");
  return page;
}

async function done(page) {
  assert.deepEqual(page.errors, []);
  await page.close();
}

const pad = text => text.padEnd(80);

// Types `text` (and Enter) into a number entry waiting at `row`.
async function enter(page, text) {
  await page.keyboard.type(text);
  await page.keyboard.press("Enter");
  await settle(page);
}

async function backToMenu(page) {
  await page.keyboard.press("Escape");
  await waitForRow(page, 3, "(1)  Taschenrechner");
}

test("the German menu, its clock and spinner, e and d switch the language", async () => {
  const page = await openMenu();
  // The clock comes with the first idle pass.
  const grid = await waitForRow(page, 25, /\d\d:\d\d:\d\d $/);
  assert.match(grid.text[0], /^ {9}Zahlwerk {3}V1\.0 {45}\d\d\.\d\d\.\d{4} $/);
  assert.equal(grid.text[2], pad("  (1)  Taschenrechner"));
  assert.equal(grid.text[10], pad("  (9)  Lineare Gleichungen mit 2 Unbekannten"));
  assert.equal(grid.text[12], pad("  (e)  English-Language Menue"));
  assert.equal(grid.text[20], pad("   Wähle gewünschte Funktion (1) bis (8)"));
  assert.match(grid.text[24], /^ \S {14}│ Beenden: Esc  │ {38}\d\d:\d\d:\d\d $/);
  assert.equal(grid.runs[0], "15/4 x80");
  assert.equal(grid.runs[2], "0/7 x80");
  assert.equal(grid.runs[20], "0/7 x2, 14/1 x38, 0/7 x40");
  assert.equal(grid.runs[24], "15/4 x80");
  await page.screenshot({ path: path.join(shots, "menu.png") });

  await page.keyboard.press("e");
  let english = await waitForRow(page, 3, "(1)  pocket calculator");
  assert.equal(english.text[12], pad("  (d)  Deutschsprachiges Menü"));
  await page.keyboard.press("d");
  await waitForRow(page, 3, "(1)  Taschenrechner");
  await done(page);
});

test("key 6: ggT and kgV of 12 and 18, Esc back", async () => {
  const page = await openMenu();
  await page.keyboard.press("6");
  await waitForRow(page, 3, "?");
  await enter(page, "12");
  await enter(page, "18");
  const grid = await waitForRow(page, 15, "kgV =  36");
  assert.match(grid.text[8], /ggT =  6 /);
  assert.match(grid.text[24], /Neue Berechnung: beliebige Taste/);
  await page.screenshot({ path: path.join(shots, "gcd-lcm.png") });
  await backToMenu(page);
  await done(page);
});

test("?lang=en: the English menu, lang en, key 6 in English, d back to German", async () => {
  const page = await openMenu({ english: true });
  assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
  const menu = await waitForRow(page, 13, "(d)  Deutschsprachiges Menü");
  assert.equal(menu.text[2], pad("  (1)  pocket calculator"));
  await page.screenshot({ path: path.join(shots, "menu-en.png") });

  await page.keyboard.press("6");
  await waitForRow(page, 3, "?");
  await enter(page, "12");
  await enter(page, "18");
  const grid = await waitForRow(page, 15, "LCM =  36");
  assert.match(grid.text[0], /^ Greatest common divisor \/ lowest common multiple of two numbers/);
  assert.equal(grid.text[8], pad(" The greatest common divisor is    :  GCD =  6"));
  assert.equal(grid.runs[8], "0/7 x37, 15/2 x10, 0/7 x33");
  assert.match(grid.text[24], /│ New calculation: any key │/);
  await page.screenshot({ path: path.join(shots, "gcd-lcm-en.png") });

  await page.keyboard.press("Escape");
  await waitForRow(page, 3, "(1)  pocket calculator");
  await page.keyboard.press("d");
  await waitForRow(page, 3, "(1)  Taschenrechner");
  assert.equal(await page.evaluate(() => document.documentElement.lang), "de");
  await done(page);
});

test("key 5: 360 is 2^3 * 3^2 * 5", async () => {
  const page = await openMenu();
  await page.keyboard.press("5");
  await waitForRow(page, 7, "?");
  await enter(page, "360");
  const grid = await waitForRow(page, 25, "│ Neue Berechnung: beliebige Taste │");
  assert.equal(grid.text[17], pad(" Die Primfaktorzelegung lautet:"));
  assert.equal(grid.text[18].slice(3, 32), " z =  2 ^ 3  *  3 ^ 2  *  5  ");
  assert.equal(grid.runs[18], "0/7 x3, 15/2 x29, 0/7 x48");
  await backToMenu(page);
  await done(page);
});

test("key 5: a long factorisation gives the page back, its bar shows, Esc stops it", async () => {
  const page = await openMenu();
  await page.keyboard.press("5");
  await waitForRow(page, 7, "?");
  // The page's clock runs a millisecond on at every reading, so the
  // computation reaches its time to yield however fast the machine is; and
  // each yield is held until the test lets it go, so the test looks at the
  // page between two steps of the computation.
  await page.evaluate(() => {
    const clock = performance.now.bind(performance);
    let readings = 0;
    window.realClock = performance.now;
    performance.now = () => clock() + ++readings;
    const module = window.zahlwerkPage;
    window.realYield = module.yieldToBrowser;
    window.letGo = null;
    module.yieldToBrowser = () => new Promise(resolve => {
      window.letGo = () => { window.letGo = null; window.realYield.call(module).then(resolve); };
    });
  });
  const held = () => page.waitForFunction(() => window.letGo !== null, null, { timeout: 30000 });
  await page.keyboard.type("1999999973");
  await page.keyboard.press("Enter");
  // Yield by yield until the bar has its first green cells.
  let grid;
  for (;;) {
    await held();
    grid = await screen(page);
    if (grid.runs[23].includes("2/4")) break;
    await page.evaluate(() => window.letGo());
  }
  assert.equal(grid.text[23].slice(0, 13), " Berechne... ");
  assert.match(grid.runs[23], /^15\/4 x13, 2\/4 x\d+, 15\/4 x\d+$/);
  assert.equal(grid.text[18], pad(""));
  // Esc while the computation waits at its yield: the poll after it takes
  // the key, and the computation stops.
  await page.keyboard.press("Escape");
  await page.waitForFunction(() => window.zahlwerk.pendingEvents === 1);
  await page.evaluate(() => window.letGo());
  grid = await waitForRow(page, 6, "Gib die in Primfaktoren zu zerlegende Zahl ein:");
  assert.equal(grid.text[18], pad(""));
  assert.equal(grid.text[23], pad(""));
  await page.evaluate(() => {
    performance.now = window.realClock;
    window.zahlwerkPage.yieldToBrowser = window.realYield;
  });
  await enter(page, "360");
  await waitForRow(page, 19, " z =  2 ^ 3  *  3 ^ 2  *  5  ");
  await backToMenu(page);
  await done(page);
});

test("key 4: the table of primes on 80 x 50, Esc back to 80 x 25", async () => {
  const page = await openMenu();
  await page.keyboard.press("4");
  const grid = await waitForRow(page, 50, "Esc");
  assert.equal(grid.rows, 50);
  assert.equal(grid.runs[49], "15/4 x80");
  assert.match(grid.text.join("\n"), / 4349 /);
  await page.screenshot({ path: path.join(shots, "primes.png") });
  await backToMenu(page);
  assert.equal((await screen(page)).rows, 25);
  await done(page);
});

test("key 8: the main row's comma is swallowed, the keypad's reaches the line input", async () => {
  const page = await openMenu();
  await page.keyboard.press("8");
  await waitForRow(page, 11, "Gib 1 oder 2 ein");
  await page.keyboard.press("1");
  await settle(page);
  // Main row: "1,5" reads as 15.
  await enter(page, "1,5");
  await waitForRow(page, 9, "m =  15 ");
  // The keypad's comma (German layout, Num Lock on) is another key: the
  // line "2,5" is invalid and read again.
  const cdp = await page.context().newCDPSession(page);
  await page.keyboard.type("2");
  await cdp.send("Input.dispatchKeyEvent", {
    type: "keyDown", code: "NumpadDecimal", key: ",", text: ",", location: 3,
    windowsVirtualKeyCode: 110,
  });
  await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", code: "NumpadDecimal", key: ",", location: 3 });
  await enter(page, "5");
  const redo = await waitForRow(page, 8, "Redo from start");
  assert.match(redo.text[6], /2,5/);
  // The entry read again on the next row has left its field's row: the
  // field rejects it, as with any entry over more than one row.
  await enter(page, "2");
  await waitForRow(page, 23, "Fehlerhafte Eingabe über mehr als eine Zeile");
  await backToMenu(page);
  await done(page);
});

test("key 5: AltGr's ³ and € ring the bell and insert nothing; a main-row comma rings and shows its hint", async () => {
  const page = await openMenu();
  await page.keyboard.press("5");
  await waitForRow(page, 7, "z =?");
  const bells = () => page.evaluate(() => window.zahlwerk.bells);
  const cdp = await page.context().newCDPSession(page);
  // AltGr as Windows and Linux report it: Ctrl and Alt held, the key its character.
  const altGr = async (code, key) => {
    await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", code, key, text: key, modifiers: 3 });
    await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", code, key, modifiers: 3 });
  };
  await page.keyboard.type("2");
  await waitForRow(page, 7, "z =? 2");
  const before = await bells();
  await altGr("Digit3", "³");
  await altGr("KeyE", "€");
  await settle(page);
  assert.equal(await bells(), before + 2);
  assert.equal((await screen(page)).text[6], pad("   z =? 2"));

  await page.keyboard.type(",");
  const hint = await waitForRow(page, 25, "Komma: Dezimalzahlen mit Punkt schreiben, z. B. 12.5");
  assert.equal(hint.text[24], pad(" ".repeat(12) + "│ Komma: Dezimalzahlen mit Punkt schreiben, z. B. 12.5 │"));
  assert.equal(hint.runs[24], "15/4 x80");
  assert.equal(await bells(), before + 3);
  await page.keyboard.type("5");
  const after = await waitForRow(page, 7, "z =? 25");
  assert.equal(after.text[24], pad(""));
  assert.equal(after.runs[24], "0/7 x80");
  await page.keyboard.press("Enter");
  await waitForRow(page, 19, "z =  5 ^ 2");
  await backToMenu(page);
  await done(page);
});

test("?lang=en, key 1: calcul speaks English; AltGr's ³ types a power, € gets calcul's message; key 2 its English text", async () => {
  const page = await openMenu({ english: true });
  await page.keyboard.press("1");
  await waitForRow(page, 1, "Always enter denominators");
  await waitForRow(page, 3, "?");
  await enter(page, "1/0");
  await waitForRow(page, 4, "  Division by 0");
  const bells = () => page.evaluate(() => window.zahlwerk.bells);
  const before = await bells();
  const cdp = await page.context().newCDPSession(page);
  const altGr = async (code, key) => {
    await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", code, key, text: key, modifiers: 3 });
    await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", code, key, modifiers: 3 });
  };
  await page.keyboard.type("2");
  await altGr("Digit3", "³");
  await waitForRow(page, 5, "? 2^3");
  await altGr("KeyE", "€");
  // The message stands above the line, which goes on as typed.
  let grid = await waitForRow(page, 5, "  Invalid character U+20AC (column 6)");
  assert.equal(grid.text[5].trimEnd(), "? 2^3");
  await page.keyboard.press("Enter");
  grid = await waitForRow(page, 7, "  8");
  assert.equal(await bells(), before);
  await page.keyboard.press("Escape");
  await waitForRow(page, 3, "(1)  pocket calculator");
  await page.keyboard.press("2");
  await waitForRow(page, 1, "calcul-en.txt");
  await waitForRow(page, 2, "ZAHLWERK'S POCKET CALCULATOR");
  await page.keyboard.press("Escape");
  await waitForRow(page, 3, "(1)  pocket calculator");
  await done(page);
});

test("Esc at the menu ends Zahlwerk, the page says so, a key starts it again", async () => {
  const page = await openMenu();
  await page.keyboard.press("Escape");
  await page.waitForFunction(() => window.zahlwerk.ended !== null);
  assert.equal(await page.evaluate(() => window.zahlwerk.ended.status), 0);
  assert.match(await page.textContent("#ended"), /beendet/);
  const grid = await screen(page);
  assert.ok(grid.text.every(line => line === pad("")));
  assert.equal(grid.runs[0], "15/0 x80");
  await page.keyboard.press("x");
  await waitForRow(page, 3, "(1)  Taschenrechner");
  assert.equal(await page.isHidden("#ended"), true);
  await done(page);
});

test("key 1: calcul in the page follows its size, 2+3*4 and plot x^2, Esc back at 80 x 25", async () => {
  const page = await openMenu();
  // 1920 x 1080 fits the 80 x 25 screen at 2.7: calcul gets 88 x 25 such cells.
  await page.setViewportSize({ width: 1920, height: 1080 });
  await page.keyboard.press("1");
  let grid = await waitForRow(page, 3, "?");
  assert.deepEqual([grid.columns, grid.rows], [88, 25]);
  await enter(page, "2+3*4");
  grid = await waitForRow(page, 4, " 14");
  assert.equal(grid.runs[3], "0/7 x1, 15/2 x4, 0/7 x83");
  // A square page: 80 x 40, the graph laid out for it.
  await page.setViewportSize({ width: 1024, height: 1024 });
  await enter(page, "plot x^2");
  grid = await waitForScreen(page, g => g.rows === 40 && g.text[0].includes("y = x^2"), "the graph at 80 x 40");
  assert.equal(grid.columns, 80);
  assert.match(grid.text[39], /Esc: zurück/);
  assert.match(grid.text.join(""), /█/);
  await page.screenshot({ path: path.join(shots, "calcul-graph.png") });
  // The graph reads Tab: it opens the table of values, which does not.
  await page.waitForFunction(() => window.zahlwerk.readsTab);
  await page.keyboard.press("Tab");
  await waitForRow(page, 1, /^ +x +│ y1 = x\^2/);
  assert.equal(await page.evaluate(() => window.zahlwerk.readsTab), false);
  await page.keyboard.press("Escape");
  await waitForRow(page, 1, "y = x^2");
  await page.keyboard.press("Escape");
  await waitForRow(page, 40, "Beenden: Esc");
  await backToMenu(page);
  grid = await screen(page);
  assert.deepEqual([grid.columns, grid.rows], [80, 25]);
  await done(page);
});

test("key 1: calcul's exact results and working in the page: 1/3+1/6, ggt 84 36", async () => {
  const page = await openMenu();
  await page.keyboard.press("1");
  await waitForRow(page, 3, "?");
  await enter(page, "1/3+1/6");
  await waitForRow(page, 4, " .5  = 1/2");
  await enter(page, "ggt 84 36");
  // The answer closes both ways, Euclid's and the prime factors'.
  const answers = g => g.text.filter(row => row.trim() === "ggT(84, 36) = 12").length;
  const grid = await waitForScreen(page, g => answers(g) === 2, "the working of ggt 84 36 to its answer");
  assert.ok(grid.text.some(row => row.trim() === "84 = 2 · 36 + 12"));
  await page.keyboard.press("Escape");
  await backToMenu(page);
  await done(page);
});

test("key 1: the wheel scrolls calcul's rows back while a line is typed, and is the browser's elsewhere", async () => {
  const page = await openMenu();
  await page.setViewportSize({ width: 1920, height: 1080 });
  assert.equal(await page.evaluate(() => window.zahlwerk.readsWheel), false);
  await page.keyboard.press("1");
  await waitForRow(page, 3, "?");
  for (let i = 1; i <= 30; ++i) await enter(page, String(i));
  let grid = await waitForRow(page, 23, "  30");
  assert.equal(grid.text[2].trimEnd(), "  20");
  assert.equal(await page.evaluate(() => window.zahlwerk.readsWheel), true);
  // One notch up over the screen: three rows back, the footer says so.
  const box = await page.evaluate(() => window.zahlwerk.cellBox(12, 40));
  await page.mouse.move((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  await page.mouse.wheel(0, -100);
  grid = await waitForRow(page, 3, "? 19");
  assert.match(grid.text[24], / 3 ↕$/);
  // A typed character brings the newest rows back.
  await page.keyboard.type("5");
  grid = await waitForRow(page, 3, "  20");
  assert.doesNotMatch(grid.text[24], /↕/);
  await page.keyboard.press("Escape");
  await backToMenu(page);
  assert.equal(await page.evaluate(() => window.zahlwerk.readsWheel), false);
  await done(page);
});

test("key 2: list shows calcul.txt, / searches, Esc back", async () => {
  const page = await openMenu();
  await page.keyboard.press("2");
  await waitForRow(page, 1, "calcul.txt");
  await page.keyboard.type("/Klammer");
  await page.keyboard.press("Enter");
  // The view moves until the first match shows, marked as the current one.
  const marked = grid => {
    const row = grid.text.findIndex(line => line.startsWith("Klammern"));
    return row > 0 && /^15\/5 x7/.test(grid.runs[row]);
  };
  await waitForScreen(page, marked, "a row that begins with the marked match");
  await page.screenshot({ path: path.join(shots, "list.png") });
  await backToMenu(page);
  await done(page);
});

test("a paste becomes keys: two numbers and their Enters at once", async () => {
  const page = await openMenu();
  await page.keyboard.press("6");
  await waitForRow(page, 3, "?");
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.setData("text/plain", "12\n18\n");
    document.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true }));
  });
  await waitForRow(page, 15, "kgV =  36");
  await backToMenu(page);
  await done(page);
});

test("on a touch device: a row of keys below the grid, a tap brings the device keyboard", async () => {
  const page = await openMenu({ touch: true });
  assert.equal(await page.isVisible("#keys"), true);
  // The tap (on the header, no menu line) focuses the field the device
  // keyboard types into; the screen's text lies over the canvas and takes it.
  await page.click("#text", { position: { x: 20, y: 5 } });
  assert.equal(await page.evaluate(() => document.activeElement.id), "typing");
  await page.keyboard.insertText("6");
  await waitForRow(page, 3, "?");
  await page.keyboard.insertText("12");
  await page.click("#keys [data-code=Enter]");
  await page.keyboard.insertText("18");
  await page.click("#keys [data-code=Enter]");
  await waitForRow(page, 15, "kgV =  36");
  await page.click("#keys [data-code=Escape]");
  await waitForRow(page, 3, "(1)  Taschenrechner");
  await done(page);
});

test("without a touch screen the row of keys stays hidden", async () => {
  const page = await openMenu();
  assert.equal(await page.isVisible("#keys"), false);
  await done(page);
});

// Waits until row `row` of the screen's text (1-based) holds `text`; the text
// follows the canvas in the next animation frame.
async function waitForText(page, row, text) {
  await page.waitForFunction(([row, text]) =>
    document.querySelector(`#text .row:nth-child(${row})`)?.textContent.includes(text), [row, text]);
}

for (const { label, viewport, touch } of [
  { label: "1366 x 768", viewport: { width: 1366, height: 768 }, touch: false },
  { label: "the phone's 390 x 844", viewport: { width: 390, height: 844 }, touch: true },
]) {
  test(`at ${label} the menu's text is in the accessibility tree, the input labelled, lang follows the menu`, async () => {
    const page = await openMenu({ touch });
    await page.setViewportSize(viewport);
    await waitForText(page, 21, "Wähle gewünschte Funktion");
    let nodes = await accessibilityTree(page);
    const names = new Set(nodes.map(node => node.name));
    const grid = await screen(page);
    for (const line of grid.text.slice(0, 21)) {
      const words = line.replace(/\s+/g, " ").trim();
      if (words) assert.ok(names.has(words), `"${words}" is not in the tree`);
    }
    assert.ok(nodes.some(node => node.role === "textbox" && node.name === "Tastatur für Zahlwerk"));
    assert.ok(!nodes.some(node => /canvas/i.test(node.role) || /canvas/i.test(node.name)));
    assert.equal(await page.evaluate(() => document.activeElement.id), "typing");
    assert.equal(await page.getAttribute("#typing", "aria-hidden"), null);
    assert.equal(await page.evaluate(() => document.documentElement.lang), "de");

    await page.evaluate(() => document.getElementById("typing").focus());
    await page.keyboard.press("e");
    await waitForText(page, 3, "(1)  pocket calculator");
    nodes = await accessibilityTree(page);
    assert.ok(nodes.some(node => node.name === "(1) pocket calculator"));
    assert.ok(nodes.some(node => node.role === "textbox" && node.name === "Keyboard for Zahlwerk"));
    assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
    // The calculators speak the menu's language.
    await page.keyboard.press("6");
    await waitForText(page, 3, "number: z1 =?");
    assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
    // The browser's find finds the screen's text.
    assert.equal(await page.evaluate(() => window.find("number: z1", false, false, true)), true);
    await page.screenshot({ path: path.join(shots, `text-${viewport.width}x${viewport.height}.png`) });
    await done(page);
  });
}

test("rows that change are said politely, the clock and the spinner are not", async () => {
  const page = await openMenu();
  const said = () => page.textContent("#said");
  const clockRow = () => page.evaluate(() => document.querySelector("#text .row:last-child").textContent);
  assert.equal(await page.getAttribute("#said", "aria-live"), "polite");
  await page.waitForFunction(() => document.getElementById("said").textContent.includes("Taschenrechner"));
  assert.match(await said(), /\(1\) {2}Taschenrechner/);
  // The clock runs on (a reading, then the next one): it is not said, and
  // the text holds it to the minute, without the turning spinner.
  const time = (await waitForRow(page, 25, /\d\d:\d\d:\d\d $/)).text[24].slice(71, 79);
  await waitForScreen(page, grid => grid.text[24].slice(71, 79) !== time, "the next second");
  assert.doesNotMatch(await said(), /\d\d:\d\d/);
  assert.match(await clockRow(), /^ {16}│ Beenden: Esc {2}│ {38}\d\d:\d\d$/);
  await page.keyboard.press("6");
  await page.waitForFunction(() => document.getElementById("said").textContent.includes("Gib die erste"));
  await enter(page, "12");
  await enter(page, "18");
  await waitForRow(page, 15, "kgV =  36");
  await page.waitForFunction(() => document.getElementById("said").textContent.includes("kgV =  36"));
  assert.match(await said(), /ggT = {2}6/);
  assert.doesNotMatch(await said(), /Gib die erste/);
  await done(page);
});

test("a selection of the screen copies with Ctrl+C; without one Ctrl+C is the program's key", async () => {
  await browser.context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: server.url });
  const page = await openMenu();
  await page.keyboard.press("6");
  await waitForRow(page, 3, "?");
  await enter(page, "12");
  await enter(page, "18");
  const grid = await waitForRow(page, 15, "kgV =  36");
  await waitForText(page, 9, "ggT =  6");
  // A drag over the cells of "ggT =  6" as the canvas shows them.
  const column = grid.text[8].indexOf("ggT =  6");
  const box = await page.locator("#grid").boundingBox();
  const cell = { width: box.width / 80, height: box.height / grid.rows };
  const y = box.y + 8.5 * cell.height;
  await page.mouse.move(box.x + (column + 0.1) * cell.width, y);
  await page.mouse.down();
  await page.mouse.move(box.x + (column + 7.9) * cell.width, y, { steps: 8 });
  await page.mouse.up();
  assert.equal(await page.evaluate(() => getSelection().toString()), "ggT =  6");
  await page.screenshot({ path: path.join(shots, "selection.png") });
  await page.keyboard.press("Control+c");
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), "ggT =  6");
  // The copy was no key of the closing dialog's: Esc still leaves it.
  await page.keyboard.press("Escape");
  await waitForRow(page, 3, "(1)  Taschenrechner");
  assert.equal(await page.evaluate(() => getSelection().toString()), "");

  // Without a selection, Ctrl+C in a number field ends Zahlwerk as in the terminal.
  await page.keyboard.press("6");
  await waitForRow(page, 3, "?");
  await page.keyboard.type("12");
  await page.keyboard.press("Control+c");
  await waitForRow(page, 3, "12*Break*");
  await page.keyboard.press("x");
  await page.waitForFunction(() => window.zahlwerk.ended !== null);
  assert.equal(await page.evaluate(() => window.zahlwerk.ended.status), 130);
  await done(page);
});

test("the browser keeps its keys; Tab goes to the program only where a wait reads it", async () => {
  const page = await openMenu();
  // Listening on the window, after the page's own listener on the document.
  await page.evaluate(() => {
    window.keys = [];
    window.addEventListener("keydown", event => window.keys.push([event.key, event.defaultPrevented]));
  });
  const lastKey = async () => (await page.evaluate(() => window.keys.at(-1)));
  for (const key of ["Control+f", "Control+p", "Control+r", "Control+Shift+i", "Control+-",
                     "Control+0", "F11", "F12", "Alt+ArrowLeft", "Control+w"]) {
    await page.keyboard.press(key);
    assert.deepEqual((await lastKey())[1], false, `${key} is prevented`);
  }
  // At the menu Tab moves the focus off the page's input.
  assert.equal(await page.evaluate(() => window.zahlwerk.readsTab), false);
  await page.keyboard.press("Tab");
  assert.deepEqual(await lastKey(), ["Tab", false]);
  assert.notEqual(await page.evaluate(() => document.activeElement.id), "typing");
  // A number field's line reads Tab (blanks up to the next tab stop).
  await page.click("#text");
  await page.keyboard.press("6");
  await page.waitForFunction(() => window.zahlwerk.readsTab);
  await page.keyboard.type("1");
  await page.keyboard.press("Tab");
  assert.deepEqual(await lastKey(), ["Tab", true]);
  await page.keyboard.type("2");
  await waitForRow(page, 3, /z1 =\? 1 {7}2/);
  // The program's own keys stay the program's.
  await page.keyboard.press("Escape");
  assert.deepEqual(await lastKey(), ["Escape", true]);
  await page.keyboard.press("F5");
  assert.deepEqual(await lastKey(), ["F5", false]);
  await done(page);
});
