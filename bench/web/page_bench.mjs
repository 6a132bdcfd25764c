// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's figures, served locally and shown in headless chromium:
//
//   node bench/web/page_bench.mjs BUILD_WEB [RUNS]
//
//   - navigation to the first display: from the start of navigation until the
//     engine's first refresh is on the page (median of RUNS first visits, each in
//     a fresh browser context: no cache, no service worker, nothing kept);
//   - the offline start: the same, reloading with no server after a first visit,
//     from the service worker's cache and with the state kept (median of RUNS);
//   - a key click to the updated display: from the click until the display shows
//     its result and the page has been laid out, and until the next frame is drawn;
//   - the bytes the first load transfers, gzipped as a web server would send them.
// Aims: 500 ms, one frame (16 ms), 600 KB; offline as fast as a first visit.

import { resolve } from 'node:path';

import { gzippedBytes, launch, serve, waitReady } from '../../web/browser/harness.mjs';

const folder = resolve(process.argv[2] ?? 'build-web');
const runs = Number(process.argv[3] ?? 15);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serve(folder);
const { browser, close } = await launch();
try {
  const firstDisplay = (page) => page.evaluate(() => performance.getEntriesByName('korvan-first-display')[0].startTime);
  const loads = [];
  let bytes = 0;
  for (let run = 0; run < runs; ++run) {
    const context = await browser.createBrowserContext();
    const fresh = await context.newPage();
    await fresh.setViewport({ width: 560, height: 560 });
    const before = server.served.length;
    await fresh.goto(`${server.origin}/`);
    await waitReady(fresh);
    loads.push(await firstDisplay(fresh));
    if (run === 0) bytes = gzippedBytes(server.served.slice(before));
    await context.close();
  }

  const page = await browser.newPage();
  await page.setViewport({ width: 560, height: 560 });
  await page.goto(`${server.origin}/`);
  await waitReady(page);
  await page.evaluate(() => navigator.serviceWorker.ready);

  // Alternating keys so that every click changes the display.
  const clicks = await page.evaluate(async (count) => {
    const toLayout = [];
    const toFrame = [];
    document.getElementById('Data_Box').value = '1.2345';
    document.getElementById('Error_Box').value = '0.001';
    document.getElementById('Enter_Btn').click();
    await window.korvanIdle();
    const keys = ['SinBtn', 'x2', 'sqrt_B', 'exBtn', 'LnBtn', 'Csignal'];
    for (let i = 0; i < count; ++i) {
      await new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
      const start = performance.now();
      document.getElementById(keys[i % keys.length]).click();
      await window.korvanIdle();
      void document.getElementById('Result').offsetWidth;  // the layout of what changed
      toLayout.push(performance.now() - start);
      await new Promise((done) => requestAnimationFrame(() => done()));
      toFrame.push(performance.now() - start);
    }
    return { toLayout, toFrame };
  }, 200);

  // Offline: the server gone, the page from the worker's cache.
  await server.close();
  const offline = [];
  for (let run = 0; run < runs; ++run) {
    await page.reload();
    await waitReady(page);
    offline.push(await firstDisplay(page));
  }

  const figures = {
    navigation_to_first_display_ms: Number(median(loads).toFixed(1)),
    offline_start_to_first_display_ms: Number(median(offline).toFixed(1)),
    click_to_display_ms: Number(median(clicks.toLayout).toFixed(2)),
    click_to_next_frame_ms: Number(median(clicks.toFrame).toFixed(2)),
    transferred_gzipped_bytes: bytes,
  };
  console.log(JSON.stringify(figures));
  console.log(`navigation to first display  ${figures.navigation_to_first_display_ms} ms (median of ${runs}; aim 500)`);
  console.log(`offline start to first display ${figures.offline_start_to_first_display_ms} ms (median of ${runs}, no server)`);
  console.log(`click to updated display     ${figures.click_to_display_ms} ms, to the next frame ${figures.click_to_next_frame_ms} ms (median of 200; aim 16)`);
  console.log(`transferred, gzipped         ${(bytes / 1024).toFixed(1)} KB (aim 600)`);
} finally {
  await close();
  await server.close().catch(() => {});
}
