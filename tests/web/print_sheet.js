// The calculation sheet as the page prints it: the worked example typed, 文件 → 打印计算单
// chosen (it lays the sheet out and asks the browser to print), then the page printed to a PDF
// as the print dialog's "Save as PDF" does, and its text read back with pdftotext; then a "—"
// case printed straight away, as the browser's own print command does, with no menu: the sheet
// follows the window all the same, and neither the menu bar nor the form is printed; then the
// worked example once more offline, from what the service worker keeps.
//   node print_sheet.js SITE
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {open, test} = require('./harness');

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zelmo-sheet-'));

// The page printed as the print dialog would, and the PDF's lines, blanks made one.
async function printed(page, name) {
  const {data} = await page.send('Page.printToPDF', {preferCSSPageSize: true, printBackground: true});
  const pdf = path.join(dir, name + '.pdf');
  fs.writeFileSync(pdf, Buffer.from(data, 'base64'));
  const text = execFileSync('pdftotext', ['-layout', pdf, '-'], {encoding: 'utf8'});
  const info = execFileSync('pdfinfo', [pdf], {encoding: 'utf8'});
  return {
    lines: text.split('\n').map((l) => l.replace(/\s+/g, ' ').trim()).filter((l) => l),
    pages: Number(/^Pages:\s*(\d+)/m.exec(info)[1]),
    size: /^Page size:\s*([\d.]+) x ([\d.]+)/m.exec(info).slice(1, 3).map(Number),
  };
}

const now = new Date();
const today = `日期：${now.getFullYear()}年${now.getMonth() + 1}月${now.getDate()}日`;
const upperBands = (marked) => [
  '上限收费标准',
  '档次 计费基数 费率 速算增加数 适用',
  '1 1,000,000 以下 1.5% 0',
  '2 1,000,000 – 10,000,000 0.625% 8,750',
  '3 10,000,000 – 50,000,000 0.2% 51,250' + (marked ? ' 本档' : ''),
  '4 50,000,000 – 100,000,000 0.125% 88,750',
  '5 100,000,000 – 1,000,000,000 0.025% 188,750',
  '6 1,000,000,000 以上 0.02% 238,750',
];
const cases = [
  {
    name: 'worked example, from the menu',
    menu: true,
    button: 'Command1', typed: '20000000', discount: '90', share: '5',
    expected: ['评估收费计算单', today, '计算条件', '已知金额 计费基数 20,000,000', '人民币贰仟万元整',
      '计费水平 上限', '折扣或加成 90%', '分成比例 5%', '计算结果', '评估费 82,125',
      '人民币捌万贰仟壹佰贰拾伍元整',
      '上限第3档：20,000,000 × 0.2% + 51,250 = 91,250；× 90% = 82,125',
      '到手金额 4,106', '人民币肆仟壹佰零陆元整', '82,125 × 5% = 4,106.25', ...upperBands(true)],
  },
  {
    name: 'not computable, printed with no menu',
    menu: false,
    button: 'Command2', typed: '15000', discount: '0', share: '10',
    expected: ['评估收费计算单', today, '计算条件', '已知金额 评估费 15,000', '人民币壹万伍仟元整',
      '计费水平 上限', '折扣或加成 0%', '分成比例 10%', '计算结果', '计费基数 —',
      '折扣或加成为零，无法计算', '到手金额 1,500', '人民币壹仟伍佰元整', '15,000 × 10% = 1,500',
      ...upperBands(false)],
  },
];

test(async (check) => {
  const session = await open(process.argv[2]);
  const page = session.page;
  await page.waitFor('document.getElementById("Text1") !== null');
  // The browser's print dialog cannot be driven from here: count the requests instead.
  await page.evaluate('window.printRequests = 0; window.print = () => { window.printRequests++; }');
  const set = (id, text) => page.evaluate(`document.getElementById(${JSON.stringify(id)}).value = ${JSON.stringify(text)}`);
  const enter = async (c) => {
    await set('Combo2', c.discount);
    await set('Combo3', c.share);
    await page.click('#' + c.button);
    await page.type(c.typed);
  };
  for (const c of cases) {
    await enter(c);
    if (c.menu) {
      await page.click('#file');
      await page.click('#printSheet');
      check(await page.evaluate('window.printRequests') === 1, `${c.name}: the item asks the browser to print`);
      check(await page.evaluate('document.getElementById("file-menu").hidden'), `${c.name}: the menu is closed`);
    }
    const got = await printed(page, c.name.replace(/\W+/g, '-'));
    check(JSON.stringify(got.lines) === JSON.stringify(c.expected),
      `${c.name}: printed\n  ${got.lines.join('\n  ')}\nexpected\n  ${c.expected.join('\n  ')}`);
    check(got.pages === 1, `${c.name}: ${got.pages} pages`);
    // A4 in points, to the rounding of the browser's device units.
    check(Math.abs(got.size[0] - 595.28) < 1 && Math.abs(got.size[1] - 841.89) < 1,
      `${c.name}: page size ${got.size.join(' x ')} pt, not A4`);
  }
  // A discount of 1e300 % makes both computed amounts and their explanations hundreds of
  // digits long: the sheet is lettered smaller, and still ends with the band table on one page.
  await enter({...cases[0], discount: '1' + '0'.repeat(300)});
  const huge = await printed(page, 'huge');
  check(huge.pages === 1, `huge amounts: ${huge.pages} pages`);
  check(JSON.stringify(huge.lines.slice(-8)) === JSON.stringify(upperBands(true)),
    `huge amounts: the sheet ends\n  ${huge.lines.slice(-8).join('\n  ')}`);
  check(page.consoleErrors.length === 0, `page errors: ${page.consoleErrors.join(' | ')}`);

  // Offline: the server gone, the network off, the page reloaded from the service worker.
  await page.waitFor('navigator.serviceWorker.ready.then((r) => r.active && r.active.state === "activated")');
  await session.server.close();
  await page.send('Network.enable');
  await page.send('Network.emulateNetworkConditions', {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  await page.reload();
  await page.waitFor('document.getElementById("Text1") !== null');
  check(await page.evaluate('navigator.serviceWorker.controller !== null'), 'offline: the page is the service worker\'s');
  await enter(cases[0]);
  const offline = await printed(page, 'offline');
  check(JSON.stringify(offline.lines) === JSON.stringify(cases[0].expected),
    `offline: printed\n  ${offline.lines.join('\n  ')}`);
  await session.browser.close();
  fs.rmSync(dir, {recursive: true, force: true});
});
