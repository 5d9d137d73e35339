// The page in headless Chromium, measured against a static page with one Chinese label
// (bench/web-reference) in the same run, by turns:
//   - navigation to the first paint with content, and to a page ready to compute (ours: the
//     module loaded, the controls built, Load run; the reference: its load event), on a first
//     visit (a fresh browser context: no cache, no service worker) and on a repeat visit (the
//     service worker's cache);
//   - a key released in the known box to the results set (the key's handler, the calculation
//     in WebAssembly, both boxes and the descriptions written), and to the next frame.
// Prints medians and the ratios.
//   node web_bench.js SITE [ROUNDS]
'use strict';
const path = require('path');
const {serve, launch, Page} = require('../tests/web/harness');

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

async function newPage(browser, contextId) {
  const {targetId} = await browser.send('Target.createTarget', {url: 'about:blank', ...(contextId ? {browserContextId: contextId} : {})});
  const {sessionId} = await browser.send('Target.attachToTarget', {targetId, flatten: true});
  const page = new Page(browser, sessionId, targetId);
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  return page;
}

// Milliseconds from the navigation's start to the first paint with content, and to the page
// being ready.
const kFirstPaint = 'performance.getEntriesByName("first-contentful-paint")[0].startTime';
async function visit(page, url, ours) {
  await page.send('Page.navigate', {url});
  const painted = `performance.getEntriesByName("first-contentful-paint").length > 0`;
  if (ours) {
    await page.waitFor(`${painted} && performance.getEntriesByName("zelmo-ready").length > 0 && document.readyState === "complete"`);
    return page.evaluate(`[${kFirstPaint}, Math.max(performance.getEntriesByName("zelmo-ready")[0].startTime, performance.getEntriesByType("navigation")[0].loadEventEnd)]`);
  }
  await page.waitFor(`${painted} && document.readyState === "complete" && performance.getEntriesByType("navigation")[0].loadEventEnd > 0`);
  return page.evaluate(`[${kFirstPaint}, performance.getEntriesByType("navigation")[0].loadEventEnd]`);
}

async function main() {
  const [site, roundsText] = process.argv.slice(2);
  const rounds = Number(roundsText || 15);
  const ours = await serve(path.resolve(site));
  const reference = await serve(path.join(__dirname, 'web-reference'));
  const browser = launch();
  const results = {firstOurs: [], firstReference: [], repeatOurs: [], repeatReference: [],
    paintFirstOurs: [], paintFirstReference: [], paintRepeatOurs: [], paintRepeatReference: []};
  const record = (name, [paint, ready]) => {
    results[name].push(ready);
    results['paint' + name[0].toUpperCase() + name.slice(1)].push(paint);
  };

  // One untimed visit of each first, so the browser's own start-up is out of the way.
  const warm = await newPage(browser);
  await visit(warm, ours.url, true);
  await visit(warm, reference.url, false);

  for (let i = 0; i < rounds; ++i) {
    for (const [key, url, isOurs] of [['Ours', ours.url, true], ['Reference', reference.url, false]]) {
      const {browserContextId} = await browser.send('Target.createBrowserContext');
      const page = await newPage(browser, browserContextId);
      record('first' + key, await visit(page, url, isOurs));
      if (isOurs) await page.waitFor('navigator.serviceWorker.ready.then((r) => r.active && r.active.state === "activated")');
      record('repeat' + key, await visit(page, url, isOurs));
      await browser.send('Target.disposeBrowserContext', {browserContextId});
    }
  }

  // Keys in the known box: each release timed in the page, from its capture to the end of the
  // handlers, and to the start of the next frame.
  const page = await newPage(browser);
  await visit(page, ours.url, true);
  await page.evaluate(`(() => {
    window.keyTimes = [];
    let start = 0;
    window.addEventListener('keyup', () => { start = performance.now(); }, true);
    document.addEventListener('keyup', () => {
      const began = start;
      const handled = performance.now();
      requestAnimationFrame(() => keyTimes.push([handled - began, performance.now() - began]));
    });
  })()`);
  await page.focus('Text1');
  await page.evaluate('document.getElementById("Text1").select()');
  const keys = '2000000012345678901234567890'.split('');
  for (let i = 0; i < 200; ++i) {
    await page.key(i % 25 === 24 ? 'Backspace' : keys[i % keys.length]);
    if (i % 25 === 24) await page.evaluate('document.getElementById("Text1").select()');
  }
  await page.waitFor('keyTimes.length >= 200');
  const times = await page.evaluate('keyTimes');
  const texts = await page.texts();

  // The same keys, each from its press, with 2,000,000 characters in the known box (the form's
  // editing model holds them): typing, Backspace, Delete, the arrows, Home and End.
  await page.evaluate(`(() => {
    window.longTimes = [];
    let start = 0;
    window.addEventListener('keydown', () => { start = performance.now(); }, true);
    document.addEventListener('keyup', () => {
      const began = start;
      const handled = performance.now();
      requestAnimationFrame(() => longTimes.push([handled - began, performance.now() - began]));
    });
  })()`);
  await page.key('a', {modifiers: 2, text: '', commands: ['selectAll']});
  await page.send('Input.insertText', {text: '0'.repeat(1999992) + '20000000'});
  const longKeys = ['Backspace', '7', 'ArrowLeft', 'Delete', 'Home', 'ArrowRight', 'End', '5', 'Backspace', '3'];
  await page.evaluate('longTimes.length = 0');
  for (let i = 0; i < 40; ++i) await page.key(longKeys[i % longKeys.length]);
  await page.waitFor('longTimes.length >= 40');
  const long = await page.evaluate('longTimes');

  await browser.close();
  await ours.close();
  await reference.close();

  const f = (x) => x.toFixed(1).padStart(7);
  const row = (name, a, b) => console.log(`${name.padEnd(34)} ${f(median(a))} ms ${f(median(b))} ms   ${(median(a) / median(b)).toFixed(2)}×`);
  console.log(`Zelmo in headless Chromium, medians of ${rounds} interleaved rounds`);
  console.log(`${''.padEnd(34)}    ours   reference   ratio`);
  row('navigation to first paint, first visit', results.paintFirstOurs, results.paintFirstReference);
  row('navigation to first paint, repeat visit', results.paintRepeatOurs, results.paintRepeatReference);
  row('navigation to ready, first visit', results.firstOurs, results.firstReference);
  row('navigation to ready, repeat visit', results.repeatOurs, results.repeatReference);
  console.log(`key release to results set         ${f(median(times.map((t) => t[0])))} ms (median of ${times.length}; max ${Math.max(...times.map((t) => t[0])).toFixed(1)} ms)`);
  console.log(`key release to the next frame      ${f(median(times.map((t) => t[1])))} ms`);
  console.log(`a key, 2,000,000 characters in the box ${f(median(long.map((t) => t[0])))} ms (median of ${long.length}; max ${Math.max(...long.map((t) => t[0])).toFixed(1)} ms; to the next frame ${median(long.map((t) => t[1])).toFixed(1)} ms)`);
  console.log(`(last results: ${texts.join(' | ')})`);
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
