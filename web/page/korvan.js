// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of Korvan: it draws what the engine's panel says and passes on
// the clicks. Every rule (which click runs what, in which order, what the boxes
// say) lives in the engine; a click goes to it with the entry fields' texts as they
// stand and comes back as the list of what a person sees, in order: display
// refreshes, memory fields, message boxes and the controls' state. The page plays
// that list, and while a box is open it waits for the box, as the window's nested
// message loop does.
//
// Two arrangements of the same controls: the classic windows, drawn as the desktop
// draws them, and the large-key layout for a finger or the keyboard alone (the
// grid and its shortcuts come from the engine's layout table). The calculator's
// state, the entry texts and the windows' places are kept in the browser's storage
// so that a reload or a dropped tab comes back as it was.
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  const kStackLines = 10;
  const kRegisterNames = ['A', 'B', 'C', 'D', 'E'];
  const kPictureRatios = [1.25, 1.5, 2, 3];

  // The memory window's rows: label, mnemonic, STO, RCL and value, each as left,
  // top, width, height.
  const kRows = [
    { label: [5, 23, 9, 16], mnemonic: [21, 21, 120, 21], sto: [146, 21, 30, 20], rcl: [185, 21, 30, 20], value: [223, 21, 120, 21] },
    { label: [4, 54, 9, 16], mnemonic: [22, 52, 120, 21], sto: [147, 52, 30, 20], rcl: [184, 52, 30, 20], value: [223, 53, 120, 21] },
    { label: [4, 84, 9, 16], mnemonic: [22, 82, 120, 21], sto: [146, 82, 30, 20], rcl: [184, 82, 30, 20], value: [223, 82, 120, 21] },
    { label: [4, 115, 9, 16], mnemonic: [21, 113, 120, 21], sto: [146, 113, 30, 20], rcl: [184, 113, 30, 20], value: [224, 113, 120, 21] },
    { label: [4, 144, 8, 16], mnemonic: [21, 142, 120, 21], sto: [146, 142, 30, 20], rcl: [184, 142, 30, 20], value: [225, 142, 120, 21] },
  ];

  const kStateKey = 'korvan-state';    // the calculator, the entry texts, the windows
  const kLayoutKey = 'korvan-layout';  // "classic" or "large" when chosen in Help
  // Where the large-key layout is drawn when none is chosen: a screen narrower than
  // the classic windows, or a finger as the main pointer.
  const kLargeWhere = matchMedia('(max-width: 545px), (pointer: coarse)');

  let engine = null;  // the WebAssembly module, once loaded
  let playing = Promise.resolve();
  let large = false;  // which layout is drawn
  let lastPointer = 'mouse';

  // A classic position, kept in custom properties so that the large-key layout,
  // which arranges the same element, needs no inline style undone.
  function place(element, [left, top, width, height]) {
    element.classList.add('placed');
    element.style.setProperty('--x', `${left}px`);
    element.style.setProperty('--y', `${top}px`);
    element.style.setProperty('--w', `${width}px`);
    element.style.setProperty('--h', `${height}px`);
  }

  // A click that must not take the focus: the window's buttons other than Enter are
  // worked with the mouse alone, so no key can press them afterwards. In the
  // large-key layout they are tab stops, and a tap on them still leaves the focus
  // where it was, so that the entry pad stays with its field.
  function mouseOnly(element) {
    element.addEventListener('mousedown', (event) => event.preventDefault());
  }

  function pictureSet(name) {
    return [`pictures/${name}.png 1x`, ...kPictureRatios.map((r) => `pictures/${name}@${r}x.png ${r}x`)].join(', ');
  }

  // ---- building the windows ----

  // The keys of the engine's table, each where the window has it.
  function buildKeypad(keys) {
    const client = $('client');
    for (const key of keys) {
      const button = document.createElement('button');
      button.id = key.name;
      button.className = 'push key';
      button.tabIndex = -1;
      button.setAttribute('aria-label', key.accessibleName);
      button.title = key.hint;
      place(button, key.at);
      if (key.caption !== null) {
        button.textContent = key.caption;
      } else {
        const face = document.createElement('img');
        face.src = `pictures/${key.name}.png`;
        face.srcset = pictureSet(key.name);
        face.alt = '';
        face.draggable = false;
        button.append(face);
      }
      mouseOnly(button);
      button.addEventListener('click', () => act(key.name));
      client.append(button);
    }
  }

  // ---- the large-key layout ----

  // Rows of the page's own controls around the key grid, top to bottom; the pad
  // takes the grid's place while a field is being typed into by touch.
  const kLargeRows = [
    ['Stack_Box'],
    ['Label3', 'Result'],
    ['ErrorLabel', 'ErrorBar', 'Percent'],
    ['Data_Box', 'Label1', 'Error_Box', 'Enter_Btn'],
    'grid',
    'pad',
    ['FormatG', 'AngleGroup'],
    ['Label_Dig', 'Dig_Box', 'Dig_UpDown', 'Label_Prec', 'Prec_Box', 'Prec_UpDown', 'MemBtn'],
  ];
  const kLargeLeftOut = ['StackWidthBar', 'ResultWidthBar', 'Image1'];
  // The entry pad: what a number's text needs, which no phone keyboard offers alone
  // (its decimal keyboard has no e and often no minus sign).
  const kPad = [
    ['7', '7'], ['8', '8'], ['9', '9'], ['⌫', 'delete the character before the cursor', 'back'],
    ['4', '4'], ['5', '5'], ['6', '6'], ['e', 'exponent e'],
    ['1', '1'], ['2', '2'], ['3', '3'], ['−', 'minus sign', '-'],
    ['0', '0'], ['.', 'decimal point'], ['Next', 'the other field', 'next'], ['Done', 'close the entry pad', 'done'],
  ];

  let largeLayout = null;  // the engine's grid and shortcuts, once drawn
  let classicChildren = null;
  const largeParts = {};
  const byShortcut = new Map();

  function buildLargeParts(layout) {
    largeLayout = layout;
    for (const [name, shortcut] of Object.entries(layout.shortcuts)) byShortcut.set(shortcut.toLowerCase(), name);
    largeParts.rows = kLargeRows.map((row, index) => {
      const element = document.createElement('div');
      element.className = `row row-${index}`;
      return element;
    });
    const grid = largeParts.rows[kLargeRows.indexOf('grid')];
    grid.id = 'KeyGrid';
    grid.className = 'row key-grid';
    grid.style.setProperty('--columns', layout.columns);
    const pad = largeParts.rows[kLargeRows.indexOf('pad')];
    pad.id = 'EntryPad';
    pad.className = 'row key-grid entry-pad';
    pad.hidden = true;
    for (const [caption, name, action] of kPad) {
      const button = document.createElement('button');
      button.className = 'push pad-key';
      button.textContent = caption;
      button.tabIndex = -1;
      button.setAttribute('aria-label', name);
      button.addEventListener('pointerdown', (event) => event.preventDefault());
      mouseOnly(button);
      button.addEventListener('click', () => padKey(action ?? caption));
      pad.append(button);
    }
    largeParts.leftOut = document.createElement('div');
    largeParts.leftOut.hidden = true;
  }

  // The field the pad types into: the one that has the focus.
  function padKey(action) {
    const field = document.activeElement;
    if (field !== $('Data_Box') && field !== $('Error_Box')) return;
    if (action === 'next') {
      (field === $('Data_Box') ? $('Error_Box') : $('Data_Box')).focus();
      return;
    }
    if (action === 'done') {
      field.blur();
      return;
    }
    const start = field.selectionStart ?? field.value.length;
    const end = field.selectionEnd ?? start;
    if (action === 'back') {
      if (start === end && start > 0) field.setRangeText('', start - 1, end, 'end');
      else field.setRangeText('', start, end, 'end');
    } else {
      field.setRangeText(action, start, end, 'end');
    }
    field.dispatchEvent(new Event('input', { bubbles: true }));
  }

  // The pad stands in for the phone's keyboard while a field has the focus and a
  // finger was the last to work the page (not a key).
  function padWanted() {
    return large && lastPointer === 'touch';
  }
  let padField = null;
  function showPadIfTyping() {
    if (!largeParts.rows) return;
    const field = document.activeElement;
    const typing = padWanted() && [$('Data_Box'), $('Error_Box')].includes(field);
    // The pad types at the end of the text, wherever the finger landed in it.
    if (typing && field !== padField) field.setSelectionRange(field.value.length, field.value.length);
    padField = typing ? field : null;
    const rows = largeParts.rows;
    rows[kLargeRows.indexOf('pad')].hidden = !typing;
    rows[kLargeRows.indexOf('grid')].hidden = typing;
  }
  function watchTyping() {
    const setWorker = (worker) => {
      lastPointer = worker;
      // Before the field takes the focus, so that the phone's keyboard never opens.
      for (const id of ['Data_Box', 'Error_Box']) $(id).inputMode = padWanted() ? 'none' : '';
    };
    document.addEventListener('pointerdown', (event) => setWorker(event.pointerType || 'mouse'), true);
    document.addEventListener('keydown', (event) => {
      if (!['Alt', 'Control', 'Shift', 'Meta'].includes(event.key)) setWorker('keyboard');
    }, true);
    document.addEventListener('focusin', showPadIfTyping);
    document.addEventListener('focusout', () => setTimeout(showPadIfTyping, 0));
  }

  // Every control of the large-key layout is a tab stop; the classic windows keep
  // the desktop window's few.
  function setTabStops() {
    for (const element of document.querySelectorAll(
      '#Form1 input, #Form1 button:not([role=menuitem]):not(.pad-key), #Stack_Box, #Form2 input, #Form2 button, #Form3 button')) {
      if (!('classicTab' in element.dataset)) element.dataset.classicTab = String(element.tabIndex);
      element.tabIndex = large ? 0 : Number(element.dataset.classicTab);
    }
    for (const [name, shortcut] of Object.entries(largeLayout.shortcuts)) {
      if (large) $(name).setAttribute('aria-keyshortcuts', shortcut);
      else $(name).removeAttribute('aria-keyshortcuts');
    }
  }

  let layoutChoice = null;  // kLayoutKey's value, read once at the start
  let largeLayoutText = null;  // the engine's, until the large-key layout is first drawn

  function arrange() {
    const wanted = layoutChoice ? layoutChoice === 'large' : kLargeWhere.matches;
    if (wanted === large && classicChildren) return;
    const client = $('client');
    if (!classicChildren) classicChildren = [...client.children];
    const wasLarge = large;
    large = wanted;
    if (large && !largeLayout) buildLargeParts(JSON.parse(largeLayoutText()));
    if (large) {
      largeParts.rows.forEach((row, index) => {
        const ids = kLargeRows[index];
        if (ids === 'grid') row.replaceChildren(...largeLayout.order.map($));
        else if (Array.isArray(ids)) row.replaceChildren(...ids.map($));
      });
      largeParts.leftOut.replaceChildren(...kLargeLeftOut.map($));
      client.replaceChildren(...largeParts.rows, largeParts.leftOut);
    } else if (wasLarge) {
      client.replaceChildren(...classicChildren);
    }
    document.documentElement.classList.toggle('large', large);
    $('LayoutItem').textContent = large ? 'Classic window' : 'Large keys';
    $('LayoutSwitch').textContent = large ? 'Switch to the classic window' : 'Switch to large keys and keyboard shortcuts';
    // The page starts as the classic window with its own tab stops.
    if (large || wasLarge) setTabStops();
    showPadIfTyping();
    fit();
  }

  function chooseLayout(layout) {
    layoutChoice = layout;
    localStorage.setItem(kLayoutKey, layout);
    arrange();
  }

  // A shortcut as aria-keyshortcuts writes it, from the physical key pressed.
  function chordOf(event) {
    const key = /^(?:Key([A-Z])|Digit([0-9]))$/.exec(event.code);
    if (!key) return null;
    const modifiers = [[event.ctrlKey, 'Control'], [event.altKey, 'Alt'], [event.shiftKey, 'Shift'], [event.metaKey, 'Meta']];
    return [...modifiers.filter(([down]) => down).map(([, name]) => name), key[1] ?? key[2]].join('+').toLowerCase();
  }

  function watchKeys() {
    document.addEventListener('keydown', (event) => {
      if (large && !$('box').open) {
        const name = byShortcut.get(chordOf(event));
        if (name) {
          event.preventDefault();
          $(name).click();
          return;
        }
        // Enter works a radio button as Space does.
        if (event.key === 'Enter' && event.target.matches?.('input[type=radio]')) {
          event.preventDefault();
          event.target.click();
        }
      } else if (!large && event.key === 'Enter' && event.target.matches?.('.window button.push')) {
        // The window's buttons take a click or Space, never Return.
        event.preventDefault();
      }
    }, true);
  }

  function buildMemoryWindow() {
    const client = $('Form2').querySelector('.client');
    kRows.forEach((row, index) => {
      const name = kRegisterNames[index];
      const label = document.createElement('span');
      label.id = `${name}Lbl`;
      label.className = 'label register-label';
      label.textContent = name;
      place(label, row.label);

      const mnemonic = document.createElement('input');
      mnemonic.id = `${name}_mnm`;
      mnemonic.className = 'mnemonic';
      mnemonic.type = 'text';
      mnemonic.autocomplete = 'off';
      mnemonic.spellcheck = false;
      mnemonic.setAttribute('aria-label', `note for register ${name}`);
      place(mnemonic, row.mnemonic);

      const store = document.createElement('button');
      store.id = `${name}_sto`;
      store.className = 'push sto-rcl';
      store.textContent = 'STO';
      store.setAttribute('aria-label', `store X into register ${name}`);
      place(store, row.sto);
      store.addEventListener('click', () => act(store.id));

      const recall = document.createElement('button');
      recall.id = `${name}_rcl`;
      recall.className = 'push sto-rcl';
      recall.textContent = 'RCL';
      recall.setAttribute('aria-label', `recall register ${name}`);
      place(recall, row.rcl);
      recall.addEventListener('click', () => act(recall.id));

      const value = document.createElement('input');
      value.id = `${name}_value`;
      value.className = 'field register-value';
      value.type = 'text';
      value.readOnly = true;
      value.setAttribute('aria-label', `register ${name}`);
      place(value, row.value);

      // Tab order: value field, STO, RCL, mnemonic field, row by row.
      client.append(label, value, store, recall, mnemonic);
    });
    client.append($('MemWidthBar'));
  }

  function buildStackList() {
    const list = $('Stack_Box');
    for (let i = 0; i < kStackLines; ++i) {
      const line = document.createElement('div');
      line.setAttribute('role', 'option');
      list.append(line);
    }
  }

  // ---- showing what the engine says ----

  function showStack(lines, result) {
    const items = $('Stack_Box').children;
    lines.forEach((text, i) => {
      items[i].textContent = text;
    });
    $('Result').value = result;
  }

  function showGauge(bar, percent) {
    const gauge = $('ErrorBar');
    gauge.setAttribute('aria-valuenow', String(bar));
    gauge.firstElementChild.style.width = `${bar}%`;
    $('Percent').value = percent;
  }

  function showChosen(chosen) {
    $('FixedBtn').firstElementChild.checked = chosen.fixed;
    $('GeneralBtn').firstElementChild.checked = !chosen.fixed;
    $('DegBtn').firstElementChild.checked = !chosen.radians;
    $('RadBtn').firstElementChild.checked = chosen.radians;
  }

  const kSpinnerControls = {
    digits: ['Dig_Box', 'Dig_UpDown', 'Label_Dig'],
    precision: ['Prec_Box', 'Prec_UpDown', 'Label_Prec'],
  };
  function showSpinner(shown) {
    for (const [spinner, ids] of Object.entries(kSpinnerControls)) {
      if (spinner !== shown) for (const id of ids) $(id).hidden = true;
    }
    for (const id of kSpinnerControls[shown]) $(id).hidden = false;
  }

  const kBoxes = {
    plain: { caption: 'Korvan', icon: false },
    error: { caption: 'Error', icon: true },
    fault: { caption: 'Korvan', icon: true },
  };

  // A modal box; resolves when it is closed.
  function showBox(kind, text) {
    const box = $('box');
    $('boxCaption').textContent = kBoxes[kind].caption;
    $('boxIcon').hidden = !kBoxes[kind].icon;
    $('boxText').textContent = text;
    box.dataset.kind = kind;
    return new Promise((resolve) => {
      box.addEventListener('close', () => resolve(), { once: true });
      box.showModal();
      $('boxOK').focus();
    });
  }

  async function play(events) {
    let refreshed = false;
    for (const event of events) {
      if ('stack' in event) {
        showStack(event.stack, event.result);
        refreshed = true;
      }
      else if ('gauge' in event) showGauge(event.gauge, event.percent);
      else if ('memory' in event) $(`${kRegisterNames[event.memory]}_value`).value = event.text;
      else if ('spinner' in event) showSpinner(event.spinner);
      else if ('spinnerText' in event) $(kSpinnerControls[event.spinnerText][0]).value = event.text;
      else if ('chosen' in event) showChosen(event.chosen);
      else if ('box' in event) await showBox(event.box, event.text);
    }
    if (refreshed) showBudget();
  }

  // One click on a control of the engine's: its events are played after those of
  // the clicks before it (a box holds back whatever comes after it).
  function act(control) {
    if (!engine) return;
    const events = JSON.parse(engine.click(control, $('Data_Box').value, $('Error_Box').value));
    playing = playing.then(() => play(events));
    playing.then(saveSoon);
  }

  // Tab and Shift+Tab go round the tab stops of the window that has the focus, as
  // on the desktop, never out to the browser.
  function keepTabInWindows() {
    document.addEventListener('keydown', (event) => {
      if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey) return;
      const owner = document.activeElement?.closest('.window');
      if (!owner) return;
      const stops = [...owner.querySelectorAll('input, button, [role=listbox]')].filter(
        (element) => element.tabIndex >= 0 && !element.disabled && element.offsetParent !== null);
      if (stops.length === 0) return;
      const at = stops.indexOf(document.activeElement);
      const next = stops[(at + (event.shiftKey ? -1 : 1) + stops.length) % stops.length];
      event.preventDefault();
      next.focus();
    });
  }

  // ---- the window's own controls ----

  function wireMainWindow() {
    for (const id of ['Down_Btn', 'Swap_Btn']) {
      mouseOnly($(id));
      $(id).addEventListener('click', () => act(id));
    }
    $('Enter_Btn').addEventListener('click', () => act('Enter_Btn'));
    for (const id of ['FixedBtn', 'GeneralBtn', 'DegBtn', 'RadBtn']) {
      const radio = $(id).firstElementChild;
      mouseOnly($(id));
      // The engine knows which is chosen and runs nothing for a click on the chosen one.
      radio.addEventListener('click', () => act(id));
    }
    for (const id of ['Dig_UpDown', 'Prec_UpDown']) {
      for (const arrow of $(id).children) {
        mouseOnly(arrow);
        arrow.addEventListener('click', () => act(`${id}.${arrow.className}`));
      }
    }
    // A width bar's change sets its field's width; the first comes from the person.
    for (const [barId, fieldId] of [['StackWidthBar', 'Stack_Box'], ['ResultWidthBar', 'Result']]) {
      const bar = $(barId);
      keepFocusOff(bar);
      bar.addEventListener('input', () => {
        $(fieldId).style.setProperty('--w', `${Number(bar.value) * 22 + 60}px`);
        saveSoon();
      });
    }
    mouseOnly($('MemBtn'));
    $('MemBtn').addEventListener('click', () => {
      const memory = $('Form2');
      if (large && !memory.hidden) {
        memory.hidden = true;
      } else {
        memory.hidden = false;
        bringToFront('Form2');
        keepMemoryInView();
      }
      saveSoon();
    });
    for (const id of ['Data_Box', 'Error_Box']) $(id).addEventListener('input', saveSoon);
    $('box').addEventListener('cancel', () => {});  // Escape closes the box, like OK
    $('boxOK').addEventListener('click', () => $('box').close());
  }

  // A slider the classic windows never leave the focus on, as the desktop's bars take
  // none: the mouse drags it (cancelling the press, or taking the focus away during
  // the drag, would stop it), and the focus goes back where it was when it lets go.
  function keepFocusOff(bar) {
    let before = null;
    bar.addEventListener('focus', (event) => {
      before = event.relatedTarget;
    });
    bar.addEventListener('pointerup', () => {
      if (large || document.activeElement !== bar) return;
      if (before) before.focus();
      else bar.blur();
    });
    bar.addEventListener('keydown', (event) => {
      if (!large) event.preventDefault();
    });
  }

  // The places of the windows beside the main one on the classic desktop, in
  // unscaled pixels.
  const windowPlaces = { Form2: { left: 184, top: 8 }, Form3: { left: 96, top: 120 } };
  const memoryPlace = windowPlaces.Form2;
  function placeWindow(id) {
    $(id).style.setProperty('--left', `${windowPlaces[id].left}px`);
    $(id).style.setProperty('--top', `${windowPlaces[id].top}px`);
  }
  const placeMemory = () => placeWindow('Form2');

  // A window dragged out of the view comes back inside it, whole where it fits.
  function keepInView(id) {
    const window_ = $(id);
    if (window_.hidden || large) return;
    const scale = currentScale();
    const width = document.documentElement.clientWidth / scale;
    const height = window.innerHeight / scale;
    const clamp = (value, high) => Math.max(0, Math.min(value, high));
    windowPlaces[id].left = clamp(windowPlaces[id].left, width - window_.offsetWidth);
    windowPlaces[id].top = clamp(windowPlaces[id].top, height - window_.offsetHeight);
    placeWindow(id);
  }
  const keepMemoryInView = () => keepInView('Form2');

  // Whichever window was clicked last stands in front of the other two.
  function bringToFront(id) {
    for (const other of ['Form2', 'Form3']) $(other).classList.toggle('front', other === id);
  }

  // Moved by its caption, in the page's unscaled pixels.
  function wireDragging(id) {
    const window_ = $(id);
    const caption = window_.querySelector('.caption');
    caption.addEventListener('pointerdown', (event) => {
      if (large) return;
      if (event.target !== caption && event.target.parentElement !== caption) return;
      if (event.target.classList.contains('close')) return;
      const scale = currentScale();
      const startX = event.clientX;
      const startY = event.clientY;
      const place = windowPlaces[id];
      const { left, top } = place;
      caption.setPointerCapture(event.pointerId);
      const move = (e) => {
        place.left = left + (e.clientX - startX) / scale;
        place.top = Math.max(0, top + (e.clientY - startY) / scale);
        placeWindow(id);
      };
      caption.addEventListener('pointermove', move);
      caption.addEventListener('pointerup', () => {
        caption.removeEventListener('pointermove', move);
        saveSoon();
      }, { once: true });
    });
    window_.addEventListener('mousedown', () => bringToFront(id));
  }

  function setMemoryWidth(p) {
    const memory = $('Form2');
    const width = p * 15 + 120;
    for (const name of kRegisterNames) $(`${name}_value`).style.setProperty('--w', `${width}px`);
    // (width - 120) / 2 is whole or ends in a half, which goes to the even neighbour
    const half = (width - 120) / 2;
    const down = Math.floor(half);
    const rounded = half === down || down % 2 === 0 ? down : down + 1;
    $('Label2').style.left = `${rounded + 276}px`;
    memory.style.setProperty('--width', `${p * 15 + 368}px`);
  }

  function wireMemoryWindow() {
    const memory = $('Form2');
    const close = memory.querySelector('.close');
    mouseOnly(close);
    close.addEventListener('click', () => {
      memory.hidden = true;
      saveSoon();
    });
    $('Form1').addEventListener('mousedown', () => bringToFront(null));
    wireDragging('Form2');

    const bar = $('MemWidthBar');
    bar.addEventListener('input', () => {
      setMemoryWidth(Number(bar.value));
      saveSoon();
    });
    for (const name of kRegisterNames) $(`${name}_mnm`).addEventListener('input', saveSoon);
  }

  // ---- the uncertainty budget ----

  // X's budget, after every refresh while the window is open; closed, it is only
  // hidden, and shows X's budget again when it is opened.
  function showBudget() {
    if ($('Form3').hidden || !engine) return;
    const budget = JSON.parse(engine.budget());
    const known = budget.missing === '';
    $('BudgetMissing').textContent = budget.missing;
    $('BudgetMissing').hidden = known;
    const lines = $('BudgetLines');
    const cell = (className, text, name) => {
      const element = document.createElement('span');
      element.className = className;
      element.textContent = text;
      element.setAttribute('aria-label', name);
      return element;
    };
    lines.replaceChildren(lines.firstElementChild, ...budget.lines.map((line) => {
      const row = document.createElement('div');
      row.className = 'budget-line';
      row.setAttribute('role', 'listitem');
      const bar = document.createElement('div');
      bar.className = 'budget-bar';
      bar.setAttribute('role', 'meter');
      bar.setAttribute('aria-label', `bar of ${line.input}: ${line.percent}`);
      bar.setAttribute('aria-valuemin', '0');
      bar.setAttribute('aria-valuemax', '100');
      bar.setAttribute('aria-valuenow', String(Math.round(line.fraction * 100)));
      const fill = document.createElement('div');
      fill.className = 'fill';
      fill.style.width = `${line.fraction * 100}%`;
      bar.append(fill);
      row.append(cell('budget-input', line.input, `input ${line.input}`),
        cell('budget-share', line.share, `share of ${line.input}: ${line.share}`), bar,
        cell('budget-percent', line.percent, `percent of ${line.input}: ${line.percent}`));
      return row;
    }));
    for (const id of ['BudgetLines', 'BudgetRule', 'BudgetSum']) $(id).hidden = !known;
    $('BudgetSum').value = budget.sum;
    for (const [id, text] of [['BudgetRange', budget.range], ['BudgetVerdict', budget.verdict]]) {
      $(id).textContent = text;
      $(id).hidden = text === '';
    }
  }

  function openBudget() {
    const budget = $('Form3');
    budget.hidden = false;
    bringToFront('Form3');
    keepInView('Form3');
    showBudget();
    saveSoon();
  }

  function wireBudgetWindow() {
    const budget = $('Form3');
    const close = budget.querySelector('.close');
    mouseOnly(close);
    close.addEventListener('click', () => {
      budget.hidden = true;
      saveSoon();
    });
    wireDragging('Form3');
  }

  // The Result field's menu: Copy and Select All, as a read-only field has them,
  // and the budget. Opened by the right button, the Menu key or a long press.
  function wireResultMenu() {
    const result = $('Result');
    const menu = $('ResultMenu');
    const items = [...menu.querySelectorAll('[role=menuitem]')];
    const close = () => {
      menu.hidden = true;
    };
    const open = (x, y, byKeyboard) => {
      const hasSelection = result.selectionStart !== result.selectionEnd;
      $('CopyItem').disabled = !hasSelection;
      const scale = currentScale();
      const desktopBox = desktop.getBoundingClientRect();
      menu.hidden = false;
      const left = Math.min((x - desktopBox.left) / scale, (document.documentElement.clientWidth - desktopBox.left) / scale - menu.offsetWidth);
      const top = Math.min((y - desktopBox.top) / scale, (window.innerHeight - desktopBox.top) / scale - menu.offsetHeight);
      menu.style.left = `${Math.max(0, left)}px`;
      menu.style.top = `${Math.max(0, top)}px`;
      if (byKeyboard) items.find((item) => !item.disabled).focus();
    };
    const fieldCorner = () => {
      const box = result.getBoundingClientRect();
      return [box.left + 4, box.bottom];
    };
    result.addEventListener('contextmenu', (event) => {
      event.preventDefault();
      if (!menu.hidden) return;
      // A context menu event from the keyboard has no pointer's place.
      const byKeyboard = event.button !== 2 && event.clientX === 0 && event.clientY === 0;
      if (byKeyboard) open(...fieldCorner(), true);
      else open(event.clientX, event.clientY, false);
    });
    result.addEventListener('keydown', (event) => {
      if (event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey)) {
        event.preventDefault();
        open(...fieldCorner(), true);
      }
    });
    // A long press of a finger, where the browser makes no context menu of it.
    let pressTimer = 0;
    result.addEventListener('pointerdown', (event) => {
      if (event.pointerType !== 'touch') return;
      const [x, y] = [event.clientX, event.clientY];
      pressTimer = setTimeout(() => open(x, y, false), 500);
    });
    for (const type of ['pointerup', 'pointercancel', 'pointerleave'])
      result.addEventListener(type, () => clearTimeout(pressTimer));
    document.addEventListener('pointerdown', (event) => {
      if (!menu.hidden && !menu.contains(event.target)) close();
    });
    menuKeys(menu, items, () => {
      close();
      result.focus();
    });
    for (const item of items) mouseOnly(item);
    $('CopyItem').addEventListener('click', () => {
      close();
      const text = result.value.slice(result.selectionStart, result.selectionEnd);
      navigator.clipboard?.writeText(text).catch(() => {});
    });
    $('SelectAllItem').addEventListener('click', () => {
      close();
      result.focus();
      result.select();
    });
    $('BudgetItem').addEventListener('click', (event) => {
      close();
      openBudget();
      // Opened from the keyboard, the window has the sum ready to copy.
      if (event.detail === 0) $('BudgetSum').focus();
    });
  }

  // Arrow keys go round a menu's items, Escape and Tab close it.
  function menuKeys(menu, items, close) {
    menu.addEventListener('keydown', (event) => {
      const live = items.filter((item) => !item.disabled);
      const at = live.indexOf(document.activeElement);
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        event.preventDefault();
        live[(at + (event.key === 'ArrowDown' ? 1 : live.length - 1)) % live.length].focus();
      } else if (event.key === 'Escape' || event.key === 'Tab') {
        event.preventDefault();
        close();
      }
    });
  }

  // ---- what is kept on this device ----

  let saveTimer = 0;
  function saveSoon() {
    if (!saveTimer) saveTimer = setTimeout(save, 0);
  }
  function save() {
    saveTimer = 0;
    if (!engine) return;
    const state = {
      version: 1,
      engine: engine.state(),
      value: $('Data_Box').value,
      uncertainty: $('Error_Box').value,
      memory: {
        shown: !$('Form2').hidden, ...memoryPlace, width: Number($('MemWidthBar').value),
        notes: kRegisterNames.map((name) => $(`${name}_mnm`).value),
      },
      widths: [Number($('StackWidthBar').value), Number($('ResultWidthBar').value)],
      budget: { shown: !$('Form3').hidden, ...windowPlaces.Form3 },
    };
    try {
      localStorage.setItem(kStateKey, JSON.stringify(state));
    } catch {
      // Storage full or refused: the page works on, as one that keeps nothing.
    }
  }
  // Nothing when nothing is kept. A kept state this page cannot read goes to the
  // engine as an empty text, which it says it cannot restore: never dropped in silence.
  function savedState() {
    const text = localStorage.getItem(kStateKey);
    if (text === null) return null;
    try {
      const state = JSON.parse(text);
      if (state?.version === 1 && typeof state.engine === 'string') return state;
    } catch {
      // read as unreadable below
    }
    return { engine: '' };
  }
  // The page's side of a kept state; the engine's is resumed by the engine.
  function restorePage(state) {
    $('Data_Box').value = state.value;
    $('Error_Box').value = state.uncertainty;
    memoryPlace.left = state.memory.left;
    memoryPlace.top = state.memory.top;
    placeMemory();
    $('MemWidthBar').value = String(state.memory.width);
    setMemoryWidth(Number($('MemWidthBar').value));
    kRegisterNames.forEach((name, i) => { $(`${name}_mnm`).value = state.memory.notes[i] ?? ''; });
    $('Form2').hidden = !state.memory.shown;
    [['StackWidthBar', 'Stack_Box'], ['ResultWidthBar', 'Result']].forEach(([barId, fieldId], i) => {
      $(barId).value = String(state.widths[i]);
      if (state.widths[i] !== 2) $(fieldId).style.setProperty('--w', `${Number($(barId).value) * 22 + 60}px`);
    });
    keepMemoryInView();
    if (state.budget) {
      Object.assign(windowPlaces.Form3, { left: state.budget.left, top: state.budget.top });
      placeWindow('Form3');
      $('Form3').hidden = !state.budget.shown;
      if (state.budget.shown) bringToFront('Form3');
    }
  }

  // Help and About open the help pages in one help window, which closes with the page.
  function wireHelpMenu() {
    const menuButton = $('Help1');
    const menu = $('Help1Menu');
    let helpWindow = null;
    const setOpen = (open) => {
      menu.hidden = !open;
      menuButton.setAttribute('aria-expanded', String(open));
    };
    const items = [...menu.querySelectorAll('[role=menuitem]')];
    mouseOnly(menuButton);
    menuButton.addEventListener('click', (event) => {
      setOpen(menu.hidden);
      // Opened from the keyboard (a click with no pointer), it takes the focus.
      if (!menu.hidden && event.detail === 0) items[0].focus();
    });
    document.addEventListener('mousedown', (event) => {
      if (!menu.hidden && !menu.contains(event.target) && event.target !== menuButton) setOpen(false);
    });
    menuKeys(menu, items, () => {
      setOpen(false);
      menuButton.focus();
    });
    const open = (page) => {
      setOpen(false);
      helpWindow = window.open(`help/${page}`, 'korvan-help');
    };
    $('Help2').addEventListener('click', () => open('korvan.html'));
    $('About1').addEventListener('click', () => open('about.html'));
    const switchLayout = () => {
      setOpen(false);
      chooseLayout(large ? 'classic' : 'large');
      (large ? menuButton : $('Data_Box')).focus();
    };
    $('LayoutItem').addEventListener('click', switchLayout);
    $('LayoutSwitch').addEventListener('click', switchLayout);
    $('NewSession').addEventListener('click', () => {
      setOpen(false);
      clearTimeout(saveTimer);
      engine = null;  // nothing more is kept from this session
      localStorage.removeItem(kStateKey);
      location.reload();
    });
    window.addEventListener('pagehide', () => {
      if (helpWindow && !helpWindow.closed) helpWindow.close();
    });
  }

  // ---- a picture of a window: scaled to a narrow screen, never reflowed ----

  const desktop = $('desktop');
  const kDesktopWidth = 546;
  const kDesktopHeight = 540;
  function currentScale() {
    return large ? 1 : Math.min(1, document.documentElement.clientWidth / kDesktopWidth);
  }
  function fit() {
    const scale = currentScale();
    desktop.style.transform = scale < 1 ? `scale(${scale})` : '';
    document.body.style.height = large ? '' : `${Math.ceil(kDesktopHeight * scale)}px`;
    keepMemoryInView();
    keepInView('Form3');
  }

  async function start() {
    fit();
    window.addEventListener('resize', fit);
    buildStackList();
    buildMemoryWindow();
    wireMainWindow();
    wireMemoryWindow();
    wireHelpMenu();
    wireBudgetWindow();
    wireResultMenu();
    keepTabInWindows();
    watchKeys();
    watchTyping();
    // The storage's first reading waits for the browser: while the engine compiles.
    const kept = savedState();
    layoutChoice = localStorage.getItem(kLayoutKey);
    const module = await createKorvanEngine();
    const call = (name) => module.ccall(name, 'string', [], []);
    const click = module.cwrap('korvan_click', 'string', ['string', 'string', 'string']);
    const keys = JSON.parse(call('korvan_keys'));
    buildKeypad(keys);
    largeLayoutText = () => call('korvan_large_layout');
    arrange();
    kLargeWhere.addEventListener('change', arrange);
    window.korvanKeys = keys;
    const events = JSON.parse(kept
      ? module.ccall('korvan_resume', 'string', ['string'], [kept.engine])
      : call('korvan_start'));
    if (kept?.version === 1) restorePage(kept);
    engine = { click, state: () => call('korvan_state'), budget: () => call('korvan_budget') };
    // For the tests and the benchmark: settles when every click so far has been shown,
    // and the start's own box (a kept state it cannot read) closed.
    playing = play(events);
    window.korvanIdle = () => playing;
    await playing;
    performance.mark('korvan-first-display');
    document.documentElement.dataset.ready = 'true';
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') save();
    });
    // Installed and offline after this first visit; not where workers cannot run.
    navigator.serviceWorker?.register('sw.js').catch(() => {});
  }

  start();
})();
