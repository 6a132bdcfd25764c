// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the built page (build-web/) in Debian's chromium or firefox-esr, headless,
// through puppeteer-core (the DevTools protocol for chromium, WebDriver BiDi for
// firefox): a local server for the folder that records every request, a browser
// with a fresh profile that reaches nothing beyond it, and the page's controls
// worked with the mouse, the keyboard or touch and read back from the page.

import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

import puppeteer from 'puppeteer-core';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.copyright': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.ico': 'image/png',
};

// Serves folder on 127.0.0.1 at a free port, gzipped as a web server would when the
// browser asks for it; every response's path and gzipped size is kept.
export async function serve(folder) {
  const root = resolve(folder);
  const served = [];
  const compressed = new Map();
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    let file = join(root, path);
    if (!file.startsWith(root + sep) && file !== root) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (statSync(file).isDirectory()) file = join(file, 'index.html');
      const body = readFileSync(file);
      // Compressed once per file's contents, as a server keeps its compressed copies.
      const gzipped = compressed.get(file)?.body.equals(body) ? compressed.get(file).gzipped : gzipSync(body, { level: 9 });
      compressed.set(file, { body, gzipped });
      const useGzip = /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
      served.push({ path, bytes: body.length, gzipped: gzipped.length });
      response.writeHead(200, {
        'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-store',
        ...(useGzip ? { 'Content-Encoding': 'gzip' } : {}),
      });
      response.end(useGzip ? gzipped : body);
    } catch {
      served.push({ path, missing: true });
      response.writeHead(404).end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  const origin = `http://127.0.0.1:${server.address().port}`;
  // Closing ends the connections a browser keeps open, so that the page finds no
  // server at all afterwards.
  const close = () => new Promise((done, fail) => {
    server.close((error) => (error ? fail(error) : done()));
    server.closeAllConnections();
  });
  return { origin, served, close };
}

export const kBrowsers = ['chromium', 'firefox'];

// Debian's chromium or firefox-esr, headless, with a profile of its own that is
// thrown away. Chromium emulates touch per page (setViewport's hasTouch); firefox
// only for the whole browser, with touch.
export async function launch(name = 'chromium', { touch = false } = {}) {
  const profile = mkdtempSync(join(tmpdir(), `korvan-${name}-`));
  const browser = name === 'firefox'
    ? await puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.KORVAN_FIREFOX ?? '/usr/bin/firefox-esr',
      headless: true,
      userDataDir: profile,
      extraPrefsFirefox: {
        // Nothing fetched beyond the page: no updates, reports or suggestions.
        'app.update.enabled': false,
        'browser.safebrowsing.malware.enabled': false,
        'browser.safebrowsing.phishing.enabled': false,
        'datareporting.policy.dataSubmissionEnabled': false,
        'network.captive-portal-service.enabled': false,
        'network.connectivity-service.enabled': false,
        // Touch as a phone has it: touch events, and a finger as the main pointer.
        ...(touch ? { 'dom.w3c_touch_events.enabled': 1, 'ui.primaryPointerCapabilities': 1 } : {}),
      },
    })
    : await puppeteer.launch({
      executablePath: process.env.KORVAN_CHROMIUM ?? '/usr/bin/chromium',
      headless: true,
      args: [
        '--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--no-first-run',
        '--disable-default-apps', '--disable-extensions', `--user-data-dir=${profile}`,
      ],
    });
  return {
    browser,
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A tab whose every request is recorded; any request beyond origin is refused.
export async function openPage(browser, origin, { width = 560, height = 560, deviceScaleFactor = 1 } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor });
  const requests = [];
  const problems = [];
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    requests.push(request.url());
    if (request.url().startsWith(`${origin}/`) || request.url() === origin) request.continue();
    else request.abort();
  });
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') problems.push(message.text());
  });
  page.on('pageerror', (error) => problems.push(String(error)));
  return { page, requests, problems };
}

export async function waitReady(page) {
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true', { timeout: 20000 });
}

// Help's New session: the page again from the start, nothing kept.
export async function newSession(page) {
  await Promise.all([
    page.waitForNavigation(),
    page.evaluate(() => document.getElementById('NewSession').click()),
  ]);
  await waitReady(page);
}

// What korvan-cli's show reports, read from the page.
export function readDisplay(page) {
  return page.evaluate(() => ({
    lines: [...document.getElementById('Stack_Box').children].map((line) => line.textContent),
    result: document.getElementById('Result').value,
    bar: Number(document.getElementById('ErrorBar').getAttribute('aria-valuenow')),
    percent: document.getElementById('Percent').value,
    memory: ['A', 'B', 'C', 'D', 'E'].map((name) => document.getElementById(`${name}_value`).value),
  }));
}

// The boxes that open after a click, each read and closed with OK in turn, until
// everything the clicks so far brought has been shown.
export function closeBoxes(page) {
  return page.evaluate(async () => {
    const seen = [];
    const box = document.getElementById('box');
    let settled = false;
    window.korvanIdle().then(() => { settled = true; });
    while (!settled) {
      await new Promise((done) => setTimeout(done, 0));
      if (!box.open) continue;
      seen.push({
        kind: box.dataset.kind,
        caption: document.getElementById('boxCaption').textContent,
        icon: !document.getElementById('boxIcon').hidden,
        text: document.getElementById('boxText').textContent,
      });
      document.getElementById('boxOK').click();
    }
    return seen;
  });
}

// The bytes the page transferred, gzipped.
export function gzippedBytes(served) {
  return served.reduce((sum, response) => sum + (response.gzipped ?? 0), 0);
}

// korvan-cli --json on a script's text: its events, one object a line.
export function runCli(command, scriptPath) {
  const [program, ...args] = command;
  const run = spawnSync(program, [...args, '--json', scriptPath], { encoding: 'utf8' });
  return run.stdout.split('\n').filter(Boolean).map((line) => JSON.parse(line));
}
