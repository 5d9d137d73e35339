// Writes the page's start state into the site when it is built, so that the first paint needs
// no module: the page's own script (zelmo.js) builds the controls from the form's tables and
// runs Load, over the module built for node, in a document of plain objects here; the menu bar
// and the form it made go into index.html, and the controls' places (which the page sets as
// styles, and a Content-Security-Policy without 'unsafe-inline' allows in no markup) into the
// style sheet, which goes into index.html too. The page then takes over the controls as they
// stand (zelmo.js, start).
//   node prerender.js SITE
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const site = process.argv[2];

// ---- a document of plain objects: what zelmo.js uses while it builds and loads ---------------

const kReflected = {  // property: [attribute, kind]
  id: ['id'], className: ['class'], type: ['type'], inputMode: ['inputmode'], autocomplete: ['autocomplete'],
  src: ['src'], alt: ['alt'], title: ['title'], htmlFor: ['for'], width: ['width'], height: ['height'],
  tabIndex: ['tabindex', 'number'], readOnly: ['readonly', 'flag'], hidden: ['hidden', 'flag'],
  disabled: ['disabled', 'flag'], spellcheck: ['spellcheck', 'text-flag'],
};
const kVoid = new Set(['input', 'img', 'br']);

class Element {
  constructor(tag) {
    this.tagName = tag;
    this.attributes = new Map();
    this.children = [];
    this.styles = new Map();
    this.style = {setProperty: (name, value) => this.styles.set(name, value)};
    const self = this;
    this.classList = {
      add: (...names) => names.forEach((n) => self.classList.toggle(n, true)),
      contains: (name) => (self.className || '').split(' ').includes(name),
      toggle(name, on) {
        const names = (self.className || '').split(' ').filter((n) => n && n !== name);
        if (on ?? !self.classList.contains(name)) names.push(name);
        self.className = names.join(' ');
      },
    };
    this.dataset = new Proxy({}, {
      get: (t, key) => this.getAttribute('data-' + kebab(key)) ?? undefined,
      set: (t, key, value) => { this.setAttribute('data-' + kebab(key), String(value)); return true; },
      deleteProperty: (t, key) => { this.removeAttribute('data-' + kebab(key)); return true; },
    });
  }
  setAttribute(name, value) { this.attributes.set(name, String(value)); }
  getAttribute(name) { return this.attributes.has(name) ? this.attributes.get(name) : null; }
  removeAttribute(name) { this.attributes.delete(name); }
  hasAttribute(name) { return this.attributes.has(name); }
  append(...nodes) { for (const n of nodes) this.children.push(typeof n === 'string' ? new Text(n) : n); }
  replaceChildren(...nodes) { this.children = []; this.append(...nodes); }
  set textContent(text) { this.children = text ? [new Text(text)] : []; }
  get textContent() { return this.children.map((c) => c.textContent).join(''); }
  get value() { return this.getAttribute('value') ?? ''; }
  set value(text) { this.setAttribute('value', text); }
  addEventListener() {}
  focus() {}
  blur() {}
  contains(other) { return other === this || this.children.some((c) => c instanceof Element && c.contains(other)); }
  closest() { return null; }
  querySelector() { return null; }
  querySelectorAll() { return []; }
  find(id) {
    if (this.id === id) return this;
    for (const c of this.children) {
      const hit = c instanceof Element && c.find(id);
      if (hit) return hit;
    }
    return null;
  }
}
for (const [property, [attribute, kind]] of Object.entries(kReflected)) {
  Object.defineProperty(Element.prototype, property, {
    get() {
      const v = this.getAttribute(attribute);
      if (kind === 'flag') return v !== null;
      if (kind === 'number') return v === null ? -1 : Number(v);
      if (kind === 'text-flag') return v === 'true';
      return v ?? '';
    },
    set(value) {
      if (kind === 'flag') {
        if (value) this.setAttribute(attribute, '');
        else this.removeAttribute(attribute);
      } else {
        this.setAttribute(attribute, kind === 'text-flag' ? String(!!value) : value);
      }
    },
  });
}
class Text {
  constructor(text) { this.textContent = text; }
}
const kebab = (key) => key.replace(/[A-Z]/g, (c) => '-' + c.toLowerCase());

const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
function html(node) {
  if (node instanceof Text) return escape(node.textContent);
  const attributes = [...node.attributes].map(([k, v]) => (v === '' && k !== 'value' ? ` ${k}` : ` ${k}="${escape(v)}"`));
  const open = `<${node.tagName}${attributes.join('')}>`;
  return kVoid.has(node.tagName) ? open : open + node.children.map(html).join('') + `</${node.tagName}>`;
}
// Each element's styles as a rule of the style sheet, by its id.
function rules(node, out = []) {
  if (!(node instanceof Element)) return out;
  if (node.styles.size) {
    if (!node.id) throw new Error(`a <${node.tagName}> with styles and no id`);
    out.push(`#${node.id} { ${[...node.styles].map(([k, v]) => `${k}: ${v};`).join(' ')} }`);
  }
  node.children.forEach((c) => rules(c, out));
  return out;
}

