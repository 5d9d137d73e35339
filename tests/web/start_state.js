// The page paints its controls before its module has come: the start state stands in
// index.html, made when the site was built. With the module held back, the page shows every
// control in its place and takes typing; once the module comes it takes over the very elements
// it finds, with nothing lost (what was typed computes, the focus and the cursor stay), and a
// screenshot of the start state goes to OUT_DIR.
//   node start_state.js SITE OUT_DIR
'use strict';
const path = require('path');
const {serve, launch, newTab, test} = require('./harness');

test(async (check) => {
  const [site, out] = process.argv.slice(2);
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const server = await serve(site, {holdUntil: (file) => (file.endsWith('.wasm') ? held : null)});
  const browser = launch();
  try {
    const page = await newTab(browser);
    await page.send('Emulation.setDeviceMetricsOverride', {width: 1000, height: 600, deviceScaleFactor: 1, mobile: false});
    await page.send('Page.navigate', {url: server.url});
    // The markup parsed, with the style sheet it holds, as a first paint has them.
    await page.waitFor(`document.readyState !== "loading" && !!document.getElementById("Text3")`);
    const shown = await page.evaluate(`({
      ready: document.documentElement.dataset.ready === 'true',
      texts: ['Text1', 'Text2', 'Text3'].map((id) => document.getElementById(id).value),
      captions: ['Command1', 'Command2', 'Command3', 'Label1_0', 'Label2', 'file'].map((id) => document.getElementById(id).textContent),
      places: ['Text1', 'Combo3-combo', 'Label2'].map((id) => { const r = document.getElementById(id).getBoundingClientRect();
        return r.width > 20 && r.height > 10; }),
      known: getComputedStyle(document.getElementById('Text1')).backgroundColor,
    })`);
    check(!shown.ready, 'the module is held back');
    check(shown.texts.join('|') === '0|0|0', `the start state's amounts: ${shown.texts}`);
    check(shown.captions.join('|') === '计费基数|评估费|到手金额|计费水平：|注：已知“计费基数”求其他两项。|文件',
      `the start state's captions: ${shown.captions}`);
    check(shown.places.every((p) => p), `the controls stand in their places: ${shown.places}`);
    check(shown.known === 'rgb(192, 255, 192)', `the known box is green: ${shown.known}`);
    await page.screenshot(path.join(out, 'web-start-state.png'));

    // Every element of the start state, held to see whether the module keeps it or builds anew.
    await page.evaluate(`window.startElements = Array.from(document.querySelectorAll('#menubar *, #Form1 *'))`);

    // Typed before the module comes.
    await page.click('#Text1');
    await page.evaluate('document.getElementById("Text1").select()');
    await page.type('20000000');
    await page.key('ArrowLeft');
    release();
    await page.waitFor('document.documentElement.dataset.ready === "true"');
    const after = await page.evaluate(`({texts: ['Text1', 'Text2', 'Text3'].map((id) => document.getElementById(id).value),
      focus: document.activeElement.id, cursor: document.activeElement.selectionStart})`);
    check(after.texts.join('|') === '20000000|91,250|9,125', `what was typed computes: ${after.texts}`);
    check(after.focus === 'Text1' && after.cursor === 7, `the focus and the cursor stay: ${JSON.stringify(after)}`);
    const kept = await page.evaluate(`(() => {
      const now = Array.from(document.querySelectorAll('#menubar *, #Form1 *'));
      return {count: startElements.length, lost: startElements.filter((e) => !e.isConnected).map((e) => e.id || e.tagName).slice(0, 5),
        added: now.filter((e) => !startElements.includes(e)).map((e) => e.id || e.tagName).slice(0, 5)};
    })()`);
    check(kept.count > 50 && kept.lost.length === 0 && kept.added.length === 0,
      `the module takes over the start state's elements: of ${kept.count}, lost ${kept.lost}; added ${kept.added}`);
    await page.key('End');
    await page.type('0');
    const typedOn = (await page.texts())[0];
    await page.key('Backspace');
    check(typedOn === '200000000' && (await page.texts()).join('|') === '20000000|91,250|9,125',
      `typing goes on: ${typedOn}, then ${await page.texts()}`);
    check(page.consoleErrors.length === 0, `page errors: ${page.consoleErrors.join(' | ')}`);
  } finally {
    release();
    await browser.close();
    await server.close();
  }
});
