// What the app calls in the page: the one object trevlo.js reaches
// (TrevloWeb), each of its methods handed to the module of its concern. The
// app's few calls that reach the browser directly (its clock, random seed,
// console and localStorage) are beside the others in page_bridge.cpp.
import { adsBanner, adsInit, adsLoad, adsShow, adsStatus } from "./ads.js";
import * as canvas from "./canvas.js";
import * as controls from "./controls.js";
import { dayCompleted } from "./data_copy.js";
import { openIntegerInput, showMessage } from "./dialogs.js";
import { startFrames } from "./frames.js";
import { languageRoomEntered } from "./language_menu.js";
import { openUrl } from "./links.js";
import { askForRemindersIfDue, catchUpReminders, putAwayCalendarOffer, scheduleReminder } from "./reminders.js";
import { restEndsAt, restOver, restSkipped, restStarted } from "./rest_cue.js";
import { breakPoints } from "./scripts.js";
import { dropWaitingShare, share } from "./sharing.js";
import { progressLabel, progressStrip } from "./progress.js";
import { stillAnimations } from "./motion.js";
import { themeCode } from "./theme.js";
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
  languageRoomEntered(room);
  dropWaitingShare();
  putAwayCalendarOffer();
  if (room === "rm_start" && isRunning()) askForRemindersIfDue();
}

// Each method with the app's call that reaches it (platform/web/page_bridge.h
// lists them all, their arguments and who makes them, and the page's calls
// into the app, the _web_* functions).
globalThis.TrevloWeb = Object.freeze({
  // The canvas and its frames.
  canvasSize: canvas.canvasSize, // js_canvas_size
  pixelScale: canvas.pixelScale, // js_pixel_scale
  canvasCleared: canvas.canvasCleared, // js_canvas_cleared
  beginFrame: canvas.beginFrame, // js_begin_frame
  frameItem: canvas.frameItem, // js_frame_item
  endFrame: () => controls.frameShown(canvas.endFrame()), // js_end_frame
  forgetImages: canvas.forgetImages, // js_forget_images
  putImage: canvas.putImage, // js_put_image
  drawImage: canvas.drawImage, // js_draw_image
  drawText: canvas.drawText, // js_draw_text
  measureText: canvas.measureText, // js_measure_text
  theme: themeCode, // js_theme
  still: stillAnimations, // js_still
  breakPoints: (text) => breakPoints(text), // js_break_points
  // The frame's controls, for the buttons that mirror them.
  beginControls: controls.beginControls, // js_controls_begin
  addControl: controls.addControl, // js_control
  endControls: controls.endControls, // js_controls_end
  // The app's life and the device.
  appStarted, // js_app_started
  roomEntered, // js_room_entered
  dayCompleted, // js_day_completed
  isIos, // js_is_ios
  keepAwake, // js_keep_awake
  // js_workout_under_way
  workoutUnderWay: (on) => {
    keepAwakeInWorkout(on);
    hideUprightInWorkout(on);
    workoutChanged(on);
  },
  openUrl, // js_open_url
  playSound, // js_play_sound
  putSound, // js_put_sound
  share, // js_share
  // The adverts of a build with the ad network's ids.
  adsInit, // js_ads_init
  adsBanner, // js_ads_banner
  adsLoad, // js_ads_load
  adsStatus, // js_ads_ready
  adsShow, // js_ads_show
  // The progress picture, drawn into its sheet.
  progressStrip, // js_progress_strip
  progressLabel, // js_progress_label
  // The app's dialogs and reminders.
  openIntegerInput, // js_open_integer_input
  showMessage, // js_show_message
  scheduleReminder, // js_schedule_reminder
  // The rest between two sets.
  restStarted, // js_rest_started
  restEndsAt, // js_rest_ends_at
  restSkipped, // js_rest_skipped
  restOver, // js_rest_over
});
