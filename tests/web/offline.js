// The page can be installed as an app (Chromium finds no fault in its manifest, icons and
// service worker), and after one visit the service worker has the site: with the server gone
// and the network off, a reload opens the page and it computes the worked example.
//   node offline.js SITE
'use strict';
const {open, test} = require('./harness');

test(async (check) => {
  const session = await open(process.argv[2]);
  const page = session.page;
  await page.waitFor('navigator.serviceWorker.controller !== null || navigator.serviceWorker.ready.then(() => true)');
  await page.waitFor('navigator.serviceWorker.ready.then((r) => r.active && r.active.state === "activated")');
  const cached = await page.evaluate('caches.keys().then((keys) => Promise.all(keys.map((k) => caches.open(k).then((c) => c.keys())))).then((lists) => lists.flat().length)');
  check(cached >= 10, `${cached} files cached`);
  const {installabilityErrors} = await page.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0, `installability: ${JSON.stringify(installabilityErrors)}`);
  const {errors} = await page.send('Page.getAppManifest');
  check(errors.length === 0, `manifest: ${JSON.stringify(errors)}`);
  const stored = await page.evaluate('[localStorage.length, sessionStorage.length, document.cookie]');
  check(stored[0] === 0 && stored[1] === 0 && stored[2] === '', `nothing stored about the user: ${JSON.stringify(stored)}`);

  await session.server.close();
  await page.send('Network.enable');
  await page.send('Network.emulateNetworkConditions', {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  await page.reload();
  check(await page.evaluate('navigator.serviceWorker.controller !== null'), 'the reloaded page is served by the service worker');

  const set = (id, text) => page.evaluate(`document.getElementById(${JSON.stringify(id)}).value = ${JSON.stringify(text)}`);
  await set('Combo2', '90');
  await set('Combo3', '5');
  await page.focus('Text1');
  await page.evaluate('document.getElementById("Text1").select()');
  await page.type('20000000');
  const texts = await page.texts();
  check(JSON.stringify(texts) === JSON.stringify(['20000000', '82,125', '4,106']), `offline worked example: ${texts}`);
  check(page.consoleErrors.filter((e) => !/ERR_INTERNET_DISCONNECTED|Failed to load/.test(e)).length === 0,
    `page errors: ${page.consoleErrors.join(' | ')}`);
  await session.browser.close();
});
