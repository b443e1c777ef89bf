// The page's own small values in localStorage: a browser that refuses
// storage only forgets them.

// The value of `key`, or null.
export function read(key) {
  try {
    return localStorage.getItem(key);
  } catch (e) {
    return null;
  }
}

// Stores `value` under `key`; null removes it. False when the browser refused.
export function write(key, value) {
  try {
    if (value === null) localStorage.removeItem(key);
    else localStorage.setItem(key, value);
    return true;
  } catch (e) {
    return false;
  }
}
