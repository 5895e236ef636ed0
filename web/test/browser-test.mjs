// The browser test: serves the site on 127.0.0.1, drives headless Chromium through puppeteer-core
// and checks the real wasm build against the native program's own results.
//   node browser-test.mjs SITE WORK
// WORK holds what scripts/check-web.sh made with the native program: desert.replay and
// desert-native.jsonl (a quick-play run of Desert and its state dump), menu.replay and
// menu-native.png (the menu and its picture). The browser's pictures and figures go there too.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { PNG } from 'pngjs';

const [site, work] = process.argv.slice(2);
if (!site || !work) {
  console.error('usage: node browser-test.mjs SITE WORK');
  process.exit(2);
}
const failures = [];
const fail = (what) => { failures.push(what); console.error('FAIL: ' + what); };
const note = (what) => console.log('browser-test: ' + what);

// Most of a picture matches exactly; drawing through WebGL may differ by a few levels at edges.
const PIXEL_TOLERANCE = 8;           // per channel, out of 255
const MAX_OFF_PIXELS = 0.005;        // share of pixels allowed beyond the tolerance
const RUN_TIMEOUT_MS = 300000;       // a whole scripted run; it normally takes under a minute
// Scripted runs keep their files in a folder of their own unless told where: here, the folder the
// page keeps in IndexedDB (the player's data home in the browser), so the reload can find them.
const SAVES = '/home/web_user/.local/share';

function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', dir],
      { stdio: ['ignore', 'pipe', 'pipe'] });
    let seen = '';
    const timer = setTimeout(() => reject(new Error('the web server did not start: ' + seen)), 20000);
    const onData = (chunk) => {
      seen += chunk;
      const m = /port (\d+)/.exec(seen);
      if (m) { clearTimeout(timer); resolve({ server, port: Number(m[1]) }); }
    };
    server.stdout.on('data', onData);
    server.stderr.on('data', (c) => { if (!/port \d+/.test(seen)) onData(c); });
    server.on('exit', (code) => reject(new Error('the web server stopped (' + code + '): ' + seen)));
  });
}

function launchArgs() {
  const args = ['--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required', '--use-angle=swiftshader',
    '--mute-audio'];
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

// Opens the page with the given command line and waits for the program's own end.
async function runGame(page, base, args, files, during, capture) {
  await page.evaluateOnNewDocument((f, c) => { window.tezrinFiles = f; window.tezrinCapture = c; }, files || {},
    capture || null);
  const url = base + '?args=' + encodeURIComponent(args.join(' '));
  await page.goto(url, { waitUntil: 'load' });
  if (during) await during(page);
  try {
    await page.waitForFunction(() => window.tezrin && (window.tezrin.ended !== null || window.tezrin.crashed !== null),
      { timeout: RUN_TIMEOUT_MS, polling: 250 });
  } catch (e) {
    const st = await page.evaluate(() => window.tezrin).catch(() => null);
    throw new Error('the run of "' + args.join(' ') + '" did not end: ' + JSON.stringify(st));
  }
  return page.evaluate(() => window.tezrin);
}

async function readFile(page, file) {
  return page.evaluate((f) => {
    try { return FS.readFile(f, { encoding: 'utf8' }); } catch (e) { return null; }
  }, file);
}

// The canvas as the page took it right after the frame was drawn (a stopped WebGL canvas shows
// nothing to a screenshot).
async function capturedPicture(page, file) {
  const url = await page.evaluate(() => window.tezrinCapture && window.tezrinCapture.png);
  if (!url) throw new Error('the page took no picture of its last frame');
  fs.writeFileSync(file, Buffer.from(url.replace(/^data:image\/png;base64,/, ''), 'base64'));
  return PNG.sync.read(fs.readFileSync(file));
}

// WebGL and the native software renderer round half-pixel positions differently (centred text,
// moving sprites), so a pixel counts as matching when the native picture has its colour within
// the tolerance at the same place or one pixel away.
function comparePictures(got, want) {
  if (got.width !== want.width || got.height !== want.height)
    return 'size ' + got.width + 'x' + got.height + ', native ' + want.width + 'x' + want.height;
  const w = got.width, h = got.height;
  const diff = (i, j) => Math.max(Math.abs(got.data[i] - want.data[j]), Math.abs(got.data[i + 1] - want.data[j + 1]),
    Math.abs(got.data[i + 2] - want.data[j + 2]));
  let exactOff = 0, off = 0, worst = 0;
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const i = 4 * (y * w + x);
      const d = diff(i, i);
      worst = Math.max(worst, d);
      if (d <= PIXEL_TOLERANCE) continue;
      exactOff++;
      let near = false;
      for (let dy = -1; dy <= 1 && !near; dy++)
        for (let dx = -1; dx <= 1 && !near; dx++) {
          const xx = x + dx, yy = y + dy;
          if (xx >= 0 && yy >= 0 && xx < w && yy < h && diff(i, 4 * (yy * w + xx)) <= PIXEL_TOLERANCE) near = true;
        }
      if (!near) off++;
    }
  }
  const share = off / (w * h);
  note('menu picture: largest difference ' + worst + '/255; beyond ' + PIXEL_TOLERANCE + ': ' +
    (100 * exactOff / (w * h)).toFixed(3) + '% of pixels in place, ' + (100 * share).toFixed(3) +
    '% also one pixel away');
  return share > MAX_OFF_PIXELS ? (100 * share).toFixed(2) + '% of pixels differ by more than ' + PIXEL_TOLERANCE : null;
}

