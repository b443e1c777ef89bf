// The browser front end: the app's runtime on the browser's services, run at
// 30 frames a second by the wall clock and drawn onto the page's canvas with
// the shared art, in the manner of the desktop's: start launches the app,
// event takes one thing the page hands over, iterate runs the frames due and
// hands the page the last, resolved by the shared layer. The page's script
// (web/page/*.js) calls the C functions at the end of this file; the app
// calls the page through its one object, TrevloWeb (web/page/bridge.js).
// Every call either way is listed in platform/web/page_bridge.h.
//
// Implemented:
//  [x] The 640 x 960 canvas at the page's pixel scale; only what changed since
//      the frame shown is painted again, and a cleared (resized) canvas whole.
//  [x] Touch-downs in canvas units from the page, one per frame; frames missed
//      while the tab was hidden run on return, at most ten minutes of them.
//  [x] The frames run when due, and less often once the screen is still,
//      waking for the next animation frame.
//  [x] A rest under way runs out on time while the page is hidden: the page
//      wakes at the instant it ends, for its cue.
//  [x] The integer input and the message box as the page's own sheets.
//  [x] Reminders kept by the page and shown through the Notification API,
//      the due ones a few at a time, oldest first.
//  [x] Sharing through the share sheet, else the share address in a new tab.
//  [x] The store in localStorage; a save the browser refuses is told at once,
//      and again once a later one got everything in.
//  [x] A copy of the data from the corner menu: savedata.ini, the log as CSV,
//      and a checked restore.
//  [x] One tab at a time: a tab taken over saves and stops.
//  [x] The progress picture of the data in use, drawn by the shared art in
//      the page's sheet from the corner menu, with its figures in words, and
//      shared as a PNG file.
//  [x] The keyboard's focus over buttons that mirror each screen's controls,
//      starting where the desktop's does (never on a control that leaves the
//      app or erases data).
//  [x] Adverts: in a build with the ad network's ids (web/build.sh
//      -DTREVLO_WEB_AD_CLIENT=... -DTREVLO_WEB_AD_BANNER_SLOT=...), the page's
//      display unit and one Ad Placement API break (web/page/ads.js).
//  [x] Reminders while the page is closed: an installed app the browser wakes
//      (Periodic Background Sync) shows the due ones from its service worker;
//      else the page shows them at its next open.
// Not implemented:
//  [ ] The app's mobile ad units (in its settings): they are for the phones'
//      advertising SDK, which the page does not have.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "app/frame_loop.h"
#include "app/runtime.h"
#include "frontend/art/art.h"
#include "frontend/art/progress_art.h"
#include "frontend/shared/control_focus.h"
#include "frontend/shared/frame_handover.h"
#include "frontend/shared/frame_view.h"
#include "frontend/shared/running_app.h"
#include "platform/ini_store.h"
#include "platform/link_policy.h"
#include "platform/random.h"
#include "platform/reminder_policy.h"
#include "platform/share_client.h"
#include "platform/sounds.h"
#include "platform/typed_number.h"
#include "platform/web/browser_services.h"
#include "platform/web/browser_storage.h"
#include "platform/web/catalogue_files.h"
#include "platform/web/local_storage_file_ops.h"
#include "platform/web/page_bridge.h"
#include "platform/words.h"
#include "records/data_copy.h"
#include "records/progress.h"

