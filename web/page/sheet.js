// The calculation sheet on the page: laid out from the form's sheet (zelmo.sheet), for the
// print style sheet (sheet.css) to print in place of the window. It holds no word or number of
// its own: the texts, the emphasis, the page and its faces' sizes all come with the sheet.
'use strict';
window.zelmoSheet = (function () {
  function element(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // A colour value, 0x00BBGGRR, as CSS writes it.
  function colour(value) {
    return `rgb(${value & 0xff} ${(value >> 8) & 0xff} ${(value >> 16) & 0xff})`;
  }

  // The page's size and margins, the faces' sizes and the layout's measures, as the sheet
  // gives them.
  let pageRule = -1;
  function setPage(root, page, layout) {
    const set = (name, value) => root.style.setProperty(name, value);
    set('--title-size', page.titlePoints + 'pt');
    set('--heading-size', page.headingPoints + 'pt');
    set('--body-size', page.bodyPoints + 'pt');
    set('--line-size', page.linePoints + 'pt');
    for (const [name, key] of [['--title-gap', 'titleGap'], ['--rule-gap', 'ruleGap'],
      ['--after-rule', 'afterRule'], ['--heading-gap', 'headingGap'], ['--section-gap', 'sectionGap'],
      ['--caption-width', 'captionWidth'], ['--cell-pad', 'cellPad'], ['--line-gap', 'lineGap'],
      ['--band-pad', 'bandPad']]) {
      set(name, layout[key] + 'mm');
    }
    set('--rule', layout.rulePoints + 'pt');
    set('--frame', layout.framePoints + 'pt');
    set('--caption-tint', colour(layout.captionTint));
    set('--mark-tint', colour(layout.markTint));
    const styles = printStyles();
    if (!styles) return;
    if (pageRule >= 0) styles.deleteRule(pageRule);
    pageRule = styles.insertRule(`@page { size: ${page.width}mm ${page.height}mm; ` +
      `margin: ${page.top}mm ${page.right}mm ${page.bottom}mm ${page.left}mm; }`, styles.cssRules.length);
  }

  function printStyles() {
    return Array.from(document.styleSheets).find((s) => s.href && new URL(s.href).pathname.endsWith('/sheet.css'));
  }

  // Amounts of hundreds of digits wrap to many lines: a sheet taller than its page is lettered
  // smaller until it fits, so that it prints on one page as the desktop windows print it. It is
  // measured under the print style sheet at the page's width, all before the next paint.
  function fitPage(root, page) {
    root.style.zoom = '';
    const styles = printStyles();
    if (!styles || !styles.ownerNode) return;
    const link = styles.ownerNode;
    const media = link.media;
    const room = (page.height - page.top - page.bottom) * 96 / 25.4;
    const width = page.width - page.left - page.right;
    // The sheet's height on the page at `scale`, zoomed and as wide as the page.
    const height = (scale) => {
      root.style.zoom = String(scale);
      root.style.width = `${width / scale}mm`;
      return root.getBoundingClientRect().height;
    };
    link.media = 'all';
    try {
      if (height(1) <= room) {
        root.style.zoom = '';
        return;
      }
      let fits = 0.05;
      let tall = 1;
      for (let i = 0; i < 12; i++) {
        const scale = (fits + tall) / 2;
        if (height(scale) <= room) fits = scale;
        else tall = scale;
      }
      root.style.zoom = String(fits);
    } finally {
      link.media = media;
      root.style.width = '';
    }
  }

  function section(data) {
    const table = element('table', 'rows');
    for (const row of data.rows) {
      const tr = element('tr');
      tr.append(element('th', '', row.caption));
      const cell = element('td');
      cell.append(element('div', row.strong ? 'value strong' : 'value', row.value));
      for (const line of row.lines) cell.append(element('div', 'line', line));
      tr.append(cell);
      table.append(tr);
    }
    return [element('h2', '', data.heading), table];
  }

  function bands(data, layout) {
    const parts = [element('h2', '', data.heading)];
    if (data.note) {
      parts.push(element('p', 'note', data.note));
      return parts;
    }
    const table = element('table', 'bands');
    const columns = element('colgroup');
    for (const share of layout.bandShares) {
      const column = element('col');
      column.style.width = share * 100 + '%';
      columns.append(column);
    }
    table.append(columns);
    const head = element('tr');
    for (const column of data.columns) head.append(element('th', '', column));
    table.append(element('thead'));
    table.tHead.append(head);
    const body = element('tbody');
    data.rows.forEach((cells, i) => {
      const tr = element('tr', i === data.marked ? 'marked' : '');
      cells.forEach((cell, c) => tr.append(element('td', layout.bandAligns[c] || '', cell)));
      body.append(tr);
    });
    table.append(body);
    parts.push(table);
    return parts;
  }

  // Lays `sheet` out in #sheet, which only print shows.
  function show(sheet) {
    let root = document.getElementById('sheet');
    if (!root) {
      root = element('article');
      root.id = 'sheet';
      root.hidden = true;
      document.body.append(root);
    }
    setPage(root, sheet.page, sheet.layout);
    root.replaceChildren(element('h1', '', sheet.title),
      element('p', 'date', sheet.date.caption + '：' + sheet.date.value));
    for (const data of sheet.sections) root.append(...section(data));
    root.append(...bands(sheet.bands, sheet.layout));
    fitPage(root, sheet.page);
  }

  return {show};
})();
