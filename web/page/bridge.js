// What the app calls in the page: the one object trevlo.js reaches
// (TrevloWeb), each of its methods handed to the module of its concern.
import { adsBanner, adsInit, adsLoad, adsShow, adsStatus } from "./ads.js";
import * as canvas from "./canvas.js";
import * as controls from "./controls.js";
import { dayCompleted } from "./data_copy.js";
import { openIntegerInput, showMessage } from "./dialogs.js";
import { startFrames } from "./frames.js";
import { openUrl } from "./links.js";
import { askForRemindersIfDue, catchUpReminders, putAwayCalendarOffer, scheduleReminder } from "./reminders.js";
import { restEndsAt, restOver, restSkipped, restStarted } from "./rest_cue.js";
import { dropWaitingShare, share } from "./sharing.js";
import { progressLabel, progressStrip } from "./progress.js";
import { playSound, putSound } from "./sound.js";
import { markRunning, isRunning } from "./wasm.js";
import { keepAwake, workoutUnderWay as keepAwakeInWorkout } from "./wake_lock.js";
import { workoutUnderWay as hideUprightInWorkout } from "./upright.js";
import { workoutChanged } from "./workout.js";

function isIos() {
  const ua = navigator.userAgent || "";
  return /iPad|iPhone|iPod/.test(ua) || (navigator.platform === "MacIntel" && navigator.maxTouchPoints > 1);
}

function appStarted() {
  markRunning();
  const loading = document.getElementById("loading");
  if (loading) loading.remove();
  // The canvas's own words say what the canvas shows; its fallback is not for a browser that runs the app.
  document.getElementById("canvas-fallback").hidden = true;
  startFrames();
  catchUpReminders();
}

// The app entered a room: the main menu reached by a tap is where reminders are asked for.
function roomEntered(room) {
  dropWaitingShare();
  putAwayCalendarOffer();
  if (room === "rm_start" && isRunning()) askForRemindersIfDue();
}

globalThis.TrevloWeb = Object.freeze({
  // The canvas and its frames.
  canvasSize: canvas.canvasSize,
  pixelScale: canvas.pixelScale,
  canvasCleared: canvas.canvasCleared,
  beginFrame: canvas.beginFrame,
  endFrame: () => controls.frameShown(canvas.endFrame()),
  forgetImages: canvas.forgetImages,
  putImage: canvas.putImage,
  drawImage: canvas.drawImage,
  drawText: canvas.drawText,
  measureText: canvas.measureText,
  // The frame's controls, for the buttons that mirror them.
  beginControls: controls.beginControls,
  addControl: controls.addControl,
  endControls: controls.endControls,
  // The app's life and the device.
  appStarted,
  roomEntered,
  dayCompleted,
  isIos,
  keepAwake,
  workoutUnderWay: (on) => {
    keepAwakeInWorkout(on);
    hideUprightInWorkout(on);
    workoutChanged(on);
  },
  openUrl,
  playSound,
  putSound,
  share,
  // The adverts of a build with the ad network's ids.
  adsInit,
  adsBanner,
  adsLoad,
  adsStatus,
  adsShow,
  // The progress picture, drawn into its sheet.
  progressStrip,
  progressLabel,
  // The app's dialogs and reminders.
  openIntegerInput,
  showMessage,
  scheduleReminder,
  // The rest between two sets.
  restStarted,
  restEndsAt,
  restSkipped,
  restOver,
});
