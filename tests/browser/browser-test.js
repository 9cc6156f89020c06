#!/usr/bin/env node
// The game's page in headless Chromium, as a player meets it:
//   load      the page loads and starts the game with no uncaught exception on the way
//   progress  on a slow line the page shows the download's progress, climbing
//   draws     the first scene is drawn (the screenshot is a picture, not one flat colour)
//   map       the world map draws
//   click     a mouse click on the main menu's sound button changes the button
//   reload    that setting survives a reload of the page (the store on IndexedDB)
//   touch     a finger on the play button leaves the welcome page
//   background  a level in play pauses while its tab is in the background
//   autoplay  the built-in player wins Level_001 in the page (URL query = command line)
//
//   node tests/browser/browser-test.js <build/web> [--only NAME,...] [--shots DIR]
//
// Screenshots of every step go to --shots (default <build/web>/tests/browser/shots) for a person
// to look at. Exit status 0 when every step passed. CTest runs the steps as separate tests.
'use strict';

const fs = require('fs');
const path = require('path');
const {Chromium} = require('./Chromium');
const {serve} = require('../../tools/serve-web');

const kWidth = 1280;
const kHeight = 720;
// Where the main menu's buttons sit on a 16:9 window, as fractions of it.
const kSoundButton = {x: 1224 / 1280, y: 54 / 720, r: 26 / 720};
const kPlayButton = {x: 640 / 1280, y: 505 / 720, r: 60 / 720};
// The level's play button, top right of its screen.
const kLevelPlayButton = {x: 1022 / 1280, y: 35 / 720, r: 25 / 720};
const kLoadSeconds = 180;
const kAutoplaySeconds = 1500;

function parseArgs(argv) {
  const options = {dir: null, only: null, shots: null};
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--only') options.only = argv[++i].split(',');
    else if (argv[i] === '--shots') options.shots = argv[++i];
    else if (!options.dir) options.dir = argv[i];
    else throw new Error(`unexpected argument ${argv[i]}`);
  }
  if (!options.dir) throw new Error('usage: browser-test.js <build/web> [--only NAME,...] [--shots DIR]');
  options.shots = options.shots || path.join(options.dir, 'tests', 'browser', 'shots');
  return options;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(what, seconds, probe) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await sleep(250);
  }
}

// Pictures are measured in a page of their own (the browser decodes the PNG): the number of
// distinct colours, and for each region a grid of mean colours to compare with another shot.
async function measure(lab, png, regions = []) {
  const code = `(async () => {
    const bytes = Uint8Array.from(atob(${JSON.stringify(png.toString('base64'))}), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const all = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const colours = new Set();
    for (let i = 0; i < all.length; i += 4 * 7) colours.add((all[i] << 16) | (all[i + 1] << 8) | all[i + 2]);
    const grids = ${JSON.stringify(regions)}.map((r) => {
      // A square of radius r (a fraction of the height) around (x, y), or the whole picture.
      const w = r.full ? bitmap.width : Math.max(8, Math.round(2 * r.r * bitmap.height));
      const h = r.full ? bitmap.height : w;
      const x0 = r.full ? 0 : Math.round(r.x * bitmap.width - w / 2);
      const y0 = r.full ? 0 : Math.round(r.y * bitmap.height - h / 2);
      const d = g.getImageData(x0, y0, w, h).data;
      const cells = [];
      for (let cy = 0; cy < 16; ++cy) for (let cx = 0; cx < 16; ++cx) {
        let s = [0, 0, 0], n = 0;
        for (let y = Math.floor(cy * h / 16); y < Math.floor((cy + 1) * h / 16); ++y)
          for (let x = Math.floor(cx * w / 16); x < Math.floor((cx + 1) * w / 16); ++x) {
            const i = 4 * (y * w + x);
            s[0] += d[i]; s[1] += d[i + 1]; s[2] += d[i + 2]; ++n;
          }
        cells.push(s.map((v) => v / Math.max(1, n)));
      }
      return cells;
    });
    return {width: bitmap.width, height: bitmap.height, colours: colours.size, grids};
  })()`;
  return lab.evaluate(code);
}

// Mean difference of two grids, 0 (same) to 255.
function gridDifference(a, b) {
  let sum = 0;
  for (let i = 0; i < a.length; ++i) for (let c = 0; c < 3; ++c) sum += Math.abs(a[i][c] - b[i][c]);
  return sum / (a.length * 3);
}

