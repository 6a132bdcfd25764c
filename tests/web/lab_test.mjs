// SPDX-License-Identifier: GPL-3.0-or-later
// The page as a student carries it into a lab, in one browser session:
//
//   node tests/web/lab_test.mjs BUILD_WEB chromium|firefox KORVAN_CLI... -- LABS.kv
//
//   - on a 360 × 640 touch screen: the large-key layout, every key at least 44 px,
//     no scrolling, the same accessible names, and the lab tasks done by taps on
//     the page's entry pad and keys, held to korvan-cli;
//   - the state kept over a reload, and New session starting afresh;
//   - on a desktop screen, the large-key layout chosen and worked from the keyboard
//     alone: every control a tab stop in reading order answering Space and Enter,
//     the shortcuts, the lab tasks again, held to korvan-cli;
//   - the classic window's defects: the width bars follow the mouse, Return leaves
//     the focused Enter button alone, a memory window dragged out of view comes
//     back;
//   - the page started again with no server after its first visit, help and all.

import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import {
  closeBoxes, launch, newSession, readDisplay, serve, waitReady,
} from '../../web/browser/harness.mjs';
import { mouseDriver, playScript } from './page_scripts.mjs';

const separator = process.argv.indexOf('--');
const folder = resolve(process.argv[2]);
const browserName = process.argv[3];
const cli = process.argv.slice(4, separator);
const [labs] = process.argv.slice(separator + 1);

let failures = 0;
async function check(name, body) {
  try {
    await body();
    console.log(`ok   ${browserName}: ${name}`);
  } catch (error) {
    failures += 1;
    console.log(`FAIL ${browserName}: ${name}\n${error.stack ?? error}`);
  }
}

const center = (page, selector) => page.$eval(selector, (element) => {
  const r = element.getBoundingClientRect();
  return [r.left + r.width / 2, r.top + r.height / 2];
});

// ---- touch ----

// A tap of a finger. Puppeteer's touchscreen gives firefox an altitude angle that
// firefox-esr's WebDriver BiDi refuses, so firefox gets the same actions without it.
async function tap(page, selector) {
  const [x, y] = (await center(page, selector)).map(Math.round);
  if (browserName !== 'firefox') {
    await page.touchscreen.tap(x, y);
    return;
  }
  const finger = { width: 1, height: 1, pressure: 0.5, button: 0 };
  await page.mainFrame().browsingContext.performActions([{
    type: 'pointer', id: 'finger', parameters: { pointerType: 'touch' },
    actions: [{ type: 'pointerMove', x, y }, { ...finger, type: 'pointerDown' }, { ...finger, type: 'pointerUp' }],
  }]);
}

const kPadKey = { '.': 'decimal point', e: 'exponent e', E: 'exponent e', '-': 'minus sign' };
async function typeByPad(page, field, text) {
  await tap(page, field);
  await page.waitForFunction(() => !document.getElementById('EntryPad').hidden);
  for (let left = 40; left > 0 && await page.$eval(field, (f) => f.value) !== ''; --left)
    await tap(page, '#EntryPad [aria-label="delete the character before the cursor"]');
  for (const character of text) await tap(page, `#EntryPad [aria-label="${kPadKey[character] ?? character}"]`);
  assert.equal(await page.$eval(field, (f) => f.value), text);
}

const touchDriver = {
  async enter(page, value, uncertainty) {
    await typeByPad(page, '#Data_Box', value);
    await typeByPad(page, '#Error_Box', uncertainty);
    await tap(page, '#Enter_Btn');
  },
  press: (page, id) => tap(page, `#${id}`),
  radio: (page, id) => tap(page, `#${id}`),
  arrow: (page, selector) => tap(page, selector),
  openMemory: (page) => tap(page, '#MemBtn'),
  closeMemory: (page) => tap(page, '#Form2 .close'),
};

// ---- keyboard ----

const focused = (page, selector) => page.evaluate((s) => document.activeElement === document.querySelector(s), selector);

async function tabTo(page, selector) {
  for (let presses = 0; presses < 120; ++presses) {
    if (await focused(page, selector)) return;
    await page.keyboard.press('Tab');
  }
  assert.fail(`Tab never reaches ${selector}`);
}

async function pressShortcut(page, shortcut) {
  const keys = shortcut.split('+');
  const key = keys.pop();
  for (const modifier of keys) await page.keyboard.down(modifier);
  await page.keyboard.press(/[0-9]/.test(key) ? `Digit${key}` : `Key${key.toUpperCase()}`);
  for (const modifier of keys.reverse()) await page.keyboard.up(modifier);
}

async function typeInto(page, selector, text) {
  assert.ok(await focused(page, selector), `${selector} has the focus`);
  await page.$eval(selector, (field) => field.select());
  if (text === '') await page.keyboard.press('Backspace');
  else await page.keyboard.type(text);
}

