// The page: the form's view over the document. The form (compiled to WebAssembly, reached
// through Module.zelmo) decides everything; the page builds the controls from the form's
// tables, delivers the wired events and paints what the form sets.
'use strict';

(function () {
  // The page's own words, where a desktop window has a toolkit's: the list button, the menu
  // bar's group names, what a copy says.
  const kWords = {
    openList: (setting) => '打开' + setting + '列表',
    copied: '已复制',
    copyFailed: '无法复制',
    ok: '确定',
    noWebAssembly: '计算器无法载入：它需要能运行 WebAssembly 的浏览器和完整的网站文件。',
    // A page opened from a file may not load its own module: it must come from a web server.
    fromFile: '从文件打开的页面载入不了计算器，须由网页服务器提供：在这个文件夹里运行 python3 -m http.server 8000，再打开 http://localhost:8000/',
  };

  const POINTS_TO_PIXELS = 96 / 72;

  // The build this page is: its files are asked for under its name (see sw.js).
  const siteBuild = document.documentElement.dataset.build;
  const ofThisBuild = (file) => file + '?b=' + siteBuild;

  let zelmo = null;  // the module's page interface, once it is ready
  let tables = null;
  const controls = new Map();  // a layout name: its element (a combo: its text field)
  const descriptions = new Map();  // a control's name: the element holding its description
  const boxes = [];  // Text1 to Text3
  const boxState = [];  // each box's back colour, enabled state and note, as last set
  const combos = [];  // by Setting: {name, input, list, items, open, active}
  let note = null;

  // ---- colours ----------------------------------------------------------------------------

  // CSS's system colour for each of the form's colour roles; the one CSS has none for (the
  // active window border) takes the colour the form gives in its place.
  const kRoleColours = {
    WindowBackground: 'Canvas',
    WindowText: 'CanvasText',
    ButtonFace: 'ButtonFace',
    ButtonText: 'ButtonText',
  };
  function cssColour(value) {
    if (value >= 0x80000000) {
      const role = tables.colourRoles.find((r) => r.value === value);
      if (!role) return 'Canvas';
      return kRoleColours[role.name] || cssColour(role.fallback);
    }
    const hex = (n) => n.toString(16).padStart(2, '0');
    return '#' + hex(value & 0xff) + hex((value >> 8) & 0xff) + hex((value >> 16) & 0xff);
  }

  // ---- announcements ----------------------------------------------------------------------

  const live = document.getElementById('live');
  function announce(text) {
    // The same text again is still a change for the live region.
    live.textContent = live.textContent === text ? text + '\u00a0' : text;
  }

  // ---- the view the form calls ------------------------------------------------------------

  const view = {
    backColor: (box) => boxState[box].backColor,
    boxText: (box) => boxes[box].value,
    comboText: (setting) => combos[setting].input.value,
    showAmount(box, text, reason) {
      setText(box, text);
      boxState[box].note = reason;
      setTitle(boxes[box], reason);
      fitAmount(box);
    },
    setBoxText(box, text) {
      setText(box, text);
      boxState[box].note = '';
      setTitle(boxes[box], '');
      fitAmount(box);
    },
    measureAmount(pixels) {
      measuring.context.font = pixels + 'px ' + measuring.family;
      return Math.ceil(measuring.context.measureText(measuring.text).width);
    },
    setEnabled(box, enabled) {
      boxState[box].enabled = enabled;
      fitAmount(box);
      const element = boxes[box];
      element.readOnly = !enabled;
      if (isLong(box)) zelmo.long.readOnly(box, !enabled);
      element.classList.toggle('computed', !enabled);
      element.tabIndex = tabStop(element);
      if (enabled) hideTip(box);
      // The enabled box is the known one: its button shows as pressed.
      const button = controls.get(tables.knownFields[box].button);
      if (button) button.setAttribute('aria-pressed', enabled ? 'true' : 'false');
    },
    setLook(box, look) {
      boxes[box].classList.toggle('flat', look === 'Flat');
    },
    setBackColor(box, color) {
      boxState[box].backColor = color;
      boxes[box].style.setProperty('--back', cssColour(color));
    },
    focus(box) {
      boxes[box].focus();
    },
    setNote(text) {
      note.textContent = text;
    },
    setDescription(control, text) {
      describe(control, text);
    },
    hasFocus: (box) => document.activeElement === boxes[box],
    announceFocus(box) {
      const element = boxes[box];
      announce(element.getAttribute('aria-label') + '，' + descriptionOf(element));
    },
    showMessage(title, parts) {
      showMessage(title, parts);
    },
  };

  // ---- fitting an amount ------------------------------------------------------------------

  // A computed amount wider than its box is lettered smaller until it fits, by the form's rule;
  // the page measures it in the box's font. The known box keeps its size and scrolls.
  const measuring = {context: null, family: '', text: ''};
  let starting = false;  // while the module takes over: the boxes are fitted once, at its end
  function fitAmount(box) {
    const element = boxes[box];
    // Not in the start state made when the site is built, which lays nothing out.
    if (starting || !element.isConnected) return;
    element.style.removeProperty('font-size');
    if (boxState[box].enabled || !element.value) return;
    if (!measuring.context) measuring.context = document.createElement('canvas').getContext('2d');
    const style = getComputedStyle(element);
    const own = Math.floor(parseFloat(style.fontSize));
    const area = Math.floor(element.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight));
    measuring.family = style.fontFamily;
    measuring.text = element.value;
    const pixels = zelmo.fitAmount(own, area);
    if (pixels !== own) element.style.fontSize = pixels + 'px';
  }
  // The boxes follow the page's width, and their fonts with them: each is fitted again.
  const refit = () => boxes.forEach((b, box) => fitAmount(box));

  function setTitle(element, text) {
    if (text) element.title = text.replace(/\n$/, '');
    else element.removeAttribute('title');
  }

  function describe(control, text) {
    const holder = descriptions.get(control);
    if (!holder) return;
    // The form hands on only a changed description, in its spoken form.
    holder.textContent = text;
    // A screen reader hears a changed description only while the control has the focus.
    const element = controls.get(control);
    if (text && element && document.activeElement === element) announce(text);
  }

  function descriptionOf(element) {
    const id = element.getAttribute('aria-describedby');
    const holder = id && document.getElementById(id);
    return holder ? holder.textContent : '';
  }

  // ---- windows of their own: menus, the copy menu, the help message ----------------------

  // Each key going down is handed to the form, which keeps where it went: into the form (and
  // which wired control), or elsewhere (a menu, the copy menu, the message box). A key an input
  // method took (keyCode 229) is not a press. Keys are numbered by their names, as they come.
  const keyNumbers = new Map();
  function keyNumber(e) {
    const name = e.code || e.key;
    if (!keyNumbers.has(name)) keyNumbers.set(name, keyNumbers.size);
    return keyNumbers.get(name);
  }
  const wiredRows = new Map();  // a wired control's text field: its row in the wiring table
  document.addEventListener('keydown', (e) => {
    if (e.isComposing || e.keyCode === 229 || !zelmo) return;
    // A key that clicks one of the form's buttons is the button's (KeyPresses::Pressed).
    const clicksButton = e.target instanceof HTMLButtonElement && (e.key === 'Enter' || e.key === ' ');
    // F10 alone is the menu bar's key, pressed in no control (MenuBarOwnsPress).
    const inForm = e.target instanceof Element && !!e.target.closest('#Form1') && !clicksButton &&
                   menuKeyName(e) !== 'F10';
    const row = wiredRows.has(e.target) ? wiredRows.get(e.target) : -1;
    zelmo.keyDown(keyNumber(e), inForm, e.repeat, row);
  }, true);
  // A wired control takes its own releases first (watchKeyUps); this forgets the others.
  document.addEventListener('keyup', (e) => {
    if (zelmo) zelmo.keyUp(keyNumber(e));
  });
  // Alt with a key types nothing into a box or a setting, by the form's rule.
  document.addEventListener('keydown', (e) => {
    const field = e.target instanceof HTMLInputElement && !!e.target.closest('#Form1');
    if (field && zelmo && zelmo.altTypesNothing(e.altKey, e.ctrlKey || e.metaKey, [...e.key].length === 1)) {
      e.preventDefault();
    }
  }, true);
  window.addEventListener('blur', () => {
    if (zelmo) zelmo.keysGone();
  });

  // ---- delivering the wired events --------------------------------------------------------

  function deliver(event) {
    zelmo.event(event);
  }

  // Runs `run` on each key release in `input` that the form's key rules count, and once for
  // each edit that no key released makes: a paste or a drop, the context menu's edits, an
  // input method's commit, an on-screen keyboard that sends its keys as keyCode 229. Such an
  // edit owes the release of the key behind it, if one comes. A composition runs nothing
  // (InputMethodDebt), though the field holds it in its value meanwhile.
  function watchKeyUps(input, row, live, run) {
    wiredRows.set(input, row);
    const changed = () => {
      if (!live()) return;
      // Every change runs once: a key's at the change, and its release runs nothing more.
      const byKey = zelmo.keyHeldIn(row);
      zelmo.textChanged(row);
      run();
      if (!byKey) zelmo.editRan(row);
    };
    edited.set(input, changed);
    input.addEventListener('input', (e) => {
      if (!e.isComposing && e.inputType !== 'insertCompositionText') {
        changed();
      } else if (live()) {
        zelmo.inputMethodRuns(row, false, false);  // a composition's change: nothing, by the rule
      }
    });
    // Chromium tells a commit as a composition's last change (its input still composing), then
    // ends the composition with the committed text; one given up ends with none. A long text's
    // field holds a slice, which the model takes over first (longEdits).
    input.addEventListener('compositionend', (e) => {
      if (!e.data || !live()) return;
      if (zelmo.inputMethodRuns(row, true, true)) {
        zelmo.textChanged(row);
        run();
      }
    });
    input.addEventListener('blur', () => zelmo.focusLost(row));
    input.addEventListener('keyup', (e) => {
      if (zelmo.releaseRuns(row, keyNumber(e), e.repeat) && live()) run();
    });
  }

  // ---- a text too long for the browser's field -----------------------------------------

  // Above the form's long-text limit an amount box holds its text in the form's editing model
  // (zelmo.long), and its field shows the slice around the cursor: every key, paste, drop and
  // cut is the model's, which costs what it moves and not the text's length; the browser's own
  // field would lay the whole text out again on each key.
  const edited = new Map();  // a wired field: what an edit of it runs
  const longSlices = [];  // by box, while its text is long: the slice shown
  const isLong = (box) => longSlices[box] !== undefined;
  const longBoxOf = (input) => { const box = boxes.indexOf(input); return box >= 0 && isLong(box) ? box : -1; };
  const boxValue = (box) => (isLong(box) ? zelmo.long.text(box) : boxes[box].value);
  // The keys of the form's chord table (long_text::ChordKey), by a key event's key.
  const kChordKeys = {ArrowLeft: 0, ArrowRight: 1, Home: 2, End: 3, Backspace: 4, Delete: 5, Insert: 6,
    a: 7, c: 8, v: 9, x: 10, y: 11, z: 12};

  // The text the program sets: a long one takes the model, a short one the field.
  function setText(box, text) {
    if (isLong(box)) {
      zelmo.long.end(box);
      delete longSlices[box];
    }
    if (text.length > zelmo.long.limit()) {
      beginLong(box, text, text.length, text.length);
    } else {
      boxes[box].value = text;
    }
  }
  function beginLong(box, text, anchor, cursor) {
    zelmo.long.begin(box, text, anchor, cursor, !boxState[box].enabled);
    longSlices[box] = {first: 0, last: 0};
    showLong(box);
  }
  function showLong(box) {
    const input = boxes[box];
    const slice = zelmo.long.slice(box, input.clientWidth || 600);
    longSlices[box] = slice;
    input.value = slice.text;
    const within = (at) => Math.min(Math.max(at - slice.first, 0), slice.text.length);
    const [anchor, cursor] = [within(slice.anchor), within(slice.cursor)];
    input.setSelectionRange(Math.min(anchor, cursor), Math.max(anchor, cursor), cursor < anchor ? 'backward' : 'forward');
    slice.shown = fieldSelection(input);
  }
  const fieldSelection = (input) => [input.selectionStart, input.selectionEnd, input.selectionDirection].join();
  // The model's selection from the field's, where the user has moved it (a click, a drag, a
  // script's select()); a selection that reaches an end of the slice reaches on to that end of
  // the text, as a drag past a field's edge scrolls on.
  function syncSelection(box) {
    const input = boxes[box];
    const slice = longSlices[box];
    if (fieldSelection(input) === slice.shown) return;
    let [start, end] = [slice.first + input.selectionStart, slice.first + input.selectionEnd];
    if (start !== end && input.selectionStart === 0) start = 0;
    if (start !== end && input.selectionEnd === input.value.length) end = slice.length;
    const backward = input.selectionDirection === 'backward';
    zelmo.long.select(box, backward ? end : start, backward ? start : end);
    slice.shown = fieldSelection(input);
  }
  // After the model made `change` (0 none, 1 the selection, 2 the text): the field shows it,
  // the whole text once it is short again, and an edit runs what an edit runs, unless `quiet`
  // (a commit, which runs as the wired field's: watchKeyUps).
  function afterLong(box, change, quiet = false) {
    if (change === 0) return;
    const slice = zelmo.long.slice(box, boxes[box].clientWidth || 600);
    if (change === 2 && slice.length <= zelmo.long.limit()) {
      const text = zelmo.long.end(box);
      delete longSlices[box];
      boxes[box].value = text;
      boxes[box].setSelectionRange(Math.min(slice.anchor, slice.cursor), Math.max(slice.anchor, slice.cursor));
    } else {
      showLong(box);
    }
    if (change === 2 && !quiet) edited.get(boxes[box])();
  }
  // Whether an edit of `input` that puts in `length` characters makes its text long.
  function makesLong(input, length) {
    return input.value.length - (input.selectionEnd - input.selectionStart) + length > zelmo.long.limit();
  }

  function longEdits(input, box) {
    input.addEventListener('keydown', (e) => {
      if (!isLong(box) || e.isComposing) return;
      const key = kChordKeys[e.key.length === 1 ? e.key.toLowerCase() : e.key];
      if (key === undefined) return;
      syncSelection(box);
      const done = zelmo.long.chord(box, key, e.ctrlKey || e.metaKey, e.shiftKey, e.altKey);
      if (done < 0) return;
      // The clipboard's copy, cut and paste come as their own events, below.
      if (done >> 2) return;
      e.preventDefault();
      afterLong(box, done & 3);
    });
    input.addEventListener('copy', (e) => {
      if (!isLong(box)) return;
      syncSelection(box);
      e.preventDefault();
      e.clipboardData.setData('text/plain', zelmo.long.selected(box));
    });
    input.addEventListener('cut', (e) => {
      if (!isLong(box)) return;
      syncSelection(box);
      e.preventDefault();
      e.clipboardData.setData('text/plain', zelmo.long.selected(box));
      if (!input.readOnly) afterLong(box, zelmo.long.erase(box));
    });
    input.addEventListener('paste', (e) => {
      const text = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
      if (input.readOnly || !(isLong(box) || makesLong(input, text.length))) return;
      e.preventDefault();
      e.stopImmediatePropagation();
      if (!isLong(box)) beginLong(box, input.value, input.selectionStart, input.selectionEnd);
      syncSelection(box);
      afterLong(box, zelmo.long.put(box, 1, text));
    });
    input.addEventListener('beforeinput', (e) => {
      const type = e.inputType;
      if (e.isComposing || type === 'insertCompositionText') return;  // the model takes it at its end
      const putting = type === 'insertText' || type === 'insertReplacementText' || type === 'insertFromDrop';
      if (!isLong(box) && !(putting && e.data !== null && !input.readOnly && makesLong(input, e.data.length))) return;
      e.preventDefault();
      e.stopImmediatePropagation();
      if (!isLong(box)) beginLong(box, input.value, input.selectionStart, input.selectionEnd);
      // A drop's cursor is where it fell; the selection stays what it was.
      if (type !== 'insertFromDrop') syncSelection(box);
      const slice = longSlices[box];
      let change = 0;
      if (type === 'insertFromDrop') change = zelmo.long.put(box, 2, e.data || '', slice.first + input.selectionStart);
      else if (putting) change = zelmo.long.put(box, 0, e.data || '');
      else if (type === 'historyUndo' || type === 'historyRedo') {
        change = zelmo.long.chord(box, kChordKeys[type === 'historyUndo' ? 'z' : 'y'], true, false, false) & 3;
      } else if (type.startsWith('delete')) change = zelmo.long.erase(box);
      afterLong(box, change);
    });
    // A composition the browser's field held in the slice: the model takes what it left.
    input.addEventListener('compositionend', () => {
      if (!isLong(box)) return;
      const slice = longSlices[box];
      const backward = input.selectionDirection === 'backward';
      const at = (i) => slice.first + i;
      afterLong(box, zelmo.long.adopt(box, slice.first, slice.last, input.value,
        at(backward ? input.selectionEnd : input.selectionStart), at(backward ? input.selectionStart : input.selectionEnd)),
        true);
    });
    // Typing that made the text long a key at a time.
    input.addEventListener('input', () => {
      if (!isLong(box) && input.value.length > zelmo.long.limit()) {
        beginLong(box, input.value, input.selectionStart, input.selectionEnd);
      }
    });
  }

  // A paste or a drop goes in as the form says: a copied "91,250" as the number 91250. The
  // context menu's paste is a paste event too.
  function pasteByTheForm(input) {
    input.addEventListener('paste', (e) => {
      const text = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
      const pasted = zelmo.pastedText(text);
      if (pasted === text || input.readOnly) return;
      e.preventDefault();
      document.execCommand('insertText', false, pasted);  // an edit like the paste's, undoable
    });
    // A text dropped from elsewhere goes in by the same rule: before its input the field's
    // cursor stands where the drop fell.
    input.addEventListener('beforeinput', (e) => {
      if (e.inputType !== 'insertFromDrop' || input.readOnly || e.data === null) return;
      const pasted = zelmo.pastedText(e.data);
      if (pasted === e.data) return;
      e.preventDefault();
      input.focus();
      document.execCommand('insertText', false, pasted);
    });
  }

  function wire() {
    for (const wired of tables.wiring) {
      if (wired.closes) continue;  // a page does not close its tab
      const run = () => deliver(wired.event);
      if (menuItems.has(wired.control)) {
        menuItems.get(wired.control).addEventListener('click', () => {
          closeMenus();
          run();
        });
        continue;
      }
      const combo = combos.find((c) => c.name === wired.control);
      if (combo && wired.kind === 'Click') {
        combo.onPick = run;
        // A level typed in runs once it names a level; a setting's keys and edits run their
        // own KeyUp, below.
        if (!tables.wiring.some((w) => w.control === wired.control && w.kind === 'KeyUp')) {
          const edited = () => {
            const event = zelmo.editEvent(wired.control, combo.input.value);
            if (event >= 0) deliver(event);
          };
          // A composition the field holds names no level until it is committed.
          combo.input.addEventListener('input', (e) => {
            if (!e.isComposing && e.inputType !== 'insertCompositionText') edited();
          });
          combo.input.addEventListener('compositionend', (e) => {
            if (e.data) edited();
          });
        }
      } else if (combo) {
        watchKeyUps(combo.input, wired.row, () => true, run);
      } else if (wired.kind === 'KeyUp') {
        const box = boxes.findIndex((b) => b.id === wired.control);
        watchKeyUps(boxes[box], wired.row, () => boxState[box].enabled, run);
      } else {
        controls.get(wired.control).addEventListener('click', run);
      }
    }
  }

  // ---- building the controls --------------------------------------------------------------

  // The start state (web/prerender.js, this script over the module built for node) already
  // holds every control this script builds: each is taken as it stands, found by its id, and
  // given what markup cannot hold (its handlers, the page's state). Nothing is built again, so
  // nothing is laid out again. Without a start state (the build itself) each is made here.
  // A builder adds its classes and does not set them: a class name set afresh would take the
  // start state's own classes (placed, computed) off and put them back, each a new layout.
  const adopted = new WeakSet();
  function make(tag, id) {
    const found = id && document.getElementById(id);
    if (found) {
      adopted.add(found);
      return found;
    }
    const element = document.createElement(tag);
    if (id) element.id = id;
    return element;
  }
  // Appends, in order, the children that `parent` does not already hold.
  function put(parent, ...children) {
    for (const child of children) {
      if (child.parentNode !== parent) parent.append(child);
    }
  }
  // A caption that stands already is left alone: a text set again is shaped again.
  function caption(element, text) {
    if (element.textContent !== text) element.textContent = text;
  }

  function place(element, control) {
    // The style sheet holds the start state's places already (web/prerender.js).
    if (adopted.has(element)) {
      element.classList.add('placed');
      return;
    }
    const [left, top, width, height] = control.rect;
    const s = element.style;
    s.setProperty('--left', (left / tables.form.clientWidth) * 100 + '%');
    s.setProperty('--top', (top / tables.form.clientHeight) * 100 + '%');
    s.setProperty('--width', (width / tables.form.clientWidth) * 100 + '%');
    s.setProperty('--height', (height / tables.form.clientHeight) * 100 + '%');
    const points = control.fontPoints || tables.form.fontPoints;
    // Font sizes follow the form's width, so that the desktop layout keeps its proportions.
    const pixels = points * POINTS_TO_PIXELS;
    s.setProperty('--font', pixels.toFixed(2));
    s.setProperty('--back', cssColour(control.backColor));
    s.setProperty('--fore', cssColour(control.foreColor));
    element.classList.add('placed');
  }

  function describedBy(element, name) {
    const holder = make('span', name + '-description');
    // Not laid out: a description is read from the element that names it, seen or not.
    holder.hidden = true;
    element.setAttribute('aria-describedby', holder.id);
    descriptions.set(name, holder);
    return holder;
  }

  function tabOrder(element, control) {
    // The window's tab order: Tab walks the form's controls in its order, before the menus.
    element.dataset.tabOrder = String(control.tabIndex + 1);
    element.dataset.formTabOrder = element.dataset.tabOrder;
    element.tabIndex = control.tabIndex + 1;
  }

  function buildBox(control, form) {
    const box = make('input', control.name);
    box.type = 'text';
    box.classList.add('amount');
    box.inputMode = 'decimal';
    box.autocomplete = 'off';
    box.spellcheck = false;
    box.setAttribute('autocorrect', 'off');
    box.setAttribute('autocapitalize', 'off');
    box.setAttribute('aria-label', control.accessibleName);
    if (box.value !== control.text) box.value = control.text;
    place(box, control);
    tabOrder(box, control);
    const index = boxes.length;
    boxes.push(box);
    boxState.push({backColor: control.backColor, enabled: control.enabled, note: ''});
    put(form, box, describedBy(box, control.name));
    view.setEnabled(index, control.enabled);
    longEdits(box, index);
    pasteByTheForm(box);
    // A computed box in the focus shows how its amount was reached, which a pointer sees in its
    // tooltip; Escape puts it away.
    box.addEventListener('focus', () => showTip(index));
    box.addEventListener('blur', () => hideTip(index));
    box.addEventListener('keydown', (e) => {
      if (e.key === 'Escape') hideTip(index);
    });
    // A computed box's copy menu: right-click, or a touch on it (touch shows no tooltip).
    box.addEventListener('contextmenu', (e) => {
      if (boxState[index].enabled) return;  // the known box keeps the browser's edit menu
      e.preventDefault();
      openCopyMenu(index, e.clientX, e.clientY);
    });
    // A tap opens it on its click, after the focus the tap gives the box.
    let touched = false;
    box.addEventListener('pointerdown', (e) => { touched = e.pointerType !== 'mouse'; });
    box.addEventListener('click', () => {
      if (!touched || boxState[index].enabled) return;
      touched = false;
      const r = box.getBoundingClientRect();
      openCopyMenu(index, r.left, r.bottom);
    });
  }

  function buildCombo(control, form) {
    const wrap = make('div', control.name + '-combo');
    wrap.classList.add('combo');
    place(wrap, control);
    const input = make('input', control.name);
    input.type = 'text';
    input.setAttribute('role', 'combobox');
    input.setAttribute('aria-autocomplete', 'none');
    input.setAttribute('aria-expanded', 'false');
    input.autocomplete = 'off';
    input.spellcheck = false;
    if (input.value !== control.text) input.value = control.text;
    pasteByTheForm(input);
    if (control.name !== tables.settingCombos[0]) input.inputMode = 'decimal';
    tabOrder(input, control);
    const button = make('button', control.name + '-drop');
    button.type = 'button';
    button.tabIndex = -1;
    button.classList.add('drop');
    // Named by its setting, as the label before the combo names it.
    const label = tables.controls.find((c) => c.buddy === control.name);
    button.setAttribute('aria-label', kWords.openList(label ? label.text.replace(/[：:]\s*$/, '') : control.name));
    const list = make('ul', control.name + '-list');
    list.setAttribute('role', 'listbox');
    list.hidden = true;
    input.setAttribute('aria-controls', list.id);
    const combo = {name: control.name, setting: tables.settingCombos.indexOf(control.name), input, list,
      items: control.items, active: -1, onPick: null};
    control.items.forEach((item, i) => {
      const option = make('li', control.name + '-option-' + i);
      option.setAttribute('role', 'option');
      caption(option, item);
      option.addEventListener('pointerdown', (e) => e.preventDefault());  // focus stays
      option.addEventListener('click', () => {
        if (zelmo.list.selected(combo.setting, i)) pick(combo, i);
        closeList(combo);
      });
      put(list, option);
    });
    button.addEventListener('pointerdown', (e) => e.preventDefault());
    button.addEventListener('click', () => {
      input.focus();
      if (list.hidden) openList(combo);
      else closeList(combo);
    });
    input.addEventListener('keydown', (e) => comboKey(combo, e));
    // The wheel steps the closed list only while it has the focus; over another list, the page
    // scrolls. The form adds the turns up into notches, each a step.
    wrap.addEventListener('wheel', (e) => {
      if (document.activeElement !== input || !list.hidden || e.deltaY === 0) return;
      e.preventDefault();
      const notches = zelmo.list.turn(combo.setting, e.deltaY, e.deltaMode);
      for (let i = 0; i < Math.abs(notches); ++i) stepList(combo, notches > 0 ? 'WheelUp' : 'WheelDown');
    }, {passive: false});
    input.addEventListener('blur', () => closeList(combo));
    put(wrap, input, button, list);
    put(form, wrap, describedBy(input, control.name));
    combos[tables.settingCombos.indexOf(control.name)] = combo;
    controls.set(control.name, input);
  }

  function openList(combo) {
    zelmo.list.opened(combo.setting);
    combo.list.hidden = false;
    combo.input.setAttribute('aria-expanded', 'true');
    const current = combo.items.indexOf(combo.input.value);
    highlight(combo, current >= 0 ? current : 0);
  }
  function closeList(combo) {
    if (combo.list.hidden) return;
    combo.list.hidden = true;
    combo.input.setAttribute('aria-expanded', 'false');
    combo.input.removeAttribute('aria-activedescendant');
    highlight(combo, -1);
    zelmo.list.closed(combo.setting);
  }
  function highlight(combo, index) {
    combo.active = index;
    Array.from(combo.list.children).forEach((option, i) => {
      option.setAttribute('aria-selected', i === index ? 'true' : 'false');
    });
    if (index >= 0) {
      const option = combo.list.children[index];
      combo.input.setAttribute('aria-activedescendant', option.id);
      option.scrollIntoView({block: 'nearest'});
    }
  }
  // An item picked from the list: the text holds it before the form hears of the pick.
  function pick(combo, index) {
    combo.input.value = combo.items[index];
    if (combo.onPick) combo.onPick();
  }
  function comboKey(combo, e) {
    const open = !combo.list.hidden;
    const last = combo.items.length - 1;
    if (e.key === 'F4' || (e.altKey && (e.key === 'ArrowDown' || e.key === 'ArrowUp'))) {
      e.preventDefault();
      if (open) closeList(combo);
      else openList(combo);
    } else if (open && (e.key === 'ArrowDown' || e.key === 'ArrowUp')) {
      e.preventDefault();
      const step = e.key === 'ArrowDown' ? 1 : -1;
      highlight(combo, Math.min(last, Math.max(0, combo.active + step)));
    } else if (open && e.key === 'Enter') {
      e.preventDefault();
      if (combo.active >= 0 && zelmo.list.selected(combo.setting, combo.active)) pick(combo, combo.active);
      closeList(combo);
    } else if (open && (e.key === 'Escape' || e.key === 'Tab')) {
      if (e.key === 'Escape') e.preventDefault();
      closeList(combo);
    } else if (!open && !e.altKey && !e.ctrlKey && !e.metaKey && e.key in zelmo.listKeys) {
      // As in a desktop combo box, the arrows and page keys step the list, by the form's rule.
      e.preventDefault();
      stepList(combo, e.key);
    }
  }
  function stepList(combo, key) {
    const to = zelmo.list.step(combo.setting, zelmo.listKeys[key], combo.input.value);
    if (to >= 0) pick(combo, to);
  }

  function buildLabel(control, form) {
    const label = make(control.buddy ? 'label' : 'span', control.name);
    label.classList.add('label');
    caption(label, control.text);
    if (control.buddy) label.htmlFor = control.buddy;
    if (!control.heard) label.setAttribute('aria-hidden', 'true');
    place(label, control);
    put(form, label);
    controls.set(control.name, label);
    if (control.note) {
      note = label;
      label.classList.add('note');
    }
  }

  function buildButton(control, form) {
    const button = make('button', control.name);
    button.type = 'button';
    button.classList.add('command');
    caption(button, control.text);
    button.setAttribute('aria-label', control.accessibleName);
    place(button, control);
    tabOrder(button, control);
    put(form, button, describedBy(button, control.name));
    controls.set(control.name, button);
    const box = tables.knownFields.findIndex((f) => f.button === control.name);
    if (box >= 0 && boxState[box]) button.setAttribute('aria-pressed', String(boxState[box].enabled));
  }

  function buildPicture(control, form) {
    const picture = make('div', control.name);
    picture.classList.add('picture');
    const image = make('img', control.name + '-image');
    if (image.getAttribute('src') !== ofThisBuild('logo.png')) image.src = ofThisBuild('logo.png');
    image.width = 80;
    image.height = 82;
    image.alt = '';
    // The first paint does not wait for the logo to be decoded.
    image.setAttribute('decoding', 'async');
    // The logo takes the focus in its place in the tab order, as in the desktop window.
    picture.setAttribute('role', 'img');
    picture.setAttribute('aria-label', control.accessibleName);
    put(picture, image);
    tabOrder(picture, control);
    place(picture, control);
    put(form, picture);
    controls.set(control.name, picture);
  }

  // ---- menus -----------------------------------------------------------------------------

  const menuItems = new Map();  // a menu item's name: its element
  const menus = [];

  function buildMenus() {
    const bar = document.getElementById('menubar');
    for (const menu of tables.menus) {
      const button = make('button', menu.name);
      button.type = 'button';
      button.classList.add('menu-title');
      caption(button, menu.caption);
      button.setAttribute('role', 'menuitem');
      button.setAttribute('aria-haspopup', 'menu');
      button.setAttribute('aria-expanded', 'false');
      const popup = make('div', menu.name + '-menu');
      popup.classList.add('menu');
      popup.setAttribute('role', 'menu');
      popup.setAttribute('aria-label', menu.caption);
      popup.dataset.ownWindow = '';
      popup.hidden = true;
      button.setAttribute('aria-controls', popup.id);
      for (const item of menu.items) {
        // In a page, the place of the item that closes the window holds the sheet's and the
        // copy items.
        if (tables.wiring.some((w) => w.control === item.name && w.closes)) {
          buildSheetItems(popup);
          buildCopyItems(popup);
        } else {
          const element = menuItem(item.caption, item.name);
          put(popup, element);
          menuItems.set(item.name, element);
        }
      }
      const entry = {button, popup};
      menus.push(entry);
      button.addEventListener('click', () => (popup.hidden ? openMenu(entry, 0) : closeMenus()));
      button.addEventListener('keydown', (e) => {
        if (e.key === 'Escape') {
          e.preventDefault();
          leaveMenuBar();
        } else if (e.key === 'ArrowDown' || e.key === 'Enter' || e.key === ' ') {
          e.preventDefault();
          openMenu(entry, 0);
        } else if (e.key === 'ArrowRight' || e.key === 'ArrowLeft') {
          e.preventDefault();
          const next = menus[(menus.indexOf(entry) + (e.key === 'ArrowRight' ? 1 : menus.length - 1)) % menus.length];
          next.button.focus();
        }
      });
      popup.addEventListener('keydown', (e) => menuKey(entry, e));
      const holder = make('div', menu.name + '-holder');
      holder.classList.add('menu-holder');
      put(holder, button, popup);
      put(bar, holder);
    }
    // F10 or Alt pressed and released alone (the form's MenuBarKeys) takes the menu bar into
    // keyboard navigation, as in the desktop window, once the control has had the release, and
    // again gives the keys back; Escape leaves it for the control that had the focus.
    document.addEventListener('keydown', (e) => {
      zelmo.menuKeyDown(menuKeyName(e), e.repeat);
      if (menuKeyName(e) === 'F10') e.preventDefault();
    });
    document.addEventListener('keyup', (e) => {
      if (zelmo.menuKeyUp(menuKeyName(e)) && !dialog.open) {
        e.preventDefault();
        if (bar.contains(document.activeElement)) {
          closeMenus();
          leaveMenuBar();
        } else {
          enterMenuBar();
        }
      }
    });
    document.addEventListener('pointerdown', () => zelmo.menuButtonDown(), true);
    bar.addEventListener('focusin', (e) => {
      if (!bar.contains(e.relatedTarget) && e.relatedTarget && !e.relatedTarget.closest('[data-own-window]')) {
        menuReturn = e.relatedTarget;
      }
    });
    document.addEventListener('pointerdown', (e) => {
      if (!e.target.closest('.menu-holder') && !e.target.closest('#copymenu')) {
        closeMenus();
        closeCopyMenu();
      }
    });
  }

  // The menu bar's key a key event is: 'Alt', 'F10' alone, or another.
  function menuKeyName(e) {
    if (e.key === 'F10') return e.altKey || e.ctrlKey || e.shiftKey || e.metaKey ? 'Other' : 'F10';
    return e.key;
  }
  let menuReturn = null;  // the control the focus came from into the menu bar
  function enterMenuBar() {
    const active = document.activeElement;
    if (active && !active.closest('#menubar')) menuReturn = active;
    menus[0].button.focus();
  }
  function leaveMenuBar() {
    if (menuReturn && document.contains(menuReturn)) menuReturn.focus();
    else document.activeElement.blur();
  }

  function menuItem(text, id) {
    const item = make('button', id);
    item.type = 'button';
    item.classList.add('menu-item');
    item.setAttribute('role', 'menuitem');
    item.tabIndex = -1;
    caption(item, text);
    return item;
  }

  // The calculation sheet: 打印计算单 lays it out and opens the browser's print dialog, which
  // also saves it as a PDF; any other print (the browser's own menu, Ctrl+P) prints it too.
  function buildSheetItems(popup) {
    const print = tables.sheetItems.find((s) => s.name === 'printSheet');
    const item = menuItem(print.caption, print.name);
    item.addEventListener('click', () => {
      closeMenus();
      showSheet();
      window.print();
    });
    const separator = make('div', print.name + '-separator');
    separator.classList.add('menu-separator');
    separator.setAttribute('role', 'separator');
    put(popup, item, separator);
  }
  function showSheet() {
    if (zelmo && window.zelmoSheet) window.zelmoSheet.show(zelmo.sheet(new Date()), zelmo.sheetScale);
  }
  window.addEventListener('beforeprint', showSheet);

  // 文件 holds no 退出 in a page; it holds what the desktop's copy menus hold, for each box: the
  // known box its capitals, a computed box all three items.
  function buildCopyItems(popup) {
    tables.knownFields.forEach((field, box) => {
      const group = make('div', 'copy' + box);
      group.setAttribute('role', 'group');
      group.setAttribute('aria-label', field.amount);
      const heading = make('div', 'copy' + box + '-heading');
      heading.classList.add('menu-heading');
      heading.setAttribute('aria-hidden', 'true');
      caption(heading, field.amount);
      put(group, heading);
      for (const copy of tables.copyItems) {
        const item = menuItem(copy.caption, 'copy' + box + '-' + copy.item);
        item.dataset.box = String(box);
        item.dataset.item = String(copy.item);
        item.setAttribute('aria-label', field.amount + ' ' + copy.caption);
        item.addEventListener('click', () => {
          const text = copyTextOf(box, copy.item);
          closeMenus();
          if (text) copyToClipboard(text);
        });
        put(group, item);
      }
      put(popup, group);
    });
  }

  function copyTextOf(box, item) {
    if (boxState[box].enabled) {
      // The known box: what it offers beyond its editing menu, of the amount as typed.
      const known = tables.copyItems.find((c) => c.item === item).knownBox;
      return known ? zelmo.copyText(item, true, boxValue(box)) : '';
    }
    return zelmo.copyText(item, false, boxValue(box));
  }

  // Which items of the 文件 menu can copy something now.
  function refreshCopyItems(popup) {
    for (const item of popup.querySelectorAll('[data-item]')) {
      const text = copyTextOf(Number(item.dataset.box), Number(item.dataset.item));
      item.disabled = !text;
      item.setAttribute('aria-disabled', text ? 'false' : 'true');
    }
  }

  let returnFocus = null;
  function openMenu(entry, first) {
    closeMenus();
    closeCopyMenu();
    // The focus goes back, after the menu, to where it was before the menu bar had it.
    const active = document.activeElement;
    if (active && active.closest('#menubar')) returnFocus = menuReturn;
    else if (active && !active.closest('[data-own-window]')) returnFocus = active;
    if (entry.popup.querySelector('[data-item]')) refreshCopyItems(entry.popup);
    entry.popup.hidden = false;
    entry.button.setAttribute('aria-expanded', 'true');
    const items = enabledItems(entry.popup);
    if (items.length) items[first < 0 ? items.length - 1 : 0].focus();
  }
  function closeMenus() {
    for (const entry of menus) {
      if (entry.popup.hidden) continue;
      const hadFocus = entry.popup.contains(document.activeElement);
      entry.popup.hidden = true;
      entry.button.setAttribute('aria-expanded', 'false');
      if (hadFocus) (returnFocus || entry.button).focus();
    }
  }
  function enabledItems(popup) {
    return Array.from(popup.querySelectorAll('.menu-item')).filter((i) => !i.disabled);
  }
  function menuKey(entry, e) {
    const items = enabledItems(entry.popup);
    const at = items.indexOf(document.activeElement);
    if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      e.preventDefault();
      const step = e.key === 'ArrowDown' ? 1 : items.length - 1;
      items[(at + step) % items.length].focus();
    } else if (e.key === 'Home' || e.key === 'End') {
      e.preventDefault();
      items[e.key === 'Home' ? 0 : items.length - 1].focus();
    } else if (e.key === 'Escape') {
      e.preventDefault();
      const button = entry.button;
      closeMenus();
      button.focus();
    } else if (e.key === 'ArrowRight' || e.key === 'ArrowLeft') {
      e.preventDefault();
      const next = menus[(menus.indexOf(entry) + (e.key === 'ArrowRight' ? 1 : menus.length - 1)) % menus.length];
      openMenu(next, 0);
    } else if (e.key === 'Tab') {
      closeMenus();
    }
  }

  // ---- a computed box's copy menu ---------------------------------------------------------

  const copyMenu = document.createElement('div');
  copyMenu.id = 'copymenu';
  copyMenu.className = 'menu copy-menu';
  copyMenu.setAttribute('role', 'menu');
  copyMenu.dataset.ownWindow = '';
  copyMenu.hidden = true;

  function openCopyMenu(box, x, y) {
    closeMenus();
    copyMenu.replaceChildren();
    copyMenu.setAttribute('aria-label', tables.knownFields[box].amount);
    const reason = boxState[box].note.replace(/\n+$/, '');
    if (reason) {
      // How the amount was reached, which a desktop shows as the box's tooltip.
      const explanation = document.createElement('p');
      explanation.className = 'explanation';
      explanation.setAttribute('role', 'none');
      explanation.textContent = reason;
      copyMenu.append(explanation);
    }
    for (const copy of tables.copyItems) {
      const item = menuItem(copy.caption);
      const text = zelmo.copyText(copy.item, false, boxes[box].value);
      item.disabled = !text;
      item.addEventListener('click', () => {
        closeCopyMenu();
        copyToClipboard(text);
      });
      copyMenu.append(item);
    }
    hideTip(box);
    copyMenu.hidden = false;
    const width = copyMenu.offsetWidth;
    const height = copyMenu.offsetHeight;
    const left = Math.max(0, Math.min(x, document.documentElement.clientWidth - width));
    const top = y + height > window.innerHeight ? Math.max(0, y - height) : y;
    copyMenu.style.left = left + window.scrollX + 'px';
    copyMenu.style.top = top + window.scrollY + 'px';
    returnFocus = document.activeElement;
    const first = enabledItems(copyMenu)[0];
    if (first) first.focus();
  }
  function closeCopyMenu() {
    if (copyMenu.hidden) return;
    const hadFocus = copyMenu.contains(document.activeElement);
    copyMenu.hidden = true;
    if (hadFocus && returnFocus) returnFocus.focus();
  }
  copyMenu.addEventListener('keydown', (e) => {
    const items = enabledItems(copyMenu);
    const at = items.indexOf(document.activeElement);
    if (e.key === 'Escape' || e.key === 'Tab') {
      e.preventDefault();
      closeCopyMenu();
    } else if (items.length && (e.key === 'ArrowDown' || e.key === 'ArrowUp')) {
      e.preventDefault();
      items[(at + (e.key === 'ArrowDown' ? 1 : items.length - 1)) % items.length].focus();
    }
  });

  // Copies through the Clipboard API, or where the page is not a secure context, through a
  // selection the browser copies.
  function copyToClipboard(text) {
    const done = () => announce(kWords.copied);
    const failed = () => announce(kWords.copyFailed);
    if (navigator.clipboard && window.isSecureContext) {
      navigator.clipboard.writeText(text).then(done, failed);
      return;
    }
    const area = document.createElement('textarea');
    area.value = text;
    area.className = 'unseen';
    document.body.append(area);
    area.select();
    const ok = document.execCommand('copy');
    area.remove();
    (ok ? done : failed)();
  }

  // ---- the help message -------------------------------------------------------------------

  const dialog = document.createElement('dialog');
  dialog.id = 'message';
  dialog.dataset.ownWindow = '';
  dialog.setAttribute('aria-labelledby', 'message-title');
  dialog.setAttribute('aria-describedby', 'message-text');

  // parts: [{link, text}], a link's text its address.
  function showMessage(title, parts) {
    closeCopyMenu();
    const active = document.activeElement;
    const back = active && active.closest('#menubar') && menuReturn ? menuReturn : active;
    dialog.replaceChildren();
    const heading = document.createElement('h2');
    heading.id = 'message-title';
    heading.textContent = title;
    const body = document.createElement('p');
    body.id = 'message-text';
    for (const part of parts) {
      if (!part.link) {
        body.append(part.text);
        continue;
      }
      const link = document.createElement('a');
      link.href = part.text;
      link.target = '_blank';
      link.rel = 'noopener noreferrer';
      link.textContent = part.text;
      body.append(link);
    }
    const ok = document.createElement('button');
    ok.type = 'button';
    ok.className = 'ok';
    ok.textContent = kWords.ok;
    // The focus goes back at once, before the next key comes; the close event that also does
    // it (after Escape) comes later, as a task of its own.
    ok.addEventListener('click', () => {
      dialog.close();
      if (back && document.contains(back)) back.focus();
    });
    const form = document.createElement('div');
    form.className = 'buttons';
    form.append(ok);
    dialog.append(heading, body, form);
    dialog.addEventListener('close', () => back && document.contains(back) && back.focus(), {once: true});
    dialog.showModal();
    ok.focus();
  }

  // ---- a computed box's explanation, for the keyboard -----------------------------------

  const tip = document.createElement('div');
  tip.id = 'tip';
  tip.className = 'explanation tip';
  tip.setAttribute('aria-hidden', 'true');  // the box's description says it to a screen reader
  tip.hidden = true;
  let tipOf = -1;
  function showTip(box) {
    const reason = boxState[box].note.replace(/\n+$/, '');
    if (boxState[box].enabled || !reason || !copyMenu.hidden) return;
    tip.textContent = reason;
    tip.hidden = false;
    tipOf = box;
    const r = boxes[box].getBoundingClientRect();
    const width = tip.offsetWidth;
    const left = Math.max(0, Math.min(r.right - width, document.documentElement.clientWidth - width));
    const below = r.bottom + tip.offsetHeight <= window.innerHeight;
    tip.style.left = left + window.scrollX + 'px';
    tip.style.top = (below ? r.bottom : Math.max(0, r.top - tip.offsetHeight)) + window.scrollY + 'px';
  }
  function hideTip(box) {
    if (box === tipOf) {
      tip.hidden = true;
      tipOf = -1;
    }
  }

  // ---- which layout ----------------------------------------------------------------------

  // The form's places hold its captions at the form's font sizes; a larger text (a minimum
  // font size, a zoom) that one of them cannot hold takes the page to the layout that flows
  // (zelmo.css, --layout).
  const root = document.documentElement;
  const layoutNow = () => getComputedStyle(root).getPropertyValue('--layout').trim();
  function cut(element) {
    return element.scrollWidth > element.clientWidth + 1 || element.scrollHeight > element.clientHeight + 1;
  }
  function captionsCut() {
    const captions = document.querySelectorAll('#Form1 .label, #Form1 .command, #Form1 .combo input');
    return Array.from(captions).some(cut);
  }
  function fitLayout() {
    delete root.dataset.grown;
    if (layoutNow() === 'places' && captionsCut()) root.dataset.grown = '';
    orderTabs();
  }

  // In the form's places Tab walks the form's tab order; in a layout that flows, it walks the
  // controls as they are seen, row by row.
  function orderTabs() {
    const stops = Array.from(document.querySelectorAll('#Form1 [data-tab-order]'));
    if (layoutNow() === 'places') {
      for (const e of stops) e.dataset.tabOrder = e.dataset.formTabOrder;
    } else {
      const at = new Map(stops.map((e) => [e, e.getBoundingClientRect()]));
      const row = (r) => Math.round(r.top + r.height / 2);
      stops.sort((a, b) => {
        const [ra, rb] = [at.get(a), at.get(b)];
        // The same row: their middles within the smaller one's half height.
        const apart = Math.abs(row(ra) - row(rb)) > Math.min(ra.height, rb.height) / 2;
        return apart ? ra.top - rb.top : ra.left - rb.left;
      });
      stops.forEach((e, i) => { e.dataset.tabOrder = String(i + 1); });
    }
    for (const e of stops) e.tabIndex = tabStop(e);
  }
  // A computed box is a stop too, so that the keyboard reaches its explanation: in the form's
  // places after all of the form's own (which has none for it), in a flowing layout where it is
  // seen.
  const kAfterTheForm = 100;
  function tabStop(element) {
    const box = boxes.indexOf(element);
    if (box < 0 || boxState[box].enabled || layoutNow() !== 'places') return Number(element.dataset.tabOrder);
    return kAfterTheForm + box;
  }

  // ---- start ------------------------------------------------------------------------------

  function build() {
    document.title = tables.form.caption;
    const form = document.getElementById('Form1');
    if (!('startState' in form.dataset)) {
      form.style.setProperty('--back', cssColour(tables.form.backColor));
      form.style.setProperty('--aspect', tables.form.clientWidth / tables.form.clientHeight);
    }
    form.setAttribute('aria-label', tables.form.caption);
    const builders = {
      TextBox: buildBox,
      ComboBox: buildCombo,
      Label: buildLabel,
      CommandButton: buildButton,
      PictureBox: buildPicture,
    };
    for (const control of tables.controls) {
      builders[control.kind](control, form);
      if (control.kind === 'TextBox') controls.set(control.name, boxes[boxes.length - 1]);
    }
    buildMenus();
    document.body.append(copyMenu, tip, dialog);
    if (typeof ResizeObserver === 'function') new ResizeObserver(refit).observe(form);
  }

  // The start state, made when the site was built (web/prerender.js), stands in index.html
  // until the module comes, and its fields take typing meanwhile. This gives what was done to
  // it (the texts typed, the focus and the cursor), which the form hears of once it has loaded.
  function typedInStartState() {
    const form = document.getElementById('Form1');
    if (!('startState' in form.dataset)) return {typed: [], focus: null};
    const typed = Array.from(form.querySelectorAll('input')).filter((i) => i.value !== i.defaultValue)
      .map((i) => ({id: i.id, value: i.value}));
    const active = document.activeElement;
    const focus = active && active.id && form.contains(active)
      ? {id: active.id, start: active.selectionStart, end: active.selectionEnd} : null;
    return {typed, focus};
  }

  function start(module) {
    zelmo = module.zelmo;
    tables = zelmo.tables();
    const before = typedInStartState();
    starting = true;
    build();
    delete document.getElementById('Form1').dataset.startState;
    wire();
    zelmo.load();
    starting = false;
    refit();
    fitLayout();
    addEventListener('resize', fitLayout);
    if (document.fonts) document.fonts.ready.then(fitLayout);
    // What was typed before the module came goes in now, as an edit of its own that runs once.
    for (const {id, value} of before.typed) {
      const field = document.getElementById(id);
      if (!field || field.readOnly) continue;
      field.value = value;
      field.dispatchEvent(new Event('input'));
    }
    const focus = before.focus && document.getElementById(before.focus.id);
    if (focus) {
      if (document.activeElement !== focus) focus.focus();
      if (before.focus.start !== null && 'setSelectionRange' in focus) {
        focus.setSelectionRange(before.focus.start, before.focus.end);
      }
    } else {
      controls.get(tables.settingCombos[0]).focus();
    }
    document.documentElement.dataset.ready = 'true';
    performance.mark('zelmo-ready');
  }

  // Without WebAssembly (or with the module's files missing) the page says so instead of
  // showing controls that do nothing.
  const failed = () => {
    const message = document.createElement('p');
    message.className = 'failure';
    const words = location.protocol === 'file:' ? kWords.fromFile : kWords.noWebAssembly;
    // The command and the address break nowhere inside.
    for (const part of words.split(/(python3 -m http\.server 8000|http:\/\/localhost:8000\/)/)) {
      if (!/^(python3|http:)/.test(part)) {
        message.append(part);
        continue;
      }
      const code = document.createElement('code');
      code.textContent = part;
      message.append(code);
    }
    document.getElementById('Form1').replaceChildren(message);
  };
  if (typeof createZelmo === 'function' && typeof WebAssembly === 'object') {
    const options = {view, locateFile: ofThisBuild};
    // The WebAssembly compiled as the page was parsed (index.html), where it could be.
    const compiling = window.zelmoCompiling;
    if (compiling) {
      options.instantiateWasm = (imports, receive) => {
        compiling.then((compiled) => WebAssembly.instantiate(compiled, imports)).then(receive, failed);
        return {};
      };
    }
    createZelmo(options).then(start, failed);
  } else {
    failed();
  }

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(() => {});
    // The worker keeps this build's files while a page of it is open (sw.js).
    const tell = () => {
      if (navigator.serviceWorker.controller) navigator.serviceWorker.controller.postMessage({build: siteBuild});
    };
    navigator.serviceWorker.addEventListener('controllerchange', tell);
    tell();
  }
})();
