// The browser page, served as plain static files on 127.0.0.1 and played in Debian's chromium with
// touch: splash, menu and station 1, then a reload, the other screen shapes and a reload offline.
// The steps build on each other (one profile, as one family's tablet), so they run in order.
//
//     node --test tests/web/    (after tools/build-web.sh; tools/ci-web.sh does both)
import assert from 'node:assert/strict';
import {mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {after, before, describe, it} from 'node:test';
import {fileURLToPath} from 'node:url';

import {Fingers, launch, lookAt, sceneObjects, Trace, worldToPage} from './page_driver.mjs';
import {serve} from './static_server.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.PLAYMILL_SITE || join(repo, 'build/web/site');
const shots = process.env.PLAYMILL_WEB_SHOTS || join(repo, 'build/web/test-shots');
const PHONE = {width: 844, height: 390};
const TABLET = {width: 1024, height: 768};

// Places on the phone's screen, as fractions of it: the menu's buttons and station 1's wheel and
// next arrow are laid out on the screen, not in the world.
const at = ([fx, fy], viewport = PHONE) => [fx * viewport.width, fy * viewport.height];
const READ_TERMS = [0.666, 0.885];
const AGREE = [0.5, 0.78];
const PLAY = [0.5, 0.58];
// The grown-ups' gate's keypad, keys 1 to 9 in rows of three.
const KEY = n => [[0.417, 0.5, 0.581][(n - 1) % 3], [0.482, 0.659, 0.833][Math.floor((n - 1) / 3)]];
const GATE_NUMBERS = 5;
const WHEEL = [0.065, 0.846];
const NEXT = [0.928, 0.84];
const SKY = [0.5, 0.03];
// The tablet's menu once advertising runs: the banner takes the top; the exit dialog's no button.
const TABLET_SKY = [0.35, 0.12];
const EXIT_NO = [0.588, 0.588];
// Station 1 in the world: its camera before the truck leaves and the middle of the truck's bed.
const STATION1_CAMERA = [-2.2, 0];
const TRUCK_BED = [1.85, 0.25];
const BOTTLES = ['BottleWater', 'BottleMilk', 'BottleSoda', 'BottleJuice', 'BottleCrushed', 'BottleShampoo'];

const isSky = ([r, g, b]) => b > 200 && b > r + 40;

let server, profile, context, page, trace, fingers;

async function screenshot(name) {
  const png = await page.screenshot();
  writeFileSync(join(shots, name), png);
  return png;
}

async function open(url) {
  trace = new Trace(page);
  await page.goto(url);
}

describe('the page in a phone browser', () => {
  before(async () => {
    mkdirSync(shots, {recursive: true});
    server = await serve(site);
    profile = mkdtempSync(join(tmpdir(), 'playmill-chromium-'));
    context = await launch(profile, PHONE);
    page = context.pages()[0] || await context.newPage();
    fingers = await Fingers.on(page);
  });

  after(async () => {
    await context?.close();
    await server?.stop();
    if (profile) rmSync(profile, {recursive: true, force: true});
  });

  it('shows the splash, then the menu, drawn at the device size', async () => {
    await open(server.url + '?trace');
    await trace.scene('0.SplashScene');
    await trace.scene('1.MainScene');
    const firstFrameMs = await page.evaluate(() => Module.firstFrameMs);
    console.log(`first frame ${firstFrameMs.toFixed(0)} ms after the page's start`);
    assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), [PHONE.width * 2, PHONE.height * 2]);
    // The menu fades in on the clock, and a loaded machine draws fewer frames in that time: look
    // until the fade has cleared the sky, within a generous deadline.
    let look;
    for (const deadline = Date.now() + 20000; ;) {
      await fingers.frames(10);
      look = await lookAt(page, await screenshot('phone-menu.png'), [SKY]);
      if (isSky(look.at[0]) || Date.now() > deadline) break;
    }
    assert.ok(look.colours > 30, `the menu looks flat: ${look.colours} colours`);
    assert.ok(isSky(look.at[0]), `no sky at the top: ${look.at[0]}`);
  });

  it('starts the sound with the first touch and accepts the terms by touch, through the gate', async () => {
    await fingers.tap(at(READ_TERMS));
    await trace.sound(l => l.source === 'ReadButton', 'the read button');
    assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'running');
    await fingers.tap(at(AGREE));
    await trace.sound(l => l.source === 'AcceptButton', 'the agree button');
    // The grown-ups' gate says its numbers aloud; the grown-up taps them in that order.
    const numbers = [];
    while (numbers.length < GATE_NUMBERS) {
      const spoken = await trace.sound(l => l.source === 'Voice' && /^gate_[1-9]$/.test(l.clip), 'a number said');
      numbers.push(Number(spoken.clip.slice(5)));
    }
    for (const n of numbers) await fingers.tap(at(KEY(n)));
    await trace.next(l => l.kind === 'log' && l.line === "The grown-ups' gate opened", 'the gate opened');
    await trace.next(l => l.kind === 'pref' && l.key === 'Privacy' && l.value === 1, 'the terms accepted');
    await trace.next(l => l.kind === 'ad' && l.call === 'InitializeAds', 'advertising started');
  });

  it('plays station 1 with touch: drives the truck in, loads every bottle, drives off', async () => {
    await fingers.frames(20);
    await fingers.tap(at(PLAY));
    await trace.scene('LoadingScene');
    await trace.scene('2.WastePlasticCollectionScene');
    await fingers.frames(10);

    // The truck moves while the wheel is held, a fixed step a frame: 208 frames bring it in.
    await fingers.hold(at(WHEEL), 240);
    await screenshot('phone-station1.png');

    const objects = sceneObjects(join(repo, 'assets'), '2.WastePlasticCollectionScene');
    const bed = worldToPage(PHONE, STATION1_CAMERA, TRUCK_BED);
    for (const [i, name] of BOTTLES.entries()) {
      const from = worldToPage(PHONE, STATION1_CAMERA, objects.get(name).position);
      // A second finger lands on the first bottle's way: the game follows the first finger only.
      const during = i === 0 ? step => (step > 3 && step < 10 ? [[...at([0.5, 0.2]), 1]] : []) : () => [];
      await fingers.drag(from, bed, {during});
      await trace.sound(l => l.clip.startsWith('cheer_'), `${name} landing in the truck`);
    }

    // Loaded: the wheel comes back once the camera has followed; held, the truck drives off.
    const engine = await (async () => {
      for (;;) {
        const since = trace.lines.length;
        await fingers.touch('touchStart', [[...at(WHEEL), 0]]);
        await fingers.frames(5);
        const started = trace.lines.slice(since).find(l => l.kind === 'sound' && l.clip === 'truck_engine');
        if (started) return started;
        await fingers.touch('touchEnd', []);
        await fingers.frames(10);
      }
    })();
    await trace.sound(l => l.clip === 'hit' && l.frame > engine.frame, 'the truck leaving the street');
    await fingers.touch('touchEnd', []);

    // The next arrow shows once the truck is gone and the firework is over: tapped until it leaves.
    for (let tries = 0; !trace.seen(l => l.kind === 'scene' && l.name === 'LoadingScene'); ++tries) {
      assert.ok(tries < 100, 'the next arrow never led on');
      await fingers.tap(at(NEXT));
      await fingers.frames(10);
    }
    await trace.scene('LoadingScene');
    await trace.scene('3.PlasticMelthingScene');
  });

  it('keeps the accepted terms across a reload, and Escape is the back key', async () => {
    await open(server.url + '?trace');
    await trace.scene('1.MainScene');
    // Advertising starts at once: the terms are not asked for again.
    await trace.next(l => l.kind === 'ad' && l.call === 'InitializeAds', 'advertising started without a tap');
    const saved = await page.evaluate(() => {
      const dir = FS.readdir('/libsdl').filter(d => d !== '.' && d !== '..');
      return dir.length ? JSON.parse(FS.readFile(`/libsdl/${dir[0]}/Playmill/prefs.json`, {encoding: 'utf8'})) : null;
    });
    assert.equal(saved?.Privacy, 1);
    await fingers.frames(30);
    await page.keyboard.press('Escape');
    await trace.next(l => l.kind === 'log' && l.line === 'Exit Button Pressed', 'the exit dialog');
  });

  it('fills a tablet screen, and asks to turn the device when held upright', async () => {
    await page.setViewportSize(TABLET);
    await fingers.frames(5);
    await fingers.tap(at(EXIT_NO, TABLET));
    await fingers.frames(30);
    assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), [TABLET.width * 2, TABLET.height * 2]);
    const tablet = await lookAt(page, await screenshot('tablet-menu.png'), [TABLET_SKY]);
    assert.ok(tablet.colours > 30 && isSky(tablet.at[0]), JSON.stringify(tablet));

    await page.setViewportSize({width: PHONE.height, height: PHONE.width});
    await fingers.frames(5);
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display), 'flex');
    const upright = await lookAt(page, await screenshot('phone-upright.png'), [[0.05, 0.05]]);
    assert.deepEqual(upright.at[0], [0x7f, 0xd3, 0xf7]);
    await page.setViewportSize(PHONE);
  });

  it('starts again with no network once it has loaded', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await server.stop();
    await open(page.url());
    await trace.scene('1.MainScene');
  });
});
