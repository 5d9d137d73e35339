// The site opened as a file (the zip unpacked and index.html opened in a browser) cannot load
// its module: the page says so plainly, with the one command that serves the folder, and shows
// no controls that do nothing.
//   node file_url.js SITE [SCREENSHOT]
'use strict';
const path = require('path');
const {launch, newTab, test} = require('./harness');

test(async (check) => {
  const browser = launch();
  try {
    const page = await newTab(browser);
    await page.send('Page.navigate', {url: 'file://' + path.resolve(process.argv[2], 'index.html')});
    const said = await page.waitFor('(document.querySelector(".failure") || {}).textContent');
    check(/python3 -m http\.server 8000/.test(said) && /http:\/\/localhost:8000\//.test(said) && /文件/.test(said),
      `the page says how to serve the folder: ${said}`);
    check(!/WebAssembly/.test(said), `and blames no missing WebAssembly: ${said}`);
    check(await page.evaluate('document.querySelectorAll("#Form1 input, #Form1 button").length') === 0,
      'no controls that do nothing');
    const fits = await page.evaluate(`(() => { const e = document.querySelector('.failure');
      return e.scrollWidth <= e.clientWidth && e.getBoundingClientRect().right <= innerWidth; })()`);
    check(fits, 'the message fits the window');
    if (process.argv[3]) await page.screenshot(process.argv[3]);
  } finally {
    await browser.close();
  }
});
