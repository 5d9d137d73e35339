// Drives the page in headless Chromium through the DevTools protocol, over the pipe that
// --remote-debugging-pipe opens (no WebSocket, no npm package), with the site served from
// 127.0.0.1 by a server of its own.
'use strict';

const {spawn, spawnSync} = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves `root` on 127.0.0.1 at a free port; resolves to {url, close(), requests}. Every answer
// says `cacheControl` (a static host's max-age, say); the files are read as each is asked for.
// `holdUntil(pathname)`, if given, is awaited before a file is read: a slow file, say.
function serve(root, {cacheControl = 'no-cache', holdUntil} = {}) {
  const requests = [];
  const server = http.createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    requests.push(url.pathname);
    if (holdUntil) await holdUntil(url.pathname);
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root)) file = root;
    if (file.endsWith('/')) file += 'index.html';
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': cacheControl});
      response.end(data);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const url = `http://127.0.0.1:${server.address().port}/`;
      resolve({url, requests, close: () => new Promise((done) => {
        server.closeAllConnections();
        server.close(done);
      })});
    });
  });
}

class Browser {
  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.next = 1;
    this.pending = new Map();
    this.listeners = [];
    this.buffer = '';
    child.stdio[4].on('data', (chunk) => this.receive(chunk));
  }

  receive(chunk) {
    this.buffer += chunk.toString('utf8');
    let end;
    while ((end = this.buffer.indexOf('\0')) >= 0) {
      const message = JSON.parse(this.buffer.slice(0, end));
      this.buffer = this.buffer.slice(end + 1);
      if (message.id && this.pending.has(message.id)) {
        const {resolve, reject, method} = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (message.error) reject(new Error(`${method}: ${message.error.message}`));
        else resolve(message.result);
      } else if (message.method) {
        for (const listener of this.listeners) listener(message);
      }
    }
  }

  send(method, params = {}, sessionId) {
    const id = this.next++;
    const message = {id, method, params};
    if (sessionId) message.sessionId = sessionId;
    this.child.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => this.pending.set(id, {resolve, reject, method}));
  }

  on(listener) {
    this.listeners.push(listener);
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), new Promise((r) => setTimeout(r, 2000))]);
    } catch (e) { /* already gone */ }
    if (this.child.exitCode === null && this.child.signalCode === null) {
      const exited = new Promise((r) => this.child.once('exit', r));
      this.child.kill('SIGKILL');
      await exited;
    }
    // Its helper processes, in the process group it leads, may still be writing the profile.
    try {
      process.kill(-this.child.pid, 'SIGKILL');
    } catch (e) { /* none left */ }
    fs.rmSync(this.profile, {recursive: true, force: true, maxRetries: 25, retryDelay: 200});
  }
}

// Starts headless Chromium with a profile of its own and nothing but 127.0.0.1 reachable;
// `preferences` go into the profile first (a minimum font size, say: {webkit: {webprefs:
// {minimum_font_size: 36}}}).
function launch({preferences} = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zelmo-chromium-'));
  if (preferences) {
    fs.mkdirSync(path.join(profile, 'Default'));
    fs.writeFileSync(path.join(profile, 'Default', 'Preferences'), JSON.stringify(preferences));
  }
  const child = spawn(process.env.CHROMIUM || 'chromium', [
    '--headless=new', '--no-sandbox', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
    '--no-first-run', '--no-default-browser-check', '--disable-gpu', '--disable-extensions',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1', '--lang=zh-CN',
    '--hide-scrollbars', '--font-render-hinting=none', 'about:blank',
  ], {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true});
  let errors = '';
  child.stderr.on('data', (d) => { errors += d; });
  child.on('exit', (code) => {
    if (code && code !== 0 && code !== null) process.stderr.write(`chromium exited ${code}\n${errors}`);
  });
  return new Browser(child, profile);
}

