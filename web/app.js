// The page around the app: fits the canvas to the viewport, forwards
// touch-downs in canvas units, draws what the app's frame asks for, and
// carries the services the app asks of the browser (overlays, reminders,
// wake lock, new tabs, the click sound, the cue at the end of a rest) and the
// page's menu. The app itself is trevlo.js.
"use strict";

(function () {
  const CANVAS_W = 640;
  const CANVAS_H = 960;
  const REMINDERS_KEY = "trevlo-squats/reminders";
  const FONT_FAMILY = '"DejaVu Sans", sans-serif';

  const canvas = document.getElementById("screen");
  // A desynchronized canvas reaches the screen without a whole frame of the
  // page at each change (the menu's figure changes 7.5 times a second).
  const ctx = canvas.getContext("2d", { desynchronized: true });
  const painter = window.TrevloPainter(canvas);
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
      painter.cleared();
    }
  }
  // In landscape on a phone, the portrait canvas would shrink to unreadable text.
  const turnUpright = document.getElementById("turn-upright");
  const UPRIGHT_BELOW_PX = 600;
  function askUprightInLandscape() {
    turnUpright.hidden = !(window.innerWidth > window.innerHeight && window.innerHeight < UPRIGHT_BELOW_PX);
  }
  window.addEventListener("resize", askUprightInLandscape);
  window.addEventListener("orientationchange", askUprightInLandscape);
  askUprightInLandscape();

  window.addEventListener("resize", layout);
  window.addEventListener("orientationchange", layout);
  if (window.visualViewport) window.visualViewport.addEventListener("resize", layout);
  layout();

  // ---- Drawing ----------------------------------------------------------

  const images = painter.images;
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
    document.fonts.addEventListener("loadingdone", () => {
      metrics.clear();
      painter.cleared();
    });
    document.fonts.load("20px " + FONT_FAMILY).catch(() => {});
    document.fonts.load("bold 20px " + FONT_FAMILY).catch(() => {});
  }

  // ---- Sound --------------------------------------------------------------

  let audio = null;
  let clickBuffer = null;
  let clicks = 0;
  let quietTimer = 0;
  // A running audio context keeps the browser's audio service busy: it is
  // suspended once the last sound has faded, and resumed for the next.
  const QUIET_MS = 2000;

  function suspendWhenQuiet() {
    clearTimeout(quietTimer);
    quietTimer = setTimeout(() => {
      if (audio && audio.state === "running") audio.suspend().catch(() => {});
    }, QUIET_MS);
  }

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
    suspendWhenQuiet();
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

  let asking = false;
  let workout = false;
  let wakeRetry = 0;
  // While a workout is under way, a lock refused or released is asked for again this often.
  const WAKE_RETRY_MS = 5000;

  function acquireWakeLock() {
    if (!wantAwake || wakeLock || asking || document.visibilityState !== "visible") return;
    if (!navigator.wakeLock || !navigator.wakeLock.request) return;
    asking = true;
    Promise.resolve().then(() => navigator.wakeLock.request("screen")).then((lock) => {
      asking = false;
      wakeLock = lock;
      lock.addEventListener("release", () => {
        wakeLock = null;
        retryWakeLockInWorkout();
      });
    }, () => {
      asking = false;
      retryWakeLockInWorkout();
    });
  }

  function retryWakeLockInWorkout() {
    clearTimeout(wakeRetry);
    // A hidden page asks again when it is shown.
    if (!workout || document.visibilityState !== "visible") return;
    wakeRetry = setTimeout(() => {
      acquireWakeLock();
      if (!wakeLock && !asking) retryWakeLockInWorkout();
    }, WAKE_RETRY_MS);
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

  // Shows the reminders that the app's rule takes out now, when allowed; the
  // others due wait for the next look. A refusal drops them. Nothing is
  // shown before the app runs.
  function checkReminders() {
    if (!("Notification" in window) || !started) return;
    const permission = Notification.permission;
    if (permission === "default") return;
    const list = loadReminders();
    const granted = permission === "granted";
    const picked = Module.ccall("web_due_reminders", "string", ["string", "number", "number"],
      [list.map((r) => String(r.at)).join(","), Date.now(), granted ? 1 : 0]);
    if (picked === "") return;
    const due = picked.split(",").map((i) => list[Number(i)]);
    saveReminders(list.filter((r) => !due.includes(r)));
    if (granted) due.forEach(showReminder);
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

  // ---- The end of a rest ----------------------------------------------------------

  // A rest that runs out by itself is told by a tone, a vibration, a
  // notification when the page is hidden, and a voice when asked for; the
  // choices are remembered. A hidden page draws no frames, so at the rest's
  // end it runs the app's frames due, in which the rest runs out.
  const CUES_KEY = "trevlo-squats/cues";
  const REST_OVER_VIBRATION = [400, 150, 400, 150, 700];
  const REST_OVER_TAG = "rest-over";

  let cueChoices = loadCueChoices();
  let rest = null;
  let restTimer = 0;
  let restOverBuffer = null;

  function loadCueChoices() {
    const choices = { tone: true, vibration: true, voice: false };
    try {
      const stored = JSON.parse(localStorage.getItem(CUES_KEY) || "{}");
      for (const key of Object.keys(choices)) if (typeof stored[key] === "boolean") choices[key] = stored[key];
    } catch (e) {
      // Unreadable choices count as not made.
    }
    return choices;
  }

  function saveCueChoices() {
    try {
      localStorage.setItem(CUES_KEY, JSON.stringify(cueChoices));
    } catch (e) {
      // Storage refused: the choices hold for this visit.
    }
  }

  // Three loud rising beeps in under a second, unlike the click.
  function makeRestOverTone(context) {
    const rate = context.sampleRate;
    const beep = 0.16;
    const gap = 0.07;
    const fade = 0.012;
    const pitches = [880, 1174.66, 1567.98];
    const each = Math.floor(rate * (beep + gap));
    const buffer = context.createBuffer(1, each * pitches.length, rate);
    const data = buffer.getChannelData(0);
    pitches.forEach((pitch, n) => {
      for (let i = 0; i < Math.floor(rate * beep); i++) {
        const t = i / rate;
        const envelope = Math.min(1, t / fade, (beep - t) / fade);
        const wave = Math.sin(2 * Math.PI * pitch * t) + 0.3 * Math.sin(4 * Math.PI * pitch * t) +
          0.15 * Math.sin(6 * Math.PI * pitch * t);
        data[n * each + i] = 0.8 * envelope * wave;
      }
    });
    return buffer;
  }

  function playRestOverTone() {
    if (!audio || audio.state === "closed") return;
    if (!restOverBuffer) restOverBuffer = makeRestOverTone(audio);
    if (audio.state === "suspended") audio.resume().catch(() => {});
    const source = audio.createBufferSource();
    source.buffer = restOverBuffer;
    source.connect(audio.destination);
    source.start();
    suspendWhenQuiet();
  }

  function vibrateRestOver() {
    if (!navigator.vibrate) return;
    try {
      navigator.vibrate(REST_OVER_VIBRATION);
    } catch (e) {
      // No vibration here.
    }
  }

  function sayRestOver(speech) {
    if (!window.speechSynthesis || !window.SpeechSynthesisUtterance) return;
    try {
      const utterance = new SpeechSynthesisUtterance(speech);
      utterance.lang = "en";
      speechSynthesis.cancel();
      speechSynthesis.speak(utterance);
    } catch (e) {
      // No voice here.
    }
  }

  // Through the service worker, whose notificationclick brings the app back.
  function notifyRestOver(title, body) {
    if (!("Notification" in window) || Notification.permission !== "granted") return;
    const options = { body, tag: REST_OVER_TAG, renotify: true, data: REST_OVER_TAG, icon: "icons/icon-192.png" };
    if (cueChoices.vibration) options.vibrate = REST_OVER_VIBRATION;
    const direct = () => {
      try {
        new Notification(title, options);
      } catch (e) {
        // Some phones show notifications only through the service worker.
      }
    };
    if (navigator.serviceWorker && navigator.serviceWorker.getRegistration) {
      navigator.serviceWorker.getRegistration().then((reg) => {
        if (reg && reg.showNotification) reg.showNotification(title, options).catch(direct);
        else direct();
      }).catch(direct);
    } else {
      direct();
    }
  }

  // Back on the page, the notification of a rest has said what it had to.
  function closeRestOverNotifications() {
    if (!navigator.serviceWorker || !navigator.serviceWorker.getRegistration) return;
    navigator.serviceWorker.getRegistration().then((reg) => {
      if (!reg || !reg.getNotifications) return;
      return reg.getNotifications({ tag: REST_OVER_TAG }).then((list) => list.forEach((n) => n.close()));
    }).catch(() => {});
  }

  // While hidden during a rest, the page wakes at the instant the rest ends
  // and runs the frames due, in which it runs out; a timer that fires a
  // little early looks again then.
  function armRestTimer() {
    clearTimeout(restTimer);
    restTimer = 0;
    if (!rest || rest.end === null || document.visibilityState === "visible") return;
    const delay = Math.max(Math.ceil(rest.end - performance.now()), 0);
    restTimer = setTimeout(() => {
      restTimer = 0;
      if (window.Module && Module._web_run_due_frames) Module._web_run_due_frames();
      armRestTimer();
    }, delay);
  }

  function endRest() {
    rest = null;
    clearTimeout(restTimer);
    restTimer = 0;
  }

  // A rest begun: the app tells the instant it runs out once the frame that
  // began it has run. The permission to notify is not asked here, over a
  // workout: it is asked with the reminders', after a short explanation (see
  // "Asking for reminders" below).
  function restStarted() {
    rest = { end: null };
  }

  function restEndsAt(ms) {
    if (ms < 0) {
      if (rest && rest.end !== null) endRest();
      return;
    }
    rest = { end: ms };
    armRestTimer();
  }

  function restOver(title, body, speech) {
    endRest();
    if (cueChoices.tone) playRestOverTone();
    if (cueChoices.vibration) vibrateRestOver();
    if (document.visibilityState !== "visible") notifyRestOver(title, body);
    if (cueChoices.voice) sayRestOver(speech);
  }

  // ---- Frames ------------------------------------------------------------------

  // The app's frames run when they fall due, not at every animation frame of
  // the browser; none while the page is hidden (those due run on return).
  // Once the screen has been still for a while (or has only moved its
  // animations), the page looks in less often, or when the next animation
  // frame is due, and runs the frames due together, until a touch or a key
  // wakes it.
  const STILL_AFTER_MS = 2000;
  const STILL_LOOK_MS = 250;
  let frameTimer = 0;
  let started = false;
  let framesHanded = 0;
  let animationOnly = false;
  let lastChange = 0;

  function runFrames() {
    frameTimer = 0;
    if (document.visibilityState === "hidden" || !window.Module || !Module._web_tick) return;
    const handed = framesHanded;
    const wait = Module._web_tick();
    const now = performance.now();
    if (framesHanded !== handed && !animationOnly) lastChange = now;
    let delay = wait;
    if (now - lastChange >= STILL_AFTER_MS) delay = Math.max(wait, Math.min(STILL_LOOK_MS, Module._web_next_animation_ms()));
    frameTimer = setTimeout(runFrames, Math.max(1, Math.ceil(delay)));
  }

  // A touch, a key or an answer: the next frame runs when due.
  function wakeFrames() {
    lastChange = performance.now();
    if (frameTimer) {
      clearTimeout(frameTimer);
      frameTimer = 0;
    }
    startFrames();
  }

  // Set once another tab has taken the app over: no more frames here.
  let framesHalted = false;

  function startFrames() {
    if (!frameTimer && !framesHalted) frameTimer = setTimeout(runFrames, 0);
  }

  function stopFrames() {
    clearTimeout(frameTimer);
    frameTimer = 0;
  }

  // ---- Asking for reminders -------------------------------------------------

  // The notification permission is asked for at the user's own tap, after a
  // short explanation, the next time the main menu is reached after a
  // reminder was scheduled; a refusal is explained once.
  const ASK_KEY = "trevlo-squats/reminders-ask";
  const TOLD_KEY = "trevlo-squats/reminders-refusal-told";
  const REFUSED_TEXT = "Reminders are turned off. To have them, allow notifications for this page in your " +
    "browser's site settings (the lock or info icon beside the address), or in the phone's settings for an installed app.";
  const askSheet = document.getElementById("reminders-ask");
  const askAllow = document.getElementById("reminders-allow");
  const askLater = document.getElementById("reminders-later");

  function stored(key, value) {
    try {
      if (value === undefined) return localStorage.getItem(key);
      if (value === null) localStorage.removeItem(key);
      else localStorage.setItem(key, value);
    } catch (e) {
      // Storage refused: asked again, or told again, on a later visit.
    }
    return null;
  }

  function tellRefusedOnce() {
    if (stored(TOLD_KEY) === "1") return;
    stored(TOLD_KEY, "1");
    TrevloWeb.showMessage(REFUSED_TEXT);
  }

  function askForRemindersIfDue() {
    if (stored(ASK_KEY) !== "1" || !("Notification" in window)) return;
    if (Notification.permission === "granted") {
      stored(ASK_KEY, null);
      return;
    }
    if (Notification.permission === "denied") {
      stored(ASK_KEY, null);
      tellRefusedOnce();
      return;
    }
    askSheet.hidden = false;
    askAllow.focus();
  }

  askAllow.addEventListener("click", () => {
    askSheet.hidden = true;
    stored(ASK_KEY, null);
    const answered = (permission) => {
      if (permission === "granted") checkReminders();
      else if (permission === "denied" || Notification.permission === "denied") tellRefusedOnce();
    };
    try {
      const asked = Notification.requestPermission(answered);
      if (asked && asked.then) asked.then(answered, () => {});
    } catch (e) {
      // This browser cannot ask: the reminders wait in the schedule.
    }
  });
  askLater.addEventListener("click", () => {
    askSheet.hidden = true;
    stored(ASK_KEY, null);
  });

  // ---- Sharing ------------------------------------------------------------------

  // The record goes to the phone's share sheet. A browser shares only right
  // after a tap: when it refuses for that reason, the page's own Share button
  // takes the user's tap. Without the share sheet, the social network's share
  // address opens in a new tab, and nothing is known of the outcome.
  const SHARED = 1;
  const NOT_SHARED = 2;
  const OUTCOME_UNKNOWN = 3;
  const shareSheet = document.getElementById("share");
  const shareNowButton = document.getElementById("share-now");
  const shareLater = document.getElementById("share-later");
  let waitingShare = null;

  function settleShare(id, outcome) {
    if (window.Module && Module._web_share_result) Module._web_share_result(id, outcome);
    wakeFrames();
  }

  function shareThroughSheet(id, data, fromButton) {
    let asked;
    try {
      asked = Promise.resolve(navigator.share(data));
    } catch (e) {
      asked = Promise.reject(e);
    }
    asked.then(() => settleShare(id, SHARED), (e) => {
      if (e && e.name === "NotAllowedError" && !fromButton) {
        waitingShare = { id, data };
        shareSheet.hidden = false;
        shareNowButton.focus();
      } else {
        settleShare(id, NOT_SHARED);
      }
    });
  }

  function dropWaitingShare() {
    if (!waitingShare) return;
    const { id } = waitingShare;
    waitingShare = null;
    shareSheet.hidden = true;
    settleShare(id, NOT_SHARED);
  }

  shareNowButton.addEventListener("click", () => {
    if (!waitingShare) return;
    const { id, data } = waitingShare;
    waitingShare = null;
    shareSheet.hidden = true;
    shareThroughSheet(id, data, true);
  });
  shareLater.addEventListener("click", dropWaitingShare);

  // ---- What the app calls -------------------------------------------------------

  window.TrevloWeb = {
    pixelScale() {
      return canvas.width / CANVAS_W;
    },
    // Whether the canvas lost what it showed since the last frame.
    canvasCleared() {
      return painter.takeCleared();
    },
    beginFrame(r, g, b, whole, animation) {
      painter.begin("rgb(" + r + "," + g + "," + b + ")", whole);
      framesHanded++;
      animationOnly = animation;
      building = { texts: [], items: [], images: [] };
    },
    endFrame() {
      painter.end();
      shown = building;
      if (window.TrevloControls) TrevloControls.frameShown(shown.items);
    },
    // The width of a line in pixels, as drawn at `size` pixels.
    textWidth(text, size, bold) {
      ctx.font = (bold ? "bold " : "") + size.toFixed(2) + "px " + FONT_FAMILY;
      return ctx.measureText(text).width;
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
    drawImage(key, x, y, changed) {
      painter.image(key, x, y, changed);
      building.images.push(key.split("#")[0]);
    },
    // A line of text at (x, y) in pixels: y is the top of its line box, or
    // with inPicture (a label of an image) the middle of it; a line too wide
    // for the canvas comes with the factor it is shrunk by.
    drawText(text, x, y, size, bold, centred, colour, inPicture, changed, shrink) {
      const font = (bold ? "bold " : "") + size.toFixed(2) + "px " + FONT_FAMILY;
      const m = fontMetrics(font, size);
      const baseline = inPicture ? y + (m.ascent - m.descent) / 2 : y + m.ascent * shrink;
      painter.text(text, font, colour, centred ? "center" : "left", x, baseline, m.ascent, m.descent, changed, shrink);
      const k = canvas.width / CANVAS_W;
      building.texts.push(text);
      building.items.push({ text, x: x / k, y: y / k, label: inPicture });
    },
    appStarted() {
      started = true;
      const loading = document.getElementById("loading");
      if (loading) loading.remove();
      // The canvas's own words say what the canvas shows; its fallback is not for a browser that runs the app.
      document.getElementById("canvas-fallback").hidden = true;
      startFrames();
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
      if ("Notification" in window && Notification.permission !== "granted") stored(ASK_KEY, "1");
      checkReminders();
      armReminders();
    },
    // The app entered a room: the main menu reached by a tap is where reminders are asked for.
    roomEntered(room) {
      dropWaitingShare();
      if (room === "rm_start" && started) askForRemindersIfDue();
    },
    share(id, title, text, url, fallback) {
      const data = { title, text, url };
      if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
        shareThroughSheet(id, data, false);
        return;
      }
      TrevloWeb.openUrl(fallback);
      settleShare(id, OUTCOME_UNKNOWN);
    },
    workoutUnderWay(on) {
      workout = on;
      if (on) acquireWakeLock();
      else clearTimeout(wakeRetry);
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
      if (audio.state === "suspended") audio.resume().catch(() => {});
      const source = audio.createBufferSource();
      source.buffer = clickBuffer;
      source.connect(audio.destination);
      source.start();
      clicks++;
      suspendWhenQuiet();
    },
    restStarted() {
      restStarted();
    },
    // The instant the rest under way runs out, on performance.now()'s clock; -1 for none.
    restEndsAt(ms) {
      restEndsAt(ms);
    },
    restSkipped() {
      endRest();
    },
    restOver(title, body, speech) {
      restOver(title, body, speech);
    },
    // What the last frame showed, and how many clicks were played (for tests).
    screen() {
      return { texts: shown.texts.slice(), items: shown.items.slice(), images: shown.images.slice(), clicks };
    },
    // How many frames were painted, for tests and measurements.
    paintStats() {
      return painter.stats();
    },
    overlayShown() {
      return current ? { kind: current.kind, text: current.text } : null;
    },
  };

  // ---- Page menu: the end of a rest ------------------------------------------------

  for (const [id, key] of [["cue-tone", "tone"], ["cue-vibration", "vibration"], ["cue-voice", "voice"]]) {
    const box = document.getElementById(id);
    box.checked = cueChoices[key];
    box.addEventListener("change", () => {
      cueChoices[key] = box.checked;
      saveCueChoices();
      // Some browsers speak only after speaking once from a user's gesture.
      if (key === "voice" && box.checked && window.speechSynthesis && window.SpeechSynthesisUtterance) {
        try {
          speechSynthesis.speak(new SpeechSynthesisUtterance(""));
        } catch (e) {
          // No voice here.
        }
      }
    });
  }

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

  document.addEventListener("pointerdown", wakeFrames, true);
  // A tap during a workout asks again for a wake lock that was refused.
  document.addEventListener("pointerdown", () => {
    if (workout) acquireWakeLock();
  }, true);
  document.addEventListener("keydown", wakeFrames, true);

  // Hidden, the page runs no frames but wakes at the end of a rest under way;
  // back in view, a rest's notification has said its piece, the frames owed
  // run and the wake lock is asked for again.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "visible") {
      clearTimeout(restTimer);
      restTimer = 0;
      closeRestOverNotifications();
      startFrames();
      acquireWakeLock();
      checkReminders();
    } else {
      stopFrames();
      armRestTimer();
    }
  });

  checkReminders();
  armReminders();

  if ("serviceWorker" in navigator && window.isSecureContext) {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("sw.js").catch(() => {});
    });
  }

  // ---- Loading ------------------------------------------------------------------

  const LOAD_FAILED_TEXT = "Trevlo Squats could not be loaded. Check the connection and reload the page; " +
    "once it has loaded, it also starts without one.";

  function loadFailed() {
    if (started) return;
    const loading = document.getElementById("loading");
    if (!loading) return;
    loading.textContent = LOAD_FAILED_TEXT;
    loading.classList.add("failed");
    loading.setAttribute("role", "alert");
  }

  // The app's script failing to load, or any error before the app has started
  // (its WebAssembly not fetched or not compiled).
  window.addEventListener("error", (e) => {
    const source = e.target && e.target.src;
    if (source && /\/trevlo\.js(\?|$)/.test(source)) loadFailed();
    else if (e.target === window) loadFailed();
  }, true);
  window.addEventListener("unhandledrejection", loadFailed);

  window.Module = {
    onAbort: loadFailed,
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  // ---- One tab at a time ---------------------------------------------------------

  // The app runs in one tab of this browser at a time, the one holding the
  // lock. Another tab says the app is open elsewhere and offers to use it
  // there, which takes the lock and stops the app in the first tab.
  const APP_LOCK = "trevlo-squats";
  const elsewhere = document.getElementById("elsewhere");
  const elsewhereText = document.getElementById("elsewhere-text");
  const elsewhereUse = document.getElementById("elsewhere-use");
  let appRunning = false;
  let appStopped = false;

  function sayElsewhere(text) {
    elsewhereText.textContent = text;
    elsewhere.hidden = false;
    elsewhereUse.disabled = false;
    elsewhereUse.focus();
  }

  // Runs the app while this tab holds the lock; `takeOver` takes it from
  // another tab. A tab kept out waits too, so it starts the app by itself
  // once the other tab is closed (or reloaded).
  let waiting = null;
  function runHere(takeOver) {
    const held = (lock) => {
      if (!lock) {
        sayElsewhere("Trevlo Squats is open in another tab.");
        waiting = new AbortController();
        ask({ signal: waiting.signal });
        return undefined;
      }
      waiting = null;
      elsewhere.hidden = true;
      // A tab that was taken over starts afresh, reading what the other tab saved.
      if (appStopped) location.reload();
      else if (!appRunning) {
        appRunning = true;
        Module.callMain([]);
      }
      return new Promise(() => {});
    };
    const ask = (options) => navigator.locks.request(APP_LOCK, options, held).catch(() => {
      // Another tab took the lock (or this tab stopped waiting for it): the app stops here.
      if (!appRunning || appStopped) return;
      appStopped = true;
      if (Module._web_stop) Module._web_stop();
      framesHalted = true;
      stopFrames();
      overlay.hidden = true;
      sayElsewhere("Trevlo Squats was taken over by another tab.");
    });
    ask(takeOver ? { steal: true } : { ifAvailable: true });
  }

  elsewhereUse.addEventListener("click", () => {
    elsewhereUse.disabled = true;
    if (waiting) waiting.abort();
    runHere(true);
  });

  Module.noInitialRun = true;
  Module.onRuntimeInitialized = () => {
    if (navigator.locks && navigator.locks.request) {
      runHere(false);
    } else {
      // Without the Web Locks API every tab runs the app.
      appRunning = true;
      Module.callMain([]);
    }
  };
})();
