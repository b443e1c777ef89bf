// The app itself, trevlo.js compiled to WebAssembly, as the page's modules
// reach it: its exported functions are there once its runtime has started.

// Whether the app's function `name` can be called yet.
export function has(name) {
  return !!(globalThis.Module && globalThis.Module[name]);
}

// Calls the app's exported function `name` with numbers; `fallback` before the app runs.
export function call(name, args = [], fallback = undefined) {
  return has(name) ? globalThis.Module[name](...args) : fallback;
}

// Calls the app with strings too, through emscripten's ccall.
export function ccall(name, returns, types, args) {
  return globalThis.Module.ccall(name, returns, types, args);
}

// A call into the app with a text of any length and its size in bytes, NUL
// bytes included (ccall's strings live on the small stack and end at a NUL).
export function callWithText(name, returns, text) {
  const m = globalThis.Module;
  const size = m.lengthBytesUTF8(text);
  const at = m._malloc(size + 1);
  try {
    m.stringToUTF8(text, at, size + 1);
    return m.ccall(name, returns, ["number", "number"], [at, size]);
  } finally {
    m._free(at);
  }
}

let running = false;

// The app has started: its main has run and its first frame is due.
export function markRunning() {
  running = true;
}

export function isRunning() {
  return running;
}