namespace {

using namespace trevlo;

// Frames run per step while catching up, so the page stays responsive.
constexpr std::int64_t max_frames_per_tick = 900;
// What the page waits for when nothing is due: a day.
constexpr double nothing_due_ms = 86400000;

double now_seconds() { return emscripten_get_now() / 1000.0; }

constexpr const char* not_saved_message = N_(
    "Your progress could not be saved: this browser has no room left for the app's data, or does not let it "
    "keep any. Nothing is lost while the app stays open. It tries again at your next step and when you leave "
    "the app. Free some space on this phone, or download a copy of your data from the menu in the corner.");
constexpr const char* saved_again_message = N_("Your progress is saved now.");

// What the page hands over between frames.
struct PageTouch {
    double x = 0;
    double y = 0;
};
struct DialogClosed {
    int id = 0;
    bool confirmed = false;
    std::string typed;
};
struct ShareSettled {
    int id = 0;
    // 1 shared, 2 refused or cancelled, 3 handed to a page that does not tell.
    int outcome = 0;
};
using PageEvent = std::variant<PageTouch, DialogClosed, ShareSettled>;

// The page's fonts' measure of a line, kept until the canvas is cleared
// (resized, or the fonts arrived): a text is measured once.
class PageMeasure final : public TextMeasure {
public:
    std::optional<TextMetrics> measure(const std::string& line, double pixels, bool bold) override {
        const auto key = std::make_tuple(bold, pixels, line);
        if (auto it = known_.find(key); it != known_.end()) return it->second;
        if (known_.size() > 2000) known_.clear();
        double m[7] = {};
        js_measure_text(line.c_str(), pixels, bold ? 1 : 0, m);
        return known_[key] = TextMetrics{m[0], m[1], m[2], m[3], m[4], m[5], m[6]};
    }
    // The page's own rules for the language in use (Intl.Segmenter).
    std::vector<std::size_t> break_points(const std::string& text) override {
        std::vector<int> at(text.size() + 1);
        const int n = js_break_points(text.c_str(), at.data(), static_cast<int>(at.size()));
        std::vector<std::size_t> out;
        for (int i = 0; i < n; ++i)
            if (at[static_cast<std::size_t>(i)] > 0)
                out.push_back(static_cast<std::size_t>(at[static_cast<std::size_t>(i)]));
        return out;
    }
    void forget() { known_.clear(); }

private:
    std::map<std::tuple<bool, double, std::string>, TextMetrics> known_;
};

class WebApp {
public:
    // The store, the services and the runtime, launched.
    static std::unique_ptr<WebApp> start(double now) {
        std::unique_ptr<WebApp> app(new WebApp(now));
        app->app_.launch();
        // Data kept from before: storage that lasts is asked for as after a first day.
        if (summarise_savedata(app->store_.text()).days > 0) js_day_completed();
        return app;
    }

    // Draws from now on in another look: the images uploaded were drawn in
    // the one before, and the canvas is painted again whole, once.
    void set_theme(art::Theme theme) {
        if (theme == art::theme()) return;
        art::set_theme(theme);
        uploaded_.clear();
        js_forget_images();
        repaint_whole_ = true;
        paint();
    }

    void event(const PageEvent& e) {
        if (const auto* t = std::get_if<PageTouch>(&e)) {
            if (std::isfinite(t->x) && std::isfinite(t->y)) app_.touch(Touch{t->x, t->y});
        } else if (const auto* d = std::get_if<DialogClosed>(&e)) {
            std::optional<std::int64_t> number;
            if (d->confirmed) number = parse_typed_integer(d->typed);
            dialogs_.answer(d->id, number.has_value(), number.value_or(0));
        } else if (const auto* s = std::get_if<ShareSettled>(&e)) {
            social_.settle(s->id, s->outcome == 1   ? PostOutcome::posted
                                  : s->outcome == 3 ? PostOutcome::unknown
                                                    : PostOutcome::failed);
        }
    }

    // Runs the frames due at `now`, delivering at most one touch-down per
    // frame, and paints the last; the milliseconds until the next frame.
    double iterate(double now) {
        // The first frame is drawn before anything else is made; nothing
        // plays a sound before the frames after it. The buttons that mirror
        // its controls follow it, in the step run right after it.
        if (iterated_) put_sounds();
        const bool first = !iterated_;
        iterated_ = true;
        run_frames(now);
        if (!first) publish_controls();
        paint();
        tell_about_saving();
        const bool workout = runtime_.workout_running();
        if (workout != workout_) {
            workout_ = workout;
            js_workout_under_way(workout ? 1 : 0);
        }
        if (first) return 0;
        return std::max(0.0, (app_.loop().next_deadline() - now) * 1000);
    }

