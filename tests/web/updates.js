// A new build reaches a returning user behind a host that lets browsers keep files for a day:
// the site is served with max-age, a rebuilt site is deployed over it, and a reload (the new
// build installs meanwhile) and another show the new build whole, while a page still open on
// the old build keeps its cache until it closes. A deploy caught half done installs nothing.
//   node updates.js SITE PAGE_SOURCE MODULE_DIR ARTWORK MAKE_SITE CMAKE
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {serve, launch, newTab, test} = require('./harness');

const [site, pageSource, moduleDir, artwork, makeSite, cmake] = process.argv.slice(2);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zelmo-updates-'));
const served = path.join(work, 'served');

// A build of the page that differs from the one under test by a style of its own, `mark`.
function rebuild(mark) {
  const source = path.join(work, `page-${mark}`);
  fs.cpSync(pageSource, source, {recursive: true});
  fs.appendFileSync(path.join(source, 'zelmo.css'), `\n#window { --rebuilt: "${mark}"; }\n`);
  const out = path.join(work, `site-${mark}`);
  execFileSync(cmake, [`-DSOURCE=${source}`, `-DMODULE=${moduleDir}`, `-DARTWORK=${artwork}`, `-DSITE=${out}`,
    '-P', makeSite], {stdio: 'inherit'});
  return out;
}
function deploy(from, only) {
  for (const file of only || fs.readdirSync(from)) {
    fs.cpSync(path.join(from, file), path.join(served, file), {recursive: true, force: true});
  }
}
const buildOf = (dir) => /data-build="([0-9a-f]+)"/.exec(fs.readFileSync(path.join(dir, 'index.html'), 'utf8'))[1];

// What a page shows of itself: its build, the build of every file it loaded, its style's mark.
const kShown = `({
  build: document.documentElement.dataset.build,
  loaded: [...new Set(performance.getEntriesByType('resource').map((e) => new URL(e.name).searchParams.get('b'))
    .filter((b) => b))],
  mark: getComputedStyle(document.getElementById('window')).getPropertyValue('--rebuilt').trim(),
  ready: document.documentElement.dataset.ready === 'true',
})`;
const kSettled = `navigator.serviceWorker.getRegistration().then((r) => !!r && !r.installing && !r.waiting
  && !!r.active && r.active.state === 'activated' && navigator.serviceWorker.controller !== null)`;
const cachesHave = (page, build) => page.evaluate(`caches.has('zelmo-${build}')`);

test(async (check) => {
  fs.cpSync(site, served, {recursive: true});
  const second = rebuild('second');
  const third = rebuild('third');
  const [first, two, three] = [buildOf(site), buildOf(second), buildOf(third)];
  check(new Set([first, two, three]).size === 3, `three builds, three names: ${first} ${two} ${three}`);

  const server = await serve(served, {cacheControl: 'public, max-age=86400'});
  const browser = launch();
  try {
    const old = await newTab(browser);
    await old.goto(server.url);
    await old.waitFor(kSettled);
    const page = await newTab(browser);
    await page.goto(server.url);
    await page.waitFor(kSettled);

    deploy(second);
    await page.reload();
    // The first reload finds the new service worker, which installs and takes over.
    await page.waitFor(`caches.has('zelmo-${two}')`);
    await page.waitFor(kSettled);
    await page.reload();
    let shown = await page.evaluate(kShown);
    check(shown.ready && shown.build === two && shown.mark === '"second"' && shown.loaded.join() === two,
      `after two reloads the new build, whole: ${JSON.stringify(shown)}`);
    await page.evaluate('document.getElementById("Text1").select()');
    await page.focus('Text1');
    await page.type('20000000');
    const texts = await page.texts();
    check(texts[0] === '20000000' && texts[1] !== '' && texts[1] !== '0', `the new build computes: ${texts}`);

    // The tab still on the old build keeps it, and its cache stays while it is open.
    shown = await old.evaluate(kShown);
    check(shown.build === first && shown.loaded.join() === first, `the open tab stays on its build: ${JSON.stringify(shown)}`);
    check(await cachesHave(page, first), 'the old build is kept while a page uses it');
    await browser.send('Target.closeTarget', {targetId: old.targetId});
    await page.reload();
    await page.waitFor(`caches.has('zelmo-${first}').then((kept) => !kept)`).catch(() => {});
    check(!(await cachesHave(page, first)), 'the old build goes once no page uses it');

    // A deploy caught half done (the page and the worker new, the style old) installs nothing:
    // the page stays on the build it has, whole.
    deploy(third, ['index.html', 'sw.js', 'zelmo.js', 'zelmo-web.js', 'zelmo-web.wasm']);
    await page.reload();
    await page.waitFor(kSettled);
    await page.reload();
    shown = await page.evaluate(kShown);
    check(shown.ready && shown.build === two && shown.mark === '"second"' && shown.loaded.join() === two,
      `a half deploy leaves the page on its build: ${JSON.stringify(shown)}`);
    check(!(await cachesHave(page, three)), 'a half deploy fills no cache');
    deploy(third);
    await page.reload();
    await page.waitFor(`caches.has('zelmo-${three}')`);
    await page.waitFor(kSettled);
    await page.reload();
    shown = await page.evaluate(kShown);
    check(shown.ready && shown.build === three && shown.mark === '"third"' && shown.loaded.join() === three,
      `the deploy, once whole, arrives: ${JSON.stringify(shown)}`);
    check(page.consoleErrors.length === 0, `page errors: ${page.consoleErrors.join(' | ')}`);
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(work, {recursive: true, force: true});
  }
});
