// Random cases typed into the page, each calculation it runs mirrored by a line for the native
// zelmo-calc on one state: every amount the page shows must be the one native gives.
//   node page_bit_exact.js SITE NATIVE_ZELMO_CALC SEED CASES
'use strict';
const {spawnSync} = require('child_process');
const {open, test} = require('./harness');

const [site, native, seedText, casesText] = process.argv.slice(2);

function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const kKnown = ['income', 'fee', 'gain'];

test(async (check) => {
  const r = random(Number(seedText));
  const pickOf = (list) => list[Math.floor(r() * list.length)];
  const session = await open(site);
  const page = session.page;
  const runs = [];  // per calculation: the line for zelmo-calc and what the page showed

  const state = () => page.evaluate(`(() => {
    const v = (id) => document.getElementById(id).value;
    const known = ['Text1', 'Text2', 'Text3'].findIndex((id) => !document.getElementById(id).readOnly);
    return {known, texts: [v('Text1'), v('Text2'), v('Text3')], discount: v('Combo2'), share: v('Combo3'),
      level: v('Combo1_0')};
  })()`);
  const ran = async () => {
    const s = await state();
    runs.push({line: [kKnown[s.known], s.texts[s.known], s.discount, s.share, s.level].join('\t'), shown: s.texts});
  };
  // Keys typed into a wired control: each release runs one calculation.
  const typeInto = async (id, keys) => {
    await page.focus(id);
    await page.evaluate(`document.getElementById(${JSON.stringify(id)}).select()`);
    for (const key of keys) {
      await page.key(key);
      await ran();
    }
  };
  const amountKeys = () => {
    const keys = [];
    const kind = r();
    const digits = Math.floor(r() * (kind < 0.1 ? 25 : 10)) + 1;
    for (let i = 0; i < digits; ++i) keys.push(String(Math.floor(r() * 10)));
    if (r() < 0.4) keys.splice(Math.floor(r() * keys.length), 0, '.');
    if (r() < 0.1) keys.unshift('-');
    if (r() < 0.1) keys.splice(Math.floor(r() * keys.length), 0, ',');
    if (r() < 0.15) keys.push('Backspace');
    if (r() < 0.1) keys.push(pickOf(['Shift', 'ArrowLeft', 'Home', 'End']));
    if (r() < 0.05) keys.push(pickOf(['a', '１', '。', '5']));
    return keys;
  };
  const percentKeys = () => {
    if (r() < 0.1) return ['Backspace'];
    const text = pickOf(['200', '150', '110', '100', '90', '80', '5', '10', '30', '0', '12.5', '7', '95.5', '']);
    return text === '' ? ['Delete'] : [...text];
  };

  const cases = Number(casesText);
  for (let c = 0; c < cases; ++c) {
    if (r() < 0.3) await page.click('#' + pickOf(['Command1', 'Command2', 'Command3']));
    if (r() < 0.3) {
      // The level: typed (which runs nothing) or the next item picked with an arrow key.
      if (r() < 0.5) {
        await page.focus('Combo1_0');
        await page.evaluate('document.getElementById("Combo1_0").select()');
        await page.send('Input.insertText', {text: pickOf(['上限', '中间', '下限', '无'])});
      } else {
        const before = (await state()).level;
        await page.focus('Combo1_0');
        await page.key(pickOf(['ArrowDown', 'ArrowUp']));
        if ((await state()).level !== before) await ran();
      }
    }
    if (r() < 0.4) await typeInto('Combo2', percentKeys());
    if (r() < 0.4) await typeInto('Combo3', percentKeys());
    const known = ['Text1', 'Text2', 'Text3'][(await state()).known];
    await typeInto(known, amountKeys());
  }

  const input = runs.map((x) => x.line).join('\n') + '\n';
  const result = spawnSync(native, [], {input, maxBuffer: 1 << 28});
  const lines = result.stdout.toString().split('\n');
  check(result.stderr.length === 0, `native zelmo-calc complained: ${result.stderr}`);
  let differing = 0;
  runs.forEach((x, i) => {
    const shown = x.shown.join('\t');
    if (lines[i] !== shown && differing++ < 10) {
      check(false, `calculation ${i + 1} (${JSON.stringify(x.line)}): page ${JSON.stringify(shown)}, native ${JSON.stringify(lines[i])}`);
    }
  });
  check(differing === 0, `${differing} of ${runs.length} calculations differ`);
  check(page.consoleErrors.length === 0, `page errors: ${page.consoleErrors.join(' | ')}`);
  console.log(`${cases} cases, ${runs.length} calculations compared with native zelmo-calc, ${differing} differ`);
  await session.close();
});