// The largest difference of one cell, 0 to 255: something moved somewhere.
function motion(a, b) {
  let most = 0;
  for (let i = 0; i < a.length; ++i) {
    let d = 0;
    for (let c = 0; c < 3; ++c) d += Math.abs(a[i][c] - b[i][c]);
    most = Math.max(most, d / 3);
  }
  return most;
}

class Session {
  constructor(browser, url, shots) {
    this.browser = browser;
    this.url = url;
    this.shots = shots;
    this.exceptions = [];
    this.console = [];
  }

  async open() {
    // The game's page last, in front and focused: a page in a background tab draws no frames.
    this.lab = await this.browser.newPage();
    this.page = await this.browser.newPage();
    await this.page.send('Page.bringToFront');
    await this.page.send('Emulation.setFocusEmulationEnabled', {enabled: true});
    this.page.on('Runtime.exceptionThrown', (p) => {
      const d = p.exceptionDetails;
      this.exceptions.push((d.exception && d.exception.description) || d.text);
    });
    this.page.on('Runtime.consoleAPICalled', (p) => {
      this.console.push(p.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' '));
    });
  }

  async load(query = '') {
    this.console.length = 0;
    await this.page.send('Page.navigate', {url: this.url + query});
    await this.waitRunning();
  }

  async reload() {
    this.console.length = 0;
    await this.page.send('Page.reload', {ignoreCache: false});
    await this.waitRunning();
  }

  async waitRunning() {
    await sleep(200);
    const state = await waitFor('the game to start', kLoadSeconds, async () => {
      const s = await this.page.evaluate('window.brindlemoorPage ? window.brindlemoorPage.state : ""').catch(() => '');
      return s && s !== 'loading' ? s : null;
    });
    if (state !== 'running') {
      const page = await this.page.evaluate('JSON.stringify(window.brindlemoorPage)');
      throw new Error(`the page did not start the game: ${page}\n${this.tail()}`);
    }
  }

  tail(lines = 30) {
    return this.console.slice(-lines).join('\n');
  }

  // Lets the game run for a while of real time (it draws at the browser's frame rate).
  async settle(ms = 1500) {
    await sleep(ms);
  }

  async shot(name) {
    const png = await this.page.screenshot();
    fs.writeFileSync(path.join(this.shots, name + '.png'), png);
    return png;
  }

  async click(at) {
    const x = at.x * kWidth;
    const y = at.y * kHeight;
    const base = {x, y, button: 'left', clickCount: 1};
    await this.page.send('Input.dispatchMouseEvent', {type: 'mouseMoved', x, y});
    await this.page.send('Input.dispatchMouseEvent', {...base, type: 'mousePressed'});
    await sleep(80);
    await this.page.send('Input.dispatchMouseEvent', {...base, type: 'mouseReleased'});
  }

  async touch(at) {
    const point = {x: at.x * kWidth, y: at.y * kHeight, id: 1, radiusX: 4, radiusY: 4, force: 1};
    await this.page.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
    await sleep(80);
    await this.page.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  }
}

// ----- the steps -------------------------------------------------------------------------------

