// The web driver of the shared scenario table (tests/scenarios): each action done to the page
// in headless Chromium with real input (key and mouse events, input-method commits and
// compositions, the clipboard), each expectation read from the page and its accessibility
// tree. Exit status as the other drivers: 0 passed, 1 failed, 77 the table says this driver
// cannot run it, 2 no such scenario or a bad table. The table is read by its one reader
// (tests/scenarios/scenario_table.cpp), built for node as READER (scenario-json.js), which
// gives the scenario's steps as the primitives a driver performs, in JSON.
//   node scenarios.js SITE READER FOLDER NAME
//   node scenarios.js SITE READER --walk [SEED [ACTIONS]]   the form's random walk, checked
//                                                            against the form
'use strict';
const {spawnSync} = require('child_process');
const path = require('path');
const {open} = require('./harness');

// The table's key names as the DevTools protocol sends them.
const kKeys = {
  Shift: {key: 'Shift', code: 'ShiftLeft', keyCode: 16, modifier: 8},
  Ctrl: {key: 'Control', code: 'ControlLeft', keyCode: 17, modifier: 2},
  Alt: {key: 'Alt', code: 'AltLeft', keyCode: 18, modifier: 1},
  Tab: {key: 'Tab', code: 'Tab', keyCode: 9},
  Return: {key: 'Enter', code: 'Enter', keyCode: 13, text: '\r'},
  Escape: {key: 'Escape', code: 'Escape', keyCode: 27},
  Space: {key: ' ', code: 'Space', keyCode: 32, text: ' '},
  Backspace: {key: 'Backspace', code: 'Backspace', keyCode: 8},
  Delete: {key: 'Delete', code: 'Delete', keyCode: 46},
  Home: {key: 'Home', code: 'Home', keyCode: 36},
  End: {key: 'End', code: 'End', keyCode: 35},
  Left: {key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37},
  Right: {key: 'ArrowRight', code: 'ArrowRight', keyCode: 39},
  Up: {key: 'ArrowUp', code: 'ArrowUp', keyCode: 38},
  Down: {key: 'ArrowDown', code: 'ArrowDown', keyCode: 40},
  PageUp: {key: 'PageUp', code: 'PageUp', keyCode: 33},
  PageDown: {key: 'PageDown', code: 'PageDown', keyCode: 34},
  F10: {key: 'F10', code: 'F10', keyCode: 121},
  Menu: {key: 'ContextMenu', code: 'ContextMenu', keyCode: 93},
};
const kPunctuation = {'.': ['Period', 190], ',': ['Comma', 188], '-': ['Minus', 189], '+': ['Equal', 187],
  ' ': ['Space', 32], '/': ['Slash', 191], '%': ['Digit5', 53]};

function keyOf(name) {
  if (kKeys[name]) return kKeys[name];
  if (/^[0-9]$/.test(name)) return {key: name, code: 'Digit' + name, keyCode: 48 + Number(name), text: name};
  if (/^[a-z]$/i.test(name)) {
    return {key: name.toLowerCase(), code: 'Key' + name.toUpperCase(), keyCode: name.toUpperCase().charCodeAt(0),
      text: name.toLowerCase()};
  }
  if (kPunctuation[name]) return {key: name, code: kPunctuation[name][0], keyCode: kPunctuation[name][1], text: name};
  return null;  // not on the keyboard: an input method's
}

class Driver {
  constructor(session) {
    this.session = session;
    this.page = session.page;
    this.modifiers = 0;
  }

  async press(name, autoRepeat = false) {
    const k = keyOf(name);
    if (!k && [...name].length === 1) {
      // A character with no key of its own goes in as an input method's keystroke, into a text
      // field alone: the protocol's insertText would put it into the last field that had the
      // focus, where no input method types.
      const editable = await this.page.evaluate(`(() => { const e = document.activeElement;
        return !!e && e.tagName === 'INPUT' && !e.readOnly; })()`);
      if (editable) await this.page.send('Input.insertText', {text: name});
      return;
    }
    if (!k) throw new Error(`no key ${name}`);
    this.modifiers |= k.modifier || 0;
    const typed = k.text && !(this.modifiers & 2) ? k.text : undefined;
    const params = {type: typed ? 'keyDown' : 'rawKeyDown', key: k.key, code: k.code, windowsVirtualKeyCode: k.keyCode,
      modifiers: this.modifiers, autoRepeat};
    if (typed) Object.assign(params, {text: typed, unmodifiedText: typed});
    if ((this.modifiers & 2) && k.code === 'KeyV') params.commands = ['paste'];
    await this.page.send('Input.dispatchKeyEvent', params);
  }