let keyboardPresses = 0;
const keyboardDriver = {
  async enter(page, value, uncertainty) {
    await tabTo(page, '#Data_Box');
    await typeInto(page, '#Data_Box', value);
    await page.keyboard.press('Tab');
    await typeInto(page, '#Error_Box', uncertainty);
    await page.keyboard.press('Tab');
    assert.ok(await focused(page, '#Enter_Btn'), 'Tab goes from the fields to Enter');
    await page.keyboard.press('Enter');
  },
  // By its shortcut, or by Tab and then Space or Enter, in turn.
  async press(page, id) {
    const shortcut = await page.$eval(`#${id}`, (control) => control.getAttribute('aria-keyshortcuts'));
    const way = keyboardPresses++ % 3;
    if (way === 0 || id.includes('_sto') || id.includes('_rcl')) {
      await pressShortcut(page, shortcut);
    } else {
      await tabTo(page, `#${id}`);
      await page.keyboard.press(way === 1 ? ' ' : 'Enter');
    }
  },
  async radio(page, id) {
    await tabTo(page, `#${id} input`);
    await page.keyboard.press(keyboardPresses++ % 2 ? ' ' : 'Enter');
  },
  async arrow(page, selector) {
    await tabTo(page, selector);
    await page.keyboard.press('Enter');
  },
  openMemory: async () => {},
  closeMemory: async () => {},
};

// ---- the run ----

