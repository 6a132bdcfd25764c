// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's figures, served locally and shown in headless chromium:
//
//   node bench/web/page_bench.mjs BUILD_WEB [RUNS]
//
//   - navigation to the first display: from the start of navigation until the
//     engine's first refresh is on the page (median of RUNS first visits: no cache,
//     the service worker bypassed and the site's storage cleared before each);
//   - the offline start: the same, reloading with no server after a first visit,
//     from the service worker's cache and with the state kept (median of RUNS);
//   - a key click to the updated display: from the click until the display shows
//     its result and the page has been laid out, and until the next frame is drawn;
//   - the bytes the first load transfers until its first display, gzipped as a web
//     server would send them, and then the service worker's copy of the rest of
//     the folder for the offline start.
// Aims: 500 ms, one frame (16 ms), 600 KB; offline as fast as a first visit.

import { existsSync } from 'node:fs';
import { join, resolve } from 'node:path';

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
  const page = await browser.newPage();
  await page.setViewport({ width: 560, height: 560 });
  const cdp = await page.createCDPSession();
  await page.setBypassServiceWorker(true);
  for (let run = 0; run < runs; ++run) {
    await page.goto('about:blank');
    await cdp.send('Storage.clearDataForOrigin', {
      origin: server.origin, storageTypes: 'local_storage,service_workers,cache_storage',
    });
    const before = server.served.length;
    await page.goto(`${server.origin}/`);
    await waitReady(page);
    loads.push(await firstDisplay(page));
    if (run === 0) {
      // The page asks for its worker after its first display.
      const load = server.served.slice(before);
      const worker = load.findIndex((response) => response.path === '/sw.js');
      bytes = gzippedBytes(worker < 0 ? load : load.slice(0, worker));
    }
  }
  await page.setBypassServiceWorker(false);
  await page.goto('about:blank');
  await cdp.send('Storage.clearDataForOrigin', {
    origin: server.origin, storageTypes: 'local_storage,service_workers,cache_storage',
  });
  const firstVisit = server.served.length;
  await page.goto(`${server.origin}/`);
  await waitReady(page);
  // A build before the service worker has no offline start to measure.
  const offlineToo = existsSync(join(folder, 'sw.js'));
  if (offlineToo) {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await waitReady(page);
  }
  const visitBytes = gzippedBytes(server.served.slice(firstVisit));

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
  for (let run = 0; offlineToo && run < runs; ++run) {
    await page.reload();
    await waitReady(page);
    offline.push(await firstDisplay(page));
  }

  const figures = {
    navigation_to_first_display_ms: Number(median(loads).toFixed(1)),
    offline_start_to_first_display_ms: offlineToo ? Number(median(offline).toFixed(1)) : null,
    click_to_display_ms: Number(median(clicks.toLayout).toFixed(2)),
    click_to_next_frame_ms: Number(median(clicks.toFrame).toFixed(2)),
    transferred_gzipped_bytes: bytes,
    first_visit_with_offline_copy_gzipped_bytes: visitBytes,
  };
  console.log(JSON.stringify(figures));
  console.log(`navigation to first display  ${figures.navigation_to_first_display_ms} ms (median of ${runs}; aim 500)`);
  console.log(`offline start to first display ${figures.offline_start_to_first_display_ms} ms (median of ${runs}, no server)`);
  console.log(`click to updated display     ${figures.click_to_display_ms} ms, to the next frame ${figures.click_to_next_frame_ms} ms (median of 200; aim 16)`);
  console.log(`transferred, gzipped         ${(bytes / 1024).toFixed(1)} KB to the first display (aim 600), ${(visitBytes / 1024).toFixed(1)} KB with the offline copy`);
} finally {
  await close();
  await server.close().catch(() => {});
}