  async release(name) {
    const k = keyOf(name);
    if (!k && [...name].length === 1) return;  // its input method's keystroke went in whole
    if (!k) throw new Error(`no key ${name}`);
    await this.page.send('Input.dispatchKeyEvent', {type: 'keyUp', key: k.key, code: k.code,
      windowsVirtualKeyCode: k.keyCode, modifiers: this.modifiers});
    this.modifiers &= ~(k.modifier || 0);
  }


  centre(selector) {
    return this.page.evaluate(`(() => { const e = document.querySelector(${JSON.stringify(selector)});
      if (!e) return null; e.scrollIntoView({block: 'nearest'}); const r = e.getBoundingClientRect();
      return {x: r.left + r.width / 2, y: r.top + r.height / 2}; })()`);
  }

  async mouse(selector, button = 'left') {
    const at = await this.centre(selector);
    if (!at) throw new Error(`no control ${selector}`);
    for (const type of ['mousePressed', 'mouseReleased']) {
      await this.page.send('Input.dispatchMouseEvent', {type, x: at.x, y: at.y, button, clickCount: 1});
    }
  }

  // The known box's extra copy items stand in the 文件 menu: a page's box keeps the browser's
  // own editing menu.
  async copyItem(name, caption) {
    const known = await this.page.evaluate(`!document.getElementById(${JSON.stringify(name)}).readOnly`);
    if (known) {
      await this.mouse('#file');
      const box = ['Text1', 'Text2', 'Text3'].indexOf(name);
      const item = `#file-menu [data-box="${box}"][aria-label$=" ${caption}"]`;
      if (await this.page.evaluate(`(() => { const i = document.querySelector(${JSON.stringify(item)}); return !i || i.disabled; })()`)) {
        return `${name}'s menu has no ${caption} on`;
      }
      await this.mouse(item);
      return '';
    }
    await this.mouse('#' + name, 'right');
    const found = await this.page.evaluate(`(() => {
      const items = Array.from(document.querySelectorAll('#copymenu .menu-item'));
      const i = items.findIndex((e) => e.textContent === ${JSON.stringify(caption)});
      if (i < 0 || items[i].disabled) return -1;
      items[i].id = 'copy-item-chosen';
      return i; })()`);
    if (found < 0) return `${name}'s menu has no ${caption} on`;
    await this.mouse('#copy-item-chosen');
    return '';
  }

  async run(step) {
    const page = this.page;
    const name = step.names[0] || '';
    // What the page announces is heard afresh from each action on.
    if (step.verb !== 'expect' && !step.continued) {
      await page.evaluate('document.getElementById("live").textContent = ""');
    }
    switch (step.verb) {
      case 'click':
        await this.mouse(`#${name}`);
        break;
      case 'focus':
        await page.focus(name);
        break;
      case 'set': {
        // As the page's script sets a text: no input event.
        const found = await page.evaluate(`(() => { const e = document.getElementById(${JSON.stringify(name)});
          if (!e || !('value' in e)) return false; e.value = ${JSON.stringify(step.text)}; return true; })()`);
        if (!found) return `no text field ${name}`;
        break;
      }
      case 'press':
        await this.press(step.text);
        break;
      case 'release':
        await this.release(step.text);
        break;
      case 'repeat':
        // A browser repeats a key held down as further presses, with no release between.
        await this.press(step.text, true);
        break;
      case 'pick': {
        const index = await page.evaluate(`Array.from(document.querySelectorAll('#${name}-list li')).findIndex((o) => o.textContent === ${JSON.stringify(step.text)})`);
        if (index < 0) return `${name} has no item ${step.text}`;
        await this.mouse(`#${name}-combo .drop`);
        await this.mouse(`#${name}-option-${index}`);
        break;
      }
      case 'wheel': {
        // A notch of a mouse wheel, as Chromium reports one: 100 pixels.
        const at = await this.centre(`#${name}`);
        if (!at) return `no control ${name}`;
        await page.send('Input.dispatchMouseEvent', {type: 'mouseMoved', x: at.x, y: at.y});
        await page.send('Input.dispatchMouseEvent', {type: 'mouseWheel', x: at.x, y: at.y, deltaX: 0,
          deltaY: step.text === 'up' ? -100 : 100});
        break;
      }
      case 'clip':
        await page.evaluate(`navigator.clipboard.writeText(${JSON.stringify(step.text)})`);
        break;
      case 'drop': {
        // Dragged from another program and dropped onto the middle of the field.
        const at = await this.centre('#' + name);
        if (!at) return `no control ${name}`;
        const data = {items: [{mimeType: 'text/plain', data: step.text}], dragOperationsMask: 1};
        for (const type of ['dragEnter', 'dragOver', 'drop']) {
          await page.send('Input.dispatchDragEvent', {type, x: at.x, y: at.y, data});
        }
        break;
      }
      case 'compose':
        await page.send('Input.imeSetComposition', {text: step.text, selectionStart: step.text.length,
          selectionEnd: step.text.length});
        break;
      case 'commit':
        await page.send('Input.insertText', {text: step.text});
        break;
      case 'copy':
        return this.copyItem(name, step.text);
      case 'expect':
        return this.check(step);
      default:
        return `the web driver has no action ${step.verb}`;
    }
    return '';
  }

