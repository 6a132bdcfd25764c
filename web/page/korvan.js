// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of Korvan: it draws what the engine's panel says and passes on
// the clicks. Every rule (which click runs what, in which order, what the boxes
// say) lives in the engine; a click goes to it with the entry fields' texts as they
// stand and comes back as the list of what a person sees, in order: display
// refreshes, memory fields, message boxes and the controls' state. The page plays
// that list, and while a box is open it waits for the box, as the window's nested
// message loop does.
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

  let engine = null;  // the WebAssembly module, once loaded
  let playing = Promise.resolve();

  function place(element, [left, top, width, height]) {
    element.style.left = `${left}px`;
    element.style.top = `${top}px`;
    element.style.width = `${width}px`;
    element.style.height = `${height}px`;
  }

  // A click that must not take the focus: the window's buttons other than Enter are
  // worked with the mouse alone, so no key can press them afterwards.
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
  }

  // Tab and Shift+Tab go round the tab stops of the window that has the focus, as
  // on the desktop, never out to the browser.
  function keepTabInWindows() {
    document.addEventListener('keydown', (event) => {
      if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey) return;
      const owner = document.activeElement?.closest('.window');
      if (!owner) return;
      const stops = [...owner.querySelectorAll('input, button')].filter(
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
      mouseOnly(bar);
      bar.addEventListener('input', () => {
        $(fieldId).style.width = `${Number(bar.value) * 22 + 60}px`;
      });
    }
    mouseOnly($('MemBtn'));
    $('MemBtn').addEventListener('click', () => {
      const memory = $('Form2');
      if (memory.hidden) {
        memory.hidden = false;
        memory.classList.add('front');
      }
    });
    $('box').addEventListener('cancel', () => {});  // Escape closes the box, like OK
    $('boxOK').addEventListener('click', () => $('box').close());
  }

  function wireMemoryWindow() {
    const memory = $('Form2');
    const close = memory.querySelector('.close');
    mouseOnly(close);
    close.addEventListener('click', () => {
      memory.hidden = true;
    });
    // Whichever window was clicked last stands in front.
    $('Form1').addEventListener('mousedown', () => memory.classList.remove('front'));
    memory.addEventListener('mousedown', () => memory.classList.add('front'));

    const bar = $('MemWidthBar');
    bar.addEventListener('input', () => {
      const p = Number(bar.value);
      const width = p * 15 + 120;
      for (const name of kRegisterNames) $(`${name}_value`).style.width = `${width}px`;
      // (width - 120) / 2 is whole or ends in a half, which goes to the even neighbour
      const half = (width - 120) / 2;
      const down = Math.floor(half);
      const rounded = half === down || down % 2 === 0 ? down : down + 1;
      $('Label2').style.left = `${rounded + 276}px`;
      const outer = p * 15 + 368;
      memory.style.width = `${outer}px`;
      memory.querySelector('.client').style.width = `${outer - 8}px`;
    });

    // Moved by its caption, in the page's unscaled pixels.
    const caption = memory.querySelector('.caption');
    caption.addEventListener('pointerdown', (event) => {
      if (event.target !== caption && event.target.parentElement !== caption) return;
      if (event.target.classList.contains('close')) return;
      const scale = currentScale();
      const startX = event.clientX;
      const startY = event.clientY;
      const left = memory.offsetLeft;
      const top = memory.offsetTop;
      caption.setPointerCapture(event.pointerId);
      const move = (e) => {
        memory.style.left = `${left + (e.clientX - startX) / scale}px`;
        memory.style.top = `${Math.max(0, top + (e.clientY - startY) / scale)}px`;
      };
      caption.addEventListener('pointermove', move);
      caption.addEventListener('pointerup', () => caption.removeEventListener('pointermove', move), { once: true });
    });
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
    mouseOnly(menuButton);
    menuButton.addEventListener('click', () => setOpen(menu.hidden));
    document.addEventListener('mousedown', (event) => {
      if (!menu.hidden && !menu.contains(event.target) && event.target !== menuButton) setOpen(false);
    });
    const open = (page) => {
      setOpen(false);
      helpWindow = window.open(`help/${page}`, 'korvan-help');
    };
    $('Help2').addEventListener('click', () => open('korvan.html'));
    $('About1').addEventListener('click', () => open('about.html'));
    window.addEventListener('pagehide', () => {
      if (helpWindow && !helpWindow.closed) helpWindow.close();
    });
  }

  // ---- a picture of a window: scaled to a narrow screen, never reflowed ----

  const desktop = $('desktop');
  const kDesktopWidth = 546;
  const kDesktopHeight = 540;
  function currentScale() {
    return Math.min(1, document.documentElement.clientWidth / kDesktopWidth);
  }
  function fit() {
    const scale = currentScale();
    desktop.style.transform = scale < 1 ? `scale(${scale})` : '';
    document.body.style.height = `${Math.ceil(kDesktopHeight * scale)}px`;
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
    const module = await createKorvanEngine();
    const click = module.cwrap('korvan_click', 'string', ['string', 'string', 'string']);
    const keys = JSON.parse(module.ccall('korvan_keys', 'string', [], []));
    buildKeypad(keys);
    window.korvanKeys = keys;
    engine = { click };
    const events = JSON.parse(module.ccall('korvan_start', 'string', [], []));
    await play(events);
    performance.mark('korvan-first-display');
    // For the tests and the benchmark: settles when every click so far has been shown.
    window.korvanIdle = () => playing;
    document.documentElement.dataset.ready = 'true';
  }

  start();
})();
