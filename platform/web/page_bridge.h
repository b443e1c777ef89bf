// The one bridge between the browser build's C++ and the page's script
// (web/page/*.js). Every call from the app into the page is declared here
// and written, in JavaScript, in page_bridge.cpp (EM_JS): each one calls a
// method of the page's one object, TrevloWeb (web/page/bridge.js, which
// lists the same calls), or a browser API where the page adds nothing of its
// own. Every call from the page into the app is an exported web_* function
// of frontend/web/main.cpp, listed below with the page's module that makes it.
// Texts cross as UTF-8, flags as 0 or 1, boxes in pixels unless said.
//
// The app calls the page:
//   call                  arguments                                    made by
//   -- The canvas and its frames (TrevloWeb) --
//   js_canvas_size        width, height: the canvas in app units       main.cpp main
//   js_pixel_scale        -> pixels per canvas unit                    main.cpp WebApp::paint
//   js_canvas_cleared     -> whether the canvas lost what it showed    main.cpp WebApp::paint
//   js_begin_frame        background r, g, b; whole; else the x, y,    main.cpp WebApp::paint
//                         w, h to paint again; the frame's number of
//                         items; whether every item is handed over
//                         (else the page keeps those not handed)
//   js_frame_item         the place of the item whose drawing          main.cpp WebApp::paint
//                         follows, in place of the one kept there
//   js_put_image          picture's number, RGBA pixels, width,        main.cpp WebApp::put_image
//                         height (kept by the page until forgotten)
//   js_draw_image         picture's number, x, y (its top-left corner) main.cpp WebApp::put_image
//   js_measure_text       text, size, bold -> 7 numbers at `out`:      main.cpp PageMeasure
//                         advance, ascent, descent, ink left, right,
//                         above, below (the page's fonts)
//   js_break_points       text, out, most -> how many UTF-8 offsets    main.cpp PageMeasure
//                         where a line may start were put at `out`
//                         (Intl.Segmenter's rules, the language's)
//   js_draw_text          text, anchor x, baseline, size, bold,        main.cpp WebApp::put_text
//                         anchor (0 left, 1 centre, 2 right edge,
//                         written from right to left), ink r, g, b, a, shrink, the box
//                         it touches, where it stands (canvas units),
//                         whether a picture's label
//   js_end_frame          -                                            main.cpp WebApp::paint
//   js_forget_images      - (the scale or the look changed)            main.cpp WebApp::paint, set_theme
//   js_theme              -> the look: 0 light, 1 dark, 2 high         main.cpp main
//                         contrast (page/theme.js)
//   js_still              -> 1 when the animations stand still         main.cpp main
//                         (prefers-reduced-motion, page/motion.js)
//   -- The screen's controls, mirrored as buttons (TrevloWeb) --
//   js_controls_begin     screen number                                main.cpp WebApp::publish_controls
//   js_control            name, band x0, y0, x1, y1 (canvas units),    main.cpp WebApp::publish_controls
//                         current, away (leaves the app or erases)
//   js_controls_end       the control the focus starts on, or -1       main.cpp WebApp::publish_controls
//   -- The app's life and the device (TrevloWeb) --
//   js_app_started        -                                            main.cpp main
//   js_put_sound          name, 16-bit samples, count, sample rate     main.cpp WebApp::put_sounds
//   js_day_completed      -                                            main.cpp WebApp
//   js_workout_under_way  on                                           main.cpp WebApp::iterate
//   js_rest_ends_at       ms on performance.now's clock, or -1         main.cpp WebApp::run_frames
//   js_keep_awake         -                                            BrowserScreenAwake
//   js_is_ios             -> whether an iPhone or iPad                 BrowserOs
//   js_open_url           address                                      BrowserLinks
//   js_room_entered       room name                                    BrowserRooms
//   js_share              id, title, text, url, fallback address       BrowserSharer
//   js_play_sound         name                                         BrowserAudio
//   -- Adverts, in a build with the ad network's ids (TrevloWeb) --
//   js_ads_init, js_ads_banner, js_ads_load, js_ads_show  -            browser_services.cpp PageAds
//   js_ads_ready          -> whether an interstitial is ready          browser_services.cpp PageAds
//   -- The progress picture in the corner menu's sheet (TrevloWeb) --
//   js_progress_strip     RGBA rows, width, rows, top, height          main.cpp web_progress_picture
//   js_progress_label     text, x (its centre), baseline, size, bold,  main.cpp web_progress_picture
//                         r, g, b
//   -- Dialogs, reminders, the rest (TrevloWeb) --
//   js_open_integer_input id, prompt, default text                     BrowserDialogs
//   js_show_message       text                                         BrowserDialogs
//   js_schedule_reminder  ms since the epoch, title, body, payload     BrowserNotifications
//   js_rest_started       the next set's words ("Next set: 12 squats.") BrowserRestCue
//   js_rest_skipped       -                                            BrowserRestCue
//   js_rest_over          title, body, speech                          BrowserRestCue
//   -- The browser itself --
//   js_local_days         -> local days since 1970 (Date)              BrowserClock
//   js_epoch_ms           local year, month, day, hour, minute,        BrowserNotifications
//                         second -> ms since the epoch (Date)
//   js_random_seed        -> 32 random bits (crypto)                   browser_random_seed
//   js_debug_log          line (console.log)                           BrowserLog, BrowserLinks
//   js_storage_get        key, status out -> text (malloc'd) or none   BrowserLocalStorage
//   js_storage_set        key, value -> 1 when stored                  BrowserLocalStorage
//   js_storage_remove     key -> 1 when removed                        BrowserLocalStorage
//   js_storage_error      -> why storage failed (malloc'd)             BrowserLocalStorage
//
// The page calls the app (frontend/web/main.cpp, exported as _web_*):
//   call                    arguments -> result                       made by web/page/
//   web_tick                -> ms until the next frame                 frames.js
//   web_next_change_ms      -> ms until the screen may change alone    frames.js
//   web_run_due_frames      - (a hidden page, a rest ending)           rest_cue.js
//   web_touch               x, y in canvas units                       main.js, controls.js
//   web_dialog_answer       id, confirmed, typed text                  dialogs.js
//   web_is_integer          typed text -> 1 when a whole number        dialogs.js
//   web_share_result        id, outcome (1 shared, 2 not, 3 unknown)   sharing.js
//   web_is_acceptable_link  address -> 1 when it may be opened         links.js
//   web_due_reminders       "t1,t2,..." ms, now, allowed -> "i,j,..."  reminders.js
//   web_flush_store         -> 1 when all is saved                     data_copy.js
//   web_savedata_text       -> savedata.ini's text                     data_copy.js
//   web_log_csv             -> the training log as CSV                 data_copy.js
//   web_savedata_problem    text, size -> why it cannot be restored    data_copy.js
//   web_describe_savedata   text, size -> "3 training days, ..."       data_copy.js
//   web_restore_savedata    text, size -> 1 when restored              data_copy.js
//   web_progress_picture    scale -> width in pixels                   progress.js
//   web_progress_text       -> the progress in words                   progress.js
//   web_stop                - (another tab took over)                  workout.js
//   web_set_theme           the look (as js_theme gives it)            theme.js
//   web_set_still           1: the animations stand still (js_still)   motion.js
#pragma once

