// SPDX-License-Identifier: GPL-3.0-or-later
// korvan-cli's scripts played on the page, for the page's tests: each script cut to
// the commands a person can give the page (entry, Down, Swap, the keys, the radio
// buttons, the spinners, STO and RCL, and show to read the display back), that same
// cut script run through korvan-cli --json, and the page's displays and boxes held
// to korvan-cli's. How a command is given (mouse, touch, keyboard) is a driver's.

import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';

import { closeBoxes, readDisplay, runCli } from '../../web/browser/harness.mjs';

const kRegisters = /^[a-e]$/i;

// The page's part of a script: one action per line, or null for a line the page
// cannot give (the console's own commands, a quoted word, a setting beyond a spinner).
function pageAction(line, keys, settings) {
  const words = line.trim().split(/\s+/);
  const [command, ...rest] = words;
  if (!command || command.startsWith('#') || line.includes('"')) return null;
  const lower = command.toLowerCase();
  if (lower === 'enter' && (rest.length === 1 || rest.length === 2) && !rest.includes('±') && !rest.includes('+/-'))
    return { enter: [rest[0], rest[1] ?? ''] };
  if (rest.length === 0) {
    if (lower === 'show') return { show: true };
    if (lower === 'down') return { click: 'Down_Btn' };
    if (lower === 'swap') return { click: 'Swap_Btn' };
    if (lower === 'fixed') { settings.fixed = true; return { radio: 'FixedBtn' }; }
    if (lower === 'general') { settings.fixed = false; return { radio: 'GeneralBtn' }; }
    if (lower === 'degrees') return { radio: 'DegBtn' };
    if (lower === 'radians') return { radio: 'RadBtn' };
    const key = keys.find((k) => k.name.toLowerCase() === lower || k.word.toLowerCase() === lower ||
      k.aliases.some((a) => a.toLowerCase() === lower));
    if (key) return { click: key.name };
  }
  if (rest.length === 1 && (lower === 'sto' || lower === 'rcl') && kRegisters.test(rest[0]))
    return { register: `${rest[0].toUpperCase()}_${lower}` };
  if (rest.length === 1 && /^\d+$/.test(rest[0]) && (lower === 'digits' || lower === 'precision')) {
    const n = Number(rest[0]);
    const digits = lower === 'digits';
    if (digits !== settings.fixed || n < 1 || n > (digits ? 18 : 15)) return null;
    return { spinner: digits ? 'Dig' : 'Prec', to: n };
  }
  return null;
}

// A box as korvan-cli reports it; its caption and icon must be the kind's.
function boxEvent(box) {
  const expected = { plain: ['Korvan', false], error: ['Error', true], fault: ['Korvan', true] }[box.kind];
  assert.deepEqual([box.caption, box.icon], expected, `the ${box.kind} box's caption and icon`);
  return { [{ plain: 'message', error: 'error', fault: 'fault' }[box.kind]]: box.text };
}

function cliEvents(events) {
  return events.flatMap((event) => {
    if (event.display) {
      const { lines, result, bar, percent, memory } = event.display;
      return [{ display: { lines, result, bar, percent, memory } }];
    }
    for (const kind of ['message', 'error', 'fault']) if (kind in event) return [{ [kind]: event[kind] }];
    return [];
  });
}

async function perform(page, driver, action, seen) {
  const boxes = async () => {
    for (const box of await closeBoxes(page)) seen.push(boxEvent(box));
  };
  if (action.show) {
    seen.push({ display: await readDisplay(page) });
  } else if (action.enter) {
    await driver.enter(page, ...action.enter);
    await boxes();
  } else if (action.register) {
    // STO and RCL are in the memory window, opened with Mem and closed again.
    await driver.openMemory(page);
    await driver.press(page, action.register);
    await boxes();
    await driver.closeMemory(page);
  } else if (action.click) {
    await driver.press(page, action.click);
    await boxes();
  } else if (action.radio) {
    await driver.radio(page, action.radio);
    await boxes();
  } else if (action.spinner) {
    for (;;) {
      const position = Number(await page.$eval(`#${action.spinner}_Box`, (box) => box.value));
      if (position === action.to) break;
      await driver.arrow(page, `#${action.spinner}_UpDown .${position < action.to ? 'up' : 'down'}`);
      await boxes();
    }
  }
}

// Whether script has a show among the commands the page can give.
export function pageCanShow(script, keys) {
  const settings = { fixed: true };
  return readFileSync(script, 'utf8').split('\n').some((line) => pageAction(line, keys, settings)?.show);
}

// Plays script on the page (ready, at the start of a session) with driver and
// holds what it shows to korvan-cli's output on the same commands.
export async function playScript(page, driver, { script, keys, cli, work }) {
  const settings = { fixed: true };
  const actions = [];
  const cut = [];
  for (const line of readFileSync(script, 'utf8').split('\n')) {
    const action = pageAction(line, keys, settings);
    if (action) {
      actions.push(action);
      cut.push(line);
    }
  }
  const cutScript = join(work, basename(script));
  writeFileSync(cutScript, `${cut.join('\n')}\n`);
  const expected = cliEvents(runCli(cli, cutScript));
  const seen = [];
  for (const action of actions) await perform(page, driver, action, seen);
  assert.deepEqual(seen, expected);
  assert.ok(expected.some((event) => event.display), 'the script shows something');
}

// The mouse on the classic windows.
export const mouseDriver = {
  async enter(page, value, uncertainty) {
    await page.$eval('#Data_Box', (field, text) => { field.value = text; }, value);
    await page.$eval('#Error_Box', (field, text) => { field.value = text; }, uncertainty);
    await page.click('#Enter_Btn');
  },
  press: (page, id) => page.click(`#${id}`),
  radio: (page, id) => page.click(`#${id} input`),
  arrow: (page, selector) => page.click(selector),
  openMemory: (page) => page.click('#MemBtn'),
  closeMemory: (page) => page.click('#Form2 .close'),
};