    // Every frame due at `now`, for a hidden page that paints none: a rest
    // under way then runs out on time and gives its cue.
    void run_due_frames(double now) {
        put_sounds();
        while (run_frames(now) > 0) {
        }
    }

    // The milliseconds until the screen may next look different without a
    // touch (an animation frame, a timer running out): the page sleeps until then.
    double next_change_ms(double now) const {
        const auto ahead = frames_to_next_change(runtime_.draw_list(), runtime_.frames_to_next_timer());
        if (!ahead) return nothing_due_ms;
        const double at = app_.loop().next_deadline() + static_cast<double>(*ahead - 1) * FrameLoop::frame_seconds;
        return std::max(0.0, (at - now) * 1000);
    }

    IniStore& store() { return store_; }
    // The page's fonts' measure of a text.
    TextMeasure& measure() { return measure_; }
    // The progress of the data in use, with the calendar ending today.
    Progress progress() { return progress_of(store_.document(), civil_from_datetime(clock_.now()).date); }
    // Says what a save came to, also while hidden.
    void saved() { tell_about_saving(); }

    // What the page last asked for, kept until its next call.
    std::string reply;

private:
    explicit WebApp(double now)
        : app_(
              cue_,
              [this](RestCue& rest) {
                  return Platform{.store = store_,
                                  .clock = clock_,
                                  .dialogs = dialogs_,
                                  .notifications = notifications_,
                                  .random = random_,
                                  .awake = awake_,
                                  .os = os_,
                                  .links = links_,
                                  .log = log_,
                                  .rooms = rooms_,
                                  .rest = rest,
                                  .audio = audio_,
                                  .social = social_,
                                  .ads = ads_};
              },
              now, {}, max_frames_per_tick) {}

    // The page plays the same sounds as the desktop, handed over once.
    void put_sounds() {
        if (sounds_put_) return;
        sounds_put_ = true;
        for (const auto& [name, samples] : {std::pair{"snd_click", synthesise_click(sound_sample_rate)},
                                            std::pair{"rest_over", synthesise_rest_over(sound_sample_rate)}})
            js_put_sound(name, samples.data(), static_cast<int>(samples.size()), sound_sample_rate);
    }

    std::int64_t run_frames(double now) {
        const std::int64_t ran = app_.run_frames(now);
        if (app_.rest_end() != told_rest_end_) {
            told_rest_end_ = app_.rest_end();
            js_rest_ends_at(told_rest_end_ ? *told_rest_end_ * 1000 : -1);
        }
        return ran;
    }

    void put_text(const PlacedText& t, bool in_picture) {
        const PixelBox& b = t.covers;
        const int align = t.align == Align::center ? 1 : t.right_to_left ? 2 : 0;
        js_draw_text(t.text.c_str(), t.x, t.baseline, t.size, t.bold ? 1 : 0, align, t.ink.r, t.ink.g, t.ink.b, t.ink.a,
                     t.shrink, b.x, b.y, b.w, b.h, t.canvas_x, t.canvas_y, in_picture ? 1 : 0);
    }

    void put_image(const FrameItem& item, const PaintItem& placed) {
        const art::Picture* picture = art::picture(item.image, item.subimage);
        if (picture == nullptr || !placed.covers || placed.covers->w <= 0) return;
        auto kept = uploaded_.find(placed.key);
        if (kept == uploaded_.end()) {
            const art::Raster raster = art::rasterise(*picture, viewport_.scale);
            if (raster.width <= 0 || raster.height <= 0) return;
            const int number = static_cast<int>(uploaded_.size());
            js_put_image(number, raster.rgba.data(), raster.width, raster.height);
            kept = uploaded_.emplace(placed.key, number).first;
        }
        js_draw_image(kept->second, placed.box.x, placed.box.y);
        for (const PlacedText& label : placed.labels) put_text(label, true);
    }

