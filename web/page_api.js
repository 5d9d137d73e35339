// For the page (run inside the module): the tables, the wired events, and what a copy item
// copies, with every text through the heap.
Module['zelmo'] = (function () {
  const decoder = new TextDecoder();
  const encoder = new TextEncoder();
  // Calls `run(lengthPtr)`, which returns a block of that many bytes, and gives its text.
  function taken(run) {
    const lengthPtr = _malloc(4);
    const block = run(lengthPtr);
    const text = decoder.decode(HEAPU8.subarray(block, block + HEAPU32[lengthPtr >> 2]));
    _free(block);
    _free(lengthPtr);
    return text;
  }
  return {
    tables: function () { return JSON.parse(taken(_zelmo_tables)); },
    load: function () { _zelmo_load(); },
    // The calculation sheet of what the page shows, dated `date` (its local calendar day).
    sheet: function (date) {
      return JSON.parse(taken(function (lengthPtr) {
        return _zelmo_sheet(date.getFullYear(), date.getMonth() + 1, date.getDate(), lengthPtr);
      }));
    },
    // The scale at which the sheet fits `room` pixels, `heightAt(scale)` giving its height.
    sheetScale: function (room, heightAt) {
      Module.sheetHeightAt = heightAt;
      try {
        return _zelmo_sheet_scale(room);
      } finally {
        Module.sheetHeightAt = null;
      }
    },
    event: function (event) { _zelmo_event(event); },
    // The key rules. `key`: the page's number for a key; `row`: a wired control's row in the
    // wiring table, or -1 for none.
    keyDown: function (key, inForm, autoRepeat, row) { _zelmo_key_down(key, inForm ? 1 : 0, autoRepeat ? 1 : 0, row); },
    keyUp: function (key) { _zelmo_key_up(key); },
    keysGone: function () { _zelmo_keys_gone(); },
    keyHeldIn: function (row) { return _zelmo_key_held_in(row) !== 0; },
    releaseRuns: function (row, key, autoRepeat) { return _zelmo_release_runs(row, key, autoRepeat ? 1 : 0) !== 0; },
    editRan: function (row) { _zelmo_edit_ran(row); },
    inputMethodRuns: function (row, committed, keyOwed) {
      return _zelmo_input_method(row, committed ? 1 : 0, keyOwed ? 1 : 0) !== 0;
    },
    textChanged: function (row) { _zelmo_text_changed(row); },
    focusLost: function (row) { _zelmo_focus_lost(row); },
    // The event a change of control `name`'s text to `text` runs, or -1.
    editEvent: function (name, text) {
      const n = encoder.encode(name + '\0');
      const bytes = encoder.encode(text);
      const namePtr = _malloc(n.length);
      const input = _malloc(bytes.length + 1);
      HEAPU8.set(n, namePtr);
      HEAPU8.set(bytes, input);
      const event = _zelmo_edit_event(namePtr, input, bytes.length);
      _free(namePtr);
      _free(input);
      return event;
    },
    // What a paste or a drop of `text` puts in: a copied "91,250" goes in as 91250.
    pastedText: function (text) {
      const bytes = encoder.encode(text);
      const input = _malloc(bytes.length + 1);
      HEAPU8.set(bytes, input);
      const pasted = taken(function (lengthPtr) { return _zelmo_pasted_text(input, bytes.length, lengthPtr); });
      _free(input);
      return pasted;
    },
    // The size to letter a computed amount at: `pixels`, its box's, or smaller to fit `area`.
    fitAmount: function (pixels, area) { return _zelmo_fit_amount(pixels, area); },
    // Setting combo `setting`'s list as the form keeps it (its last pick, whether it is open,
    // its wheel's turns). step: the item a list key or wheel notch takes the closed list to from
    // the combo's text, or -1 for nothing; turn: the notches a wheel event's deltaY in its
    // deltaMode completes, positive away from the user; selected: whether the list's selection
    // moving to `item` is a pick. Keys as ListKey numbers them.
    listKeys: {ArrowUp: 0, ArrowDown: 1, PageUp: 2, PageDown: 3, WheelUp: 4, WheelDown: 5},
    list: {
      opened: function (setting) { _zelmo_list_opened(setting); },
      closed: function (setting) { _zelmo_list_closed(setting); },
      selected: function (setting, item) { return _zelmo_list_selected(setting, item) !== 0; },
      step: function (setting, key, text) {
        const bytes = encoder.encode(text);
        const input = _malloc(bytes.length + 1);
        HEAPU8.set(bytes, input);
        const to = _zelmo_list_step(setting, key, input, bytes.length);
        _free(input);
        return to;
      },
      turn: function (setting, deltaY, deltaMode) { return _zelmo_list_turn(setting, deltaY, deltaMode); },
    },
    // The menu bar's keys: `key` 'Alt', 'F10' or another key's name.
    menuKeyDown: function (key, autoRepeat) { _zelmo_menu_key_down(key === 'Alt' ? 1 : key === 'F10' ? 2 : 0, autoRepeat ? 1 : 0); },
    menuButtonDown: function () { _zelmo_menu_button_down(); },
    menuKeyUp: function (key) { return _zelmo_menu_key_up(key === 'Alt' ? 1 : key === 'F10' ? 2 : 0) !== 0; },
    altTypesNothing: function (alt, ctrlOrCommand, typesCharacter) {
      return _zelmo_alt_types_nothing(alt ? 1 : 0, ctrlOrCommand ? 1 : 0, typesCharacter ? 1 : 0) !== 0;
    },
    // A long text in an amount box, in the form's editing model (web/bridge.cpp); positions in
    // UTF-16 code units, as a page's strings count them.
    long: (function () {
      function withText(text, run) {
        const bytes = encoder.encode(text);
        const input = _malloc(bytes.length + 1);
        HEAPU8.set(bytes, input);
        const result = run(input, bytes.length);
        _free(input);
        return result;
      }
      return {
        limit: function () { return _zelmo_long_limit(); },
        begin: function (box, text, anchor, cursor, readOnly) {
          withText(text, function (p, n) { _zelmo_long_begin(box, p, n, anchor, cursor, readOnly ? 1 : 0); });
        },
        end: function (box) { return taken(function (l) { return _zelmo_long_end(box, l); }); },
        readOnly: function (box, readOnly) { _zelmo_long_read_only(box, readOnly ? 1 : 0); },
        select: function (box, anchor, cursor) { _zelmo_long_select(box, anchor, cursor); },
        chord: function (box, key, ctrl, shift, alt) {
          return _zelmo_long_chord(box, key, ctrl ? 1 : 0, shift ? 1 : 0, alt ? 1 : 0);
        },
        // kind: 0 typed, 1 pasted, 2 dropped at `position`
        put: function (box, kind, text, position) {
          return withText(text, function (p, n) { return _zelmo_long_put(box, kind, p, n, position || 0); });
        },
        erase: function (box) { return _zelmo_long_erase(box); },
        adopt: function (box, first, last, text, anchor, cursor) {
          return withText(text, function (p, n) { return _zelmo_long_adopt(box, first, last, p, n, anchor, cursor); });
        },
        selected: function (box) { return taken(function (l) { return _zelmo_long_selected(box, l); }); },
        text: function (box) { return taken(function (l) { return _zelmo_long_text(box, l); }); },
        slice: function (box, width) {
          const text = taken(function (l) { return _zelmo_long_slice(box, width, l); });
          const at = _zelmo_long_shown() >> 2;
          return {text: text, first: HEAPU32[at], last: HEAPU32[at + 1], anchor: HEAPU32[at + 2],
            cursor: HEAPU32[at + 3], length: HEAPU32[at + 4]};
        },
      };
    })(),
    // item: a copy item's number; known: from the known box's menu, of what was typed.
    copyText: function (item, known, shown) {
      const bytes = encoder.encode(shown);
      const input = _malloc(bytes.length + 1);
      HEAPU8.set(bytes, input);
      const text = taken(function (lengthPtr) {
        return _zelmo_copy_text(item, known ? 1 : 0, input, bytes.length, lengthPtr);
      });
      _free(input);
      return text;
    },
  };
})();
