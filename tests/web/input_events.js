// How many times each user action runs the calculation: a key release once, an edit that no
// key released (an input method's commit, an Android keyboard's keyCode 229, a drop) once, a
// key whose press went to the help message none. The runs are counted from the fee: with a
// level text that names no level, each run discounts the fee kept from the run before once
// more (40,000 × 0.9 per run).
//   node input_events.js SITE
'use strict';
const {open, test} = require('./harness');

test(async (check) => {
  const session = await open(process.argv[2]);
  const page = session.page;

  // Back to 40,000 with one run at the upper level; then a level that names none.
  const reset = async (box = 'Text1') => {
    await page.evaluate(`(() => {
      document.getElementById('Combo1_0').value = '上限';
      document.getElementById('Combo2').value = '90';
      document.getElementById('Text1').value = '5555555';
    })()`);
    await page.focus('Text1');
    await page.key('Shift');
    await page.evaluate(`document.getElementById('Combo1_0').value = '无'`);
    baseline = await fee();
    await page.focus(box);
  };
  let baseline = 0;
  const fee = async () => Number((await page.evaluate('document.getElementById("Text2").value')).replace(/,/g, ''));
  const runs = async () => Math.round(Math.log((await fee()) / baseline) / Math.log(0.9));
  const key = (type, params) => page.send('Input.dispatchKeyEvent', {type, ...params});

  const kActions = [
    ['a digit typed', 1, () => page.key('7')],
    ['Shift alone', 1, () => page.key('Shift')],
    ['Backspace', 1, () => page.key('Backspace')],
    // Each character a held key types is a change of the text, and runs once; its release no
    // more.
    ['a key held down, typing three times', 3, async () => {
      await key('keyDown', {key: '7', code: 'Digit7', windowsVirtualKeyCode: 55, text: '7'});
      for (let i = 0; i < 2; ++i) {
        await key('keyDown', {key: '7', code: 'Digit7', windowsVirtualKeyCode: 55, text: '7', autoRepeat: true});
      }
      await key('keyUp', {key: '7', code: 'Digit7', windowsVirtualKeyCode: 55});
    }],
    ['an input method\'s commit', 1, () => page.send('Input.insertText', {text: '１２'})],
    // A composition shows in the box's text but is no change yet: its commit is the one run.
    ['a composition, then its commit', 1, async () => {
      await page.send('Input.imeSetComposition', {text: '５', selectionStart: 1, selectionEnd: 1});
      await page.send('Input.imeSetComposition', {text: '５５', selectionStart: 2, selectionEnd: 2});
      await page.send('Input.insertText', {text: '５５'});
    }],
    ['a composition given up', 0, async () => {
      await page.send('Input.imeSetComposition', {text: 'ni', selectionStart: 2, selectionEnd: 2});
      await page.send('Input.imeSetComposition', {text: '', selectionStart: 0, selectionEnd: 0});
    }],
    ['an Android keyboard\'s digit (keyCode 229)', 1, async () => {
      await key('rawKeyDown', {key: 'Unidentified', windowsVirtualKeyCode: 229});
      await page.send('Input.insertText', {text: '3'});
      await key('keyUp', {key: 'Unidentified', windowsVirtualKeyCode: 229});
    }],
    ['a text dropped into the box', 1, async () => {
      const at = await page.evaluate(`(() => { const r = document.getElementById('Text1').getBoundingClientRect();
        return {x: r.left + r.width / 2, y: r.top + r.height / 2}; })()`);
      const data = {items: [{mimeType: 'text/plain', data: '42'}], dragOperationsMask: 1};
      for (const type of ['dragEnter', 'dragOver', 'drop']) {
        await page.send('Input.dispatchDragEvent', {type, x: at.x, y: at.y, data});
      }
    }],
    ['Enter on the help message\'s 确定', 0, async () => {
      await page.evaluate('document.getElementById("help").click()');
      await page.key('Enter');
      if (await page.evaluate('document.getElementById("message").open')) throw new Error('the message stayed open');
      if (await page.evaluate('document.activeElement.id') !== 'Text1') throw new Error('the focus did not come back');
    }],
    ['a key in a computed box', 0, async () => {
      await page.focus('Text3');
      await page.key('5');
    }],
    ['a click into the known box', 0, () => page.click('#Text1')],
  ];

  for (const [what, want, act] of kActions) {
    await reset();
    const result = await act();
    const got = typeof result === 'number' ? result : await runs();
    check(got === want, `${what}: ${got} runs, want ${want}`);
    console.log(`${what}: ${got} runs`);
  }

  // The arrows pick the next item of a closed list: its Click and its key's release both run,
  // as in the desktop window; in the level's list, the Click alone.
  await reset('Combo2');
  await page.key('ArrowDown');
  check(await page.evaluate('document.getElementById("Combo2").value') === '80', 'ArrowDown picks 80 after 90');
  const arrowRuns = Math.round(Math.log((await fee()) / baseline) / Math.log(0.8));  // at 80 % now
  check(arrowRuns === 2, `ArrowDown in Combo2: ${arrowRuns} runs, want 2`);

  check(page.consoleErrors.length === 0, `page errors: ${page.consoleErrors.join(' | ')}`);
  await session.close();
});
