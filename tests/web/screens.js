// The page at any text size, in any colours, on any screen: with a low-vision minimum font
// size of 36 px, at 200 % zoom, on a 320 px phone and on a phone held sideways (640 × 360), no
// caption is cut and nothing scrolls sideways; sideways all three amounts show without
// scrolling; in a layout that flows, Tab walks the controls as they are seen; in forced colours
// the list arrows stay arrows and the known box shows by more than its colour. A screenshot of
// each into OUT_DIR.
//   node screens.js SITE OUT_DIR
'use strict';
const path = require('path');
const {open, test} = require('./harness');

const kScreens = [
  {name: 'min-font-36', viewport: {width: 1000, height: 700},
    preferences: {webkit: {webprefs: {minimum_font_size: 36, minimum_logical_font_size: 36}}}},
  {name: 'zoom-200', viewport: {width: 683, height: 384, scale: 2}},  // 1366 × 768 at 200 %
  {name: 'phone-320', viewport: {width: 320, height: 568, mobile: true, scale: 2}},
  {name: 'phone-sideways', viewport: {width: 640, height: 360, mobile: true, scale: 2}, allAmountsSeen: true},
];

// Every caption whole: its text within its box, its box on the screen and on top.
const kCaptions = `Array.from(document.querySelectorAll(
    '#Form1 .label, #Form1 .command, #Form1 .combo input, #Form1 .amount, .menu-title')).map((e) => {
  const r = e.getBoundingClientRect();
  const hit = document.elementFromPoint(Math.min(r.left + r.width / 2, innerWidth - 1), r.top + r.height / 2);
  return {id: e.id, cut: e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1,
    inside: r.left >= 0 && r.right <= innerWidth + 0.5 && r.width > 0,
    covered: !!hit && !(e === hit || e.contains(hit) || hit.contains(e) || hit.closest('.combo') === e.closest('.combo'))};
})`;

test(async (check) => {
  const [site, out] = process.argv.slice(2);
  for (const screen of kScreens) {
    const session = await open(site, screen);
    const page = session.page;
    const what = screen.name;
    const wide = await page.evaluate('[document.documentElement.scrollWidth, innerWidth]');
    check(wide[0] <= wide[1], `${what}: the page is ${wide[0]} px wide in a ${wide[1]} px screen`);
    for (const c of await page.evaluate(kCaptions)) {
      if (c.cut || !c.inside) check(false, `${what}: ${c.id} is cut (${JSON.stringify(c)})`);
    }
    // Each control on top once scrolled to; the covered check above holds for those in view.
    for (const c of await page.evaluate(kCaptions)) {
      await page.evaluate(`document.getElementById(${JSON.stringify(c.id)})?.scrollIntoView({block: 'center'})`);
      const [seen] = (await page.evaluate(kCaptions)).filter((d) => d.id === c.id);
      check(!seen.covered, `${what}: ${c.id} is covered by another control`);
    }
    await page.evaluate('scrollTo(0, 0)');
    const layout = await page.evaluate('getComputedStyle(document.documentElement).getPropertyValue("--layout").trim()');
    if (screen.allAmountsSeen) {
      const seen = await page.evaluate(`['Command1', 'Text1', 'Command2', 'Text2', 'Command3', 'Text3', 'Combo3']
        .filter((id) => { const r = document.getElementById(id).getBoundingClientRect(); return r.top < 0 || r.bottom > innerHeight; })`);
      check(seen.length === 0, `${what}: ${seen} need scrolling to be seen`);
    }
    if (layout !== 'places') {
      // Tab from the first control walks them top to bottom, and left to right on one row.
      await page.focus('Picture1');
      const walk = [];
      for (let i = 0; i < 10; ++i) {
        const r = await page.evaluate(`(() => { const e = document.activeElement; const r = e.getBoundingClientRect();
          return {id: e.id, top: r.top + scrollY, middle: r.top + scrollY + r.height / 2, left: r.left, height: r.height}; })()`);
        walk.push(r);
        await page.key('Tab');
      }
      const back = walk.findIndex((r, i) => i > 0 && (r.middle < walk[i - 1].top ||
        (Math.abs(r.middle - walk[i - 1].middle) < r.height / 2 && r.left < walk[i - 1].left)));
      check(back < 0, `${what} (${layout}): Tab goes back up or left at ${walk[back]?.id}: ${walk.map((r) => r.id)}`);
      check(new Set(walk.map((r) => r.id)).size === 10, `${what}: Tab reaches ten controls: ${walk.map((r) => r.id)}`);
    }
    // The worked example still works there.
    await page.evaluate(`(() => { for (const [id, v] of [['Combo2', '90'], ['Combo3', '5']]) document.getElementById(id).value = v; })()`);
    await page.click('#Text1');
    await page.evaluate('document.getElementById("Text1").select()');
    await page.type('20000000');
    const texts = await page.texts();
    check(JSON.stringify(texts) === JSON.stringify(['20000000', '82,125', '4,106']), `${what}: worked example ${texts}`);
    await page.evaluate('scrollTo(0, 0)');
    await page.screenshot(path.join(out, `web-${what}.png`));
    check(page.consoleErrors.length === 0, `${what}: page errors: ${page.consoleErrors.join(' | ')}`);
    await session.close();
  }

  // Forced colours.
  {
    const session = await open(site, {viewport: {width: 900, height: 560}, media: [{name: 'forced-colors', value: 'active'}]});
    const page = session.page;
    check(await page.evaluate('matchMedia("(forced-colors: active)").matches'), 'forced colours are on');
    const arrows = await page.evaluate(`Array.from(document.querySelectorAll('.drop')).map((b) => {
      const a = getComputedStyle(b, '::after');
      return a.borderTopColor !== a.borderLeftColor && a.borderLeftColor === 'rgba(0, 0, 0, 0)' && parseFloat(a.borderTopWidth) > 0; })`);
    check(arrows.length === 3 && arrows.every((a) => a), `the list arrows are triangles: ${arrows}`);
    const frames = await page.evaluate(`['Text1', 'Text2', 'Text3'].map((id) => parseFloat(getComputedStyle(document.getElementById(id)).borderTopWidth))`);
    check(frames[0] >= frames[1] + 2 && frames[0] >= frames[2] + 2, `the known box's frame stands out: ${frames}`);
    await page.screenshot(path.join(out, 'web-forced-colours.png'));
    await session.close();
  }
});