    // Hands the page the frame when it shows anything new, or when the
    // canvas was cleared (resized, or the fonts arrived): the page keeps the
    // items it was handed, so only those that changed go over (all of them
    // after a clear), with the rectangle to paint again (none: the whole canvas).
    void paint() {
        const double scale = js_pixel_scale();
        if (!(scale > 0)) return;
        bool whole = js_canvas_cleared() != 0 || handover_.shown() == nullptr || std::exchange(repaint_whole_, false);
        if (whole) measure_.forget();
        if (scale != viewport_.scale) {
            viewport_ = Viewport{static_cast<int>(std::lround(canvas_width * scale)),
                                 static_cast<int>(std::lround(canvas_height * scale)), scale, 0, 0};
            uploaded_.clear();
            js_forget_images();
            whole = true;
        }
        const DrawList& list = runtime_.draw_list();
        if (!whole && list.frame == drawn_frame_) return;
        drawn_frame_ = list.frame;
        const auto handed = handover_.next(viewport_, shown_frame(list), measure_, whole);
        if (!handed) return;
        const std::optional<PixelBox>& area = handed->area;
        const ShownFrame& now = *handover_.shown();
        const ResolvedFrame& resolved = handover_.resolved();
        const art::Rgba ground = art::palette().background;
        js_begin_frame(ground.r, ground.g, ground.b, area ? 0 : 1, area ? area->x : 0, area ? area->y : 0,
                       area ? area->w : 0, area ? area->h : 0, static_cast<int>(now.items.size()),
                       handed->whole ? 1 : 0);
        for (const std::size_t i : handed->items) {
            js_frame_item(static_cast<int>(i));
            if (now.items[i].is_image())
                put_image(now.items[i], resolved.items[i]);
            else if (resolved.items[i].covers)
                put_text(resolved.items[i].text, false);
        }
        js_end_frame();
    }

    // Says at once when the browser refused a save, and again once a later save got everything in.
    void tell_about_saving() {
        const bool unsaved = store_.has_unsaved_writes();
        if (unsaved && !told_not_saved_) dialogs_.show_message(tr(not_saved_message));
        if (!unsaved && told_not_saved_) dialogs_.show_message(tr(saved_again_message));
        told_not_saved_ = unsaved;
        if (notifications_.scheduled() != days_noted_) {
            days_noted_ = notifications_.scheduled();
            js_day_completed();
        }
    }

    // Hands the page the last frame's controls, when they or their screen
    // changed, for the buttons that mirror them: each with whether it leaves
    // the app or erases data, and the one the keyboard's focus starts on.
    void publish_controls() {
        const std::vector<Control>& controls = runtime_.controls();
        const std::uint64_t screen = runtime_.controls_screen();
        if (screen == published_screen_ && controls == published_controls_) return;
        published_controls_ = controls;
        published_screen_ = screen;
        js_controls_begin(static_cast<double>(screen));
        for (const Control& c : controls)
            js_control(c.name.c_str(), c.band.x0, c.band.y0, c.band.x1, c.band.y1, c.current ? 1 : 0, c.away ? 1 : 0);
        const auto focus = first_focus(controls);
        js_controls_end(focus ? static_cast<int>(*focus) : -1);
    }

    BrowserLocalStorage local_storage_;
    LocalStorageFileOps files_{local_storage_};
    IniStore store_{files_, "trevlo-squats"};
    BrowserClock clock_;
    BrowserDialogs dialogs_;
    DayCountingNotifications notifications_;
    SeededRandom random_{browser_random_seed()};
    BrowserScreenAwake awake_;
    BrowserOs os_;
    BrowserLinks links_;
    BrowserLog log_;
    BrowserRooms rooms_;
    // During a rest, the set that follows it.
    BrowserRestCue cue_{[this] { return app_.runtime().state.set; }};
    BrowserAudio audio_;
    BrowserSharer sharer_;
    ShareSocialClient social_{sharer_};
    PageAds ads_;
    // The runtime on these services, its frame loop and the rest under way.
    RunningApp app_;
    // The runtime of `app_`, which the page shows.
    Runtime& runtime_{app_.runtime()};

