// The browser front end: the app's runtime on the browser's services, run at
// 30 frames a second by the wall clock and drawn onto the page's canvas with
// the shared art. The page (app.js) forwards touch-downs and dialog answers.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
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
#include "platform/typed_number.h"
#include "platform/unavailable_services.h"
#include "platform/web/browser_services.h"
#include "platform/web/browser_storage.h"
#include "platform/web/local_storage_file_ops.h"

namespace {

using namespace trevlo;

// Frames run per animation frame while catching up, so the page stays responsive.
constexpr std::int64_t max_frames_per_tick = 900;

double now_seconds() { return emscripten_get_now() / 1000.0; }

// clang-format off
EM_JS(double, js_pixel_scale, (), { return TrevloWeb.pixelScale(); });
EM_JS(void, js_begin_frame, (int r, int g, int b), { TrevloWeb.beginFrame(r, g, b); });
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
EM_JS(void, js_controls_begin, (double screen), { TrevloControls.begin(screen); });
EM_JS(void, js_control, (const char* name, double x0, double y0, double x1, double y1, int current), {
    TrevloControls.add(UTF8ToString(name), x0, y0, x1, y1, current !== 0);
});
EM_JS(void, js_controls_end, (), { TrevloControls.end(); });
// clang-format on

struct WebApp {
    BrowserLocalStorage local_storage;
    LocalStorageFileOps files{local_storage};
    IniStore store{files, "trevlo-squats"};
    BrowserClock clock;
    BrowserDialogs dialogs;
    BrowserNotifications notifications;
    SeededRandom random{browser_random_seed()};
    BrowserSystem system;
    BrowserAudio audio;
    UnavailableSocialClient social{dialogs};
    UnavailableAdSdk ads;
    Platform platform{store, clock, dialogs, notifications, random, system, audio, social, ads};
    Runtime runtime{platform};

    FrameLoop loop{now_seconds(), max_frames_per_tick};
    double scale = 0;
    std::set<std::string> uploaded;
    std::uint64_t drawn_frame = 0;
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

void paint(WebApp& a) {
    const double scale = js_pixel_scale();
    if (!(scale > 0)) return;
    if (scale != a.scale) {
        a.scale = scale;
        a.uploaded.clear();
        js_forget_images();
    }
    const DrawList& list = a.runtime.draw_list();
    js_begin_frame(art::background.r, art::background.g, art::background.b);
    for (const DrawCommand& c : list.commands) {
        if (c.kind == DrawCommand::Kind::image)
            draw_image(a, c, list.frame);
        else
            draw_text(a, c);
    }
    js_end_frame();
    a.drawn_frame = list.frame;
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

// One animation frame of the page: runs the app frames that the wall clock
// owes, delivering at most one touch-down per frame, then draws the last.
void tick() {
    WebApp& a = *app;
    a.loop.step(now_seconds(), [&a](std::optional<Touch> touch) { a.runtime.run_frame(touch); });
    publish_controls(a);
    if (a.runtime.frame() != a.drawn_frame || js_pixel_scale() != a.scale) paint(a);
}

}  // namespace

extern "C" {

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

// Whether the page may open an address: the app's one link policy.
EMSCRIPTEN_KEEPALIVE int web_is_acceptable_link(const char* url) {
    return url != nullptr && acceptable_link(url) ? 1 : 0;
}

// How many due reminders the page shows at a time.
EMSCRIPTEN_KEEPALIVE int web_most_reminders_shown_at_once() { return static_cast<int>(most_reminders_shown_at_once); }

// Whether the page may take a typed text as a confirmed answer.
EMSCRIPTEN_KEEPALIVE int web_is_integer(const char* typed) {
    return typed != nullptr && parse_typed_integer(typed).has_value() ? 1 : 0;
}

}  // extern "C"

int main() {
    app = new WebApp();
    app->runtime.launch();
    js_app_started();
    emscripten_set_main_loop(tick, 0, false);
    return 0;
}