#include <emscripten/em_macros.h>

#include <cstdint>
#include <string>

// One call into the page, written in page_bridge.cpp.
#define TREVLO_PAGE_CALL(ret, name, params) extern "C" ret name params EM_IMPORT(name)

// The canvas and its frames.
TREVLO_PAGE_CALL(void, js_canvas_size, (double width, double height));
TREVLO_PAGE_CALL(double, js_pixel_scale, ());
TREVLO_PAGE_CALL(int, js_canvas_cleared, ());
TREVLO_PAGE_CALL(void, js_begin_frame,
                 (int r, int g, int b, int whole, int x, int y, int w, int h, int items, int all_items));
TREVLO_PAGE_CALL(void, js_frame_item, (int index));
TREVLO_PAGE_CALL(void, js_put_image, (int picture, const std::uint8_t* rgba, int width, int height));
TREVLO_PAGE_CALL(void, js_draw_image, (int picture, double x, double y));
TREVLO_PAGE_CALL(void, js_measure_text, (const char* text, double size, int bold, double* out));
TREVLO_PAGE_CALL(int, js_break_points, (const char* text, int* out, int most));
TREVLO_PAGE_CALL(void, js_draw_text,
                 (const char* text, double x, double baseline, double size, int bold, int align, int r, int g, int b,
                  int a, double shrink, int bx, int by, int bw, int bh, double canvas_x, double canvas_y,
                  int in_picture));