    Viewport viewport_{0, 0, 0, 0, 0};
    PageMeasure measure_;
    // The pictures the page keeps at this scale, by key: the number the page knows each by.
    std::map<std::string, int, std::less<>> uploaded_;
    std::uint64_t drawn_frame_ = 0;
    // What the canvas shows: the last frame handed over, and as it was resolved.
    FrameHandover handover_;
    // The next paint hands the page every item (a change of look).
    bool repaint_whole_ = false;
    std::optional<double> told_rest_end_;
    // Whether the user has been told that a save failed and not yet that it succeeded.
    bool told_not_saved_ = false;
    std::uint64_t days_noted_ = 0;
    bool workout_ = false;
    // Whether the first frames have run (and painted, when they could).
    bool iterated_ = false;
    bool sounds_put_ = false;
    std::vector<Control> published_controls_;
    std::uint64_t published_screen_ = 0;
};

std::unique_ptr<WebApp> app;
// A restored copy of the data is in store and the page loads again, or
// another tab took the app over: the app runs no more frames here and
// writes nothing over the data.
bool stopped = false;

// Runs `f` on the app once it has started and until it stops; else gives `none`.
template <class R, class F>
R with_app(R none, F&& f) {
    return app && !stopped ? f(*app) : none;
}

// Runs `f` on the app once it has started and until it stops; nothing else.
template <class F>
void on_app(F&& f) {
    if (app && !stopped) f(*app);
}

std::string_view bytes(const char* text, int size) {
    return text == nullptr || size < 0 ? std::string_view() : std::string_view(text, static_cast<std::size_t>(size));
}

}  // namespace

