// The page around the app: fits the canvas to the viewport, forwards
// touch-downs in canvas units, draws what the app's frame asks for, and
// carries the services the app asks of the browser (overlays, reminders,
// wake lock, new tabs, the click sound). The app itself is trevlo.js.
"use strict";

(function () {
  const CANVAS_W = 640;
  const CANVAS_H = 960;
  const REMINDERS_KEY = "trevlo-squats/reminders";
  const FONT_FAMILY = '"DejaVu Sans", sans-serif';

  const canvas = document.getElementById("screen");
  const ctx = canvas.getContext("2d");
  const overlay = document.getElementById("overlay");
  const overlayText = document.getElementById("overlay-text");
  const overlayForm = document.getElementById("overlay-form");
  const overlayInput = document.getElementById("overlay-input");
  const overlayError = document.getElementById("overlay-error");
  const overlayOk = document.getElementById("overlay-ok");
  const overlayCancel = document.getElementById("overlay-cancel");

  // ---- Canvas size ----------------------------------------------------

  // The largest canvas of the app's aspect that fits the viewport, at the
  // display's pixel density.
  function layout() {
    const vw = window.innerWidth;
    const vh = window.innerHeight;
    const fit = Math.min(vw / CANVAS_W, vh / CANVAS_H);
    const cssW = Math.max(1, Math.floor(CANVAS_W * fit));
    const cssH = Math.max(1, Math.floor(CANVAS_H * fit));
    canvas.style.width = cssW + "px";
    canvas.style.height = cssH + "px";
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(cssW * dpr));
    const h = Math.max(1, Math.round(w * CANVAS_H / CANVAS_W));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
  }
  window.addEventListener("resize", layout);
  window.addEventListener("orientationchange", layout);
  if (window.visualViewport) window.visualViewport.addEventListener("resize", layout);
  layout();

  // ---- Drawing ----------------------------------------------------------

  const images = new Map();
  const metrics = new Map();
  let shown = { texts: [], items: [], images: [] };
  let building = { texts: [], items: [], images: [] };

  function fontMetrics(font, size) {
    let m = metrics.get(font);
    if (!m) {
      ctx.font = font;
      const t = ctx.measureText("Hg");
      const ascent = t.fontBoundingBoxAscent !== undefined ? t.fontBoundingBoxAscent : size * 0.928;
      const descent = t.fontBoundingBoxDescent !== undefined ? t.fontBoundingBoxDescent : size * 0.236;
      m = { ascent, descent };
      metrics.set(font, m);
    }
    return m;
  }

  if (document.fonts) {
    document.fonts.addEventListener("loadingdone", () => metrics.clear());
    document.fonts.load("20px " + FONT_FAMILY).catch(() => {});
    document.fonts.load("bold 20px " + FONT_FAMILY).catch(() => {});
  }

  // ---- Sound --------------------------------------------------------------

  let audio = null;
  let clickBuffer = null;
  let clicks = 0;

  // A short tick: a high tone and a little noise, decaying in a few ms.
  function makeClick(context) {
    const rate = context.sampleRate;
    const length = Math.floor(rate * 0.04);
    const buffer = context.createBuffer(1, length, rate);
    const data = buffer.getChannelData(0);
    let seed = 12345;
    for (let i = 0; i < length; i++) {
      const t = i / rate;
      seed = (seed * 1103515245 + 12345) & 0x7fffffff;
      const noise = seed / 0x3fffffff - 1;
      data[i] = (0.6 * Math.sin(2 * Math.PI * 1800 * t) + 0.4 * noise) * Math.exp(-t / 0.006) * 0.5;
    }
    return buffer;
  }

  // Browsers start sound only from a user's gesture: the first touch-down.
  function unlockAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!audio) {
      try {
        audio = new Context();
        clickBuffer = makeClick(audio);
      } catch (e) {
        audio = null;
        return;
      }
    }
    if (audio.state === "suspended") audio.resume().catch(() => {});
  }

  // ---- Overlays -----------------------------------------------------------

  const pending = [];
  let current = null;

  function showNextOverlay() {
    if (current || pending.length === 0) return;
    current = pending.shift();
    overlayText.textContent = current.text;
    overlayError.textContent = "";
    overlayInput.removeAttribute("aria-invalid");
    const asks = current.kind === "input";
    overlayInput.hidden = !asks;
    overlayCancel.hidden = !asks;
    overlayError.hidden = !asks;
    overlay.hidden = false;
    if (asks) {
      overlayInput.value = current.defaultText;
      overlayInput.focus();
      overlayInput.select();
    } else {
      overlayOk.focus();
    }
  }

  function closeOverlay() {
    overlay.hidden = true;
    current = null;
    showNextOverlay();
  }

  // Typed text crosses into the app on its stack; no whole number is longer.
  const MAX_TYPED = 256;

  function answer(confirmed) {
    if (!current) return;
    if (current.kind === "input") {
      const typed = confirmed ? overlayInput.value : "";
      if (confirmed && (typed.length > MAX_TYPED || !Module.ccall("web_is_integer", "number", ["string"], [typed]))) {
        overlayInput.setAttribute("aria-invalid", "true");
        overlayError.textContent = "Please enter a whole number.";
        overlayInput.focus();
        return;
      }
      Module.ccall("web_dialog_answer", null, ["number", "number", "string"], [current.id, confirmed ? 1 : 0, typed]);
    }
    closeOverlay();
  }

  overlayForm.addEventListener("submit", (e) => {
    e.preventDefault();
    answer(true);
  });
  overlayOk.addEventListener("click", (e) => {
    e.preventDefault();
    answer(true);
  });
  overlayCancel.addEventListener("click", () => answer(false));
  overlay.addEventListener("keydown", (e) => {
    if (e.key === "Escape") answer(false);
  });

  // ---- Wake lock ------------------------------------------------------------

  let wantAwake = false;
  let wakeLock = null;

  function acquireWakeLock() {
    if (!wantAwake || wakeLock || document.visibilityState !== "visible") return;
    if (!navigator.wakeLock || !navigator.wakeLock.request) return;
    navigator.wakeLock.request("screen").then((lock) => {
      wakeLock = lock;
      lock.addEventListener("release", () => { wakeLock = null; });
    }).catch(() => {});
  }

  // ---- Reminders --------------------------------------------------------------

  let reminderTimer = 0;

  function loadReminders() {
    try {
      const list = JSON.parse(localStorage.getItem(REMINDERS_KEY) || "[]");
      return Array.isArray(list) ? list.filter((r) => r && typeof r.at === "number") : [];
    } catch (e) {
      return [];
    }
  }

  function saveReminders(list) {
    try {
      if (list.length === 0) localStorage.removeItem(REMINDERS_KEY);
      else localStorage.setItem(REMINDERS_KEY, JSON.stringify(list));
    } catch (e) {
      // Storage refused: the reminders of this visit are still shown while it lasts.
    }
  }

  function showReminder(r) {
    const options = { body: r.body, tag: r.payload, data: r.payload, icon: "icons/icon-192.png" };
    const direct = () => {
      try {
        new Notification(r.title, options);
      } catch (e) {
        // Some phones show notifications only through the service worker.
      }
    };
    if (navigator.serviceWorker && navigator.serviceWorker.getRegistration) {
      navigator.serviceWorker.getRegistration().then((reg) => {
        if (reg && reg.showNotification) reg.showNotification(r.title, options).catch(direct);
        else direct();
      }).catch(direct);
    } else {
      direct();
    }
  }

  // How many due reminders are shown at a time, by the app's rule; none before the app runs.
  function mostRemindersShown() {
    if (!window.Module || !Module._web_most_reminders_shown_at_once) return 0;
    return Module._web_most_reminders_shown_at_once();
  }

  // Shows the reminders that are due, oldest first and a few at a time, when
  // allowed; the others due wait for the next look. A refusal drops them.
  function checkReminders() {
    if (!("Notification" in window)) return;
    const permission = Notification.permission;
    if (permission === "default") return;
    const most = mostRemindersShown();
    if (most <= 0) return;
    const list = loadReminders();
    const now = Date.now();
    let due = list.filter((r) => r.at <= now).sort((a, b) => a.at - b.at);
    if (due.length === 0) return;
    if (permission === "granted") due = due.slice(0, most);
    saveReminders(list.filter((r) => !due.includes(r)));
    if (permission === "granted") due.forEach(showReminder);
  }

  function armReminders() {
    clearTimeout(reminderTimer);
    const list = loadReminders();
    if (list.length === 0) return;
    const next = Math.min(...list.map((r) => r.at));
    const delay = Math.min(Math.max(next - Date.now(), 1000), 0x7fffffff);
    reminderTimer = setTimeout(() => {
      checkReminders();
      armReminders();
    }, delay);
  }

  // ---- What the app calls -------------------------------------------------------

  window.TrevloWeb = {
    pixelScale() {
      return canvas.width / CANVAS_W;
    },
    beginFrame(r, g, b) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = "rgb(" + r + "," + g + "," + b + ")";
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      building = { texts: [], items: [], images: [] };
    },
    endFrame() {
      shown = building;
      if (window.TrevloControls) TrevloControls.frameShown(shown.items);
    },
    forgetImages() {
      images.clear();
    },
    putImage(key, rgba, width, height) {
      const surface = document.createElement("canvas");
      surface.width = width;
      surface.height = height;
      const data = new ImageData(new Uint8ClampedArray(rgba), width, height);
      surface.getContext("2d").putImageData(data, 0, 0);
      images.set(key, surface);
    },
    drawImage(key, x, y) {
      const surface = images.get(key);
      if (surface) ctx.drawImage(surface, x, y);
      building.images.push(key.split("#")[0]);
    },
    // A text at (x, y) in pixels: y is the top of its line box, or with
    // inPicture (a label of an image) the middle of it.
    drawText(text, x, y, size, bold, centred, colour, inPicture) {
      const font = (bold ? "bold " : "") + size.toFixed(2) + "px " + FONT_FAMILY;
      const m = fontMetrics(font, size);
      ctx.font = font;
      ctx.fillStyle = colour;
      ctx.textAlign = centred ? "center" : "left";
      ctx.textBaseline = "alphabetic";
      const baseline = inPicture ? y + (m.ascent - m.descent) / 2 : y + m.ascent;
      ctx.fillText(text, x, baseline);
      const k = canvas.width / CANVAS_W;
      building.texts.push(text);
      building.items.push({ text, x: x / k, y: y / k, label: inPicture });
    },
    appStarted() {
      const loading = document.getElementById("loading");
      if (loading) loading.remove();
      checkReminders();
      armReminders();
    },
    openIntegerInput(id, prompt, defaultText) {
      pending.push({ kind: "input", id, text: prompt, defaultText });
      showNextOverlay();
    },
    showMessage(text) {
      pending.push({ kind: "message", text });
      showNextOverlay();
    },
    scheduleReminder(at, title, body, payload) {
      const list = loadReminders();
      list.push({ at, title, body, payload });
      saveReminders(list);
      if ("Notification" in window && Notification.permission === "default" && Notification.requestPermission) {
        try {
          const asked = Notification.requestPermission(() => {});
          if (asked && asked.then) asked.then(checkReminders, () => {});
        } catch (e) {
          // Asking is not possible here; the reminder waits in the schedule.
        }
      }
      checkReminders();
      armReminders();
    },
    keepAwake() {
      wantAwake = true;
      acquireWakeLock();
    },
    isIos() {
      const ua = navigator.userAgent || "";
      return /iPad|iPhone|iPod/.test(ua) || (navigator.platform === "MacIntel" && navigator.maxTouchPoints > 1);
    },
    openUrl(address) {
      let url;
      try {
        url = new URL(address);
      } catch (e) {
        return;
      }
      if (!window.Module || !Module.ccall("web_is_acceptable_link", "number", ["string"], [address])) return;
      window.open(url.href, "_blank", "noopener,noreferrer");
    },
    playSound(name) {
      if (name !== "snd_click" || !audio || !clickBuffer || audio.state === "closed") return;
      const source = audio.createBufferSource();
      source.buffer = clickBuffer;
      source.connect(audio.destination);
      source.start();
      clicks++;
    },
    // What the last frame showed, and how many clicks were played (for tests).
    screen() {
      return { texts: shown.texts.slice(), items: shown.items.slice(), images: shown.images.slice(), clicks };
    },
    overlayShown() {
      return current ? { kind: current.kind, text: current.text } : null;
    },
  };

  // ---- Input ------------------------------------------------------------------

  canvas.addEventListener("pointerdown", (e) => {
    if (e.pointerType === "mouse" && e.button !== 0) return;
    e.preventDefault();
    unlockAudio();
    const rect = canvas.getBoundingClientRect();
    if (rect.width <= 0 || rect.height <= 0 || !window.Module || !Module._web_touch) return;
    const x = (e.clientX - rect.left) * CANVAS_W / rect.width;
    const y = (e.clientY - rect.top) * CANVAS_H / rect.height;
    Module._web_touch(x, y);
  });
  // No mouse events or click follow a touch on the canvas: an overlay that the
  // touch opens must not take that click on one of its buttons.
  canvas.addEventListener("touchstart", (e) => e.preventDefault(), { passive: false });
  canvas.addEventListener("touchend", (e) => e.preventDefault(), { passive: false });
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "visible") {
      acquireWakeLock();
      checkReminders();
    }
  });

  checkReminders();
  armReminders();

  if ("serviceWorker" in navigator && window.isSecureContext) {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("sw.js").catch(() => {});
    });
  }

  window.Module = {
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
})();
