// The page as a person meets it on a desktop and on a 360 × 640 phone: every control shown
// and inside the screen, no horizontal scrolling, touch targets of 44 px on the phone, the
// desktop keeping the form's proportions, the worked example computed on both, nothing asked
// of any other site; a screenshot of each layout into OUT_DIR.
//   node layouts.js SITE OUT_DIR
'use strict';
const path = require('path');
const {open, test} = require('./harness');

const kControls = ['Picture1', 'Label1_0', 'Combo1_0', 'Label1_1', 'Combo2', 'Label1_3', 'Command1', 'Text1',
  'Command2', 'Text2', 'Label1_2', 'Combo3', 'Label1_4', 'Command3', 'Text3', 'Label2', 'file', 'helo'];
// What a finger must hit: the buttons, the amount boxes, the combos' text fields and list
// buttons, the menus.
const kTargets = ['#Command1', '#Command2', '#Command3', '#Text1', '#Text2', '#Text3', '#Combo1_0', '#Combo2',
  '#Combo3', '#Combo1_0-combo .drop', '#Combo2-combo .drop', '#Combo3-combo .drop', '#file', '#helo'];

async function workedExample(page) {
  await page.click('#Combo2-combo .drop');
  await page.click('#Combo2-option-4');  // 90
  await page.click('#Combo3-combo .drop');
  await page.click('#Combo3-option-0');  // 5
  await page.click('#Text1');
  await page.evaluate('document.getElementById("Text1").select()');
  await page.type('20000000');
  return page.texts();
}

const rects = (page, ids) => page.evaluate(`${JSON.stringify(ids)}.map((id) => {
  const e = document.getElementById(id); const r = e.getBoundingClientRect();
  const hit = document.elementFromPoint(Math.min(r.left + r.width / 2, innerWidth - 1), r.top + r.height / 2);
  return {id, left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height,
    onTop: !!hit && (e === hit || e.contains(hit) || hit.contains(e) || (e.closest('.combo') && e.closest('.combo').contains(hit)))};
})`);

test(async (check) => {
  const [site, out] = process.argv.slice(2);

  // A phone.
  {
    const session = await open(site, {viewport: {width: 360, height: 640, mobile: true, scale: 2}});
    const page = session.page;
    const requests = [];
    await page.send('Network.enable');
    session.browser.on((m) => m.method === 'Network.requestWillBeSent' && requests.push(m.params.request.url));
    await page.reload();
    const width = await page.evaluate('[document.documentElement.scrollWidth, document.documentElement.clientWidth]');
    check(width[0] <= 360 && width[1] === 360, `phone: page ${width[0]} px wide in a 360 px screen`);
    for (const r of await rects(page, kControls)) {
      check(r.width > 0 && r.height > 0, `phone: ${r.id} is shown (${r.width} × ${r.height})`);
      check(r.left >= 0 && r.right <= 360, `phone: ${r.id} lies within the screen's width (${r.left}..${r.right})`);
      // Scrolled into view, each is on top, not under another control.
      await page.evaluate(`document.getElementById(${JSON.stringify(r.id)}).scrollIntoView({block: 'center'})`);
      const [seen] = await rects(page, [r.id]);
      check(seen.onTop, `phone: ${r.id} is not covered`);
    }
    for (const selector of kTargets) {
      const size = await page.evaluate(`(() => { const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect(); return [r.width, r.height]; })()`);
      check(size[0] >= 44 && size[1] >= 44, `phone: ${selector} is ${size[0]} × ${size[1]} px, want at least 44 × 44`);
    }
    const modes = await page.evaluate('["Text1", "Combo2", "Combo3"].map((id) => document.getElementById(id).inputMode)');
    check(modes.every((m) => m === 'decimal'), `phone: numeric keyboards: ${modes}`);
    const texts = await workedExample(page);
    check(JSON.stringify(texts) === JSON.stringify(['20000000', '82,125', '4,106']), `phone: worked example ${texts}`);
    // A tap on a computed box shows how its amount was reached and its copy items.
    const at = await page.evaluate(`(() => { const e = document.getElementById('Text2'); e.scrollIntoView({block: 'center'});
      const r = e.getBoundingClientRect(); return {x: r.left + r.width / 2, y: r.top + r.height / 2}; })()`);
    await page.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [at]});
    await page.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await page.waitFor('!document.getElementById("copymenu").hidden', 2000).catch(() => {});
    const menu = await page.evaluate('document.getElementById("copymenu").hidden ? "" : document.getElementById("copymenu").innerText');
    check(menu.includes('上限第3档：20,000,000 × 0.2% + 51,250 = 91,250') && menu.includes('复制大写金额'),
      `phone: a tap on Text2 shows ${JSON.stringify(menu)}`);
    check(await page.evaluate('document.getElementById("copymenu").contains(document.activeElement)'),
      'phone: the copy menu has the focus');
    await page.key('Escape');
    check(await page.evaluate('document.getElementById("copymenu").hidden'), 'phone: Escape closes the copy menu');
    // The picture shows the page at rest: a focused computed box would show its explanation.
    await page.evaluate('document.activeElement.blur(); scrollTo(0, 0)');
    await page.screenshot(path.join(out, 'web-phone.png'));
    const elsewhere = requests.filter((u) => !u.startsWith(session.server.url) && !u.startsWith('data:'));
    check(elsewhere.length === 0, `phone: requests to other sites: ${elsewhere}`);
    check(page.consoleErrors.length === 0, `phone: page errors: ${page.consoleErrors.join(' | ')}`);
    await session.close();
  }

  // A desktop: every control where the layout table puts it, at the form's scale.
  {
    const session = await open(site, {viewport: {width: 1000, height: 600}});
    const page = session.page;
    const layout = await page.evaluate(`(() => {
      const form = document.getElementById('Form1').getBoundingClientRect();
      return {form: [form.left, form.top, form.width, form.height], scroll: document.documentElement.scrollWidth};
    })()`);
    const scale = layout.form[2] / 693;
    check(Math.abs(layout.form[3] - 397 * scale) < 1.5, `desktop: the form is ${layout.form[2]} × ${layout.form[3]}, the proportions of 693 × 397`);
    check(layout.scroll <= 1000, `desktop: page ${layout.scroll} px wide`);
    // Rectangles in pixels of the form at 96 DPI (twips / 15), from the layout table.
    const kPlaces = {Text1: [176, 80, 511, 64], Command2: [8, 168, 167, 41], 'Combo3-combo': [392, 232, 83, 27], Label2: [24, 352, 657, 33]};
    for (const r of await rects(page, Object.keys(kPlaces))) {
      const [l, t, w, h] = kPlaces[r.id].map((v) => v * scale);
      const got = [r.left - layout.form[0], r.top - layout.form[1], r.width, r.height];
      check(got.every((v, i) => Math.abs(v - [l, t, w, h][i]) < 1.5 * scale),
        `desktop: ${r.id} at ${got.map(Math.round)}, want ${[l, t, w, h].map(Math.round)}`);
    }
    for (const r of await rects(page, kControls)) check(r.width > 0 && r.height > 0 && r.onTop, `desktop: ${r.id} is shown`);
    const texts = await workedExample(page);
    check(JSON.stringify(texts) === JSON.stringify(['20000000', '82,125', '4,106']), `desktop: worked example ${texts}`);
    await page.screenshot(path.join(out, 'web-desktop.png'));
    check(page.consoleErrors.length === 0, `desktop: page errors: ${page.consoleErrors.join(' | ')}`);
    await session.close();
  }
});
