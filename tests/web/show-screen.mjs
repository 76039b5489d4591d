// Prints the page's grid (text and colour runs per row) after a few steps,
// and saves a screenshot to /tmp/show-screen.png; for looking at a screen.
//   node tests/web/show-screen.mjs '[{"press":"6"},{"type":"12"},{"press":"Enter"}]'
import { serve, launch, screen, waitForRow, settle } from "./harness.mjs";
const server = await serve(new URL("../../build/web", import.meta.url).pathname);
const { context, close } = await launch();
const page = await context.newPage();
page.on("pageerror", e => console.log("pageerror:", e.message));
await page.goto(server.url);
await waitForRow(page, 3, "Taschenrechner");
const steps = JSON.parse(process.argv[2]);
for (const s of steps) {
  if (s.press) await page.keyboard.press(s.press);
  if (s.type) await page.keyboard.type(s.type);
  if (s.wait) await page.waitForTimeout(s.wait);
  await settle(page);
}
await page.waitForTimeout(400);
const g = await screen(page);
g.text.forEach((t, i) => console.log(String(i + 1).padStart(2), t.trimEnd(), " | ", g.runs[i]));
console.log(JSON.stringify(g.cursor), await page.evaluate(() => JSON.stringify(window.zahlwerk.ended)));
await page.screenshot({ path: "/tmp/show-screen.png" });
await close(); await server.close();
