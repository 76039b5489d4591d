#!/usr/bin/env node
// Measures the web page in headless Chromium, served as a school's server
// should (the stored brotli copies, revalidation), median of 7 runs each:
//  - navigation to first frame: from the navigation's start to the first
//    frame the module presents (performance.now() in the page);
//  - key 6 to its screen: from the keydown event to the present that shows
//    the ggT/kgV screen with its first prompt;
//  - CPU at the menu: the renderer's main-thread task time (Chrome's
//    Performance.getMetrics TaskDuration) over 10 s idle at the menu, as a
//    share of one core;
//  - transferred: the bodies the server sent for a first visit, as sent
//    (compressed): the page up to its menu and the service worker's copy
//    of it (whose files the server answers "not modified" where the page
//    has just fetched them);
// and, median of 3 first visits on a slow network (2 s round trip, 50 kB/s
// each way, the CPU 4 times slower; CDP's network and CPU emulation, the
// browser's cache off):
//  - to the first words: the first contentful paint, the loading note;
//  - to the first frame, as above.
// Goals: first frame < 150 ms, key < 16 ms, idle < 1 % of a core,
// < 300 KB transferred; slow network: words < 2.5 s, first frame < 8 s.
// Run after `make web` (and `npm ci` in tests/web):
//   node scripts/measure/measure_web.mjs [build/web]
import path from "node:path";
import { serve, launch, waitForRow } from "../../tests/web/harness.mjs";

const site = path.resolve(process.argv[2] || "build/web");
const RUNS = 7, SLOW_RUNS = 3;
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const bodies = entries => entries.reduce((sum, entry) => sum + entry.bytes, 0);

const server = await serve(site);
const firstFrames = [], keys = [], idle = [], sizes = [], revalidated = [], slowWords = [], slowFrames = [];
try {
  for (let run = 0; run < RUNS; ++run) {
    // A new profile each time: a first visit, nothing cached.
    const browser = await launch();
    const page = await browser.context.newPage();
    const start = server.log.length;
    await page.goto(server.url);
    await waitForRow(page, 3, "(1)  Taschenrechner");
    firstFrames.push(await page.evaluate(() => window.zahlwerk.firstFrameAt));
    await page.evaluate(() => navigator.serviceWorker.ready);
    const visit = server.log.slice(start);
    sizes.push(bodies(visit));
    revalidated.push(visit.filter(entry => entry.status === 304).length);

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
    await browser.close();
  }

  for (let run = 0; run < SLOW_RUNS; ++run) {
    const browser = await launch({ serviceWorkers: "block" });
    const page = await browser.context.newPage();
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
    await cdp.send("Network.emulateNetworkConditions",
                   { offline: false, latency: 2000, downloadThroughput: 50000, uploadThroughput: 50000 });
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    await page.goto(server.url, { waitUntil: "commit", timeout: 120000 });
    await page.waitForFunction(() => window.zahlwerk, null, { timeout: 120000 });
    await waitForRow(page, 3, "(1)  Taschenrechner", 120000);
    slowWords.push(await page.evaluate(() =>
      performance.getEntriesByName("first-contentful-paint")[0]?.startTime ?? NaN));
    slowFrames.push(await page.evaluate(() => window.zahlwerk.firstFrameAt));
    await browser.close();
  }
} finally {
  await server.close();
}
const kb = bytes => (bytes / 1024).toFixed(1);
console.log(`navigation to first frame: ${median(firstFrames).toFixed(1)} ms (goal < 150)`);
console.log(`key 6 to its screen:       ${median(keys).toFixed(2)} ms (goal < 16)`);
console.log(`CPU at the menu:           ${(median(idle) * 100).toFixed(2)} % of a core (goal < 1)`);
console.log(`transferred, first visit:  ${kb(median(sizes))} KB (goal < 300), the offline copy included ` +
            `(${median(revalidated)} of its files "not modified")`);
console.log(`slow network, first words: ${(median(slowWords) / 1000).toFixed(2)} s (goal < 2.5)`);
console.log(`slow network, first frame: ${(median(slowFrames) / 1000).toFixed(2)} s (goal < 8)`);
