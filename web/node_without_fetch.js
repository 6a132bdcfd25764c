// SPDX-License-Identifier: GPL-3.0-or-later
// Emscripten 3.1.6 loads the .wasm with fetch whenever fetch exists, and node 18 and
// later have one that cannot read a file path: under node, read the file instead.
if (typeof process === 'object' && typeof globalThis.fetch === 'function') {
  delete globalThis.fetch;
}
