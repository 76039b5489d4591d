// The page offline and while it loads: after one visit the service worker's
// copy runs it without network, and Chromium can install it; where it cannot start (opened from disk,
// the module missing, offline without a copy) its note says so in words.
//   node --test tests/web/   (after `make web`; ZAHLWERK_WEB=build/web)
import { test } from "node:test";
import assert from "node:assert/strict";
import { appendFile, cp, mkdir, mkdtemp, rm } from "node:fs/promises";
import { execFileSync } from "node:child_process";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { root, site, shots, serve, launch, waitForRow, settle } from "./harness.mjs";

async function shoot(page, name) {
  await mkdir(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, name) });
}

async function ggT(page) {
  await page.keyboard.press("6");
  await waitForRow(page, 3, "?");
  for (const number of ["12", "18"]) {
    await page.keyboard.type(number);
    await page.keyboard.press("Enter");
    await settle(page);
  }
  const grid = await waitForRow(page, 15, "kgV =  36");
  assert.match(grid.text[8], /ggT =  6 /);
}

const noteText = page => page.locator("#loading").textContent();

test("after one visit the page reloads and runs key 6 with the network cut", async () => {
  const server = await serve(site);
  const browser = await launch();
  try {
    const page = await browser.context.newPage();
    await page.goto(server.url);
    await waitForRow(page, 3, "(1)  Taschenrechner");
    // The worker is active once its cache holds every file of the page.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    assert.equal(await page.locator("#loading").isHidden(), true);
    // Installable: Chromium finds nothing missing (manifest, icons, worker).
    const cdp = await page.context().newCDPSession(page);
    assert.deepEqual((await cdp.send("Page.getInstallabilityErrors")).installabilityErrors, []);
    const manifest = await cdp.send("Page.getAppManifest");
    assert.deepEqual(manifest.errors, []);

    await browser.context.setOffline(true);
    await server.close();
    await page.reload();
    await waitForRow(page, 3, "(1)  Taschenrechner");
    await ggT(page);
    await shoot(page, "offline-ggT.png");
    await page.close();
  } finally {
    await browser.close();
    await server.close();
  }
});

test("a new build replaces the kept copy on the next visit", async () => {
  const folder = await mkdtemp(path.join(tmpdir(), "zahlwerk-page-"));
  await cp(site, folder, { recursive: true });
  const server = await serve(folder);
  const browser = await launch();
  const kept = page => page.evaluate(() => caches.keys());
  try {
    const page = await browser.context.newPage();
    await page.goto(server.url);
    await waitForRow(page, 3, "(1)  Taschenrechner");
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const [before] = await kept(page);
    assert.match(before, /^zahlwerk-[0-9a-f]{16}$/);

    // The next build: one file changed, the page's last step run again.
    await appendFile(path.join(folder, "loading.js"), "// the next build\n");
    execFileSync("cmake", [`-DSOURCE=${root}`, `-DOUTPUT=${folder}`, "-P", path.join(root, "cmake/web-finish.cmake")]);
    await page.reload();
    await waitForRow(page, 3, "(1)  Taschenrechner");
    // The new worker's copy, and only it, once it holds every file.
    for (const deadline = Date.now() + 30000; ;) {
      const names = await kept(page);
      if (names.length === 1 && names[0] !== before) break;
      assert.ok(Date.now() < deadline, `the kept copies stayed ${names}`);
      await page.waitForTimeout(20);
    }
    await page.reload();
    await waitForRow(page, 3, "(1)  Taschenrechner");
    // The scripts come inside the page, and so does the change.
    assert.match(await page.evaluate(() => fetch("./").then(r => r.text())), /the next build/);
    await page.close();
  } finally {
    await browser.close();
    await server.close();
    await rm(folder, { recursive: true, force: true });
  }
});

test("the loading note: there before any script, in words where the page cannot start", async () => {
  // The words come with the page itself.
  const server = await serve(site);
  const html = await (await fetch(server.url)).text();
  assert.match(html, /<p id="loading"[^>]*>Zahlwerk wird geladen …<\/p>/);
  assert.ok(html.indexOf('id="loading"') < html.indexOf("<script"));

  // A copy of the page without its module.
  const broken = await mkdtemp(path.join(tmpdir(), "zahlwerk-page-"));
  await cp(site, broken, { recursive: true, filter: name => !path.basename(name).startsWith("zahlwerk.wasm") });
  const brokenServer = await serve(broken);
  const browser = await launch({ serviceWorkers: "block" });
  try {
    const page = await browser.context.newPage();
    await page.goto(brokenServer.url);
    await page.waitForFunction(() => document.querySelector("#loading.failed"));
    assert.match(await noteText(page), /^zahlwerk\.wasm konnte nicht geladen werden \(HTTP 404\)\. .*neu laden \(F5\)/);
    assert.equal(await page.locator("#loading").getAttribute("role"), "alert");
    await shoot(page, "loading-module-missing.png");

    // On a slow line the note counts the module's bytes, then gives way to the grid.
    const slow = await browser.context.newPage();
    const cdp = await slow.context().newCDPSession(slow);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions",
                   { offline: false, latency: 100, downloadThroughput: 200000, uploadThroughput: 200000 });
    const start = server.log.length;
    await slow.goto(server.url, { waitUntil: "commit" });
    await slow.waitForFunction(() => /^Zahlwerk wird geladen … [1-9]\d? %$/.test(
      document.getElementById("loading")?.textContent));
    await waitForRow(slow, 3, "(1)  Taschenrechner");
    assert.equal(await slow.locator("#loading").isHidden(), true);
    // Up to the first frame the page asks for nothing but itself and the
    // module (each file more would wait a round trip); the browser's own
    // requests for the manifest and the icons aside.
    const fetched = server.log.slice(start).map(entry => entry.path).filter(name => !/^\/(icon|manifest)/.test(name));
    assert.deepEqual(fetched, ["/", "/zahlwerk.wasm"]);
    await slow.close();

    // Offline, with the page in the browser but no copy of the module.
    const offline = await browser.context.newPage();
    await offline.addInitScript(() => Object.defineProperty(Navigator.prototype, "onLine", { get: () => false }));
    await offline.route("**/zahlwerk.wasm", route => route.abort("internetdisconnected"));
    await offline.goto(server.url);
    await offline.waitForFunction(() => document.querySelector("#loading.failed"));
    assert.match(await noteText(offline), /^Keine Verbindung zum Netz, und dieser Browser hat noch keine Kopie/);
    await shoot(offline, "loading-offline.png");
    await offline.close();

    // Opened from disk.
    await page.goto(pathToFileURL(path.join(site, "index.html")).href);
    await page.waitForFunction(() => document.querySelector("#loading.failed"));
    assert.match(await noteText(page), /^Zahlwerk läuft nicht als Datei von der Festplatte: .*http:\/\/127\.0\.0\.1:8000\//);
    await shoot(page, "loading-from-disk.png");
    await page.close();
  } finally {
    await browser.close();
    await brokenServer.close();
    await server.close();
    await rm(broken, { recursive: true, force: true });
  }
});
