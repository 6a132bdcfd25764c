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
  const kCoarse = matchMedia('(pointer: coarse)');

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

  let largeLayout = null;  // the engine's grid and shortcuts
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
    grid.className = 'key-grid';
    grid.style.setProperty('--columns', layout.columns);
    const pad = largeParts.rows[kLargeRows.indexOf('pad')];
    pad.id = 'EntryPad';
    pad.className = 'key-grid entry-pad';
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
  // finger is what works the page.
  function padWanted() {
    return large && (kCoarse.matches || lastPointer === 'touch');
  }
  let padField = null;
  function showPadIfTyping() {
    if (!largeParts.rows) return;
    const field = document.activeElement;
    const typing = padWanted() && [$('Data_Box'), $('Error_Box')].includes(field);
    // The pad types at the end of the text, wherever the finger landed in it.
    if (typing && field !== padField) field.setSelectionRange(field.value.length, field.value.length);
    padField = typing ? field : null;
    $('EntryPad').hidden = !typing;
    $('KeyGrid').hidden = typing;
  }
  function watchTyping() {
    document.addEventListener('pointerdown', (event) => {
      lastPointer = event.pointerType || 'mouse';
      // Before the field takes the focus, so that the phone's keyboard never opens.
      for (const id of ['Data_Box', 'Error_Box']) $(id).inputMode = padWanted() ? 'none' : '';
    }, true);
    document.addEventListener('focusin', showPadIfTyping);
    document.addEventListener('focusout', () => setTimeout(showPadIfTyping, 0));
  }

  // Every control of the large-key layout is a tab stop; the classic windows keep
  // the desktop window's few.
  function setTabStops() {
    for (const element of document.querySelectorAll(
      '#Form1 input, #Form1 button:not([role=menuitem]), #Stack_Box, #Form2 input, #Form2 button')) {
      if (!('classicTab' in element.dataset)) element.dataset.classicTab = String(element.tabIndex);
      element.tabIndex = large ? 0 : Number(element.dataset.classicTab);
    }
    for (const [name, shortcut] of Object.entries(largeLayout.shortcuts)) {
      if (large) $(name).setAttribute('aria-keyshortcuts', shortcut);
      else $(name).removeAttribute('aria-keyshortcuts');
    }
  }

  function arrange() {
    const chosen = localStorage.getItem(kLayoutKey);
    const wanted = chosen ? chosen === 'large' : kLargeWhere.matches;
    if (wanted === large && classicChildren) return;
    const client = $('client');
    if (!classicChildren) classicChildren = [...client.children];
    large = wanted;
    if (large) {
      largeParts.rows.forEach((row, index) => {
        const ids = kLargeRows[index];
        if (ids === 'grid') row.replaceChildren(...largeLayout.order.map($));
        else if (Array.isArray(ids)) row.replaceChildren(...ids.map($));
      });
      largeParts.leftOut.replaceChildren(...kLargeLeftOut.map($));
      client.replaceChildren(...largeParts.rows, largeParts.leftOut);
    } else {
      client.replaceChildren(...classicChildren);
    }
    document.documentElement.classList.toggle('large', large);
    $('LayoutItem').textContent = large ? 'Classic window' : 'Large keys';
    $('LayoutSwitch').textContent = large ? 'Switch to the classic window' : 'Switch to large keys and keyboard shortcuts';
    setTabStops();
    showPadIfTyping();
    fit();
  }

  function chooseLayout(layout) {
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
    for (const event of events) {
      if ('stack' in event) showStack(event.stack, event.result);
      else if ('gauge' in event) showGauge(event.gauge, event.percent);
      else if ('memory' in event) $(`${kRegisterNames[event.memory]}_value`).value = event.text;
      else if ('spinner' in event) showSpinner(event.spinner);
      else if ('spinnerText' in event) $(kSpinnerControls[event.spinnerText][0]).value = event.text;
      else if ('chosen' in event) showChosen(event.chosen);
      else if ('box' in event) await showBox(event.box, event.text);
    }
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
        memory.classList.add('front');
        keepMemoryInView();
      }
      saveSoon();
    });
    for (const id of ['Data_Box', 'Error_Box']) $(id).addEventListener('input', saveSoon);
    $('box').addEventListener('cancel', () => {});  // Escape closes the box, like OK
    $('boxOK').addEventListener('click', () => $('box').close());
  }

  // A slider the classic windows never give the focus to, as the desktop's bars take
  // none: the mouse still drags it (cancelling the press would stop the drag).
  function keepFocusOff(bar) {
    bar.addEventListener('focus', (event) => {
      if (large) return;
      if (event.relatedTarget) event.relatedTarget.focus();
      else bar.blur();
    });
  }

  // The memory window's place on the classic desktop, in unscaled pixels.
  const memoryPlace = { left: 184, top: 8 };
  function placeMemory() {
    const memory = $('Form2');
    memory.style.setProperty('--left', `${memoryPlace.left}px`);
    memory.style.setProperty('--top', `${memoryPlace.top}px`);
  }

  // A window dragged out of the view comes back inside it, whole where it fits.
  function keepMemoryInView() {
    const memory = $('Form2');
    if (memory.hidden || large) return;
    const scale = currentScale();
    const width = document.documentElement.clientWidth / scale;
    const height = window.innerHeight / scale;
    const clamp = (value, high) => Math.max(0, Math.min(value, high));
    memoryPlace.left = clamp(memoryPlace.left, width - memory.offsetWidth);
    memoryPlace.top = clamp(memoryPlace.top, height - memory.offsetHeight);
    placeMemory();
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
    // Whichever window was clicked last stands in front.
    $('Form1').addEventListener('mousedown', () => memory.classList.remove('front'));
    memory.addEventListener('mousedown', () => memory.classList.add('front'));

    const bar = $('MemWidthBar');
    bar.addEventListener('input', () => {
      setMemoryWidth(Number(bar.value));
      saveSoon();
    });
    for (const name of kRegisterNames) $(`${name}_mnm`).addEventListener('input', saveSoon);

    // Moved by its caption, in the page's unscaled pixels.
    const caption = memory.querySelector('.caption');
    caption.addEventListener('pointerdown', (event) => {
      if (large) return;
      if (event.target !== caption && event.target.parentElement !== caption) return;
      if (event.target.classList.contains('close')) return;
      const scale = currentScale();
      const startX = event.clientX;
      const startY = event.clientY;
      const { left, top } = memoryPlace;
      caption.setPointerCapture(event.pointerId);
      const move = (e) => {
        memoryPlace.left = left + (e.clientX - startX) / scale;
        memoryPlace.top = Math.max(0, top + (e.clientY - startY) / scale);
        placeMemory();
      };
      caption.addEventListener('pointermove', move);
      caption.addEventListener('pointerup', () => {
        caption.removeEventListener('pointermove', move);
        saveSoon();
      }, { once: true });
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
    };
    try {
      localStorage.setItem(kStateKey, JSON.stringify(state));
    } catch {
      // Storage full or refused: the page works on, as one that keeps nothing.
    }
  }
  function savedState() {
    try {
      const state = JSON.parse(localStorage.getItem(kStateKey));
      return state?.version === 1 ? state : null;
    } catch {
      return null;
    }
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
    menu.addEventListener('keydown', (event) => {
      const at = items.indexOf(document.activeElement);
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        event.preventDefault();
        items[(at + (event.key === 'ArrowDown' ? 1 : items.length - 1)) % items.length].focus();
      } else if (event.key === 'Escape' || event.key === 'Tab') {
        event.preventDefault();
        setOpen(false);
        menuButton.focus();
      }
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
  }

  async function start() {
    fit();
    window.addEventListener('resize', fit);
    buildStackList();
    buildMemoryWindow();
    wireMainWindow();
    wireMemoryWindow();
    wireHelpMenu();
    keepTabInWindows();
    watchKeys();
    watchTyping();
    const module = await createKorvanEngine();
    const call = (name) => module.ccall(name, 'string', [], []);
    const click = module.cwrap('korvan_click', 'string', ['string', 'string', 'string']);
    const keys = JSON.parse(call('korvan_keys'));
    buildKeypad(keys);
    buildLargeParts(JSON.parse(call('korvan_large_layout')));
    arrange();
    kLargeWhere.addEventListener('change', arrange);
    window.korvanKeys = keys;
    const kept = savedState();
    const events = JSON.parse(kept
      ? module.ccall('korvan_resume', 'string', ['string'], [kept.engine])
      : call('korvan_start'));
    if (kept) restorePage(kept);
    engine = { click, state: () => call('korvan_state') };
    await play(events);
    performance.mark('korvan-first-display');
    // For the tests and the benchmark: settles when every click so far has been shown.
    window.korvanIdle = () => playing;
    document.documentElement.dataset.ready = 'true';
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') save();
    });
    // Installed and offline after this first visit; not where workers cannot run.
    navigator.serviceWorker?.register('sw.js').catch(() => {});
  }

  start();
})();