function compareDumps(got, want) {
  const a = got.trim().split('\n'), b = want.trim().split('\n');
  for (let i = 0; i < Math.min(a.length, b.length); i++) {
    if (a[i] === b[i]) continue;
    const ra = JSON.parse(a[i]), rb = JSON.parse(b[i]);
    const keys = Object.keys(rb).filter((k) => JSON.stringify(ra[k]) !== JSON.stringify(rb[k]));
    return 'row ' + (i + 1) + ' (frame ' + rb.frame + ') differs in ' + keys.join(', ') + ': browser ' +
      JSON.stringify(keys.map((k) => ra[k])).slice(0, 400) + ' native ' + JSON.stringify(keys.map((k) => rb[k])).slice(0, 400);
  }
  if (a.length !== b.length) return a.length + ' rows in the browser, ' + b.length + ' natively';
  return null;
}

const { server, port } = await serve(site);
const base = 'http://127.0.0.1:' + port + '/';
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tezrin-chromium-'));
const browser = await puppeteer.launch({
  executablePath: process.env.TEZRIN_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: launchArgs(),
  userDataDir: profile,
  defaultViewport: { width: 800, height: 600 },
});
const watch = (page, name) => {
  page.on('pageerror', (e) => fail(name + ': page error: ' + e.message));
  page.on('console', (m) => { if (process.env.TEZRIN_WEB_VERBOSE) console.log('[' + name + '] ' + m.text()); });
};

