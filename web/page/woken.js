// Reminders for an installed app that the browser wakes now and then
// (Periodic Background Sync, where the browser offers it and allows it): the
// page keeps a copy of the reminder book in IndexedDB for the service
// worker, registers the periodic sync, drops at its start what the worker
// already showed, and clears the app's badge once it is seen. The worker's
// side is in sw.js; the IndexedDB names are the same there.
const DB = "trevlo-squats";
const STORE = "reminders";
const SYNC = "trevlo-reminders";
// The browser decides how often it wakes the worker; it never wakes it more often than this.
const MIN_INTERVAL_MS = 12 * 3600 * 1000;

let database = null;

function open() {
  if (!("indexedDB" in window)) return Promise.reject(new Error("no IndexedDB"));
  if (!database)
    database = new Promise((resolve, reject) => {
      const asked = indexedDB.open(DB, 1);
      asked.onupgradeneeded = () => asked.result.createObjectStore(STORE);
      asked.onsuccess = () => resolve(asked.result);
      asked.onerror = () => reject(asked.error);
      // Held back by a connection of a page that is going away: not now.
      asked.onblocked = () => reject(new Error("IndexedDB blocked"));
    }).catch((e) => {
      database = null;
      throw e;
    });
  return database;
}

// IndexedDB that does not answer in time holds nothing back.
const IDB_WAIT_MS = 1000;
function inTime(promise, otherwise) {
  return Promise.race([promise, new Promise((resolve) => setTimeout(() => resolve(otherwise), IDB_WAIT_MS))]);
}

function stored(db, key, value) {
  return new Promise((resolve, reject) => {
    const store = db.transaction(STORE, value === undefined ? "readonly" : "readwrite").objectStore(STORE);
    const asked = value === undefined ? store.get(key) : store.put(value, key);
    asked.onsuccess = () => resolve(asked.result);
    asked.onerror = () => reject(asked.error);
  });
}

const keyOf = (r) => r.at + "|" + r.payload;

// The book as the page keeps it, for the worker.
export function copyBook(list) {
  open()
    .then((db) => stored(db, "book", list))
    .catch(() => {});
}

// The reminders of `list` that the worker has not shown; those it has are
// forgotten by both.
export function notShownByWorker(list) {
  const work = (async () => {
    try {
      const db = await open();
      const shown = (await stored(db, "shown")) || [];
      if (shown.length === 0) return list;
      await stored(db, "shown", []);
      return list.filter((r) => !shown.includes(keyOf(r)));
    } catch (e) {
      return list;
    }
  })();
  return inTime(work, list);
}

// Whether this browser may wake the installed app for its reminders.
export async function canWake() {
  try {
    if (!navigator.serviceWorker || !navigator.permissions) return false;
    const reg = await navigator.serviceWorker.ready;
    if (!reg.periodicSync) return false;
    const status = await navigator.permissions.query({ name: "periodic-background-sync" });
    return status.state === "granted";
  } catch (e) {
    return false;
  }
}

// Asks the browser to wake the app for its reminders, where it may.
export async function registerWaking() {
  if (!(await canWake())) return false;
  try {
    const reg = await navigator.serviceWorker.ready;
    await reg.periodicSync.register(SYNC, { minInterval: MIN_INTERVAL_MS });
    return true;
  } catch (e) {
    return false;
  }
}

// The app seen: its badge goes.
export function clearBadge() {
  if (navigator.clearAppBadge) navigator.clearAppBadge().catch(() => {});
}