const server = await serve(folder);
const { browser, close } = await launch(browserName, { touch: true });
const work = mkdtempSync(join(tmpdir(), 'korvan-lab-test-'));
const problems = [];
try {
  const page = await browser.newPage();
  page.on('pageerror', (error) => problems.push(String(error)));
  const phone = { width: 360, height: 640, hasTouch: true, isMobile: true };
  await page.setViewport(phone);
  await page.goto(`${server.origin}/`);
  await waitReady(page);
  const keys = await page.evaluate(() => window.korvanKeys);

  await check('a 360 px touch screen shows the large keys, each at least 44 px, with no scrolling', async () => {
    assert.ok(await page.evaluate(() => document.documentElement.classList.contains('large')));
    const layout = await page.evaluate(() => {
      const controls = [...document.querySelectorAll('#Form1 button, #Form1 label.radio, #Data_Box, #Error_Box')]
        .filter((control) => control.offsetParent !== null && !control.closest('[role=menu]'));
      return {
        small: controls.map((control) => {
          const r = control.getBoundingClientRect();
          return { id: control.id || control.className, width: r.width, height: r.height, bottom: r.bottom };
        }).filter((box) => box.width < 44 || box.height < 44 || box.bottom > innerHeight),
        grid: [...document.getElementById('KeyGrid').children].map((key) => key.id),
        scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight, innerWidth, innerHeight],
        names: Object.fromEntries([...document.querySelectorAll('#KeyGrid button, #Form1 [aria-label]')]
          .map((control) => [control.id, control.getAttribute('aria-label')])),
        fontSize: parseFloat(getComputedStyle(document.getElementById('Data_Box')).fontSize),
      };
    });
    assert.deepEqual(layout.small, [], 'controls smaller than 44 px or beyond the view');
    assert.deepEqual([...layout.grid].sort(), [...keys.map((key) => key.name), 'Down_Btn', 'Swap_Btn'].sort());
    assert.ok(layout.scroll[0] <= layout.scroll[2] && layout.scroll[1] <= layout.scroll[3], `no scrolling: ${layout.scroll}`);
    for (const key of keys) assert.equal(layout.names[key.name], key.accessibleName, key.name);
    for (const [id, name] of [['Data_Box', 'value'], ['Error_Box', 'uncertainty'], ['Result', 'result'],
      ['Stack_Box', 'stack'], ['MemBtn', 'memory registers'], ['Dig_UpDown', 'decimal places']])
      assert.equal(layout.names[id], name, id);
    assert.ok(layout.fontSize >= 16, `the entry text is ${layout.fontSize} px`);
  });

  await check('the lab tasks done by taps show what korvan-cli shows', async () => {
    await playScript(page, touchDriver, { script: labs, keys, cli, work });
    // The memory window's rows are within reach too.
    await tap(page, '#MemBtn');
    const small = await page.$$eval('#Form2 button', (buttons) => buttons.map((b) => b.getBoundingClientRect())
      .filter((r) => r.width < 44 || r.height < 44 || r.bottom > innerHeight).length);
    assert.equal(small, 0, 'the memory window\'s buttons at least 44 px, in view');
    await tap(page, '#Form2 .close');
  });

  let kept;
  await check('a reload brings back the stack, registers, settings, entry texts and notes', async () => {
    await page.$eval('#Data_Box', (field) => { field.value = '9.81'; field.dispatchEvent(new Event('input')); });
    await page.$eval('#C_mnm', (field) => { field.value = 'g'; field.dispatchEvent(new Event('input')); });
    const state = () => page.evaluate(() => ({
      display: [...document.getElementById('Stack_Box').children].map((line) => line.textContent)
        .concat(document.getElementById('Result').value, document.getElementById('Percent').value),
      memory: ['A', 'B', 'C', 'D', 'E'].map((name) => document.getElementById(`${name}_value`).value),
      note: document.getElementById('C_mnm').value,
      fields: [document.getElementById('Data_Box').value, document.getElementById('Error_Box').value],
      spinner: [document.getElementById('Prec_Box').value, document.getElementById('Prec_Box').hidden,
        document.getElementById('Dig_Box').value],
      general: document.querySelector('#GeneralBtn input').checked,
    }));
    kept = await state();
    assert.equal(kept.general, true);
    await page.reload();
    await waitReady(page);
    assert.deepEqual(await state(), kept);
  });

  await check('New session starts from the beginning', async () => {
    await newSession(page);
    const display = await readDisplay(page);
    assert.deepEqual([display.result, display.memory], ['0.0000 ± 0.0000', ['', '', '', '', '']]);
    assert.equal(await page.$eval('#Data_Box', (field) => field.value), '');
  });

  await check('on a desktop, the large keys are chosen and worked from the keyboard alone', async () => {
    // Classic chosen, as on a desktop whose main pointer is a mouse.
    await page.evaluate(() => localStorage.setItem('korvan-layout', 'classic'));
    await page.setViewport({ width: 800, height: 700 });
    await newSession(page);
    assert.equal(await page.evaluate(() => document.documentElement.classList.contains('large')), false);
    // Classic: the window's own tab stops only, and the way to the large keys first.
    await page.evaluate(() => document.activeElement?.blur());
    await page.keyboard.press('Tab');
    assert.ok(await focused(page, '#LayoutSwitch'));
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.documentElement.classList.contains('large'));

    // Every control is a tab stop, met in reading order: row by row, left to right.
    await page.focus('#Help1');
    const order = [];
    for (let presses = 0; presses < 80; ++presses) {
      const at = await page.evaluate(() => {
        const control = document.activeElement;
        const r = control.getBoundingClientRect();
        return { id: control.id || control.parentElement.id, top: Math.round(r.top), left: Math.round(r.left), height: r.height };
      });
      if (order.length && at.id === order[0].id) break;
      order.push(at);
      await page.keyboard.press('Tab');
    }
    const ids = order.map((at) => at.id);
    for (const id of ['Help1', 'Stack_Box', 'Result', 'Percent', 'Data_Box', 'Error_Box', 'Enter_Btn', 'Down_Btn',
      'Swap_Btn', 'FixedBtn', 'GeneralBtn', 'RadBtn', 'DegBtn', 'Dig_UpDown', 'MemBtn', ...keys.map((key) => key.name)])
      assert.ok(ids.includes(id), `${id} is a tab stop`);
    for (let i = 1; i < order.length; ++i) {
      const [before, after] = [order[i - 1], order[i]];
      const sameRow = Math.abs(after.top - before.top) < Math.max(before.height, after.height) / 2;
      assert.ok(sameRow ? after.left > before.left : after.top > before.top,
        `${before.id} before ${after.id}: ${JSON.stringify([before, after])}`);
    }

    // Each key, Down and Swap answer Space and Enter as a button does, and carry the
    // shortcut of the layout's table.
    const clicked = await page.evaluate(() => {
      window.korvanTestClicks = {};
      for (const key of document.getElementById('KeyGrid').children)
        key.addEventListener('click', () => { window.korvanTestClicks[key.id] = (window.korvanTestClicks[key.id] ?? 0) + 1; });
      return [...document.getElementById('KeyGrid').children].map((key) => [key.id, key.getAttribute('aria-keyshortcuts')]);
    });
    for (const [id, shortcut] of clicked) {
      assert.match(shortcut ?? '', /^(Control\+)?Alt\+Shift\+[A-Z0-9]$/, id);
      const key = keys.find((k) => k.name === id);
      if (key) assert.equal(shortcut, key.shortcut, id);
      await page.focus(`#${id}`);
      await page.keyboard.press(' ');
      await closeBoxes(page);
      await page.focus(`#${id}`);
      await page.keyboard.press('Enter');
      await closeBoxes(page);
      await pressShortcut(page, shortcut);
      await closeBoxes(page);
    }
    const counts = await page.evaluate(() => window.korvanTestClicks);
    for (const [id] of clicked) assert.equal(counts[id], 3, `${id}: Space, Enter and its shortcut`);
    // The registers' shortcuts store and recall with the memory window closed.
    await newSession(page);
    await page.waitForFunction(() => document.documentElement.classList.contains('large'));
    await keyboardDriver.enter(page, '2.5', '0.1');
    await pressShortcut(page, await page.$eval('#D_sto', (b) => b.getAttribute('aria-keyshortcuts')));
    await closeBoxes(page);
    assert.equal((await readDisplay(page)).memory[3], '2.5000 ± 0.1000');
    // The help menu and its entries work from the keyboard too.
    await tabTo(page, '#Help1');
    await page.keyboard.press('Enter');
    assert.ok(await focused(page, '#Help2'), 'the menu takes the focus');
    await page.keyboard.press('Escape');
    assert.ok(await focused(page, '#Help1'), 'Escape gives it back');
  });

  await check('the lab tasks worked from the keyboard alone show what korvan-cli shows', async () => {
    await newSession(page);
    await page.focus('#Help1');
    await playScript(page, keyboardDriver, { script: labs, keys, cli, work });
  });

  await check('the classic window: the width bars follow the mouse', async () => {
    await page.evaluate(() => localStorage.setItem('korvan-layout', 'classic'));
    await newSession(page);
    for (const [bar, field] of [['StackWidthBar', 'Stack_Box'], ['ResultWidthBar', 'Result']]) {
      const box = await page.$eval(`#${bar}`, (b) => { const r = b.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; });
      const y = box[1] + box[3] / 2;
      await page.mouse.move(box[0] + box[2] * 0.22, y);
      await page.mouse.down();
      await page.mouse.move(box[0] + box[2] - 2, y, { steps: 5 });
      await page.mouse.up();
      const [value, width] = await page.evaluate((b, f) => [Number(document.getElementById(b).value),
        document.getElementById(f).offsetWidth], bar, field);
      assert.equal(value, 10, `${bar} dragged to its end`);
      assert.equal(width, 10 * 22 + 60, `${field} as wide as the bar says`);
    }
  });

  await check('the classic window: Return on the focused Enter button enters nothing, Space does', async () => {
    await page.$eval('#Data_Box', (field) => { field.value = '5'; });
    await page.focus('#Enter_Btn');
    await page.keyboard.press('Enter');
    await page.evaluate(() => window.korvanIdle());
    assert.equal((await readDisplay(page)).result, '0.0000 ± 0.0000');
    await page.keyboard.press(' ');
    await page.evaluate(() => window.korvanIdle());
    assert.equal((await readDisplay(page)).result, '5.0000 ± 0.0000');
  });

  await check('the classic window: a memory window dragged out of view comes back with Mem or a resize', async () => {
    await mouseDriver.openMemory(page);
    const inView = () => page.$eval('#Form2', (w) => {
      const r = w.getBoundingClientRect();
      return r.left >= 0 && r.top >= 0 && r.right <= document.documentElement.clientWidth && r.bottom <= innerHeight;
    });
    const dragOut = async () => {
      const [x, y] = await page.$eval('#Form2 .caption', (c) => { const r = c.getBoundingClientRect(); return [r.left + 20, r.top + 8]; });
      await page.mouse.move(x, y);
      await page.mouse.down();
      await page.mouse.move(790, 690, { steps: 5 });
      await page.mouse.up();
      assert.equal(await inView(), false, 'dragged out of view');
    };
    await dragOut();
    await page.click('#MemBtn');
    assert.equal(await inView(), true, 'back in view after Mem');
    await dragOut();
    await page.setViewport({ width: 760, height: 680 });
    await page.waitForFunction(() => {
      const r = document.getElementById('Form2').getBoundingClientRect();
      return r.right <= document.documentElement.clientWidth && r.bottom <= innerHeight;
    });
  });

  await check('after its first visit the page starts with no server, its state and its help with it', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await waitReady(page);
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the worker serves the page');
    const before = await readDisplay(page);
    await server.close();
    await page.reload();
    await waitReady(page);
    assert.deepEqual(await readDisplay(page), before);
    const help = await browser.newPage();
    await help.goto(`${server.origin}/help/korvan.html`);
    assert.match(await help.title(), /Korvan/);
    assert.ok(await help.$eval('a[name=page]', (anchor) => anchor.parentElement.textContent.includes('large keys')));
    await help.close();
  });

  await check('nothing is requested outside the page\'s folder, and nothing goes wrong', async () => {
    assert.deepEqual(server.served.filter((r) => r.missing).map((r) => r.path), []);
    assert.deepEqual(problems, []);
  });
} finally {
  await close();
  await server.close().catch(() => {});
  rmSync(work, { recursive: true, force: true });
}
console.log(failures === 0 ? `lab (${browserName}): all checks passed` : `lab (${browserName}): ${failures} check(s) failed`);
process.exit(failures === 0 ? 0 : 1);
