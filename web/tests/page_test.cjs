// The page in headless Chromium, on an emulated phone (412×915 CSS pixels at 2.625, touch): it loads, its
// main menu looks like the native program's headless frame, a tap on PLAY starts level 1, the level's
// recorded win played as touch drags on the canvas wins it, hiding the page pauses, mutes and saves the
// game, and after a reload of the page the coins are still there. Prints what it measured (load time, frames
// a second).
//   node page_test.cjs --page BUILD_WEB --chromium PATH --menu MENU.png --solution WIN.txt --out DIR
// playwright-core is found through NODE_PATH (scripts/web/node_modules installs it).
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { chromium } = require('playwright-core');

const opts = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) opts[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const k of ['page', 'chromium', 'menu', 'solution', 'out']) {
  if (!opts[k]) { console.error(`page_test: --${k} is missing`); process.exit(2); }
}

// The largest mean difference (0-255, over the colour channels) between the page's menu and the native
// frame, both brought to 270×480: the page's pixman has no SIMD and its picture is scaled by the browser, so a
// few levels differ everywhere; a missing button or text moves the mean far more.
const kMenuTolerance = 8;
const kReferenceWidth = 1080, kReferenceHeight = 1920;
const kJoystickRadius = 160;  // the main scene's floating joystick, in reference pixels
const kFrameRate = 60;        // the page runs with --fixed-step: a frame is 1/60 s of game time

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png' };

function serve(root) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const file = path.join(root, path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, ''));
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404); res.end(); return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function fail(message) { throw new Error(message); }

// The solution's commands: "T stick X Y" and "T release", T in seconds from the gameplay screen's showing.
function readSolution(file) {
  const moves = [];
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const words = line.trim().split(/\s+/);
    if (!words[0] || words[0].startsWith('#')) continue;
    const t = Number(words[0]);
    if (words[1] === 'stick') moves.push({ t, x: Number(words[2]), y: Number(words[3]) });
    else if (words[1] === 'release') moves.push({ t, release: true });
    else fail(`${file}: "${line}" is not a stick move (only stick and release play as touch)`);
  }
  return moves;
}

// Waits until the page's event stream holds an event for which pick() is true; gives it.
async function waitForEvent(page, pick, what, timeout = 60000) {
  const handle = await page.waitForFunction(
    (src) => (window.Module && Module.snootEvents || []).find(new Function('e', 'return ' + src)) || null,
    pick, { timeout, polling: 50 }).catch(() => null);
  if (!handle) {
    const seen = await page.evaluate(() => (window.Module && Module.snootEvents || []).map((e) => JSON.stringify(e)));
    fail(`no ${what} within ${timeout / 1000} s; the page's events: ${seen.slice(-12).join(' ')}`);
  }
  return handle.jsonValue();
}

// Reference pixels (origin bottom-left, y up) to the page's CSS pixels, through the game's letterbox.
function toPage(viewport, ref) {
  const scale = Math.min(viewport.width / kReferenceWidth, viewport.height / kReferenceHeight);
  const ox = (viewport.width - kReferenceWidth * scale) / 2, oy = (viewport.height - kReferenceHeight * scale) / 2;
  return { x: ox + ref.x * scale, y: oy + (kReferenceHeight - ref.y) * scale, scale };
}

// The mean channel difference between the page's screenshot (letterboxed) and the reference frame.
async function menuDifference(browser, shot, reference) {
  const page = await browser.newPage();
  const diff = await page.evaluate(async ([a, b]) => {
    const load = async (b64) => createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
    const [shotImage, refImage] = [await load(a), await load(b)];
    const w = 270, h = 480;
    const pixels = (img, sx, sy, sw, sh) => {
      const c = new OffscreenCanvas(w, h), g = c.getContext('2d');
      g.drawImage(img, sx, sy, sw, sh, 0, 0, w, h);
      return g.getImageData(0, 0, w, h).data;
    };
    // The game's frame inside the screenshot: the largest 9:16 box, centred.
    const fw = Math.min(shotImage.width, shotImage.height * 9 / 16), fh = fw * 16 / 9;
    const p = pixels(shotImage, (shotImage.width - fw) / 2, (shotImage.height - fh) / 2, fw, fh);
    const q = pixels(refImage, 0, 0, refImage.width, refImage.height);
    let sum = 0;
    for (let i = 0; i < p.length; i += 4) for (let k = 0; k < 3; ++k) sum += Math.abs(p[i + k] - q[i + k]);
    return sum / (w * h * 3);
  }, [shot.toString('base64'), fs.readFileSync(reference).toString('base64')]);
  await page.close();
  return diff;
}

