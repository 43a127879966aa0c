// Two pages meet by quick play through a real zorp-server over WebSocket and play the match out,
// one by keys and one by touch; each ends on its results screen, and a reload keeps the streak
// and crates it saved.
"use strict";
const assert = require("node:assert");
const { test } = require("node:test");
const s = require("./support");

const served = s.pageAndService();

const ready = [640, 460];  // the options card's "I'm ready!" at 1280x720

test("two pages meet by quick play over WebSocket and play to their results", { timeout: 240000 }, async () => {
  const keys = await s.openBrowser();
  const touch = await s.openBrowser({ touch: true });
  try {
    const a = await s.openGame(keys.context, served.page.port, served.service.websocketPort);
    const b = await s.openGame(touch.context, served.page.port, served.service.websocketPort);
    await Promise.all([s.passPrivacyGate(a), s.passPrivacyGate(b)]);
    await a.waitForTimeout(1000);
    await s.press(a, ...s.menu.quickPlay);
    await s.waitForLog(a, "Scene loaded: Game", 20000);
    await s.tap(b, ...s.menu.quickPlay);
    await s.waitForLog(b, "Scene loaded: Game", 20000);
    await Promise.all([s.waitForLog(a, "Scene loaded: GameOptions", 20000), s.waitForLog(b, "Scene loaded: GameOptions", 20000)]);
    assert.ok(served.service.log.some((l) => l.includes("created")), "the service made the session");
    await a.waitForTimeout(1500);
    await s.press(a, ...ready);
    await s.tap(b, ...ready);
    // The round: one page holds keys, the other drags a finger up and down.
    const results = (page) => s.logCount(page, "Scene loaded: Win").then(async (w) =>
      w + await s.logCount(page, "Scene loaded: Lose") + await s.logCount(page, "Scene loaded: Tie"));
    const end = Date.now() + 180000;
    let up = true;
    while (Date.now() < end && (await results(a) === 0 || await results(b) === 0)) {
      const key = up ? "ArrowUp" : "ArrowDown";
      await a.keyboard.down(key);
      await s.tap(b, 1000, up ? 200 : 520);
      await a.waitForTimeout(700);
      await a.keyboard.up(key);
      up = !up;
    }
    assert.strictEqual(await results(a), 1, "the keys page ends on its results");
    assert.strictEqual(await results(b), 1, "the touch page ends on its results");

    // A reload keeps what the match saved (streaks, crates) and goes straight to the menu.
    await a.waitForTimeout(1500);
    const saved = await s.savedFiles(a);
    await a.reload();
    await s.waitForLog(a, "Scene loaded: MainMenu", 30000);
    assert.deepStrictEqual(await s.savedFiles(a), saved);
  } finally {
    await keys.close();
    await touch.close();
  }
});
