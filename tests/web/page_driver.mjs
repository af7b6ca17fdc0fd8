// Drives the page in Debian's chromium the way a child's tablet does: touch events only, read back
// through the trace lines the game prints to the console (?trace).
import {readFileSync} from 'node:fs';
import {chromium} from 'playwright-core';

export const CHROMIUM = process.env.PLAYMILL_CHROMIUM || '/usr/bin/chromium';

// A fresh profile each run; sound waits for a touch as on a phone.
export async function launch(profileDir, viewport) {
  return chromium.launchPersistentContext(profileDir, {
    executablePath: CHROMIUM,
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'],
    viewport, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
}

// The game's trace lines as they arrive, and waits on them. Waits read the lines in order: each
// starts after the line the last one found, so a line that arrives while a touch is still being sent
// is not missed.
export class Trace {
  constructor(page) {
    this.lines = [];
    this.cursor = 0;
    this.waiters = [];
    this.other = [];
    page.on('console', message => this.add(message.text()));
    page.on('pageerror', error => this.other.push('page error: ' + error.message));
  }

  add(text) {
    let line;
    try {
      line = JSON.parse(text);
    } catch {
      this.other.push(text);
      return;
    }
    this.lines.push(line);
    const waiter = this.waiters.find(w => w.test(line));
    if (waiter) {
      this.waiters = this.waiters.filter(w => w !== waiter);
      this.cursor = this.lines.length;
      waiter.resolve(line);
    }
  }

  // The first line after the last one found that passes `test`. The timeout only turns a game that
  // never gets there into a clear failure; it is wide, as software WebGL on a busy machine may draw
  // only a few frames a second.
  next(test, what, {timeoutMs = 300000} = {}) {
    const i = this.lines.findIndex((line, index) => index >= this.cursor && test(line));
    if (i >= 0) {
      this.cursor = i + 1;
      return Promise.resolve(this.lines[i]);
    }
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no trace line for ${what} in ${timeoutMs} ms; ` +
        `last lines: ${JSON.stringify(this.lines.slice(-5))}; other: ${this.other.slice(-5).join(' | ')}`)), timeoutMs);
      this.waiters.push({test, resolve: line => { clearTimeout(timer); resolve(line); }});
    });
  }

  // True when a line not yet found passes `test`; finds nothing.
  seen(test) {
    return this.lines.some((line, index) => index >= this.cursor && test(line));
  }

  scene(name, options) {
    return this.next(l => l.kind === 'scene' && l.name === name, `scene ${name}`, options);
  }

  sound(test, what, options) {
    return this.next(l => l.kind === 'sound' && test(l), what, options);
  }
}

// Touches through the DevTools protocol: taps, holds and drags with numbered fingers, each step at a
// repaint so the game sees every one.
export class Fingers {
  constructor(page, session) {
    this.page = page;
    this.session = session;
  }

  static async on(page) {
    return new Fingers(page, await page.context().newCDPSession(page));
  }

  async frames(n) {
    const target = await this.page.evaluate(() => Module.frames || 0) + n;
    await this.page.waitForFunction(t => (Module.frames || 0) >= t, target, {polling: 'raf', timeout: 300000});
  }

  async touch(type, points) {
    await this.session.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map(([x, y, id]) => ({x, y, id, radiusX: 4, radiusY: 4, force: 1})),
    });
  }

  async tap([x, y]) {
    await this.touch('touchStart', [[x, y, 0]]);
    await this.frames(3);
    await this.touch('touchEnd', []);
    await this.frames(3);
  }

  async hold([x, y], frames) {
    await this.touch('touchStart', [[x, y, 0]]);
    await this.frames(frames);
    await this.touch('touchEnd', []);
    await this.frames(2);
  }

  // Drags finger 0 from `from` to `to`; `during(step)` may add other fingers' points.
  async drag(from, to, {steps = 15, during = () => []} = {}) {
    await this.touch('touchStart', [[...from, 0]]);
    await this.frames(2);
    for (let i = 1; i <= steps; ++i) {
      const at = [from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps, 0];
      await this.touch('touchMove', [at, ...during(i)]);
      await this.frames(1);
    }
    await this.touch('touchEnd', []);
    await this.frames(2);
  }
}

// Where a world point of a scene shows on a landscape viewport at least 16:9 wide: the camera keeps
// ten units of height (see docs/scene-format.md).
export function worldToPage(viewport, camera, [x, y]) {
  const k = viewport.height / 10;
  return [viewport.width / 2 + (x - camera[0]) * k, viewport.height / 2 - (y - camera[1]) * k];
}

export function sceneObjects(assetDir, scene) {
  const objects = new Map();
  const walk = list => {
    for (const o of list || []) {
      if (o.name) objects.set(o.name, o);
      walk(o.children);
    }
  };
  walk(JSON.parse(readFileSync(`${assetDir}/scenes/${scene}.json`, 'utf8')).objects);
  return objects;
}

// A few facts about a PNG, decoded by the page itself: the colour at fractions of its size and how
// many different colours a grid of samples finds.
export async function lookAt(page, png, points = []) {
  return page.evaluate(async ([base64, at]) => {
    const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + base64)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = canvas.getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    const pixel = ([fx, fy]) => Array.from(ctx.getImageData(Math.floor(fx * (bitmap.width - 1)),
      Math.floor(fy * (bitmap.height - 1)), 1, 1).data.slice(0, 3));
    const colours = new Set();
    for (let i = 1; i < 20; ++i)
      for (let j = 1; j < 20; ++j) colours.add(pixel([i / 20, j / 20]).join(','));
    return {width: bitmap.width, height: bitmap.height, colours: colours.size, at: at.map(pixel)};
  }, [png.toString('base64'), points]);
}