TREVLO_PAGE_CALL(void, js_end_frame, ());
TREVLO_PAGE_CALL(void, js_forget_images, ());
TREVLO_PAGE_CALL(int, js_theme, ());
TREVLO_PAGE_CALL(int, js_still, ());
// The screen's controls.
TREVLO_PAGE_CALL(void, js_controls_begin, (double screen));
TREVLO_PAGE_CALL(void, js_control,
                 (const char* name, double x0, double y0, double x1, double y1, int current, int away));
TREVLO_PAGE_CALL(void, js_controls_end, (int focus));
// The app's life and the device.
TREVLO_PAGE_CALL(void, js_app_started, ());
TREVLO_PAGE_CALL(void, js_put_sound, (const char* name, const std::int16_t* samples, int count, int rate));
TREVLO_PAGE_CALL(void, js_day_completed, ());
TREVLO_PAGE_CALL(void, js_workout_under_way, (int on));
TREVLO_PAGE_CALL(void, js_rest_ends_at, (double ms));
TREVLO_PAGE_CALL(void, js_keep_awake, ());
TREVLO_PAGE_CALL(int, js_is_ios, ());
TREVLO_PAGE_CALL(void, js_open_url, (const char* url));
TREVLO_PAGE_CALL(void, js_room_entered, (const char* room));
TREVLO_PAGE_CALL(void, js_share, (int id, const char* title, const char* text, const char* url, const char* fallback));
TREVLO_PAGE_CALL(void, js_play_sound, (const char* name));
// Adverts.
TREVLO_PAGE_CALL(void, js_ads_init, ());
TREVLO_PAGE_CALL(void, js_ads_banner, ());
TREVLO_PAGE_CALL(void, js_ads_load, ());
TREVLO_PAGE_CALL(int, js_ads_ready, ());
TREVLO_PAGE_CALL(void, js_ads_show, ());
// The progress picture.
TREVLO_PAGE_CALL(void, js_progress_strip, (const std::uint8_t* rgba, int width, int rows, int top, int height));
TREVLO_PAGE_CALL(void, js_progress_label,
                 (const char* text, double x, double baseline, double size, int bold, int r, int g, int b));
// Dialogs, reminders, the rest.
TREVLO_PAGE_CALL(void, js_open_integer_input, (int id, const char* prompt, const char* default_text));
TREVLO_PAGE_CALL(void, js_show_message, (const char* text));
TREVLO_PAGE_CALL(void, js_schedule_reminder, (double at_ms, const char* title, const char* body, const char* payload));
TREVLO_PAGE_CALL(void, js_rest_started, (const char* next));
TREVLO_PAGE_CALL(void, js_rest_skipped, ());
TREVLO_PAGE_CALL(void, js_rest_over, (const char* title, const char* body, const char* speech));
// The browser itself.
TREVLO_PAGE_CALL(double, js_local_days, ());
TREVLO_PAGE_CALL(double, js_epoch_ms, (double year, int month, int day, int hour, int minute, int second));
TREVLO_PAGE_CALL(unsigned, js_random_seed, ());
TREVLO_PAGE_CALL(void, js_debug_log, (const char* line));
TREVLO_PAGE_CALL(char*, js_storage_get, (const char* key, int* status));
TREVLO_PAGE_CALL(int, js_storage_set, (const char* key, const char* value));
TREVLO_PAGE_CALL(int, js_storage_remove, (const char* key));
TREVLO_PAGE_CALL(char*, js_storage_error, ());

#undef TREVLO_PAGE_CALL

namespace trevlo {

// A text the page handed over in memory from _malloc (js_storage_get,
// js_storage_error), freed; empty for none.
std::string page_text(char* owned);

}  // namespace trevlo