async function main() {
  const root = path.resolve(opts.page);
  for (const f of ['snoot.html', 'snoot.js', 'snoot.wasm', 'snoot.data']) {
    if (!fs.existsSync(path.join(root, f))) fail(`${root} has no ${f}: build the page first (scripts/build web)`);
  }
  const server = await serve(root);
  const base = `http://127.0.0.1:${server.address().port}/snoot.html?arg=--events&arg=-&arg=--fixed-step`;
  const browser = await chromium.launch({
    executablePath: opts.chromium, headless: true,
    // Software WebGL; no calls out of this machine.
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
  });
  const viewport = { width: 412, height: 915 };
  const context = await browser.newContext({ viewport, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  try {
    // 1. The page loads and draws its menu.
    const started = Date.now();
    await page.goto(base);
    await waitForEvent(page, 'e.event === "screen" && e.name === "MainCanvas"', 'main menu');
    await page.waitForFunction(() => Module.snootFrames >= 1, null, { timeout: 60000 });
    const firstMenu = Date.now() - started;
    console.log(`page: load to the first drawn menu ${firstMenu} ms`);
    // The native frame was taken 2 s of game time after start-up.
    await page.waitForFunction((n) => Module.snootFrames >= n, 2 * kFrameRate + 1, { timeout: 120000 });
    const shot = await page.screenshot();
    fs.writeFileSync(path.join(opts.out, 'web_page_menu.png'), shot);
    const diff = await menuDifference(browser, shot, opts.menu);
    console.log(`page: the menu differs from the native frame by ${diff.toFixed(2)} levels on average`);
    if (!(diff <= kMenuTolerance)) fail(`the page's menu differs from the native frame by ${diff.toFixed(2)} levels (at most ${kMenuTolerance}); see web_page_menu.png`);

    // Where PLAY is.
    const scene = JSON.parse(fs.readFileSync(path.join(path.dirname(opts.solution), '../scenes/main.json'), 'utf8'));
    const play = (function find(o) {
      if (!o || typeof o !== 'object') return null;
      if (o.name === 'PlayButton' && Array.isArray(o.position)) return { x: o.position[0], y: o.position[1] };
      for (const v of Object.values(o)) { const r = find(v); if (r) return r; }
      return null;
    })(scene) || fail('main.json has no PlayButton');
    // The recorded win, played as touch drags on the canvas in step with the game's frames: each move is
    // dispatched after the frame at whose time the script player would apply it, so it is read on the next.
    // It is armed before the tap, to count from the frame in which the gameplay screen shows.
    const moves = readSolution(opts.solution);
    const centre = { x: kReferenceWidth / 2, y: kReferenceHeight * 0.4 };
    await page.evaluate(([moves, centre, radius, viewport, refW, refH, fps]) => {
      const canvas = document.getElementById('canvas');
      const scale = Math.min(viewport.width / refW, viewport.height / refH);
      const ox = (viewport.width - refW * scale) / 2, oy = (viewport.height - refH * scale) / 2;
      const at = (r) => ({ x: ox + r.x * scale, y: oy + (refH - r.y) * scale });
      let next = 0, down = false, shownFrame = null;
      const touch = (type, p) => {
        const t = new Touch({ identifier: 7, target: canvas, clientX: p.x, clientY: p.y, pageX: p.x, pageY: p.y,
          screenX: p.x, screenY: p.y, radiusX: 4, radiusY: 4, force: 1 });
        const live = type === 'touchend' ? [] : [t];
        canvas.dispatchEvent(new TouchEvent(type, { touches: live, targetTouches: live, changedTouches: [t],
          bubbles: true, cancelable: true }));
      };
      Module.snootAfterFrame = (frame) => {
        if (shownFrame === null) {
          const shown = Module.snootEvents.find((e) => e.event === 'screen' && e.name === 'GamePlayMenu');
          if (!shown) return;
          shownFrame = shown.frame + 1;  // the frame in which the gameplay screen showed
        }
        const now = (frame - shownFrame) / fps;  // game seconds since then
        while (next < moves.length && now + 1e-9 >= moves[next].t) {
          const m = moves[next++];
          if (m.release) {
            if (down) touch('touchend', at(centre));
            down = false;
            continue;
          }
          if (!down) { touch('touchstart', at(centre)); down = true; }
          // A full push lies on the stick's rim however far past it the finger is: far out, the whole
          // pixels a touch carries bend the direction less.
          const length = Math.hypot(m.x, m.y), reach = (length >= 0.999 ? 2.5 : 1) * radius;
          const k = length > 0 ? Math.min(length, 1) * reach / length : 0;
          touch('touchmove', at({ x: centre.x + m.x * k, y: centre.y + m.y * k }));
        }
      };
    }, [moves, centre, kJoystickRadius, viewport, kReferenceWidth, kReferenceHeight, kFrameRate]);

    // 2. A tap on PLAY starts level 1.
    const tap = toPage(viewport, play);
    await page.touchscreen.tap(tap.x, tap.y);
    const level = await waitForEvent(page, 'e.event === "game_started"', 'level start after the tap on PLAY');
    if (level.level !== 0) fail(`PLAY started level index ${level.level}, not the first level`);
    await waitForEvent(page, 'e.event === "screen" && e.name === "GamePlayMenu"', 'gameplay screen');
    const coinsBefore = await page.evaluate(() => Module.snootEvents.filter((e) => e.event === 'coins').map((e) => e.count).pop());

    // 3. The win.
    const playStart = await page.evaluate(() => [performance.now(), Module.snootFrames]);
    const end = await waitForEvent(page, 'e.event === "level_end"', 'level end after the recorded win', 120000);
    const playEnd = await page.evaluate(() => [performance.now(), Module.snootFrames]);
    const fps = (playEnd[1] - playStart[1]) / ((playEnd[0] - playStart[0]) / 1000);
    console.log(`page: ${fps.toFixed(1)} frames a second while level 1 played (software WebGL)`);
    if (!end.win) fail('the recorded win played by touch lost level 1');
    await waitForEvent(page, `e.event === "coins" && e.count !== ${coinsBefore}`, 'coins for the win');
    fs.writeFileSync(path.join(opts.out, 'web_page_won.png'), await page.screenshot());
    // 4. The player leaves (a phone's home button hides the page): the game pauses, mutes and saves, and the
    // saves are copied to IndexedDB. Headless Chromium never hides a page by itself, so the page is told it
    // is hidden as a browser tells it, through the document's state and its event.
    const copiesAtWin = await page.evaluate(() => Module.snootSavesCopied);
    const eventsAtWin = await page.evaluate(() => Module.snootEvents.length);
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const paused = await page.evaluate((n) => Module.snootEvents.slice(n).find((e) => e.event === 'window' && e.paused), eventsAtWin);
    if (!paused || !paused.muted) fail(`hiding the page did not pause and mute the game (${JSON.stringify(paused)})`);
    await page.waitForFunction((n) => Module.snootSavesCopied > n && !Module.snootSavesCopying, copiesAtWin, { timeout: 30000 })
      .catch(() => fail(`the saves were not copied to IndexedDB when the page was hidden (copies: ${copiesAtWin})`));
    // The end screen may count its reward in in steps: what the game holds is its last word.
    const coins = await page.evaluate(() => Module.snootEvents.filter((e) => e.event === 'coins').map((e) => e.count).pop());
    if (!(coins > (coinsBefore || 0))) fail(`the win left ${coins} coins (before: ${coinsBefore})`);

    // 5. The page reloads; the coins are still there.
    await page.reload();
    const again = await waitForEvent(page, 'e.event === "coins"', 'coins after the reload');
    console.log(`page: ${coins} coins after the win, ${again.count} after the reload`);
    if (again.count !== coins) fail(`after the reload the game has ${again.count} coins, not the ${coins} it saved`);
    if (problems.length) fail(`the page reported errors: ${problems.join(' | ')}`);
    console.log('page: all checks passed');
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => { console.error(`page_test: ${e.message}`); process.exit(1); });
