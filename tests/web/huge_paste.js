// A 2,000,000-digit amount pasted into the known box computes as natively, and the page
// goes on computing after it (no stale result from a call that failed).
//   node huge_paste.js SITE NATIVE_ZELMO_CALC
'use strict';
const {open, test, nativeIncome} = require('./harness');

test(async (check) => {
  const [site, native] = process.argv.slice(2);
  const session = await open(site);
  const page = session.page;
  await session.grantClipboard();
  // The whole text the box holds, as select all and copy give it (the field shows a slice).
  const held = async () => {
    await page.ctrl('a');
    await page.ctrl('c');
    await page.key('End');
    return page.evaluate('navigator.clipboard.readText()');
  };

  // Amounts of 2,000,000 characters that read as numbers in range (leading zeros, a long
  // fraction) and one beyond it.
  const kAmounts = [
    '0'.repeat(1999992) + '20000000',
    '20000000.' + '3'.repeat(1999991),
    '1' + '3'.repeat(1999999),
  ];
  for (const digits of kAmounts) {
    await page.focus('Text1');
    await page.evaluate('document.getElementById("Text1").select()');
    let start = Date.now();
    await page.send('Input.insertText', {text: digits});
    const pasted = Date.now() - start;
    const texts = await page.texts();
    const want = nativeIncome(native, digits);
    const name = `${digits.slice(0, 12)}…${digits.slice(-4)} (${digits.length})`;
    const whole = await held();
    check(whole === digits, `${name}: the box holds ${whole.length} characters`);
    check(texts[1] === want[1] && texts[2] === want[2],
      `${name}: page ${texts[1].slice(0, 40)} / ${texts[2].slice(0, 40)}, native ${want[1].slice(0, 40)} / ${want[2].slice(0, 40)}`);
    // A key release after it computes the same again.
    start = Date.now();
    await page.key('Shift');
    const released = Date.now() - start;
    const again = await page.texts();
    check(again[1] === want[1] && again[2] === want[2], `${name}: after Shift, page ${again[1].slice(0, 40)}`);
    console.log(`${name}: ${texts[1]} / ${texts[2]}; paste ${pasted} ms, Shift ${released} ms`);
  }
  await page.evaluate('document.getElementById("Text1").select()');
  await page.type('5000000');
  const texts = await page.texts();
  check(JSON.stringify(texts) === JSON.stringify(['5000000', '40,000', '4,000']), `after the pastes: ${texts}`);
  check(page.consoleErrors.length === 0, `page errors: ${page.consoleErrors.join(' | ')}`);
  await session.close();
});
