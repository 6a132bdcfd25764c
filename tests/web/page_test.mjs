// SPDX-License-Identifier: GPL-3.0-or-later
// The page in headless chromium, held to korvan-cli:
//
//   node tests/web/page_test.mjs BUILD_WEB KORVAN_CLI... -- SCRIPT.kv...
//
// Each end-to-end script is played on the classic windows with the mouse and held
// to korvan-cli (tests/web/page_scripts.mjs): every display that show reports and
// every box must come out the same on the page. Then the window's layout, its
// accessible names, the boxes' captions and icons, the scaling to a narrow screen,
// the Budget window opened from the Result field's menu, and that nothing is
// requested outside the page's folder. The large-key layout,
// touch, the keyboard and the offline start are lab_test.mjs's.

import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join, resolve } from 'node:path';
import { inflateSync } from 'node:zlib';

import {
  closeBoxes, launch, newSession, openPage, readDisplay, serve, waitReady,
} from '../../web/browser/harness.mjs';
import { mouseDriver, pageCanShow, playScript } from './page_scripts.mjs';

const separator = process.argv.indexOf('--');
const folder = resolve(process.argv[2]);
const cli = process.argv.slice(3, separator);
const scripts = process.argv.slice(separator + 1);

let failures = 0;
async function check(name, body) {
  try {
    await body();
    console.log(`ok   ${name}`);
  } catch (error) {
    failures += 1;
    console.log(`FAIL ${name}\n${error.stack ?? error}`);
  }
}

// ---- pictures ----

// The RGB of each pixel of an 8-bit RGB or RGBA PNG (what chromium's screenshots are).
function decodePng(png) {
  const width = png.readUInt32BE(16);
  const height = png.readUInt32BE(20);
  const channels = png[25] === 6 ? 4 : 3;
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    if (png.toString('latin1', at + 4, at + 8) === 'IDAT') chunks.push(png.subarray(at + 8, at + 8 + length));
    at += length + 12;
  }
  const raw = inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? pixels[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + x] = (value + predicted) & 0xFF;
    }
  }
  return { width, at: (x, y) => [...pixels.subarray(y * stride + x * channels, y * stride + x * channels + 3)] };
}

// ---- the run ----