extern "C" {

// Runs the frames due and paints the last; the milliseconds until the next frame falls due.
EMSCRIPTEN_KEEPALIVE double web_tick() {
    return with_app(1000.0, [](WebApp& a) { return a.iterate(now_seconds()); });
}

// A touch-down from the page, in canvas units.
EMSCRIPTEN_KEEPALIVE void web_touch(double x, double y) {
    on_app([&](WebApp& a) { a.event(PageTouch{x, y}); });
}

// The answer of a number input overlay: the text typed, when confirmed.
EMSCRIPTEN_KEEPALIVE void web_dialog_answer(int id, int confirmed, const char* typed) {
    on_app([&](WebApp& a) {
        a.event(DialogClosed{id, confirmed != 0 && typed != nullptr, typed != nullptr ? typed : ""});
    });
}

// How a share went: 1 shared, 2 refused or cancelled, 3 handed to a page that does not tell.
EMSCRIPTEN_KEEPALIVE void web_share_result(int id, int outcome) {
    on_app([&](WebApp& a) { a.event(ShareSettled{id, outcome}); });
}

// The milliseconds until the screen may next look different without a touch
// (an animation frame, a timer running out); a day when nothing is due.
EMSCRIPTEN_KEEPALIVE double web_next_change_ms() {
    return with_app(nothing_due_ms, [](WebApp& a) { return a.next_change_ms(now_seconds()); });
}

// Every frame due now, for a hidden page that paints none.
EMSCRIPTEN_KEEPALIVE void web_run_due_frames() {
    on_app([](WebApp& a) { a.run_due_frames(now_seconds()); });
}

// Whether the page may open an address: the app's one link policy.
EMSCRIPTEN_KEEPALIVE int web_is_acceptable_link(const char* url) {
    return url != nullptr && acceptable_link(url) ? 1 : 0;
}

// Whether the page may take a typed text as a confirmed answer.
EMSCRIPTEN_KEEPALIVE int web_is_integer(const char* typed) {
    return typed != nullptr && parse_typed_integer(typed).has_value() ? 1 : 0;
}

// Which of the reminders kept by the page to take out at `now_ms`, given
// their fire times ("t1,t2,..." in ms): with notifications allowed, the due
// ones to show now (oldest first, a few); refused, every due one. Their
// positions, "i,j,...".
EMSCRIPTEN_KEEPALIVE const char* web_due_reminders(const char* at_list, double now_ms, int allowed) {
    static std::string reply;
    std::vector<double> at;
    for (std::string_view rest = at_list != nullptr ? at_list : ""; !rest.empty();) {
        const std::size_t comma = std::min(rest.find(','), rest.size());
        double ms = 0;
        const std::string_view field = rest.substr(0, comma);
        const auto parsed = std::from_chars(field.data(), field.data() + field.size(), ms);
        at.push_back(parsed.ec == std::errc() && std::isfinite(ms) ? ms : INFINITY);
        rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    reply.clear();
    for (const std::size_t i : due_oldest_first(at, now_ms, allowed != 0 ? most_reminders_shown_at_once : at.size()))
        reply += (reply.empty() ? "" : ",") + std::to_string(i);
    return reply.c_str();
}

// ---- A copy of the data (the page's corner menu) ----

// Saves what an earlier save could not, when the page is hidden or closed; 1 when all is saved.
EMSCRIPTEN_KEEPALIVE int web_flush_store() {
    return with_app(0, [](WebApp& a) {
        const bool saved = a.store().flush();
        // A hidden page runs no frames: what the save came to is told now.
        a.saved();
        return saved ? 1 : 0;
    });
}

// The data in use as savedata.ini's text, writes not yet saved included.
EMSCRIPTEN_KEEPALIVE const char* web_savedata_text() {
    return with_app("", [](WebApp& a) {
        a.reply = a.store().text();
        return a.reply.c_str();
    });
}

// The training log of the data in use as CSV.
EMSCRIPTEN_KEEPALIVE const char* web_log_csv() {
    return with_app("", [](WebApp& a) {
        a.reply = training_log_csv(a.store().text());
        return a.reply.c_str();
    });
}

// Why a file cannot be restored, or nothing when it can.
EMSCRIPTEN_KEEPALIVE const char* web_savedata_problem(const char* text, int size) {
    return with_app("", [&](WebApp& a) {
        a.reply = text == nullptr || size < 0 ? "" : check_savedata(bytes(text, size)).problem;
        return a.reply.c_str();
    });
}

// "3 training days, 120 squats" for a file's text, as the app reads it.
EMSCRIPTEN_KEEPALIVE const char* web_describe_savedata(const char* text, int size) {
    return with_app("", [&](WebApp& a) {
        a.reply = text == nullptr || size < 0 ? "" : describe(summarise_savedata(bytes(text, size)));
        return a.reply.c_str();
    });
}

// ---- The progress picture (the page's corner menu) ----

// Hands the page the progress picture of the data in use at `scale` pixels a
// unit: its pixels a strip at a time (progressStrip), then its words
// (progressLabel), placed as every picture's labels are; the picture's width
// in pixels.
EMSCRIPTEN_KEEPALIVE int web_progress_picture(double scale) {
    return with_app(0, [&](WebApp& a) {
        if (!(scale > 0) || scale > 4) return 0;
        const art::Picture picture = art::progress_picture(a.progress());
        const int height = static_cast<int>(std::lround(picture.height * scale));
        int width = 0;
        for (int top = 0; top < height; top += art::raster_strip_rows) {
            const art::Raster strip = art::rasterise_rows(picture, scale, top, art::raster_strip_rows);
            width = strip.width;
            js_progress_strip(strip.rgba.data(), strip.width, strip.height, top, height);
        }
        for (const art::Label& label : picture.labels) {
            const art::Label l = fitted_label(label, picture.width, scale, a.measure());
            const auto m = a.measure().measure(l.text, l.size * scale, l.bold);
            if (!m) continue;
            const PlacedText t = place_label(l, scale, *m);
            js_progress_label(t.text.c_str(), t.x, t.baseline, t.size, t.bold ? 1 : 0, t.ink.r, t.ink.g, t.ink.b);
        }
        return width;
    });
}

// The progress picture's figures in words, a line each.
EMSCRIPTEN_KEEPALIVE const char* web_progress_text() {
    return with_app("", [](WebApp& a) {
        a.reply.clear();
        for (const std::string& line : progress_lines(a.progress())) a.reply += line + "\n";
        return a.reply.c_str();
    });
}

// Makes a checked file the data in use and stops the app until the page
// loads again; 0 when the file is refused or cannot be stored, with the
// data in use untouched.
EMSCRIPTEN_KEEPALIVE int web_restore_savedata(const char* text, int size) {
    return with_app(0, [&](WebApp& a) {
        if (text == nullptr || size < 0) return 0;
        const std::string_view copy = bytes(text, size);
        if (!check_savedata(copy).ok || !a.store().replace(copy)) return 0;
        stopped = true;
        return 1;
    });
}

// The look as page/theme.js numbers it: 0 light, 1 dark, 2 high contrast.
static art::Theme theme_of(int code) {
    return code == 1 ? art::Theme::dark : code == 2 ? art::Theme::high_contrast : art::Theme::light;
}

EMSCRIPTEN_KEEPALIVE void web_set_theme(int code) {
    if (app && !stopped)
        app->set_theme(theme_of(code));
    else
        art::set_theme(theme_of(code));
}

// The animations stand still (1) or move (0), as the person asks for less motion or not.
EMSCRIPTEN_KEEPALIVE void web_set_still(int still) { set_animations_still(still != 0); }

// Another tab of the app took over, or the workout was left: a last try to
// save; the app runs no more frames here, even those a hidden rest falls due for.
EMSCRIPTEN_KEEPALIVE void web_stop() {
    on_app([](WebApp& a) { a.store().save_at_quit(); });
    stopped = true;
}

// ---- The language (the page chooses it before the app starts) ----

// Keeps the bytes of a language's .mo file for gettext; 0 when they are no
// whole catalogue (or one of that language was put before), and the
// language then speaks English.
EMSCRIPTEN_KEEPALIVE int web_put_catalogue(const char* language, const char* mo, int size) {
    if (language == nullptr || mo == nullptr || size < 0) return 0;
    return put_catalogue(language, std::string(bytes(mo, size))) ? 1 : 0;
}

// Speaks the first of `languages` ("de_AT:de", most wanted first) whose
// catalogue was put, else English; the language in use, "" for English.
EMSCRIPTEN_KEEPALIVE const char* web_choose_languages(const char* languages) {
    static std::string reply;
    bind_catalogues(web_catalogue_dir);
    std::vector<std::string> wanted;
    for (std::string_view rest = languages != nullptr ? languages : ""; !rest.empty();) {
        const std::size_t colon = std::min(rest.find(':'), rest.size());
        wanted.emplace_back(rest.substr(0, colon));
        rest.remove_prefix(std::min(colon + 1, rest.size()));
    }
    reply = choose_languages(wanted, has_catalogue);
    return reply.c_str();
}

// The page's own words in the language in use: a text, and a text that says
// a number n in its form for n (its placeholders left for the page to fill).
EMSCRIPTEN_KEEPALIVE const char* web_gettext(const char* msgid) {
    static std::string reply;
    reply = msgid != nullptr ? tr(msgid) : "";
    return reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* web_ngettext(const char* singular, const char* plural, double n) {
    static std::string reply;
    if (singular == nullptr || plural == nullptr || !std::isfinite(n)) return "";
    reply = ntr_form(singular, plural, static_cast<std::int64_t>(std::clamp(n, -1e15, 1e15)));
    return reply.c_str();
}

}  // extern "C"

int main() {
    // The page lays its canvas out in the app's units.
    js_canvas_size(canvas_width, canvas_height);
    // The first frame in the page's look.
    art::set_theme(theme_of(js_theme()));
    set_animations_still(js_still() != 0);
    app = WebApp::start(now_seconds());
    js_app_started();
    return 0;
}
