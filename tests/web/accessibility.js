// The page as a screen reader gets it, from Chromium's accessibility tree: every control's
// role and name, the known button pressed, the form's descriptions, the announcement after a
// button; and the whole worked example done with the keyboard alone, in the window's tab order.
//   node accessibility.js SITE
'use strict';
const {open, test} = require('./harness');

test(async (check) => {
  const session = await open(process.argv[2]);
  const page = session.page;
  await page.send('DOM.enable');
  await page.send('Accessibility.enable');

  // Chromium updates its accessibility tree after the page's changes, at its next lifecycle
  // step: a node is read again until it holds what is wanted, for up to five seconds.
  const settled = async (selector, wanted) => {
    const end = Date.now() + 5000;
    for (;;) {
      const node = await axNow(selector);
      if (!node || wanted(node) || Date.now() > end) return node;
      await new Promise((r) => setTimeout(r, 20));
    }
  };
  const axNow = async (selector) => {
    const {root} = await page.send('DOM.getDocument', {depth: 0});
    const {nodeId} = await page.send('DOM.querySelector', {nodeId: root.nodeId, selector});
    if (!nodeId) return null;
    const {nodes} = await page.send('Accessibility.getPartialAXTree', {nodeId, fetchRelatives: false});
    const node = nodes[0];
    const property = (name) => (node.properties || []).find((p) => p.name === name)?.value.value;
    return {role: node.role?.value, name: node.name?.value, description: node.description?.value ?? '',
      pressed: property('pressed'), readonly: property('readonly'), focused: property('focused'), ignored: node.ignored};
  };
  const ax = (selector) => axNow(selector);

  // Role and name of every control a user meets.
  const kNames = [
    ['#Combo1_0', 'combobox', '计费水平：'],
    ['#Combo2', 'combobox', '折扣或加成：'],
    ['#Combo3', 'combobox', '分成比例：'],
    ['#Command1', 'button', '计费基数'],
    ['#Command2', 'button', '评估费'],
    ['#Command3', 'button', '到手金额'],
    ['#Text1', 'textbox', '计费基数'],
    ['#Text2', 'textbox', '评估费'],
    ['#Text3', 'textbox', '到手金额'],
    ['#Picture1', 'image', 'Zelmo 徽标'],
    ['#file', 'menuitem', '文件'],
    ['#helo', 'menuitem', '帮助'],
    ['#Label2', 'StaticText', null],
  ];
  for (const [selector, role, name] of kNames) {
    const node = await ax(selector);
    if (role === 'StaticText') {
      check(node && !node.ignored, `${selector} is in the tree`);
      continue;
    }
    check(node && node.role === role, `${selector}: role ${node?.role}, want ${role}`);
    check(node && node.name === name, `${selector}: name ${JSON.stringify(node?.name)}, want ${JSON.stringify(name)}`);
  }
  check((await ax('#Text2')).readonly === true, 'a computed box is read-only');

  // At start: the fee base is known, its button pressed, its box says the note.
  const pressed = async (want) => {
    const all = [];
    for (let i = 0; i < 3; ++i) all.push((await settled(`#Command${i + 1}`, (n) => n.pressed === want[i])).pressed);
    return all;
  };
  const atStart = await pressed(['true', 'false', 'false']);
  check(JSON.stringify(atStart) === JSON.stringify(['true', 'false', 'false']), `pressed at start: ${JSON.stringify(atStart)}`);
  check((await ax('#Command1')).description === '设为已知金额，现为已知', `Command1 description: ${(await ax('#Command1')).description}`);
  check((await ax('#Command2')).description === '设为已知金额', `Command2 description: ${(await ax('#Command2')).description}`);
  check(await page.evaluate('document.activeElement.id') === 'Combo1_0', 'the focus starts in Combo1_0');

  // The worked example by keyboard alone, Tab by Tab.
  const focused = () => page.evaluate('document.activeElement.id');
  await page.key('Tab');
  check(await focused() === 'Combo2', `Tab from Combo1_0 goes to ${await focused()}`);
  await page.key('End');
  for (let i = 0; i < 3; ++i) await page.key('Backspace');
  await page.type('90');
  await page.key('Tab');
  check(await focused() === 'Text1', `Tab from Combo2 goes to ${await focused()}`);
  await page.key('End');
  await page.key('Backspace');
  await page.type('20000000');
  await page.key('Tab');
  check(await focused() === 'Command1', `Tab from Text1 goes to ${await focused()}`);
  await page.key('Tab');
  check(await focused() === 'Combo3', `Tab from Command1 goes to ${await focused()}`);
  await page.key('End');
  await page.key('Backspace');
  await page.key('Backspace');
  await page.type('5');
  const texts = await page.texts();
  check(JSON.stringify(texts) === JSON.stringify(['20000000', '82,125', '4,106']), `worked example: ${texts}`);
  // Tab walks the form's own order, then the computed boxes, where the form has no stop for
  // them; each shows how its amount was reached while it has the focus.
  const order = [];
  const tips = {};
  const shownTip = () => page.evaluate(`(() => { const t = document.getElementById('tip');
    if (!t || t.hidden) return ''; const r = t.getBoundingClientRect();
    return r.width > 0 && r.top >= 0 && r.bottom <= innerHeight ? t.textContent : 'off screen'; })()`);
  for (let i = 0; i < 6; ++i) {
    await page.key('Tab');
    order.push(await focused());
    tips[order[i]] = await shownTip();
  }
  check(order.join() === 'Command2,Command3,Picture1,Text2,Text3,file',
    `Tab from Combo3 walks ${order.join()} (the computed boxes after the form's own stops)`);
  check(tips.Text2 && tips.Text2.startsWith('上限第3档：20,000,000 × 0.2% + 51,250 = 91,250') && tips.Text3 !== '',
    `a computed box in the focus shows its explanation: ${JSON.stringify(tips)}`);
  check(tips.file === '' && tips.Picture1 === '', `and only while it has the focus: ${JSON.stringify(tips)}`);
  check((await ax('#Text2')).readonly === true, 'a computed box in the focus is still read-only');

  // The three list buttons, each named by its setting.
  const lists = await page.evaluate('Array.from(document.querySelectorAll(".drop")).map((b) => b.getAttribute("aria-label"))');
  check(JSON.stringify(lists) === JSON.stringify(['打开计费水平列表', '打开折扣或加成列表', '打开分成比例列表']),
    `list buttons named ${lists}`);

  // After a menu item chosen by keyboard the focus is back where it was: typing goes on there.
  await page.focus('Combo3');
  await page.key('F10');
  check(await focused() === 'file', `F10 takes the menu bar: ${await focused()}`);
  await page.key('Enter');
  const item = await focused();
  await page.key('Enter');
  check(await focused() === 'Combo3', `after the 文件 item ${item} the focus is in ${await focused()}`);
  await page.key('End');
  await page.type('0');
  check(await page.evaluate('document.getElementById("Combo3").value') === '50', 'and a digit typed goes into Combo3');
  await page.key('Backspace');

  // The form's descriptions.
  const text1 = await settled('#Text1', (n) => n.description.startsWith('评估费 82,125'));
  check(text1.description === '评估费 82,125，到手金额 4,106。注：已知“计费基数”求其他两项。',
    `Text1 description: ${text1.description}`);
  const combo2 = await settled('#Combo2', (n) => n.description.includes('82,125'));
  check(combo2.description === '百分比；评估费 82,125，到手金额 4,106', `Combo2 description: ${combo2.description}`);
  const text2 = await settled('#Text2', (n) => n.description.includes('82,125'));
  check(text2.description.startsWith('上限第3档：20,000,000 × 0.2% + 51,250 = 91,250；× 90% = 82,125'),
    `Text2 description: ${text2.description}`);
  check(text2.description.includes('人民币捌万贰仟壹佰贰拾伍元整'), `Text2 description has the capitals: ${text2.description}`);

  // A change of description while the control has the focus goes to the live region.
  await page.focus('Combo3');
  await page.key('End');
  await page.key('Backspace');
  await page.type('9');
  const heard = await page.evaluate('document.getElementById("live").textContent');
  check(heard.startsWith('百分比；评估费 82,125，到手金额 7,391'), `live region after typing in Combo3: ${heard}`);

  // A button by keyboard: its box takes the focus, is announced afresh, and it is pressed.
  await page.focus('Command2');
  await page.key(' ');
  check(await focused() === 'Text2', `after Command2 the focus is in ${await focused()}`);
  const after = await pressed(['false', 'true', 'false']);
  check(JSON.stringify(after) === JSON.stringify(['false', 'true', 'false']), `pressed after Command2: ${JSON.stringify(after)}`);
  const announced = await page.evaluate('document.getElementById("live").textContent');
  check(announced.startsWith('评估费，注：已知“评估费”求其他两项。'), `announced after Command2: ${announced}`);
  check((await settled('#Text2', (n) => n.readonly !== true)).readonly !== true &&
    (await settled('#Text1', (n) => n.readonly === true)).readonly === true,
    'after Command2, Text2 takes typing and Text1 is read-only');

  // The help message by keyboard: a dialog named by its title, the address a link.
  await page.focus('helo');
  await page.key('Enter');
  check(await focused() === 'help', `Enter on 帮助 focuses ${await focused()}`);
  await page.key('Enter');
  const dialog = await settled('#message', (n) => n.role === 'dialog');
  check(dialog && dialog.role === 'dialog' && dialog.name === 'Zelmo评估收费计算器', `help dialog: ${JSON.stringify(dialog)}`);
  const message = await page.evaluate('document.getElementById("message-text").textContent');
  check(message === '使用方法详见 https://zelmo.example.com/index02.html', `help text: ${message}`);
  const link = await ax('#message-text a');
  check(link && link.role === 'link', 'the address is a link');
  await page.key('Enter');
  check(await page.evaluate('!document.getElementById("message").open'), 'Enter on 确定 closes the message');
  check(await focused() === 'Text2', `the focus goes back to ${await focused()}`);

  check(page.consoleErrors.length === 0, `page errors: ${page.consoleErrors.join(' | ')}`);
  await session.close();
});
