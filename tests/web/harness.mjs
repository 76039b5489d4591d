// The page in headless Chromium (Debian's, driven by playwright-core), served
// from 127.0.0.1 by a small static server; the grid read back cell by cell.
import { createServer } from "node:http";
import { fileURLToPath } from "node:url";
import { readFile, mkdtemp, rm, stat } from "node:fs/promises";
import { existsSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

// The source tree, the page as make web builds it, and where screenshots go.
export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const site = path.resolve(process.env.ZAHLWERK_WEB || path.join(root, "build/web"));
export const shots = path.resolve(process.env.ZAHLWERK_WEB_SHOTS || path.join(root, "build/web-test"));

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
  ".wasm": "application/wasm", ".woff": "font/woff", ".txt": "text/plain; charset=utf-8",
  ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml", ".png": "image/png",
};

// Serves `folder` on 127.0.0.1 at a free port as a school's server should:
// the stored brotli or gzip copy of a file where the browser takes it (with
// Content-Encoding), and every file revalidated (no-cache, ETag, 304).
// Gives {url, close, log}; `log` has {path, status, bytes} per response, the
// bytes of its body as sent.
export async function serve(folder) {
  const log = [];
  const server = createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(folder, name.endsWith("/") ? name + "index.html" : name);
    const send = (status, headers, body) => {
      log.push({ path: name, status, bytes: body ? body.length : 0 });
      response.writeHead(status, headers).end(body);
    };
    if (!file.startsWith(folder)) { send(403, {}); return; }
    const accepted = request.headers["accept-encoding"] || "";
    let encoding = null, stored = file;
    for (const [kind, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
      if (accepted.includes(kind) && existsSync(file + suffix)) { encoding = kind; stored = file + suffix; break; }
    }
    let body, tag;
    try {
      body = await readFile(stored);
      const { mtimeMs, size } = await stat(stored);
      tag = `"${encoding || "identity"}-${size}-${Math.floor(mtimeMs)}"`;
    } catch {
      send(404, {});
      return;
    }
    const headers = { "content-type": TYPES[path.extname(file)] || "application/octet-stream",
                      "cache-control": "no-cache", "vary": "Accept-Encoding", "etag": tag };
    if (encoding) headers["content-encoding"] = encoding;
    if (request.headers["if-none-match"] === tag) send(304, headers);
    else send(200, headers, body);
  });
  await new Promise(resolve => server.listen(0, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    log,
    // Stops serving at once, open connections included.
    close: () => new Promise(resolve => { server.close(resolve); server.closeAllConnections(); }),
  };
}

export function chromiumPath() {
  for (const folder of (process.env.PATH || "").split(":")) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(folder, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error("no chromium on PATH");
}

function chromiumArgs() {
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return args;
}

// Headless Chromium for pages in contexts of their own (a device's viewport,
// pixel ratio and touch screen: browser.newContext's options).
export async function launchBrowser() {
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs() });
}

// Headless Chromium with a new empty profile (`options` go to its context:
// serviceWorkers: "block" for a page without its offline copy); gives
// {context, close}.
export async function launch(options = {}) {
  const profile = await mkdtemp(path.join(tmpdir(), "zahlwerk-chromium-"));
  const args = chromiumArgs();
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: true, args, viewport: { width: 1300, height: 900 }, ...options,
  });
  return {
    context,
    close: async () => { await context.close(); await rm(profile, { recursive: true, force: true }); },
  };
}

// The grid as the page shows it: rows of text, and per row the colour pairs
// as runs ("15/4 x80").
export async function screen(page) {
  const grid = await page.evaluate(() => window.zahlwerk.screen());
  grid.runs = grid.colors.map(pairs => {
    const runs = [];
    for (const pair of pairs) {
      const last = runs[runs.length - 1];
      if (last && last.pair === pair) ++last.count; else runs.push({ pair, count: 1 });
    }
    return runs.map(run => `${run.pair} x${run.count}`).join(", ");
  });
  return grid;
}

// Waits until `test` holds for the screen (as `screen` gives it); gives that screen.
export async function waitForScreen(page, test, what, timeout = 30000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const grid = await screen(page);
    if (test(grid)) return grid;
    if (Date.now() > deadline) {
      throw new Error(`the screen never showed ${what}; the screen:\n${grid.text.join("\n")}`);
    }
    await page.waitForTimeout(20);
  }
}

// Waits until row `row` (1-based) holds `text` (a string it contains, or a RegExp).
export async function waitForRow(page, row, text, timeout = 30000) {
  return waitForScreen(page, grid => {
    const line = grid.text[row - 1] ?? "";
    return typeof text === "string" ? line.includes(text) : text.test(line);
  }, `${text} in row ${row}`, timeout);
}

// Waits until the program waits for input with nothing left to take.
export async function settle(page) {
  await page.waitForFunction(() => window.zahlwerk.pendingEvents === 0);
  await page.waitForTimeout(50);
}

// What the page's accessibility tree holds: its nodes' roles and names.
export async function accessibilityTree(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  await cdp.detach();
  return nodes.filter(node => !node.ignored)
    .map(node => ({ role: node.role?.value, name: (node.name?.value ?? "").replace(/\s+/g, " ").trim() }));
}
