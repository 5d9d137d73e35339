// A text above the long-text limit in the known box is held by the form's editing model: the
// field shows a slice of it, and every key edits the whole text as the model says (typing,
// Backspace and Delete, Home and End, undo, select all, copy, an input method's commit), each
// result as the native zelmo-calc computes it; a text short again goes back to the field whole.
//   node long_text.js SITE NATIVE_ZELMO_CALC
'use strict';
const {open, test, nativeIncome} = require('./harness');

test(async (check) => {
  const [site, native] = process.argv.slice(2);
  const session = await open(site);
  const page = session.page;
  await session.grantClipboard();
  const results = (amount) => nativeIncome(native, amount).slice(1, 3);
  const ctrl = (letter) => page.ctrl(letter);
  const clipboard = () => page.evaluate('navigator.clipboard.readText()');

  let text = '0'.repeat(1999992) + '20000000';
  await page.focus('Text1');
  await ctrl('a');
  await page.send('Input.insertText', {text});
  const field = await page.evaluate(`(() => { const e = document.getElementById('Text1');
    return {length: e.value.length, end: e.value.endsWith('20000000'), cursor: e.selectionStart === e.value.length}; })()`);
  check(field.length > 0 && field.length < 20000 && field.end && field.cursor,
    `the field shows the slice at the cursor, not all ${text.length} characters: ${JSON.stringify(field)}`);

  // Each key and what it leaves of the whole text.
  const kKeys = [
    ['Backspace at the end', () => page.key('Backspace'), (t) => t.slice(0, -1)],
    ['a digit typed', () => page.key('5'), (t) => t + '5'],
    ['Left, then a digit', async () => { await page.key('ArrowLeft'); await page.key('7'); }, (t) => t.slice(0, -1) + '7' + t.slice(-1)],
    ['undo', () => ctrl('z'), (t) => t.slice(0, -2) + t.slice(-1)],
    ['redo', () => ctrl('y'), (t) => t.slice(0, -1) + '7' + t.slice(-1)],
    ['Home, then Delete', async () => { await page.key('Home'); await page.key('Delete'); }, (t) => t.slice(1)],
    ['End, Shift+Left twice, Backspace', async () => {
      await page.key('End');
      await page.key('ArrowLeft', {modifiers: 8});
      await page.key('ArrowLeft', {modifiers: 8});
      await page.key('Backspace');
    }, (t) => t.slice(0, -2)],
    // An input method's composition in the slice, then its commit: the model takes the commit.
    ['a composition and its commit', async () => {
      await page.send('Input.imeSetComposition', {text: 'ni', selectionStart: 2, selectionEnd: 2});
      await page.send('Input.insertText', {text: '3'});
    }, (t) => t + '3'],
  ];
  for (const [what, act, next] of kKeys) {
    await act();
    text = next(text);
    const texts = await page.texts();
    const want = results(text);
    check(texts[1] === want[0] && texts[2] === want[1], `${what}: ${texts[1]} | ${texts[2]}, native ${want.join(' | ')}`);
  }
  await ctrl('a');
  await ctrl('c');
  const copied = await clipboard();
  check(copied === text, `select all and copy give the whole text (${copied.length} of ${text.length} characters)`);

  // Short again: the field holds the whole text and edits it itself.
  await ctrl('a');
  await page.type('20000000');
  const texts = await page.texts();
  check(texts.join('|') === '20000000|91,250|9,125', `typed over all of it: ${texts}`);
  await page.key('Backspace');
  check((await page.texts())[0] === '2000000', 'and Backspace edits the short text');
  check(page.consoleErrors.length === 0, `page errors: ${page.consoleErrors.join(' | ')}`);
  await session.close();
});