// One tab, attached with a flat session.
class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.consoleErrors = [];
    browser.on((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === 'Runtime.exceptionThrown') {
        this.consoleErrors.push(m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text);
      } else if (m.method === 'Runtime.consoleAPICalled' && m.params.type === 'error') {
        this.consoleErrors.push(m.params.args.map((a) => a.value ?? a.description).join(' '));
      } else if (m.method === 'Log.entryAdded' && m.params.entry.level === 'error') {
        this.consoleErrors.push(m.params.entry.text + ' ' + (m.params.entry.url || ''));
      }
    });
  }

  send(method, params) {
    return this.browser.send(method, params, this.sessionId);
  }

  // The value of `expression` in the page (awaited if it is a promise).
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true});
    if (result.exceptionDetails) {
      throw new Error(`${expression}: ${result.exceptionDetails.exception?.description || result.exceptionDetails.text}`);
    }
    return result.result.value;
  }

  // Waits until `expression` is true in the page; fails after `ms`.
  async waitFor(expression, ms = 10000) {
    const end = Date.now() + ms;
    for (;;) {
      let value = false;
      try {
        value = await this.evaluate(expression);
      } catch (e) { /* the page is navigating */ }
      if (value) return value;
      if (Date.now() > end) throw new Error(`timed out waiting for ${expression}`);
      await new Promise((r) => setTimeout(r, 20));
    }
  }

  async goto(url) {
    await this.send('Page.navigate', {url});
    try {
      await this.waitFor('document.documentElement.dataset.ready === "true"');
    } catch (e) {
      throw new Error(`${e.message}; the page said: ${this.consoleErrors.join(' | ')}`);
    }
  }

  async reload() {
    await this.send('Page.reload', {ignoreCache: false});
    await this.waitFor('document.readyState === "complete" && document.documentElement.dataset.ready === "true"');
  }

  // A key pressed and released, with the text it types (if any), as a keyboard sends it.
  // `commands`: the editing commands the browser runs for the key, as for Ctrl+C ['copy'].
  async key(key, {text, code, keyCode, modifiers = 0, commands} = {}) {
    const parts = keyParts(key);
    const params = {key: parts.key, code: code ?? parts.code, windowsVirtualKeyCode: keyCode ?? parts.keyCode,
      modifiers};
    const typed = text ?? parts.text;
    await this.send('Input.dispatchKeyEvent', {type: typed ? 'keyDown' : 'rawKeyDown', ...params,
      ...(typed ? {text: typed, unmodifiedText: typed} : {}), ...(commands ? {commands} : {})});
    await this.send('Input.dispatchKeyEvent', {type: 'keyUp', ...params});
  }

  // Ctrl with a letter, and the editing command the browser runs for it (Ctrl+C copies).
  async ctrl(letter) {
    const kCommands = {a: ['selectAll'], c: ['copy'], v: ['paste'], x: ['cut'], z: ['undo'], y: ['redo']};
    await this.key(letter, {modifiers: 2, text: '', commands: kCommands[letter]});
  }

  // Types `text` one key at a time.
  async type(text) {
    for (const c of text) await this.key(c);
  }

  async focus(id) {
    await this.evaluate(`document.getElementById(${JSON.stringify(id)}).focus()`);
  }

  async click(selector) {
    const box = await this.evaluate(`(() => { const e = document.querySelector(${JSON.stringify(selector)});
      e.scrollIntoView({block: 'center'}); const r = e.getBoundingClientRect();
      return {x: r.left + r.width / 2, y: r.top + r.height / 2}; })()`);
    for (const type of ['mousePressed', 'mouseReleased']) {
      await this.send('Input.dispatchMouseEvent', {type, x: box.x, y: box.y, button: 'left', clickCount: 1});
    }
  }

  // The three amount boxes' texts.
  texts() {
    return this.evaluate('["Text1", "Text2", "Text3"].map((id) => document.getElementById(id).value)');
  }

  async screenshot(file) {
    const {data} = await this.send('Page.captureScreenshot', {format: 'png', captureBeyondViewport: false});
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
  }
}

