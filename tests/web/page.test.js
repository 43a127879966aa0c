// The browser build in Debian's Chromium: the page reaches the privacy gate, drawn as the desktop
// build draws it, and with the terms accepted the main menu; a reload keeps what was saved.
"use strict";
const assert = require("node:assert");
const fs = require("node:fs");
const path = require("node:path");
const { test } = require("node:test");
const s = require("./support");

const served = s.pageAndService();

test("the page reaches the privacy gate, drawn like the desktop's, and then the main menu", async () => {
  const browser = await s.openBrowser();
  try {
    const page = await s.openGame(browser.context, served.page.port, served.service.websocketPort);
    const times = await page.evaluate(() => window.zorpTimes);
    assert.ok(times.firstFrame > 0, "a frame was drawn");
    await page.waitForTimeout(1500);
    const shot = await page.screenshot();
    const reference = fs.readFileSync(path.join(s.root, "docs/screens/privacy_age.png"));
    const differ = await s.differentPixels(browser.context, shot, reference);
    // The floating background circles move; everything else matches the desktop's drawing.
    assert.ok(differ < 0.03, `${(differ * 100).toFixed(2)} % of the pixels differ from the desktop's gate`);
    await s.passPrivacyGate(page);
    // The presses were the first gestures: the page's sound has started.
    const audio = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
    assert.strictEqual(audio, "running");
    await page.mouse.move(5, 5);
    await page.waitForTimeout(1500);  // the menu's panels fly in
    const menuShot = await page.screenshot();
    const menuReference = fs.readFileSync(path.join(s.root, "docs/screens/main_menu_1280x720.png"));
    const menuDiffer = await s.differentPixels(browser.context, menuShot, menuReference);
    assert.ok(menuDiffer < 0.03, `${(menuDiffer * 100).toFixed(2)} % of the pixels differ from the desktop's menu`);
  } finally {
    await browser.close();
  }
});

test("the canvas follows the page's size at the device's pixel ratio", async () => {
  const browser = await s.openBrowser({ width: 540, height: 960, pixelRatio: 2 });
  try {
    const page = await s.openGame(browser.context, served.page.port, served.service.websocketPort);
    const canvasSize = () => page.evaluate(() => {
      const c = document.getElementById("canvas");
      return [c.width, c.height];
    });
    assert.deepStrictEqual(await canvasSize(), [1080, 1920]);
    await page.setViewportSize({ width: 960, height: 540 });
    await s.waitFor(async () => (await canvasSize())[0] === 1920, 5000, "the canvas to follow the page");
    assert.deepStrictEqual(await canvasSize(), [1920, 1080]);
  } finally {
    await browser.close();
  }
});

test("a browser without what the game needs gets a clear message", async () => {
  const browser = await s.openBrowser();
  try {
    const page = await browser.context.newPage();
    await page.addInitScript(() => { delete window.WebAssembly; });
    await page.goto(`http://127.0.0.1:${served.page.port}/zorp.html`);
    const text = await page.textContent("#message");
    assert.match(text, /cannot run in this browser: it lacks WebAssembly/);
  } finally {
    await browser.close();
  }
});

test("a reload keeps the accepted terms and every saved record", async () => {
  const browser = await s.openBrowser();
  try {
    const page = await s.openGame(browser.context, served.page.port, served.service.websocketPort);
    await s.passPrivacyGate(page);
    // Written to the browser's storage at once: within a moment, not at some later shutdown.
    await page.waitForTimeout(1000);
    const before = await s.savedFiles(page);
    assert.ok(Object.keys(before).some((f) => f.endsWith("preferences.json")), "the preferences were written");
    await page.reload();
    await s.waitForLog(page, "GameManager.Ready", 30000);
    // Straight to the main menu: the gate remembers the accepted terms.
    await s.waitForLog(page, "Scene loaded: MainMenu", 15000);
    assert.deepStrictEqual(await s.savedFiles(page), before);
  } finally {
    await browser.close();
  }
});