const steps = {
  async load(s) {
    await s.load();
    await s.settle();
    if (s.exceptions.length) throw new Error(`uncaught exception: ${s.exceptions[0]}`);
  },

  async progress(s) {
    // A slow line (2 MB/s), so that the download of the packed assets takes a few seconds.
    await s.page.send('Network.enable');
    await s.page.send('Network.emulateNetworkConditions',
        {offline: false, latency: 20, downloadThroughput: 2e6, uploadThroughput: 1e6});
    try {
      s.console.length = 0;
      await s.page.send('Page.navigate', {url: s.url});
      const seen = [];
      let shot = false;
      await waitFor('the game to start on a slow line', kLoadSeconds, async () => {
        const p = await s.page.evaluate('window.brindlemoorPage ? [window.brindlemoorPage.state, window.brindlemoorPage.status] : ["", ""]').catch(() => ['', '']);
        const m = /(\d+)%/.exec(p[1]);
        if (m && seen[seen.length - 1] !== Number(m[1])) seen.push(Number(m[1]));
        if (!shot && m && Number(m[1]) >= 30) {
          shot = true;
          await s.shot('loading');
        }
        if (p[0] === 'failed') throw new Error(`the page failed: ${p[1]}`);
        return p[0] === 'running';
      });
      const rising = seen.every((v, i) => i === 0 || v > seen[i - 1]);
      if (seen.length < 3 || !rising || seen[seen.length - 1] > 100) {
        throw new Error(`the loading progress did not climb: ${seen.join(' ')}`);
      }
      return `progress ${seen.join(' ')} %`;
    } finally {
      await s.page.send('Network.emulateNetworkConditions',
          {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
    }
  },

  async draws(s) {
    await s.load();
    await s.settle(2500);
    const m = await measure(s.lab, await s.shot('main-menu'));
    if (m.width !== kWidth || m.height !== kHeight) throw new Error(`screenshot is ${m.width}x${m.height}`);
    // The welcome page is a painted landscape: thousands of colours. A blank or cleared canvas
    // has one or two.
    if (m.colours < 200) throw new Error(`the first scene looks blank: ${m.colours} colours`);
    return `${m.colours} colours`;
  },

  async map(s) {
    await s.load('?scene=Map&press=BtnDailyRewardClose');
    await s.settle(3000);
    const m = await measure(s.lab, await s.shot('map'));
    if (m.colours < 200) throw new Error(`the map looks blank: ${m.colours} colours`);
    return `${m.colours} colours`;
  },

  async click(s) {
    await s.load();
    await s.settle(2500);
    const before = await measure(s.lab, await s.shot('click-before'), [kSoundButton]);
    const still = await measure(s.lab, await s.shot('click-still'), [kSoundButton]);
    await s.click(kSoundButton);
    await s.settle(1500);
    const after = await measure(s.lab, await s.shot('click-after'), [kSoundButton]);
    const idle = gridDifference(before.grids[0], still.grids[0]);
    const changed = gridDifference(before.grids[0], after.grids[0]);
    if (!(changed > 3 && changed > 4 * idle + 1)) {
      throw new Error(`the sound button did not change on a click (difference ${changed.toFixed(1)}, idle ${idle.toFixed(1)})`);
    }
    s.soundGrids = {before: before.grids[0], after: after.grids[0]};
    return `button changed by ${changed.toFixed(1)} (idle ${idle.toFixed(1)})`;
  },

  async reload(s) {
    if (!s.soundGrids) await steps.click(s);
    // The store is written back to IndexedDB after the frame that changed it; give it a moment.
    await s.settle(1500);
    await s.reload();
    await s.settle(2500);
    const m = await measure(s.lab, await s.shot('reload'), [kSoundButton]);
    const toAfter = gridDifference(m.grids[0], s.soundGrids.after);
    const toBefore = gridDifference(m.grids[0], s.soundGrids.before);
    if (!(toAfter < toBefore / 3)) {
      throw new Error(`after a reload the sound button is back as it was (to changed ${toAfter.toFixed(1)}, to first ${toBefore.toFixed(1)})`);
    }
    // Put it back, so that a later run starts where this one did.
    await s.click(kSoundButton);
    await s.settle(1500);
    return `kept (difference to the changed button ${toAfter.toFixed(1)}, to the first ${toBefore.toFixed(1)})`;
  },

  async touch(s) {
    await s.load();
    await s.settle(2500);
    const before = await measure(s.lab, await s.shot('touch-before'), [kPlayButton]);
    await s.touch(kPlayButton);
    await s.settle(2500);
    const after = await measure(s.lab, await s.shot('touch-after'), [kPlayButton]);
    const changed = gridDifference(before.grids[0], after.grids[0]);
    if (!(changed > 15)) throw new Error(`a touch on the play button did not leave the welcome page (difference ${changed.toFixed(1)})`);
    return `screen changed by ${changed.toFixed(1)}`;
  },

  async background(s) {
    // A level in play: the second one, past its upgrade screen.
    await s.load('?scene=Level_002&press=BtnUpgradePlay');
    await s.settle(4000);
    const screen = {full: true};
    const a = await measure(s.lab, await s.shot('background-play-1'), [screen]);
    await s.settle(2000);
    const b = await measure(s.lab, await s.shot('background-play-2'), [screen]);
    const moving = motion(a.grids[0], b.grids[0]);
    // Another tab in front hides the game's page, then the game's tab comes back.
    await s.lab.send('Page.bringToFront');
    await s.page.send('Emulation.setFocusEmulationEnabled', {enabled: false});
    const hidden = await waitFor('the page to be hidden', 10,
        () => s.page.evaluate('document.visibilityState === "hidden"'));
    await s.settle(1000);
    await s.page.send('Page.bringToFront');
    await s.page.send('Emulation.setFocusEmulationEnabled', {enabled: true});
    await s.settle(2500);
    const c = await measure(s.lab, await s.shot('background-back-1'), [screen]);
    await s.settle(2000);
    const d = await measure(s.lab, await s.shot('background-back-2'), [screen]);
    const still = motion(c.grids[0], d.grids[0]);
    // Paused, not frozen: the level's play button sets it going again.
    await s.click(kLevelPlayButton);
    await s.settle(1500);
    const e = await measure(s.lab, await s.shot('background-resumed-1'), [screen]);
    await s.settle(2000);
    const f = await measure(s.lab, await s.shot('background-resumed-2'), [screen]);
    const resumed = motion(e.grids[0], f.grids[0]);
    // In play the battlefield moves; back from the background it stands still until played on.
    if (!(hidden && moving > 3 * still + 2 && resumed > 3 * still + 2)) {
      throw new Error(`the level did not pause in the background (in play ${moving.toFixed(1)}, back ${still.toFixed(1)}, played on ${resumed.toFixed(1)})`);
    }
    return `in play ${moving.toFixed(1)}, back from the background ${still.toFixed(1)}, played on ${resumed.toFixed(1)}`;
  },

  async autoplay(s) {
    // A fresh store each time: the level is played from the slot a new player has.
    // A smaller window: the software renderer draws it faster, and the game plays the same.
    await s.page.send('Emulation.setDeviceMetricsOverride', {width: 854, height: 480, deviceScaleFactor: 1, mobile: false});
    // 9000 frames at the built-in player's fixed step: the level's end and a moment of its
    // scoring screen.
    await s.load('?scene=Level_001&autoplay&seed=1&frames=9000');
    let shots = 0;
    const start = Date.now();
    const summary = await waitFor('the level to end', kAutoplaySeconds, async () => {
      // A look at the level in play now and then.
      if (shots < 3 && Date.now() - start > (shots + 1) * 20000) await s.shot(`level-${++shots}`);
      const line = s.console.find((l) => /\bscene=\S+/.test(l) && /\bframes=\d+/.test(l));
      if (line) return line;
      const state = await s.page.evaluate('window.brindlemoorPage.state');
      if (state === 'failed') throw new Error(`the page failed:\n${s.tail()}`);
      return null;
    });
    await s.settle(600);
    await s.shot('level-end');
    const field = (name) => (new RegExp(`\\b${name}=(\\S+)`).exec(summary) || [])[1];
    const won = field('state') === 'GameEnd' && Number(field('lives')) > 0 && field('wave') === field('waves');
    if (!won) throw new Error(`Level_001 was not won: ${summary}`);
    return `won: wave ${field('wave')}/${field('waves')}, lives ${field('lives')}, ${field('frames')} frames in ${Math.round((Date.now() - start) / 1000)} s`;
  },
};

async function main() {
  const options = parseArgs(process.argv.slice(2));
  const names = options.only || Object.keys(steps);
  for (const n of names) if (!steps[n]) throw new Error(`no step named ${n} (known: ${Object.keys(steps).join(', ')})`);
  fs.mkdirSync(options.shots, {recursive: true});
  const server = await serve(options.dir, 0);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const browser = await Chromium.launch({width: kWidth, height: kHeight});
  let failed = 0;
  try {
    const session = new Session(browser, url, options.shots);
    await session.open();
    for (const name of names) {
      const begun = Date.now();
      try {
        const note = await steps[name](session);
        if (session.exceptions.length) throw new Error(`uncaught exception: ${session.exceptions[0]}`);
        console.log(`ok   ${name}${note ? ': ' + note : ''} (${((Date.now() - begun) / 1000).toFixed(1)} s)`);
      } catch (e) {
        ++failed;
        console.log(`FAIL ${name}: ${e.message}`);
        const tail = session.tail(15);
        if (tail) console.log(`     the game's last lines:\n${tail.replace(/^/gm, '       ')}`);
        session.exceptions.length = 0;
      }
    }
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`screenshots in ${options.shots}`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(`browser-test: ${e.stack || e.message}`);
  process.exit(2);
});