  async description(name) {
    const {root} = await this.page.send('DOM.getDocument', {depth: 0});
    const {nodeId} = await this.page.send('DOM.querySelector', {nodeId: root.nodeId, selector: '#' + name});
    if (!nodeId) return null;
    const {nodes} = await this.page.send('Accessibility.getPartialAXTree', {nodeId, fetchRelatives: false});
    return nodes[0].description?.value ?? '';
  }

  // What the page shows, read for the expectation `step` into the table's snapshot: lines of
  // "FIELD VALUE" (tests/scenarios/scenario_compare.cpp).
  async snapshot(step) {
    const page = this.page;
    const name = step.names[0] || '';
    const state = await page.evaluate(`(() => {
      const boxes = ['Text1', 'Text2', 'Text3'].map((id) => document.getElementById(id));
      const colour = (e) => { const c = getComputedStyle(e).backgroundColor;
        return c === 'rgb(192, 255, 192)' ? 'known' : c === 'rgb(255, 255, 255)' ? 'window' : 'other'; };
      const dialog = document.getElementById('message');
      const active = document.activeElement;
      const inMenu = active && active.closest && (active.closest('#menubar') || active.closest('.menu:not(#copymenu)'));
      return {
        boxes: boxes.map((b) => ({text: b.value, enabled: b.readOnly ? 'off' : 'on', colour: colour(b),
          look: b.classList.contains('flat') ? 'flat' : '3d', tip: b.title})),
        focus: dialog.open ? 'message' : !document.getElementById('copymenu').hidden ? 'copymenu'
          : inMenu ? 'menu' : (active && active.id) || '',
        note: document.getElementById('Label2').textContent,
        message: dialog.open ? document.getElementById('message-title').textContent + ' | ' +
          document.getElementById('message-text').textContent : null,
        links: dialog.open ? Array.from(document.querySelectorAll('#message-text a')).map((a) => a.href) : [],
        live: document.getElementById('live').textContent,
      };
    })()`);
    const lines = [];
    const field = (key, value) => lines.push(`${key} ${String(value).replace(/\\/g, '\\\\').replace(/\n/g, '\\n')}`);
    state.boxes.forEach((box, b) => {
      for (const key of ['text', 'enabled', 'colour', 'look', 'tip']) field(key + (b + 1), box[key]);
    });
    field('focus', state.focus);
    field('note', state.note);
    if (state.message !== null) field('message', state.message);
    for (const link of state.links) field('link', link);
    if (step.aspect === 'whole') {
      // An input shows its text whole when the text scrolls no further than the box is wide.
      const [scroll, client] = await page.evaluate(`(() => { const b = document.getElementById(${JSON.stringify(name)});
        return b ? [b.scrollWidth, b.clientWidth] : [0, 0]; })()`);
      if (scroll > client) field('cut', `${scroll} pixels of text in ${client}`);
    }
    // An announced box is said with its name first, then its description.
    field('announced', ['Text1', 'Text2', 'Text3'].filter((id, b) =>
      state.live.startsWith(['计费基数', '评估费', '到手金额'][b] + '，')).join(' '));
    if (step.aspect === 'combo') field('combo', await page.evaluate(`document.getElementById(${JSON.stringify(name)}).value`));
    if (step.aspect === 'heard') field('heard', await this.description(name));
    if (step.aspect === 'clipboard') field('clipboard', await page.evaluate('navigator.clipboard.readText()'));
    if (step.aspect === 'sheet-row') {
      // The sheet as the page lays it out for print, on the browser's beforeprint.
      const row = await page.evaluate(`(() => {
        window.dispatchEvent(new Event('beforeprint'));
        const rows = Array.from(document.querySelectorAll('#sheet .rows tr'));
        const row = rows.find((r) => r.querySelector('th').textContent === ${JSON.stringify(name)});
        return row ? Array.from(row.querySelectorAll('td > div')).map((d) => d.textContent).join(' | ') : null;
      })()`);
      if (row !== null) field('sheet-row', row);
    }
    if (step.aspect === 'copy-items') {
      await this.mouse('#' + name, 'right');
      const items = await page.evaluate(`Array.from(document.querySelectorAll('#copymenu .menu-item'))
        .map((e) => e.textContent + (e.disabled ? ' off' : ''))`);
      await this.press('Escape');
      await this.release('Escape');
      if (await page.evaluate('!document.getElementById("copymenu").hidden')) throw new Error('the copy menu stayed open');
      for (const item of items) field('copy-item', item);
    }
    return lines.join('\n');
  }