const kNamedKeys = {
  Backspace: {code: 'Backspace', keyCode: 8},
  Tab: {code: 'Tab', keyCode: 9},
  Enter: {code: 'Enter', keyCode: 13, text: '\r'},
  Shift: {code: 'ShiftLeft', keyCode: 16},
  Control: {code: 'ControlLeft', keyCode: 17},
  Escape: {code: 'Escape', keyCode: 27},
  ' ': {code: 'Space', keyCode: 32, text: ' '},
  End: {code: 'End', keyCode: 35},
  Home: {code: 'Home', keyCode: 36},
  ArrowLeft: {code: 'ArrowLeft', keyCode: 37},
  ArrowUp: {code: 'ArrowUp', keyCode: 38},
  ArrowRight: {code: 'ArrowRight', keyCode: 39},
  ArrowDown: {code: 'ArrowDown', keyCode: 40},
  Delete: {code: 'Delete', keyCode: 46},
  F4: {code: 'F4', keyCode: 115},
};

function keyParts(key) {
  if (kNamedKeys[key]) return {key, ...kNamedKeys[key]};
  if (/^[0-9]$/.test(key)) return {key, code: 'Digit' + key, keyCode: 48 + Number(key), text: key};
  if (/^[a-z]$/i.test(key)) return {key, code: 'Key' + key.toUpperCase(), keyCode: key.toUpperCase().charCodeAt(0), text: key};
  const punctuation = {'.': ['Period', 190], ',': ['Comma', 188], '-': ['Minus', 189], '+': ['Equal', 187], '%': ['Digit5', 53]};
  if (punctuation[key]) return {key, code: punctuation[key][0], keyCode: punctuation[key][1], text: key};
  // Anything else (full-width digits, Chinese) comes as a key the keyboard has no name for.
  return {key, code: '', keyCode: 0, text: key};
}

// A new tab in `browser`, blank, attached and listening.
async function newTab(browser) {
  const {targetId} = await browser.send('Target.createTarget', {url: 'about:blank'});
  const {sessionId} = await browser.send('Target.attachToTarget', {targetId, flatten: true});
  const page = new Page(browser, sessionId, targetId);
  await page.send('Runtime.enable');
  await page.send('Log.enable');
  await page.send('Page.enable');
  return page;
}

// A browser with one page on the site, `viewport` {width, height, mobile, scale} if given,
// with profile `preferences` and emulated `media` features.
async function open(site, {viewport, preferences, media} = {}) {
  const server = await serve(site);
  const browser = launch({preferences});
  const page = await newTab(browser);
  if (viewport) {
    await page.send('Emulation.setDeviceMetricsOverride', {width: viewport.width, height: viewport.height,
      deviceScaleFactor: viewport.scale || 1, mobile: !!viewport.mobile});
    if (viewport.mobile) await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  }
  // Media features as a user's settings give them: [{name: 'forced-colors', value: 'active'}].
  if (media) await page.send('Emulation.setEmulatedMedia', {features: media});
  await page.goto(server.url);
  return {server, browser, page,
    // Lets the page read and write the clipboard, as a user's permission does.
    async grantClipboard() {
      await browser.send('Browser.grantPermissions', {origin: server.url.replace(/\/$/, ''),
        permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite']});
    },
    async close() {
      await browser.close();
      await server.close();
    }};
}

// What the native zelmo-calc gives for `amount` as the fee base at 100 % and a share of 10 %:
// its output line's fields, the amount first.
function nativeIncome(native, amount, level = '上限') {
  const run = spawnSync(native, [], {input: `income\t${amount}\t100\t10\t${level}\n`, maxBuffer: 1 << 26});
  return run.stdout.toString().replace(/\n$/, '').split('\t');
}

// Runs `body` as a test: prints each failure and exits 1 if there was one.
async function test(body) {
  const failures = [];
  const check = (ok, what) => {
    if (!ok) {
      failures.push(what);
      process.stderr.write(`FAIL: ${what}\n`);
    }
  };
  try {
    await body(check);
  } catch (e) {
    failures.push(e.stack || String(e));
    process.stderr.write(`ERROR: ${e.stack || e}\n`);
  }
  if (failures.length) {
    process.stderr.write(`${failures.length} failure(s)\n`);
    process.exit(1);
  }
  process.exit(0);
}

module.exports = {serve, launch, newTab, open, test, nativeIncome, Page};