const server = await serve(folder);
const { browser, close } = await launch();
const work = mkdtempSync(join(tmpdir(), 'korvan-page-test-'));
try {
  const { page, requests, problems } = await openPage(browser, server.origin);
  await page.goto(`${server.origin}/`);
  await waitReady(page);
  const keys = await page.evaluate(() => window.korvanKeys);

  await check('the page starts as the window does', async () => {
    const display = await readDisplay(page);
    assert.deepEqual(display.lines, Array(10).fill('0.0000 ± 0.0000'));
    assert.equal(display.result, '0.0000 ± 0.0000');
    assert.equal(await page.$eval('#Dig_Box', (box) => box.value), '4');
    assert.equal(await page.$eval('#Prec_UpDown', (spinner) => spinner.hidden), true);
  });

  await check('the window\'s controls lie where the window has them', async () => {
    const rects = await page.evaluate(() => {
      const client = document.getElementById('client').getBoundingClientRect();
      const of = (id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return [r.left - client.left, r.top - client.top, r.width, r.height];
      };
      return Object.fromEntries(['Stack_Box', 'Data_Box', 'Error_Box', 'Enter_Btn', 'Down_Btn', 'Result', 'Swap_Btn',
        'Dig_UpDown', 'Dig_Box', 'StackWidthBar', 'ResultWidthBar', 'ErrorBar', 'Percent', 'MemBtn', 'AngleGroup',
        'FormatG', 'Plus', 'Log10Btn', 'ATanhBtn', 'inv', 'Csignal'].map((id) => [id, of(id)]));
    });
    const expected = {
      Stack_Box: [171, 15, 128, 137], Data_Box: [22, 329, 121, 21], Error_Box: [174, 329, 121, 21],
      Enter_Btn: [126, 361, 75, 25], Down_Btn: [233, 180, 49, 25], Result: [73, 242, 128, 24],
      Swap_Btn: [174, 181, 49, 25], Dig_UpDown: [379, 289, 16, 21], Dig_Box: [354, 289, 25, 21],
      StackWidthBar: [154, 157, 150, 20], ResultWidthBar: [69, 269, 150, 20], ErrorBar: [308, 217, 150, 17],
      Percent: [460, 213, 47, 24], MemBtn: [472, 11, 38, 25], AngleGroup: [359, 333, 89, 58],
      FormatG: [398, 254, 96, 62], Plus: [132, 19, 25, 25], Log10Btn: [49, 178, 35, 20],
      ATanhBtn: [46, 131, 42, 20], inv: [96, 4, 25, 20], Csignal: [132, 119, 25, 25],
    };
    assert.deepEqual(rects, expected);
  });

  await check('a screenshot shows the window\'s faces and fields where they lie', async () => {
    // The keys' pictures load after the page is ready; a slow machine may not have them yet.
    await page.evaluate(() => Promise.all([...document.images].map((image) => image.decode())));
    const shot = decodePng(await page.screenshot({ type: 'png' }));
    const origin = await page.$eval('#client', (c) => {
      const r = c.getBoundingClientRect();
      return [Math.round(r.left), Math.round(r.top)];
    });
    const at = (x, y) => shot.at(origin[0] + x, origin[1] + y);
    assert.deepEqual(at(300, 120), [192, 192, 192], 'the silver face');
    assert.deepEqual(at(73 + 120, 242 + 12), [128, 128, 128], 'the grey Result field');
    assert.deepEqual(at(171 + 124, 15 + 130), [255, 255, 255], 'the white stack list');
    assert.deepEqual(at(22 + 100, 329 + 10), [255, 255, 255], 'the value field');
    // Every key shows its picture: some black strokes on the button's face.
    for (const key of keys) {
      const [left, top, width, height] = await page.$eval(`#${key.name}`, (b) => [b.offsetLeft, b.offsetTop, b.offsetWidth, b.offsetHeight]);
      let dark = 0;
      for (let y = top + 3; y < top + height - 3; ++y)
        for (let x = left + 3; x < left + width - 3; ++x) if (at(x, y).every((c) => c < 64)) ++dark;
      assert.ok(dark > 4, `the face of ${key.name}`);
    }
  });

  await check('every key lies where the desktop window has it, with its accessible name and caption', async () => {
    const source = readFileSync(new URL('../../layouts/keypad_layout.cpp', import.meta.url), 'utf8');
    const window = [...source.matchAll(/\{"(\w+)", (nullptr|"[^"]*"), (\d+), (\d+), (\d+), (\d+), \d+, "([^"]+)"\}/g)]
      .map(([, name, caption, left, top, width, height, accessibleName]) => ({
        name, caption: caption === 'nullptr' ? '' : JSON.parse(caption),
        at: [left, top, width, height].map(Number), accessibleName,
      }));
    assert.equal(window.length, keys.length);
    const page_ = await page.$$eval('#client button.key', (buttons) => buttons.map((b) => ({
      name: b.id, caption: b.querySelector('img') ? '' : b.textContent,
      at: [b.offsetLeft, b.offsetTop, b.offsetWidth, b.offsetHeight], accessibleName: b.getAttribute('aria-label'),
    })));
    const byName = (list) => Object.fromEntries(list.map((key) => [key.name, key]));
    assert.deepEqual(byName(page_), byName(window));
  });

  await check('every control has the desktop window\'s accessible name', async () => {
    const names = await page.evaluate(() => {
      const tree = {};
      for (const element of document.querySelectorAll('#Form1 [aria-label], #Form2 [aria-label]')) {
        tree[element.id || element.className] = element.getAttribute('aria-label');
      }
      return tree;
    });
    for (const [id, name] of Object.entries({
      Stack_Box: 'stack', Data_Box: 'value', Error_Box: 'uncertainty', Result: 'result',
      StackWidthBar: 'stack width', ResultWidthBar: 'result width', ErrorBar: 'relative uncertainty',
      Percent: 'relative uncertainty in percent', MemBtn: 'memory registers', Dig_UpDown: 'decimal places',
      Prec_UpDown: 'precision', Plus: 'plus', sqrt_B: 'square root', ATanhBtn: 'inverse hyperbolic tangent',
      A_sto: 'store X into register A', E_rcl: 'recall register E', C_mnm: 'note for register C',
      B_value: 'register B', MemWidthBar: 'width of the register fields',
    })) assert.equal(names[id], name, id);
    assert.equal(await page.$$eval('#client button.key', (b) => b.length), keys.length);
    assert.equal(await page.$eval('#Image1', (logo) => logo.alt), 'Korvan logo');
  });

  await check('Tab reaches the value field, the uncertainty field and Enter only', async () => {
    await page.focus('#Data_Box');
    const order = [];
    for (let i = 0; i < 3; ++i) {
      await page.keyboard.press('Tab');
      order.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(order, ['Error_Box', 'Enter_Btn', 'Data_Box']);
    // Return in a field enters nothing.
    await page.$eval('#Data_Box', (field) => { field.value = '5'; });
    await page.keyboard.press('Enter');
    assert.equal((await readDisplay(page)).result, '0.0000 ± 0.0000');
    await page.$eval('#Data_Box', (field) => { field.value = ''; });
  });

  for (const script of scripts) {
    // A script in the console's own words alone (one-line chains, its budget
    // command) leaves the page nothing to show.
    if (!pageCanShow(script, keys)) {
      console.log(`skip ${basename(script)}: no command in it the page can give shows anything`);
      continue;
    }
    await check(`${basename(script)}: the page shows what korvan-cli shows`, async () => {
      await newSession(page);
      await playScript(page, mouseDriver, { script, keys, cli, work });
    });
  }

  await check('a reload shows what the page showed: infinities, the largest doubles, a gauge and registers a fault left', async () => {
    // INF ± INF in X: its gauge faults, so the gauge keeps the bar of INF ± 0 before
    // it, and General's refresh stops there, before the registers are written again:
    // A, B and C stay in the Fixed format they were stored in.
    const script = join(work, 'kept.kv');
    writeFileSync(script, ['enter -0.9 0.01', 'atanh', 'sto a', 'enter 45 1e308', 'sto b', 'enter 1e6000', 'sto c',
      'enter 1e6000 1e6000', 'sto d', 'general', 'show', ''].join('\n'));
    await newSession(page);
    await playScript(page, mouseDriver, { script, keys, cli, work });
    const before = await readDisplay(page);
    assert.equal(before.percent, '< 0.1%');
    assert.ok(before.memory.every((text, i) => (text === '') === (i === 4)), `A to D stored: ${before.memory}`);
    await page.reload();
    await waitReady(page);
    assert.deepEqual(await readDisplay(page), before);
  });

  await check('a kept state the page cannot read is said in a box, and the page starts afresh', async () => {
    for (const kept of ['{"version":1,"engine":"2 not a state"}', 'not JSON', '{"version":9}']) {
      await page.evaluate((text) => localStorage.setItem('korvan-state', text), kept);
      await page.reload();
      await page.waitForFunction(() => document.getElementById('box').open);
      assert.deepEqual(await closeBoxes(page), [{
        kind: 'plain', caption: 'Korvan', icon: false,
        text: 'The calculator kept from the last visit could not be read. It starts afresh.',
      }], kept);
      await waitReady(page);
      assert.equal((await readDisplay(page)).result, '0.0000 ± 0.0000', kept);
    }
  });

  await check('the memory window opens with Mem, moves by its caption and hides with its close box', async () => {
    await page.click('#MemBtn');
    assert.equal(await page.$eval('#Form2', (w) => w.hidden), false);
    const before = await page.$eval('#Form2', (w) => [w.offsetLeft, w.offsetTop]);
    const caption = await page.$eval('#Form2 .caption', (c) => {
      const r = c.getBoundingClientRect();
      return [r.left + 40, r.top + 8];
    });
    await page.mouse.move(caption[0], caption[1]);
    await page.mouse.down();
    await page.mouse.move(caption[0] + 30, caption[1] + 50, { steps: 4 });
    await page.mouse.up();
    assert.deepEqual(await page.$eval('#Form2', (w) => [w.offsetLeft, w.offsetTop]), [before[0] + 30, before[1] + 50]);
    await page.$eval('#MemWidthBar', (bar) => {
      bar.value = '3';
      bar.dispatchEvent(new Event('input'));
    });
    assert.deepEqual(await page.evaluate(() => [
      document.getElementById('A_value').offsetWidth, document.getElementById('Label2').offsetLeft,
      document.getElementById('Form2').offsetWidth]), [165, 298, 413]);
    await page.click('#Form2 .close');
    assert.equal(await page.$eval('#Form2', (w) => w.hidden), true);
  });

  await check('Help and About open the help pages', async () => {
    const opened = new Promise((done) => browser.once('targetcreated', done));
    await page.click('#Help1');
    await page.click('#About1');
    const target = await opened;
    const about = await target.page();
    await about.waitForFunction(() => document.readyState === 'complete');
    assert.match(await about.title(), /About Korvan/);
    await about.close();
  });

  await check('on a 320 px screen with the classic window chosen, the window is scaled, not reflowed', async () => {
    await page.setViewport({ width: 320, height: 480 });
    await page.waitForFunction(() => document.documentElement.classList.contains('large'));
    await page.click('#Help1');
    await page.click('#LayoutItem');
    await page.waitForFunction(() => document.getElementById('Form1').getBoundingClientRect().width < 530);
    const layout = await page.evaluate(() => ({
      scroll: document.documentElement.scrollWidth,
      form: document.getElementById('Form1').getBoundingClientRect().width,
      enter: document.getElementById('Enter_Btn').offsetLeft,
    }));
    assert.ok(layout.scroll <= 320, `no sideways scrolling (${layout.scroll} px)`);
    assert.ok(Math.abs(layout.form - 530 * 320 / 546) < 1, `the window drawn ${layout.form} px wide`);
    assert.equal(layout.enter, 126);
    await page.evaluate(() => localStorage.removeItem('korvan-layout'));
    await page.setViewport({ width: 560, height: 560 });
  });

  // ---- the uncertainty budget ----

  const readBudget = () => page.evaluate(() => {
    const budget = document.getElementById('Form3');
    return {
      shown: !budget.hidden,
      missing: document.getElementById('BudgetMissing').hidden ? '' : document.getElementById('BudgetMissing').textContent,
      lines: [...document.querySelectorAll('#BudgetLines .budget-line:not(.budget-heading)')].map((line) => {
        const bar = line.querySelector('[role=meter]');
        return {
          input: line.querySelector('.budget-input').textContent,
          share: line.querySelector('.budget-share').textContent,
          percent: line.querySelector('.budget-percent').textContent,
          name: bar.getAttribute('aria-label'),
          filled: bar.firstElementChild.getBoundingClientRect().width / bar.clientWidth,
          now: Number(bar.getAttribute('aria-valuenow')),
        };
      }),
      sum: document.getElementById('BudgetSum').value,
      range: document.getElementById('BudgetRange').textContent,
      verdict: document.getElementById('BudgetVerdict').textContent,
    };
  });
  const menuItems = () => page.$$eval('#ResultMenu:not([hidden]) [role=menuitem]', (items) => items.map((i) => i.textContent));

  await check('the Result field\'s menu opens the Budget window, which follows X after every refresh', async () => {
    await newSession(page);
    // The density of a cylinder, 4m / (π d² h): its relative uncertainties are
    // 0.1/25.3 from m, 2·0.01/1.52 from d and 0.02/5.04 from h.
    for (const step of [['25.3', '0.1'], ['4', ''], 'Times', ['1.52', '0.01'], 'x2', 'Pi_Btn', 'Times',
      ['5.04', '0.02'], 'Times', 'Divide']) {
      if (Array.isArray(step)) await mouseDriver.enter(page, ...step);
      else await mouseDriver.press(page, step);
    }
    await page.click('#Result', { button: 'right' });
    assert.deepEqual(await menuItems(), ['Copy', 'Select All', 'Uncertainty budget…']);
    await page.click('#BudgetItem');
    let budget = await readBudget();
    assert.equal(budget.shown, true);
    assert.deepEqual(budget.lines.map((line) => line.input), ['#3 1.52±0.01', '#4 5.04±0.02', '#1 25.3±0.1']);
    const relative = [2 * 0.01 / 1.52, 0.02 / 5.04, 0.1 / 25.3];
    const whole = relative.reduce((a, b) => a + b);
    budget.lines.forEach((line, i) => {
      assert.ok(Math.abs(Number(line.percent.replace('%', '')) - 100 * relative[i] / whole) <= 1, `${line.input}: ${line.percent}`);
      assert.ok(Math.abs(line.filled - relative[i] / whole) < 0.02, `${line.input}'s bar`);
      assert.equal(line.name, `bar of ${line.input}: ${line.percent}`);
      assert.equal(line.now, Math.round(100 * relative[i] / whole));
    });
    assert.equal(budget.lines.reduce((sum, line) => sum + Number(line.percent.replace('%', '')), 0), 100);
    assert.equal(budget.sum, `${budget.sum.split(' = ')[0]} = ${budget.lines.map((line) => line.share).join(' + ')}`);
    assert.match(budget.range, /^range \S+ … \S+$/);
    assert.notEqual(budget.verdict, '');
    assert.deepEqual(await page.$eval('#Form3', (w) => [w.getAttribute('aria-label'), w.querySelector('.title').textContent]),
      ['uncertainty budget of X', 'Uncertainty budget']);
    assert.deepEqual(await page.$$eval('#BudgetLines .budget-line:nth-child(2) [aria-label]', (cells) => cells.map((c) => c.getAttribute('aria-label'))),
      ['input #3 1.52±0.01', `share of #3 1.52±0.01: ${budget.lines[0].share}`, `bar of #3 1.52±0.01: ${budget.lines[0].percent}`,
        `percent of #3 1.52±0.01: ${budget.lines[0].percent}`]);

    // Another key: the same inputs, a new sum. A new entry: its budget alone.
    await mouseDriver.press(page, 'sqrt_B');
    const after = await readBudget();
    assert.deepEqual(after.lines.map((line) => line.input), budget.lines.map((line) => line.input));
    assert.notEqual(after.sum, budget.sum);
    await mouseDriver.enter(page, '2', '0.5');
    budget = await readBudget();
    assert.deepEqual(budget.lines.map((line) => [line.input, line.percent]), [['#5 2±0.5', '100%']]);
    // A reload brings back the pairs without their inputs: no budget, and the
    // window, kept open, says why.
    await page.reload();
    await waitReady(page);
    budget = await readBudget();
    assert.deepEqual([budget.shown, budget.missing, budget.lines.length],
      [true, 'no budget: this value did not come from entries and keys', 0]);
  });

  await check('the Budget window hides when closed and comes back with X\'s budget, from the Menu key too', async () => {
    await page.click('#Form3 .close');
    assert.equal(await page.$eval('#Form3', (w) => w.hidden), true);
    await mouseDriver.enter(page, '3', '0.2');
    await page.focus('#Result');
    await page.keyboard.press('ContextMenu');
    assert.deepEqual(await menuItems(), ['Copy', 'Select All', 'Uncertainty budget…']);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'SelectAllItem', 'Copy is off with nothing selected');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    const budget = await readBudget();
    assert.deepEqual([budget.shown, budget.lines.map((line) => line.input)], [true, ['#1 3±0.2']]);
    // Select All and Copy stay the field's.
    await page.click('#Result', { button: 'right' });
    await page.click('#SelectAllItem');
    assert.deepEqual(await page.$eval('#Result', (r) => [r.selectionStart, r.selectionEnd, r.value.length]).then(([a, b, n]) => [a, b === n]), [0, true]);
    await page.click('#Result', { button: 'right' });
    assert.equal(await page.$eval('#CopyItem', (item) => item.disabled), false);
    await page.keyboard.press('Escape');
  });

  await check('a long press on Result opens its menu, and the large keys show the Budget window too', async () => {
    await page.setViewport({ width: 360, height: 640, hasTouch: true, isMobile: true });
    await waitReady(page);
    await page.waitForFunction(() => document.documentElement.classList.contains('large'));
    await page.$eval('#Form3 .close', (close) => close.click());
    // The touch screen's reload brought the pairs back without their inputs.
    await mouseDriver.enter(page, '3', '0.2');
    const [x, y] = await page.$eval('#Result', (r) => { const b = r.getBoundingClientRect(); return [b.left + 20, b.top + 10]; });
    await page.touchscreen.touchStart(x, y);
    await new Promise((done) => setTimeout(done, 800));
    await page.touchscreen.touchEnd();
    assert.deepEqual(await menuItems(), ['Copy', 'Select All', 'Uncertainty budget…']);
    const [bx, by] = await page.$eval('#BudgetItem', (r) => { const b = r.getBoundingClientRect(); return [b.left + b.width / 2, b.top + b.height / 2]; });
    await page.touchscreen.tap(bx, by);
    const budget = await readBudget();
    assert.deepEqual([budget.shown, budget.lines.map((line) => line.input)], [true, ['#1 3±0.2']]);
    const box = await page.$eval('#Form3', (w) => { const r = w.getBoundingClientRect(); return [r.left, r.right, r.bottom]; });
    assert.ok(box[0] >= 0 && box[1] <= 360 && box[2] <= 640, `the window within the view: ${box}`);
    assert.deepEqual(await page.$eval('#Form3 .close', (c) => [c.offsetWidth >= 44, c.offsetHeight >= 40]), [true, true]);
    await page.$eval('#Form3 .close', (close) => close.click());
    await page.setViewport({ width: 560, height: 560 });
    await waitReady(page);
  });

  await check('nothing is requested outside the page\'s folder, and nothing goes wrong', async () => {
    const outside = requests.filter((url) => !url.startsWith(`${server.origin}/`));
    assert.deepEqual(outside, []);
    assert.deepEqual(server.served.filter((r) => r.missing).map((r) => r.path), []);
    assert.deepEqual(problems, []);
  });
} finally {
  await close();
  await server.close();
  rmSync(work, { recursive: true, force: true });
}
console.log(failures === 0 ? 'page: all checks passed' : `page: ${failures} check(s) failed`);
process.exit(failures === 0 ? 0 : 1);
