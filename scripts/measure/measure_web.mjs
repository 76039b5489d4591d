#!/usr/bin/env node
// Measures the web page in headless Chromium, median of 7 runs each:
//  - navigation to first frame: from the navigation's start to the first
//    frame the module presents (performance.now() in the page);
//  - key 6 to its screen: from the keydown event to the present that shows
//    the ggT/kgV screen with its first prompt;
//  - CPU at the menu: the renderer's main-thread task time (Chrome's
//    Performance.getMetrics TaskDuration) over 10 s idle at the menu, as a
//    share of one core;
//  - transferred size: every file the page fetched, gzipped (-9) as a web
//    server would send it, added up.
// Goals: first frame < 150 ms, key < 16 ms, idle < 1 % of a core, < 1 MB.
// Run after `make web` (and `npm ci` in tests/web):
//   node scripts/measure/measure_web.mjs [build/web]
import { readFile } from "node:fs/promises";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { serve, launch, waitForRow } from "../../tests/web/harness.mjs";

const site = path.resolve(process.argv[2] || "build/web");
const RUNS = 7;
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serve(site);
const browser = await launch();
const firstFrames = [], keys = [], idle = [], sizes = [];
try {
  for (let run = 0; run < RUNS; ++run) {
    const page = await browser.context.newPage();
    const fetched = new Set();
    page.on("request", request => fetched.add(new URL(request.url()).pathname));
    await page.goto(server.url);
    await waitForRow(page, 3, "(1)  Taschenrechner");
    firstFrames.push(await page.evaluate(() => window.zahlwerk.firstFrameAt));

    let bytes = 0;
    for (const name of fetched) {
      const file = path.join(site, name.endsWith("/") ? name + "index.html" : name);
      bytes += gzipSync(await readFile(file), { level: 9 }).length;
    }
    sizes.push(bytes);

    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Performance.enable");
    const taskTime = async () =>
      (await cdp.send("Performance.getMetrics")).metrics.find(m => m.name === "TaskDuration").value;
    const before = await taskTime();
    const started = Date.now();
    await page.waitForTimeout(10000);
    idle.push((await taskTime() - before) / ((Date.now() - started) / 1000));

    await page.evaluate(() => window.addEventListener("keydown", () => { window.keyAt = performance.now(); },
                                                      { capture: true, once: true }));
    await page.keyboard.press("6");
    await waitForRow(page, 3, "Gib die erste");
    keys.push(await page.evaluate(() => window.zahlwerk.presentedAt - window.keyAt));
    await page.close();
  }
} finally {
  await browser.close();
  await server.close();
}
console.log(`navigation to first frame: ${median(firstFrames).toFixed(1)} ms (goal < 150)`);
console.log(`key 6 to its screen:       ${median(keys).toFixed(2)} ms (goal < 16)`);
console.log(`CPU at the menu:           ${(median(idle) * 100).toFixed(2)} % of a core (goal < 1)`);
console.log(`transferred, gzipped:      ${(median(sizes) / 1024).toFixed(1)} KB (goal < 1024)`);