  async check(step) {
    const line = step.source;
    let fault = this.compare(line, await this.snapshot(step));
    // Chromium updates its accessibility tree at its next lifecycle step: a description is
    // read again for up to five seconds.
    for (const end = Date.now() + 5000; fault && step.aspect === 'heard' && Date.now() < end;) {
      await new Promise((r) => setTimeout(r, 20));
      fault = this.compare(line, await this.snapshot(step));
    }
    return fault;
  }
}

// The table's comparison (scenario-compare.js, beside the reader): `compare(line, snapshot)`
// gives "" when the expectation holds.
async function loadCompare(reader) {
  const module = await require(path.resolve(path.dirname(reader), 'scenario-compare.js'))();
  const text = (s) => {
    const size = module.lengthBytesUTF8(s) + 1;
    const at = module._malloc(size);
    module.stringToUTF8(s, at, size);
    return at;
  };
  return (line, snapshot) => {
    const a = text(line);
    const b = text(snapshot);
    const fault = module.UTF8ToString(module._zelmo_scenario_compare(a, b));
    module._free(a);
    module._free(b);
    return fault;
  };
}

// The scenario (or the walk) as the table's reader gives it for `args`, or null (the reader's
// fault printed).
function readScenario(reader, args) {
  if (!reader || (args[0] !== '--walk' && args.length !== 2)) {
    console.error('usage: node scenarios.js SITE READER FOLDER NAME | --walk [SEED [ACTIONS]]');
    return null;
  }
  const read = spawnSync(process.execPath, [reader, ...args], {encoding: 'utf8', maxBuffer: 1 << 28});
  if (read.error || read.status !== 0) {
    console.error((read.stderr || '').trimEnd() || String(read.error || `${reader} gave status ${read.status}`));
    return null;
  }
  return JSON.parse(read.stdout);
}

async function main() {
  const [site, reader, ...args] = process.argv.slice(2);
  const scenario = readScenario(reader, args);
  if (!scenario) return 2;
  const name = scenario.name;
  if (scenario.unsupported.web) {
    console.log(`scenario ${name}: the web driver cannot run it: ${scenario.unsupported.web}`);
    return 77;
  }
  const session = await open(site);
  try {
    await session.grantClipboard();
    await session.page.send('DOM.enable');
    await session.page.send('Accessibility.enable');
    const driver = new Driver(session);
    driver.compare = await loadCompare(reader);
    for (let i = 0; i < scenario.steps.length; ++i) {
      const step = scenario.steps[i];
      const fault = await driver.run(step);
      if (fault) {
        console.error(`scenario ${name}, step ${i + 1} (${step.where}), driver web: ${fault}`);
        return 1;
      }
    }
    if (session.page.consoleErrors.length) {
      console.error(`scenario ${name}, driver web: the page said ${session.page.consoleErrors.join(' | ')}`);
      return 1;
    }
    console.log(`scenario ${name}, driver web: ${scenario.steps.length} steps hold`);
    return 0;
  } finally {
    await session.close();
  }
}

main().then((status) => process.exit(status), (e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
