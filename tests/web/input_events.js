// How many times an Android keyboard's key runs the calculation, the one input a page alone
// gets (the runs of every other input stand in the scenario table, tests/scenarios). The runs
// are counted from the fee: with a level text that names no level, each run discounts the fee
// kept from the run before once more (40,000 × 0.9 per run).
//   node input_events.js SITE
'use strict';
const {open, test} = require('./harness');

test(async (check) => {
  const session = await open(process.argv[2]);
  const page = session.page;

  // Back to 40,000 with one run at the upper level; then a level that names none.
  const reset = async () => {
    await page.evaluate(`(() => {
      document.getElementById('Combo1_0').value = '上限';
      document.getElementById('Combo2').value = '90';
      document.getElementById('Text1').value = '5555555';
    })()`);
    await page.focus('Text1');
    await page.key('Shift');
    await page.evaluate(`document.getElementById('Combo1_0').value = '无'`);
    baseline = await fee();
  };
  let baseline = 0;
  const fee = async () => Number((await page.evaluate('document.getElementById("Text2").value')).replace(/,/g, ''));
  const runs = async () => Math.round(Math.log((await fee()) / baseline) / Math.log(0.9));
  const key = (type, params) => page.send('Input.dispatchKeyEvent', {type, ...params});

  // Each key of an Android keyboard comes as keyCode 229, its text as an edit of its own: the
  // edit runs once, the key's release no more.
  await reset();
  await key('rawKeyDown', {key: 'Unidentified', windowsVirtualKeyCode: 229});
  await page.send('Input.insertText', {text: '3'});
  await key('keyUp', {key: 'Unidentified', windowsVirtualKeyCode: 229});
  const got = await runs();
  check(got === 1, `an Android keyboard's digit (keyCode 229): ${got} runs, want 1`);

  check(page.consoleErrors.length === 0, `page errors: ${page.consoleErrors.join(' | ')}`);
  await session.close();
});
