// The page calls of the browser build, each written in JavaScript; what each
// one is and who makes it: page_bridge.h.
#include "platform/web/page_bridge.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off

// The canvas, its frames and controls, the app's life, adverts, the progress picture: frontend/web/main.cpp.
EM_JS(void, js_ads_init, (), { TrevloWeb.adsInit(); });
EM_JS(void, js_ads_banner, (), { TrevloWeb.adsBanner(); });
EM_JS(void, js_ads_load, (), { TrevloWeb.adsLoad(); });
// Only the exact status text "Ready" counts; any other gives 0.
EM_JS(int, js_ads_ready, (), { return TrevloWeb.adsStatus() === "Ready" ? 1 : 0; });
EM_JS(void, js_ads_show, (), { TrevloWeb.adsShow(); });
EM_JS(void, js_canvas_size, (double width, double height), { TrevloWeb.canvasSize(width, height); });
EM_JS(double, js_pixel_scale, (), { return TrevloWeb.pixelScale(); });
EM_JS(int, js_canvas_cleared, (), { return TrevloWeb.canvasCleared() ? 1 : 0; });
// The page wants two corners, so x 10 with w 30 becomes x0 10 and x1 40. With `whole` set it gets
// null, and x, y, w and h are ignored.
EM_JS(void, js_begin_frame, (int r, int g, int b, int whole, int x, int y, int w, int h, int items, int all_items), {
    TrevloWeb.beginFrame(r, g, b, whole !== 0 ? null : { x0: x, y0: y, x1: x + w, y1: y + h }, items, all_items !== 0);
});
EM_JS(void, js_frame_item, (int index), { TrevloWeb.frameItem(index); });
EM_JS(void, js_end_frame, (), { TrevloWeb.endFrame(); });
EM_JS(void, js_forget_images, (), { TrevloWeb.forgetImages(); });
EM_JS(int, js_theme, (), { return TrevloWeb.theme(); });
EM_JS(int, js_still, (), { return TrevloWeb.still() ? 1 : 0; });
// The page gets a view of the app's memory, not a copy, at four bytes a pixel: 10 by 5 pixels span
// 200 bytes. It holds these pixels only while the caller leaves that memory alone.
EM_JS(void, js_put_image, (int picture, const std::uint8_t* rgba, int width, int height), {
    TrevloWeb.putImage(picture, HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, js_draw_image, (int picture, double x, double y), { TrevloWeb.drawImage(picture, x, y); });
// The shift turns a byte address into an index of 8-byte doubles: address 64 is element 8. `out`
// needs room for every number measureText returns.
EM_JS(void, js_measure_text, (const char* text, double size, int bold, double* out), {
    HEAPF64.set(TrevloWeb.measureText(UTF8ToString(text), size, bold !== 0), out >> 3);
});
// Ink r, g and b go into the CSS colour as they are, but CSS wants alpha from 0 to 1, so an `a` of
// 51 becomes 0.2.
EM_JS(void, js_draw_text, (const char* text, double x, double baseline, double size, int bold, int align,
                           int r, int g, int b, int a, double shrink, int bx, int by, int bw, int bh,
                           double canvas_x, double canvas_y, int in_picture), {
    TrevloWeb.drawText(UTF8ToString(text), x, baseline, size, bold !== 0, align,
                       "rgba(" + r + "," + g + "," + b + "," + (a / 255) + ")", shrink, { x: bx, y: by, w: bw, h: bh },
                       canvas_x, canvas_y, in_picture !== 0);
});
// Returns how many offsets were written, not how many were found: 12 points with a `most` of 8
// give 8. A result equal to `most` can therefore mean that the list was cut.
EM_JS(int, js_break_points, (const char* text, int* out, int most), {
    const points = TrevloWeb.breakPoints(UTF8ToString(text));
    const n = Math.min(points.length, most);
    HEAP32.set(points.slice(0, n), out >> 2);
    return n;
});
EM_JS(void, js_app_started, (), { TrevloWeb.appStarted(); });
// slice copies the samples, where subarray would only view them, so the page's sound does not
// depend on the caller's buffer afterwards. `count` is in samples, not bytes.
EM_JS(void, js_put_sound, (const char* name, const std::int16_t* samples, int count, int rate), {
    TrevloWeb.putSound(UTF8ToString(name), HEAP16.slice(samples >> 1, (samples >> 1) + count), rate);
});
EM_JS(void, js_day_completed, (), { TrevloWeb.dayCompleted(); });
EM_JS(void, js_workout_under_way, (int on), { TrevloWeb.workoutUnderWay(on !== 0); });
EM_JS(void, js_rest_ends_at, (double ms), { TrevloWeb.restEndsAt(ms); });
EM_JS(void, js_controls_begin, (double screen), { TrevloWeb.beginControls(screen); });
EM_JS(void, js_control, (const char* name, double x0, double y0, double x1, double y1, int current, int away), {
    TrevloWeb.addControl(UTF8ToString(name), x0, y0, x1, y1, current !== 0, away !== 0);
});
EM_JS(void, js_controls_end, (int focus), { TrevloWeb.endControls(focus); });
// The view covers the `rows` handed over in this call, not the `height`, which is passed on
// separately.
EM_JS(void, js_progress_strip, (const std::uint8_t* rgba, int width, int rows, int top, int height), {
    TrevloWeb.progressStrip(HEAPU8.subarray(rgba, rgba + width * rows * 4), width, rows, top, height);
});
EM_JS(void, js_progress_label, (const char* text, double x, double baseline, double size, int bold, int r, int g, int b), {
    TrevloWeb.progressLabel(UTF8ToString(text), x, baseline, size, bold !== 0, "rgb(" + r + "," + g + "," + b + ")");
});

// The services of platform/web/browser_services.cpp.
EM_JS(double, js_local_days, (), {
    const now = new Date();
    return (now.getTime() - now.getTimezoneOffset() * 60000) / 86400000;
});

// JavaScript months start at 0, hence month - 1. The constructor reads years 0 to 99 as 1900 to
// 1999, so setFullYear puts the real year back: 50 would otherwise mean 1950.
EM_JS(double, js_epoch_ms, (double year, int month, int day, int hour, int minute, int second), {
    const when = new Date(year, month - 1, day, hour, minute, second, 0);
    when.setFullYear(year);
    return when.getTime();
});

// No answer is returned here; the page gives the same id back through web_dialog_answer.
EM_JS(void, js_open_integer_input, (int id, const char* prompt, const char* default_text), {
    TrevloWeb.openIntegerInput(id, UTF8ToString(prompt), UTF8ToString(default_text));
});

EM_JS(void, js_show_message, (const char* text), {
    TrevloWeb.showMessage(UTF8ToString(text));
});

EM_JS(void, js_schedule_reminder, (double at_ms, const char* title, const char* body, const char* payload), {
    TrevloWeb.scheduleReminder(at_ms, UTF8ToString(title), UTF8ToString(body), UTF8ToString(payload));
});

// getRandomValues fills a typed array, so one 32-bit element serves as the result. The unsigned
// return type keeps the full range, up to 4294967295.
EM_JS(unsigned, js_random_seed, (), {
    const word = new Uint32Array(1);
    crypto.getRandomValues(word);
    return word[0];
});

EM_JS(void, js_keep_awake, (), { TrevloWeb.keepAwake(); });

EM_JS(int, js_is_ios, (), { return TrevloWeb.isIos() ? 1 : 0; });

EM_JS(void, js_open_url, (const char* url), { TrevloWeb.openUrl(UTF8ToString(url)); });

EM_JS(void, js_debug_log, (const char* line), { console.log(UTF8ToString(line)); });

EM_JS(void, js_room_entered, (const char* room), { TrevloWeb.roomEntered(UTF8ToString(room)); });

// The outcome comes later through web_share_result, matched by this id.
EM_JS(void, js_share, (int id, const char* title, const char* text, const char* url, const char* fallback), {
    TrevloWeb.share(id, UTF8ToString(title), UTF8ToString(text), UTF8ToString(url), UTF8ToString(fallback));
});

EM_JS(void, js_play_sound, (const char* name), { TrevloWeb.playSound(UTF8ToString(name)); });

EM_JS(void, js_rest_started, (const char* next), { TrevloWeb.restStarted(UTF8ToString(next)); });

EM_JS(void, js_rest_skipped, (), { TrevloWeb.restSkipped(); });

EM_JS(void, js_rest_over, (const char* title, const char* body, const char* speech), {
    TrevloWeb.restOver(UTF8ToString(title), UTF8ToString(body), UTF8ToString(speech));
});

// localStorage, for platform/web/browser_storage.cpp: a text read is handed over in memory from _malloc, which the caller frees.
EM_JS(char*, js_storage_get, (const char* key, int* status), {
    try {
        const value = window.localStorage.getItem(UTF8ToString(key));
        // A missing key is status 0 with a null pointer. An empty text is status 1 with a pointer
        // to a lone terminator, so the two stay distinct.
        if (value === null) { HEAP32[status >> 2] = 0; return 0; }
        // Counts UTF-8 bytes rather than JavaScript characters, plus the terminator: "é" needs 3
        // bytes.
        const size = lengthBytesUTF8(value) + 1;
        const out = _malloc(size);
        stringToUTF8(value, out, size);
        HEAP32[status >> 2] = 1;
        return out;
    } catch (e) {
        // Keeps the exception's name, such as SecurityError, for js_storage_error to return; one
        // without a name is kept as its whole text.
        Module.trevloStorageError = String(e && e.name || e);
        // The pointer is null here as for a missing key, so only -1 tells the caller that reading
        // failed.
        HEAP32[status >> 2] = -1;
        return 0;
    }
});

EM_JS(int, js_storage_set, (const char* key, const char* value), {
    try {
        // setItem throws when the quota is used up or storage is barred, which the catch turns
        // into 0.
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        Module.trevloStorageError = String(e && e.name || e);
        return 0;
    }
});

EM_JS(int, js_storage_remove, (const char* key), {
    try {
        // Removing a key that is not there does not throw, so it also returns 1.
        window.localStorage.removeItem(UTF8ToString(key));
        return 1;
    } catch (e) {
        Module.trevloStorageError = String(e && e.name || e);
        return 0;
    }
});

// A later success does not clear the kept reason, so ask straight after the call that failed. The
// caller owns the returned memory, even for the default text.
EM_JS(char*, js_storage_error, (), {
    const text = Module.trevloStorageError || "storage unavailable";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

namespace trevlo {

// Copies the text before freeing it, so `owned` must come from malloc and must not be used
// afterwards. Null and an empty text both give "", so a caller that must tell them apart checks
// the status or the pointer first.
std::string page_text(char* owned) {
    std::string out = owned != nullptr ? owned : "";
    std::free(owned);
    return out;
}

}  // namespace trevlo