const root = new Element('html');
root.dataset.build = '@ZELMO_BUILD@';  // named once the site is whole (make_site.cmake)
const body = new Element('body');
const windowElement = new Element('div');
windowElement.id = 'window';
const menubar = new Element('div');
menubar.id = 'menubar';
const form = new Element('main');
form.id = 'Form1';
const live = new Element('div');
live.id = 'live';
windowElement.append(menubar, form);
body.append(windowElement, live);
const document = {
  documentElement: root,
  body,
  activeElement: null,
  title: '',
  createElement: (tag) => new Element(tag),
  getElementById: (id) => body.find(id),
  querySelectorAll: () => [],
  addEventListener() {},
  execCommand: () => false,
};

// ---- the page's script, over the module ----------------------------------------------------

const createZelmo = require(path.resolve(site, 'zelmo-web.js'));
const wasmBinary = fs.readFileSync(path.join(site, 'zelmo-web.wasm'));
let started = null;
const context = {
  document,
  WebAssembly,
  TextEncoder,
  TextDecoder,
  console,
  Element,
  HTMLInputElement: Element,
  HTMLButtonElement: Element,
  location: {protocol: 'http:'},
  navigator: {},
  performance: {mark() {}},
  getComputedStyle: () => ({getPropertyValue: () => 'places'}),
  addEventListener() {},
  createZelmo: (options) => {
    started = createZelmo({...options, locateFile: undefined, wasmBinary});
    return started;
  },
};
context.window = context;
vm.runInNewContext(fs.readFileSync(path.join(site, 'zelmo.js'), 'utf8'), context, {filename: 'zelmo.js'});

// The form's faces as a CSS font-family list, ending with the generic family `generic`.
const fontList = (families, generic) => families.map((f) => JSON.stringify(f)).concat(generic).join(', ');

started.then((module) => {
  if (root.dataset.ready !== 'true') throw new Error('the page did not start');
  const indexFile = path.join(site, 'index.html');
  let index = fs.readFileSync(indexFile, 'utf8');
  const bar = /(<div id="menubar"[^>]*>)<\/div>/;
  const main = /<main id="Form1"><\/main>/;
  if (!bar.test(index) || !main.test(index)) throw new Error('index.html has no empty menu bar and form to fill');
  form.dataset.startState = '';
  index = index.replace(bar, (m, open) => open + menubar.children.map(html).join('') + '</div>');
  index = index.replace(main, () => html(form));
  // The Song face and its stand-ins, then the sans ones (menus, the message), as the form names
  // them for each platform, its own faces first; the page's inline script names the platform.
  const tables = module.zelmo.tables();
  const styleFile = path.join(site, 'zelmo.css');
  const style = fs.readFileSync(styleFile, 'utf8') +
    '\n/* ---- the start state\'s places and colours, from the form\'s tables when the site was built ---- */\n\n' +
    rules(body).join('\n') + '\n' +
    tables.faces.map(({platform, song, sans}) =>
      `\n:root${platform ? `[data-faces="${platform}"]` : ''} {\n  --song: ${fontList([...song, ...sans], 'serif')};\n` +
      `  --sans: ${fontList(sans, 'sans-serif')};\n}\n`).join('');
  // The style sheet goes into the page itself, so that the first paint waits for no second file;
  // the Content-Security-Policy allows it by its digest, and no other style in markup.
  const link = /<link rel="stylesheet" href="zelmo\.css[^"]*">/;
  const policy = /(style-src 'self')/;
  if (!link.test(index) || !policy.test(index)) throw new Error('index.html links no zelmo.css or has no style-src');
  if (style.includes('</style')) throw new Error('zelmo.css would end its own <style>');
  const digest = (text) => `'sha256-${crypto.createHash('sha256').update(text, 'utf8').digest('base64')}'`;
  index = index.replace(policy, (m, own) => `${own} ${digest(style)}`);
  index = index.replace(link, () => `<style>${style}</style>`);
  // The page's own script in it (the module's early compile) is allowed by its digest too.
  const scripts = [...index.matchAll(/<script>([^]*?)<\/script>/g)].map((m) => digest(m[1]));
  const scriptPolicy = /(script-src 'self')/;
  if (scripts.length && !scriptPolicy.test(index)) throw new Error('index.html has no script-src');
  index = index.replace(scriptPolicy, (m, own) => [own, ...scripts].join(' '));
  fs.writeFileSync(indexFile, index);
  fs.rmSync(styleFile);
}).catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
