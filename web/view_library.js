// The FormView calls of web/bridge.cpp, handed to the page's view object (Module.view). Texts
// come and go in the heap with their lengths, decoded and encoded here.
mergeInto(LibraryManager.library, {
  $zelmoText__deps: ['$zelmoDecoder'],
  $zelmoText: function (ptr, length) {
    return zelmoDecoder.decode(HEAPU8.subarray(ptr, ptr + length));
  },
  $zelmoDecoder: 'new TextDecoder()',
  $zelmoEncoder: 'new TextEncoder()',
  // A text in a block taken with malloc (the caller frees it); its length in bytes at
  // `lengthPtr`.
  $zelmoGive__deps: ['$zelmoEncoder', 'malloc'],
  $zelmoGive: function (text, lengthPtr) {
    const bytes = zelmoEncoder.encode(text);
    const block = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, block);
    HEAPU8[block + bytes.length] = 0;
    HEAPU32[lengthPtr >> 2] = bytes.length;
    return block;
  },

  zelmo_view_back_color: function (box) {
    return Module.view.backColor(box) >>> 0;
  },
  zelmo_view_box_text__deps: ['$zelmoGive'],
  zelmo_view_box_text: function (box, lengthPtr) {
    return zelmoGive(Module.view.boxText(box), lengthPtr);
  },
  zelmo_view_combo_text__deps: ['$zelmoGive'],
  zelmo_view_combo_text: function (setting, lengthPtr) {
    return zelmoGive(Module.view.comboText(setting), lengthPtr);
  },
  zelmo_view_show_amount__deps: ['$zelmoText'],
  zelmo_view_show_amount: function (box, text, textLength, note, noteLength) {
    Module.view.showAmount(box, zelmoText(text, textLength), zelmoText(note, noteLength));
  },
  zelmo_view_set_box_text__deps: ['$zelmoText'],
  zelmo_view_set_box_text: function (box, text, length) {
    Module.view.setBoxText(box, zelmoText(text, length));
  },
  zelmo_view_set_enabled: function (box, enabled) {
    Module.view.setEnabled(box, enabled !== 0);
  },
  zelmo_view_set_look: function (box, look) {
    Module.view.setLook(box, look === 0 ? 'ThreeD' : 'Flat');
  },
  zelmo_view_set_back_color: function (box, color) {
    Module.view.setBackColor(box, color >>> 0);
  },
  zelmo_view_focus: function (box) {
    Module.view.focus(box);
  },
  zelmo_view_has_focus: function (box) {
    return Module.view.hasFocus(box) ? 1 : 0;
  },
  zelmo_view_set_note__deps: ['$zelmoText'],
  zelmo_view_set_note: function (text, length) {
    Module.view.setNote(zelmoText(text, length));
  },
  zelmo_view_set_description__deps: ['$zelmoText'],
  zelmo_view_set_description: function (control, controlLength, text, length) {
    Module.view.setDescription(zelmoText(control, controlLength), zelmoText(text, length));
  },
  zelmo_view_announce_focus: function (box) {
    Module.view.announceFocus(box);
  },
  // The parts of the message that comes next, gathered until it does.
  $zelmoMessageParts: 'new Array()',
  zelmo_view_message_part__deps: ['$zelmoText', '$zelmoMessageParts'],
  zelmo_view_message_part: function (link, text, length) {
    zelmoMessageParts.push({link: link !== 0, text: zelmoText(text, length)});
  },
  zelmo_view_show_message__deps: ['$zelmoText', '$zelmoMessageParts'],
  zelmo_view_show_message: function (title, titleLength) {
    const parts = zelmoMessageParts.splice(0);
    Module.view.showMessage(zelmoText(title, titleLength), parts);
  },
  zelmo_view_measure_amount: function (pixels) {
    return Module.view.measureAmount(pixels);
  },
});