try {
  // 1. A scripted quick-play run of Desert: the same state, row for row, as the native program's.
  const replay = fs.readFileSync(path.join(work, 'desert.replay'), 'utf8');
  const page = await browser.newPage();
  watch(page, 'desert');
  let fps = null;
  const desert = await runGame(page, base,
    ['--quick-play', '--replay', '/test/desert.replay', '--dump-every', '10', '--dump-state', '/test/desert.jsonl',
      '--data-dir', SAVES],
    { '/test/desert.replay': replay },
    async (p) => {
      // Mid-play: a picture, and the frame rate from the page's own frame counter.
      await p.waitForFunction(() => window.tezrin.frames >= 700 || window.tezrin.ended !== null || window.tezrin.crashed !== null,
        { timeout: RUN_TIMEOUT_MS, polling: 100 });
      const t0 = await p.evaluate(() => [window.tezrin.frames, performance.now()]);
      await p.waitForFunction(() => window.tezrin.frames >= 1000 || window.tezrin.ended !== null || window.tezrin.crashed !== null,
        { timeout: RUN_TIMEOUT_MS, polling: 100 });
      const t1 = await p.evaluate(() => [window.tezrin.frames, performance.now()]);
      fps = (t1[0] - t0[0]) * 1000 / (t1[1] - t0[1]);
      await p.$('#canvas').then((c) => c.screenshot({ path: path.join(work, 'web-desert.png') }));
    });
  if (desert.ended !== 0) fail('the Desert run ended with code ' + desert.ended + ': ' + desert.errors.concat(desert.messages).join(' | '));
  const dump = await readFile(page, '/test/desert.jsonl');
  if (dump === null) {
    fail('the Desert run wrote no state dump');
  } else {
    const native = fs.readFileSync(path.join(work, 'desert-native.jsonl'), 'utf8');
    fs.writeFileSync(path.join(work, 'desert-web.jsonl'), dump);
    const diff = compareDumps(dump, native);
    if (diff) fail('the Desert state dump differs from the native one: ' + diff);
    else note('Desert: ' + native.trim().split('\n').length + ' state rows identical to the native run');
  }
  if (fps !== null) note('Desert mid-play: ' + fps.toFixed(1) + ' frames/s');
  const lastRow = dump ? JSON.parse(dump.trim().split('\n').pop()) : null;
  const score = lastRow && lastRow.savedData && lastRow.savedData.DesertScore;
  if (!score) fail('the Desert run saved no score: ' + JSON.stringify(lastRow && lastRow.savedData));

  // 2. Saved progress survives a reload: the files come back from IndexedDB.
  await page.waitForFunction(() => { const s = window.tezrin.saves; return s.asked > 0 && !s.busy && s.done === s.asked; },
    { timeout: 30000, polling: 100 }).catch(() => fail('the saved files never reached IndexedDB'));
  const menuReplay = fs.readFileSync(path.join(work, 'menu.replay'), 'utf8');
  const after = await runGame(page, base, ['--replay', '/test/menu.replay', '--dump-state', '/test/after.json',
    '--data-dir', SAVES],
    { '/test/menu.replay': menuReplay });
  if (!after.loadedSaves) fail('after the reload IndexedDB was not read: ' + after.errors.join(' | '));
  const afterDump = await readFile(page, '/test/after.json');
  const saved = afterDump ? JSON.parse(afterDump).savedData : null;
  if (!saved || saved.DesertScore !== score)
    fail('after the reload the game sees DesertScore ' + JSON.stringify(saved && saved.DesertScore) + ', saved ' + score);
  else note('after the reload the game still has DesertScore ' + score);
  await page.close();

  // 3. The menu, in a profile of its own (nothing saved), against the native picture.
  const context = await browser.createBrowserContext();
  const menuPage = await context.newPage();
  watch(menuPage, 'menu');
  const menuFrames = Number(/^at (\d+) end$/m.exec(menuReplay)[1]) + 1;
  const menu = await runGame(menuPage, base, ['--replay', '/test/menu.replay'], { '/test/menu.replay': menuReplay },
    null, { frames: menuFrames });
  if (menu.ended !== 0) fail('the menu run ended with code ' + menu.ended + ': ' + menu.errors.concat(menu.messages).join(' | '));
  const got = await capturedPicture(menuPage, path.join(work, 'web-menu.png'));
  const want = PNG.sync.read(fs.readFileSync(path.join(work, 'menu-native.png')));
  const pictureDiff = comparePictures(got, want);
  if (pictureDiff) fail('the menu in the browser does not look like the native one: ' + pictureDiff);
  await context.close();

  // 4. Figures (reported, not asserted): a player's first load, its first frame and frame rate.
  const live = await browser.createBrowserContext();
  const livePage = await live.newPage();
  watch(livePage, 'live');
  const t0 = Date.now();
  await livePage.goto(base, { waitUntil: 'load' });
  await livePage.waitForFunction(() => window.tezrin.frames >= 1 || window.tezrin.crashed !== null, { timeout: 60000, polling: 50 });
  const first = await livePage.evaluate(() => window.tezrin.firstFrameMs);
  await livePage.waitForFunction(() => window.tezrin.frames >= 30 || window.tezrin.crashed !== null, { timeout: 60000, polling: 50 });
  const f0 = await livePage.evaluate(() => [window.tezrin.frames, performance.now()]);
  await new Promise((r) => setTimeout(r, 3000));
  const f1 = await livePage.evaluate(() => [window.tezrin.frames, performance.now()]);
  note('live page: first frame ' + first.toFixed(0) + ' ms after the page started (' + (Date.now() - t0) +
    ' ms wall), ' + ((f1[0] - f0[0]) * 1000 / (f1[1] - f0[1])).toFixed(1) + ' frames/s on the menu');
  await live.close();
} catch (e) {
  fail(e.message);
} finally {
  await browser.close();
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}
if (failures.length) {
  console.error('browser-test: ' + failures.length + ' failure(s)');
  process.exit(1);
}
note('all passed');
