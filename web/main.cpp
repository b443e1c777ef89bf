// The browser front end: the app's runtime on the browser's services, run at
// 30 frames a second by the wall clock and drawn onto the page's canvas with
// the shared art. The page (app.js) forwards touch-downs and dialog answers,
// and calls web_tick when the next frame falls due.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame_loop.h"
#include "app/runtime.h"
#include "frontend/art/art.h"
#include "platform/ini_store.h"
#include "platform/link_policy.h"
#include "platform/random.h"
#include "platform/reminder_policy.h"
#include "platform/share_client.h"
#include "platform/typed_number.h"
#include "platform/unavailable_services.h"
#include "platform/web/browser_services.h"
#include "platform/web/browser_storage.h"
#include "platform/web/local_storage_file_ops.h"
#include "records/data_copy.h"

namespace {

using namespace trevlo;

// Frames run per animation frame while catching up, so the page stays responsive.
constexpr std::int64_t max_frames_per_tick = 900;

double now_seconds() { return emscripten_get_now() / 1000.0; }

// clang-format off
EM_JS(double, js_pixel_scale, (), { return TrevloWeb.pixelScale(); });
EM_JS(int, js_canvas_cleared, (), { return TrevloWeb.canvasCleared() ? 1 : 0; });
EM_JS(void, js_begin_frame, (int r, int g, int b, int whole, int animation), {
    TrevloWeb.beginFrame(r, g, b, whole !== 0, animation !== 0);
});
EM_JS(void, js_end_frame, (), { TrevloWeb.endFrame(); });
EM_JS(void, js_forget_images, (), { TrevloWeb.forgetImages(); });
EM_JS(void, js_put_image, (const char* key, const std::uint8_t* rgba, int width, int height), {
    TrevloWeb.putImage(UTF8ToString(key), HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, js_draw_image, (const char* key, double x, double y), {
    TrevloWeb.drawImage(UTF8ToString(key), x, y);
});
EM_JS(void, js_draw_text, (const char* text, double x, double y, double size, int bold, int centred,
                           int r, int g, int b, int a, int in_picture), {
    TrevloWeb.drawText(UTF8ToString(text), x, y, size, bold !== 0, centred !== 0,
                       "rgba(" + r + "," + g + "," + b + "," + (a / 255) + ")", in_picture !== 0);
});
EM_JS(void, js_app_started, (), { TrevloWeb.appStarted(); });
EM_JS(void, js_day_completed, (), { if (window.TrevloData) TrevloData.dayCompleted(); });
EM_JS(void, js_workout_under_way, (int on), { TrevloWeb.workoutUnderWay(on !== 0); });
EM_JS(void, js_controls_begin, (double screen), { TrevloControls.begin(screen); });
EM_JS(void, js_control, (const char* name, double x0, double y0, double x1, double y1, int current), {
    TrevloControls.add(UTF8ToString(name), x0, y0, x1, y1, current !== 0);
});
EM_JS(void, js_controls_end, (), { TrevloControls.end(); });
// clang-format on

// The browser's reminders, noting each one scheduled: one is scheduled for
// every training day completed.
class DayCountingNotifications final : public Notifications {
public:
    void schedule(double at, const std::string& title, const std::string& body, const std::string& payload) override {
        browser.schedule(at, title, body, payload);
        ++scheduled;
    }
    BrowserNotifications browser;
    std::uint64_t scheduled = 0;
};

constexpr const char* not_saved_message =
    "Your progress could not be saved: this browser has no room left for the app's data, or does not let it "
    "keep any. Nothing is lost while the app stays open. It tries again at your next step and when you leave "
    "the app. Free some space on this phone, or download a copy of your data from the menu in the corner.";
constexpr const char* saved_again_message = "Your progress is saved now.";

struct WebApp {
    BrowserLocalStorage local_storage;
    LocalStorageFileOps files{local_storage};
    IniStore store{files, "trevlo-squats"};
    BrowserClock clock;
    BrowserDialogs dialogs;
    DayCountingNotifications notifications;
    SeededRandom random{browser_random_seed()};
    BrowserSystem system;
    BrowserAudio audio;
    BrowserSharer sharer;
    ShareSocialClient social{sharer};
    UnavailableAdSdk ads;
    Platform platform{store, clock, dialogs, notifications, random, system, audio, social, ads};
    Runtime runtime{platform};

    FrameLoop loop{now_seconds(), max_frames_per_tick};
    double scale = 0;
    std::set<std::string> uploaded;
    std::uint64_t drawn_frame = 0;

    // Whether the user has been told that a save failed and not yet that it succeeded.
    bool told_not_saved = false;
    std::uint64_t days_noted = 0;
    // What the page last asked for, kept until its next call.
    std::string reply;
    // What the canvas shows: the last frame painted, each image's animation frame resolved.
    std::optional<std::vector<DrawCommand>> shown;
    bool workout = false;
    std::vector<Control> published_controls;
    std::uint64_t published_screen = 0;
};

WebApp* app = nullptr;

std::string image_key(std::string_view name, int sub) { return std::string(name) + "#" + std::to_string(sub); }

void draw_label(const art::Label& label, double left, double top, double scale) {
    js_draw_text(label.text.c_str(), left + label.x * scale, top + label.y * scale, label.size * scale,
                 label.bold ? 1 : 0, 1, label.colour.r, label.colour.g, label.colour.b, label.colour.a, 1);
}

void draw_image(WebApp& a, const DrawCommand& c, std::uint64_t frame) {
    const int sub = art::resolve_subimage(c.image, c.subimage, frame);
    const art::Picture* picture = sub < 0 ? nullptr : art::picture(c.image, sub);
    if (picture == nullptr) return;
    const std::string key = image_key(c.image, sub);
    const double w = std::lround(picture->width * a.scale);
    const double h = std::lround(picture->height * a.scale);
    if (!a.uploaded.contains(key)) {
        const art::Raster raster = art::rasterise(*picture, a.scale);
        if (raster.width <= 0 || raster.height <= 0) return;
        js_put_image(key.c_str(), raster.rgba.data(), raster.width, raster.height);
        a.uploaded.insert(key);
    }
    const double left = std::round(c.x * a.scale - w / 2);
    const double top = std::round(c.y * a.scale - h / 2);
    js_draw_image(key.c_str(), left, top);
    for (const art::Label& label : picture->labels) draw_label(label, left, top, a.scale);
}

void draw_text(const WebApp& a, const DrawCommand& c) {
    const art::FontRole role = art::font_role(c.role);
    const art::Rgba ink = c.colour == Colour::white ? art::ink_white : art::ink_black;
    const bool centred = c.align == Align::center;
    std::string_view rest = c.text;
    double y = c.y;
    while (true) {
        const std::size_t br = rest.find("\r\n");
        const std::string line(rest.substr(0, br));
        js_draw_text(line.c_str(), c.x * a.scale, y * a.scale, role.size * a.scale, role.bold ? 1 : 0, centred ? 1 : 0,
                     ink.r, ink.g, ink.b, ink.a, 0);
        if (br == std::string_view::npos) break;
        rest.remove_prefix(br + 2);
        y += role.line_advance;
    }
}

std::vector<DrawCommand> shown_commands(const DrawList& list) {
    std::vector<DrawCommand> commands = list.commands;
    for (DrawCommand& c : commands)
        if (c.kind == DrawCommand::Kind::image) c.subimage = art::resolve_subimage(c.image, c.subimage, list.frame);
    return commands;
}

// Whether two frames differ only in the animation frames of images drawn at the same places.
bool only_animation(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& now) {
    if (before.size() != now.size()) return false;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const DrawCommand& a = before[i];
        const DrawCommand& b = now[i];
        if (a == b) continue;
        if (a.kind != DrawCommand::Kind::image || b.kind != DrawCommand::Kind::image || a.image != b.image ||
            a.x != b.x || a.y != b.y)
            return false;
    }
    return true;
}

// How many frames on an animated image of the last frame shows another
// animation frame; 0 when none does within a second.
std::uint64_t frames_to_next_animation(const DrawList& list) {
    for (std::uint64_t ahead = 1; ahead <= 30; ++ahead)
        for (const DrawCommand& c : list.commands)
            if (c.kind == DrawCommand::Kind::image && c.subimage < 0 &&
                art::resolve_subimage(c.image, c.subimage, list.frame + ahead) !=
                    art::resolve_subimage(c.image, c.subimage, list.frame))
                return ahead;
    return 0;
}

// Hands the page the frame when it shows anything new, or when the canvas
// was cleared (resized); the page repaints only the part that changed.
void paint(WebApp& a) {
    const double scale = js_pixel_scale();
    if (!(scale > 0)) return;
    bool whole = js_canvas_cleared() != 0 || !a.shown;
    if (scale != a.scale) {
        a.scale = scale;
        a.uploaded.clear();
        js_forget_images();
        whole = true;
    }
    const DrawList& list = a.runtime.draw_list();
    if (!whole && list.frame == a.drawn_frame) return;
    a.drawn_frame = list.frame;
    std::vector<DrawCommand> now = shown_commands(list);
    if (!whole && now == *a.shown) return;
    const bool animation = !whole && only_animation(*a.shown, now);
    a.shown = std::move(now);
    js_begin_frame(art::background.r, art::background.g, art::background.b, whole ? 1 : 0, animation ? 1 : 0);
    for (const DrawCommand& c : list.commands) {
        if (c.kind == DrawCommand::Kind::image)
            draw_image(a, c, list.frame);
        else
            draw_text(a, c);
    }
    js_end_frame();
}

// Says at once when the browser refused a save, and again once a later save got everything in.
void tell_about_saving(WebApp& a) {
    const bool unsaved = a.store.has_unsaved_writes();
    if (unsaved && !a.told_not_saved) a.dialogs.show_message(not_saved_message);
    if (!unsaved && a.told_not_saved) a.dialogs.show_message(saved_again_message);
    a.told_not_saved = unsaved;
    if (a.notifications.scheduled != a.days_noted) {
        a.days_noted = a.notifications.scheduled;
        js_day_completed();
    }
}

// Hands the page the last frame's controls, when they or their screen changed,
// for the buttons that mirror them.
void publish_controls(WebApp& a) {
    const std::vector<Control>& controls = a.runtime.controls();
    const std::uint64_t screen = a.runtime.controls_screen();
    if (screen == a.published_screen && controls == a.published_controls) return;
    a.published_controls = controls;
    a.published_screen = screen;
    js_controls_begin(static_cast<double>(screen));
    for (const Control& c : controls)
        js_control(c.name.c_str(), c.band.x0, c.band.y0, c.band.x1, c.band.y1, c.current ? 1 : 0);
    js_controls_end();
}

}  // namespace

extern "C" {

// Runs the app frames that the wall clock owes, delivering at most one
// touch-down per frame, and draws the last; returns the milliseconds until
// the next frame falls due.
EMSCRIPTEN_KEEPALIVE double web_tick() {
    if (app == nullptr) return 1000;
    WebApp& a = *app;
    a.loop.step(now_seconds(), [&a](std::optional<Touch> touch) { a.runtime.run_frame(touch); });
    publish_controls(a);
    paint(a);
    tell_about_saving(a);
    const bool workout = a.runtime.find("training_control_2") != nullptr ||
                         a.runtime.find("training_control_3") != nullptr;
    if (workout != a.workout) {
        a.workout = workout;
        js_workout_under_way(workout ? 1 : 0);
    }
    return std::max(0.0, (a.loop.next_deadline() - now_seconds()) * 1000);
}

// A touch-down from the page, in canvas units.
EMSCRIPTEN_KEEPALIVE void web_touch(double x, double y) {
    if (app == nullptr || !std::isfinite(x) || !std::isfinite(y)) return;
    app->loop.touch(Touch{x, y});
}

// The answer of a number input overlay: the text typed, when confirmed.
EMSCRIPTEN_KEEPALIVE void web_dialog_answer(int id, int confirmed, const char* typed) {
    if (app == nullptr) return;
    std::optional<std::int64_t> number;
    if (confirmed != 0 && typed != nullptr) number = parse_typed_integer(typed);
    app->dialogs.answer(id, number.has_value(), number.value_or(0));
}

// The milliseconds until an animated image shows its next animation frame;
// a day when none is animated.
EMSCRIPTEN_KEEPALIVE double web_next_animation_ms() {
    if (app == nullptr) return 86400000;
    const std::uint64_t ahead = frames_to_next_animation(app->runtime.draw_list());
    if (ahead == 0) return 86400000;
    const double at = app->loop.next_deadline() + static_cast<double>(ahead - 1) * FrameLoop::frame_seconds;
    return std::max(0.0, (at - now_seconds()) * 1000);
}

// How a share went: 1 shared, 2 refused or cancelled, 3 handed to a page that does not tell.
EMSCRIPTEN_KEEPALIVE void web_share_result(int id, int outcome) {
    if (app == nullptr) return;
    app->social.settle(id, outcome == 1   ? PostOutcome::posted
                           : outcome == 3 ? PostOutcome::unknown
                                          : PostOutcome::failed);
}

// Whether the page may open an address: the app's one link policy.
EMSCRIPTEN_KEEPALIVE int web_is_acceptable_link(const char* url) {
    return url != nullptr && acceptable_link(url) ? 1 : 0;
}

// Every frame due now, for a hidden page that draws none: a rest under way
// then runs out on time and gives its cue.
EMSCRIPTEN_KEEPALIVE void web_run_due_frames() {
    if (app == nullptr) return;
    WebApp& a = *app;
    const auto run = [&a](std::optional<Touch> touch) { a.runtime.run_frame(touch); };
    while (a.loop.step(now_seconds(), run) > 0) {
    }
}

// How many due reminders the page shows at a time.
EMSCRIPTEN_KEEPALIVE int web_most_reminders_shown_at_once() { return static_cast<int>(most_reminders_shown_at_once); }

// Whether the page may take a typed text as a confirmed answer.
EMSCRIPTEN_KEEPALIVE int web_is_integer(const char* typed) {
    return typed != nullptr && parse_typed_integer(typed).has_value() ? 1 : 0;
}

// ---- A copy of the data (the page's corner menu) ----

// Saves what an earlier save could not, when the page is hidden or closed; 1 when all is saved.
EMSCRIPTEN_KEEPALIVE int web_flush_store() {
    if (app == nullptr) return 0;
    const bool saved = app->store.flush();
    // A hidden page runs no frames: what the save came to is told now.
    tell_about_saving(*app);
    return saved ? 1 : 0;
}

// The data in use as savedata.ini's text, writes not yet saved included.
EMSCRIPTEN_KEEPALIVE const char* web_savedata_text() {
    if (app == nullptr) return "";
    app->reply = app->store.text();
    return app->reply.c_str();
}

// The training log of the data in use as CSV.
EMSCRIPTEN_KEEPALIVE const char* web_log_csv() {
    if (app == nullptr) return "";
    app->reply = training_log_csv(app->store.text());
    return app->reply.c_str();
}

// Why a file cannot be restored, or nothing when it can.
EMSCRIPTEN_KEEPALIVE const char* web_savedata_problem(const char* text, int size) {
    if (app == nullptr || text == nullptr || size < 0) return "";
    app->reply = check_savedata(std::string_view(text, static_cast<std::size_t>(size))).problem;
    return app->reply.c_str();
}

// "3 training days, 120 squats" for a file's text, as the app reads it.
EMSCRIPTEN_KEEPALIVE const char* web_describe_savedata(const char* text, int size) {
    if (app == nullptr || text == nullptr || size < 0) return "";
    app->reply = describe(summarise_savedata(std::string_view(text, static_cast<std::size_t>(size))));
    return app->reply.c_str();
}

// Makes a checked file the data in use and stops the app until the page
// loads again; 0 when the file is refused or cannot be stored, with the
// data in use untouched.
EMSCRIPTEN_KEEPALIVE int web_restore_savedata(const char* text, int size) {
    if (app == nullptr || text == nullptr || size < 0) return 0;
    const std::string_view copy(text, static_cast<std::size_t>(size));
    if (!check_savedata(copy).ok || !app->store.replace(copy)) return 0;
    emscripten_pause_main_loop();
    return 1;
}

}  // extern "C"

// ---- Leaving the page, and another tab taking the app over ----

extern "C" {

// Another tab of the app took over: a last try to save; the page runs no more frames here.
EMSCRIPTEN_KEEPALIVE void web_stop() {
    if (app != nullptr) app->store.save_at_quit();
}

}  // extern "C"

int main() {
    app = new WebApp();
    app->runtime.launch();
    // Data kept from before: storage that lasts is asked for as after a first day.
    if (summarise_savedata(app->store.text()).days > 0) js_day_completed();
    js_app_started();
    return 0;
}
