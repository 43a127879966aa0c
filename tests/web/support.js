// What the browser tests share: the page served from the web build, a real zorp-server taking
// WebSocket connections, Debian's Chromium with a fresh profile, and the steps a player takes.
// Everything listens on 127.0.0.1 only, and every wait has a bound.
"use strict";
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const net = require("node:net");
const os = require("node:os");
const path = require("node:path");
const { after, before } = require("node:test");
const { chromium } = require("playwright-core");

const root = path.resolve(__dirname, "../..");
const webDir = process.env.ZORP_WEB_DIR || path.join(root, "build-web/game/apps/zorp");
const serverPath = process.env.ZORP_SERVER || path.join(root, "build/apps/zorp-server/zorp-server");
const chromiumPath = process.env.ZORP_CHROMIUM || "/usr/bin/chromium";

const { servePage: serveFolder } = require("../../tools/web/page_server");

// Serves the web build's files on a free loopback port.
function servePage() {
  return serveFolder(webDir);
}

async function freeTcpPort() {
  const probe = net.createServer();
  await new Promise((resolve) => probe.listen(0, "127.0.0.1", resolve));
  const port = probe.address().port;
  await new Promise((resolve) => probe.close(resolve));
  return port;
}

// A zorp-server on loopback with its WebSocket listener; resolves once it logs that it listens.
async function startSessionService() {
  const websocketPort = await freeTcpPort();
  const port = 20000 + Math.floor(Math.random() * 30000);
  const child = spawn(serverPath, ["--address", "127.0.0.1", "--port", String(port),
                                   "--websocket-port", String(websocketPort)], { stdio: ["ignore", "pipe", "pipe"] });
  const log = [];
  child.stdout.on("data", (chunk) => log.push(...chunk.toString().split("\n").filter(Boolean)));
  await waitFor(() => log.some((l) => l.includes("listening on")), 10000, "zorp-server to listen");
  return { port, websocketPort, log, stop: () => { child.kill("SIGTERM"); } };
}

async function waitFor(predicate, ms, what) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (await predicate()) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error("timed out waiting for " + what);
}

// Chromium headless with a profile of its own (kept until `close`, so a reload finds its storage).
async function openBrowser({ width = 1280, height = 720, touch = false, pixelRatio = 1 } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "zorp-chromium-"));
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, args, viewport: { width, height }, hasTouch: touch,
    deviceScaleFactor: pixelRatio,
  });
  return {
    context,
    close: async () => { await context.close(); fs.rmSync(profile, { recursive: true, force: true }); },
  };
}

// Opens the game; resolves when its first screen is up (the privacy gate, or the main menu once
// the terms were accepted). The game reports itself ready only after the terms: the ad start,
// one of its start steps, waits for them.
async function openGame(context, pagePort, websocketPort, existing) {
  const page = existing || await context.newPage();
  page.on("pageerror", (error) => console.log("page error:", error.message));
  await page.goto(`http://127.0.0.1:${pagePort}/zorp.html?ws=${websocketPort}`);
  await page.waitForFunction(
      () => window.zorpLog.some((l) => l.includes("Scene loaded: PrivacyGate") || l.includes("Scene loaded: MainMenu")),
      null, { timeout: 30000 });
  return page;
}

async function waitForLog(page, text, ms = 20000) {
  await page.waitForFunction((t) => window.zorpLog.some((l) => l.includes(t)), text, { timeout: ms });
}

async function logCount(page, text) {
  return page.evaluate((t) => window.zorpLog.filter((l) => l.includes(t)).length, text);
}

// A press as a player makes it: the pointer arrives, rests a frame, goes down, comes up.
async function press(page, x, y) {
  await page.mouse.move(x - 3, y - 3);
  await page.waitForTimeout(60);
  await page.mouse.move(x, y);
  await page.waitForTimeout(60);
  await page.mouse.down();
  await page.waitForTimeout(120);
  await page.mouse.up();
  await page.waitForTimeout(200);
}

// The same with a finger.
async function tap(page, x, y) {
  await page.touchscreen.tap(x, y);
  await page.waitForTimeout(250);
}

// The privacy gate at 1280x720: the age step, then the terms.
const gate = { age: [587, 449], next: [770, 560], accept: [770, 576] };
const menu = { quickPlay: [640, 280] };

async function passPrivacyGate(page) {
  await page.waitForTimeout(2500);  // the gate's panel settles before it takes input
  await press(page, ...gate.age);
  await press(page, ...gate.next);
  await page.waitForTimeout(800);
  await press(page, ...gate.accept);
  await waitForLog(page, "Scene loaded: MainMenu", 15000);
}

// The share of pixels that differ clearly between two PNG screenshots of the same size, worked
// out by the browser's own image decoder.
async function differentPixels(context, pngA, pngB) {
  const page = await context.newPage();
  try {
    return await page.evaluate(async ([a, b]) => {
      const load = async (base64) => {
        const image = new Image();
        image.src = "data:image/png;base64," + base64;
        await image.decode();
        const canvas = document.createElement("canvas");
        canvas.width = image.width;
        canvas.height = image.height;
        const g = canvas.getContext("2d");
        g.drawImage(image, 0, 0);
        return g.getImageData(0, 0, image.width, image.height);
      };
      const [x, y] = [await load(a), await load(b)];
      if (x.width !== y.width || x.height !== y.height) return 1;
      let differ = 0;
      for (let i = 0; i < x.data.length; i += 4) {
        const d = Math.max(Math.abs(x.data[i] - y.data[i]), Math.abs(x.data[i + 1] - y.data[i + 1]),
                           Math.abs(x.data[i + 2] - y.data[i + 2]));
        if (d > 48) ++differ;
      }
      return differ / (x.width * x.height);
    }, [pngA.toString("base64"), pngB.toString("base64")]);
  } finally {
    await page.close();
  }
}

// The persistent data folder as the page sees it: every file's path and text.
async function savedFiles(page) {
  return page.evaluate(() => {
    const out = {};
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === "." || name === "..") continue;
        const full = dir + "/" + name;
        if (FS.isDir(FS.stat(full).mode)) walk(full);
        else out[full] = Array.from(FS.readFile(full)).join(",");
      }
    };
    walk("/persistent");
    return out;
  });
}

// Serves the page and starts a session service before a file's tests, and ends both after them.
function pageAndService() {
  const served = {};
  before(async () => {
    served.page = await servePage();
    served.service = await startSessionService();
  });
  after(async () => {
    served.service.stop();
    await served.page.close();
  });
  return served;
}

module.exports = {
  root, servePage, startSessionService, pageAndService, openBrowser, openGame, waitFor, waitForLog, logCount, press, tap,
  passPrivacyGate, differentPixels, savedFiles, gate, menu,
};
