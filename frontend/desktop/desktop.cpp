// The desktop front end: the app in an SDL2 window, and the PNG screenshots of
// the headless driver, both drawn by frontend/desktop/renderer.
//
// Implemented:
//  [x] A resizable portrait window "Trevlo Squats"; the 640 x 960 canvas scaled
//      to fit, aspect kept, bars at the sides left over.
//  [x] Mouse buttons and fingers going down are touch-downs at the canvas
//      position under them (none over the bars); one touch-down per frame.
//  [x] 30 frames a second by the wall clock, sleeping between frames; frames
//      missed while hidden, in the background or suspended are run on return,
//      at most ten minutes of them, so countdowns keep to real time.
//  [x] A frame that draws what the last one drew is neither painted nor
//      presented; when only an animation frame changes, only its area is.
//  [x] Texts in the four font roles with SDL_ttf and DejaVu Sans (fontconfig,
//      the Debian folder, $TREVLO_FONT_DIR or the folder set at build time).
//  [x] Every image from the shared art (frontend/art), at the window's scale;
//      the squatting figure is also the window's icon.
//  [x] snd_click, synthesised, through SDL audio; silent without a device.
//  [x] The end of a rest that runs out by itself: a tone through SDL audio
//      (--no-tone turns it off); when the window is not focused, it asks for
//      attention (SDL_FlashWindow) and notify-send names the next set; with
//      --voice, spd-say says it where speech-dispatcher is installed. A
//      hidden window runs the frames of a rest when it runs out, for its cue.
//      Minimised during a rest, one quiet notification says until when it
//      runs and the next set; the rest-over one replaces it, and it goes
//      when the window is restored or the rest skipped.
//  [x] Keep-awake through SDL's screen-saver control; links through
//      SDL_OpenURL, https: only.
//  [x] The integer input and the message box as overlays that take the
//      touches and the keyboard (digits, minus, backspace, Enter, Escape).
//  [x] Every screen by keyboard: Tab, Shift+Tab and the arrows move a focus
//      ring over the screen's controls in reading order, Enter and Space
//      press the one it is on; a new screen puts it on its first control
//      that neither leaves the app nor erases data (frontend/shared).
//      Esc and Alt+Left press the screen's way back (Previous, Cancel, Main
//      Menu) where it has one; Ctrl+W quits as Ctrl+Q does.
//  [x] Reminders kept in <data dir>/reminders.txt, shown by notify-send when
//      due, also those that fell due while the app was closed; in the message
//      box when notify-send cannot show them.
//  [x] Closing the window quits: the save, then the process ends at once,
//      without SDL's teardown. Without a display: one line, exit status 1.
//  [x] Sharing the record: the social network's public share address for the
//      store listing, in the browser; the app cannot know whether the user
//      then posts, so it reports nothing.
//  [x] One app per data folder: a second one says the folder is in use, exit
//      status 1. At quit, a save that failed is tried once more.
//  [x] PNG screenshots for the headless driver's `shot`, overlays included.
//  [x] The progress picture: over any screen with P (P, Esc or a click puts
//      it away), and as PNG at twice its size for `trevlo-squats progress`.
//  [x] For tests: with $TREVLO_WINDOW_SHOT set to a path, SIGUSR1 writes what
//      the window shows to that path as PNG.
// Not implemented:
//  [ ] Adverts: the desktop has no advertising SDK; none ever loads.
//  [ ] High-density displays: the window is drawn at its size in points.
#include "frontend/desktop/desktop.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <time.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <memory>
#include <random>

#include "app/runtime.h"
#include "frontend/art/art.h"
#include "frontend/art/progress_art.h"
#include "frontend/desktop/back_control.h"
#include "frontend/desktop/desktop_app.h"
#include "frontend/desktop/desktop_theme.h"
#include "frontend/desktop/fonts.h"
#include "frontend/desktop/language_sheet.h"
#include "frontend/desktop/languages.h"
#include "frontend/desktop/overlay.h"
#include "frontend/desktop/renderer.h"
#include "frontend/desktop/window_place.h"
#include "frontend/desktop/x11_desktop.h"
#include "frontend/shared/control_focus.h"
#include "frontend/shared/frame_view.h"
#include "frontend/shared/running_app.h"
#include "frontend/shared/viewport.h"
#include "platform/data_folder.h"
#include "platform/datetime.h"
#include "platform/ini_store.h"
#include "platform/linux/process.h"
#include "platform/linux/reminder_timer.h"
#include "platform/linux/reminders.h"
#include "platform/linux/window_call.h"
#include "platform/plain_services.h"
#include "platform/posix/posix_file_ops.h"
#include "platform/posix/posix_folder_lock.h"
#include "platform/random.h"
#include "platform/sdl/rest_cue.h"
#include "platform/sdl/sdl_services.h"
#include "platform/share_client.h"
#include "platform/unavailable_services.h"
#include "platform/words.h"

#if defined(__SANITIZE_ADDRESS__)
// What the system libraries under SDL keep until the process ends (the D-Bus
// connection SDL opens, fontconfig's caches) is not a leak of this app.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace trevlo {

namespace {

volatile std::sig_atomic_t window_shot_asked = 0;

extern "C" void ask_for_window_shot(int) { window_shot_asked = 1; }

// A PNG of the surface at a path the user named: a new or a regular file
// only, written whole beside it; a link, a device, a FIFO or a folder there
// is refused, not replaced.
bool write_png(SDL_Surface* surface, const std::string& path, std::string& error) {
    const auto bytes = png_bytes(surface, error);
    if (!bytes) return false;
    PosixFileOps files;
    const Replaced written = write_named_file(files, path, *bytes);
    if (written.outcome == Replaced::no) error = written.error;
    return written.outcome != Replaced::no;
}

OverlayView view_of(const Overlays& o) {
    OverlayView v;
    if (!o.dialogs.empty())
        v.dialog = DialogView{o.dialogs.back().first, std::to_string(o.dialogs.back().second), true};
    if (!o.messages.empty()) v.message = o.messages.front();
    v.banner = o.banner;
    v.interstitial = o.interstitial;
    return v;
}

// SDL_ttf and the fonts, opened once for the screenshots of a process.
struct ShotPainter {
    ShotPainter() {
        if (TTF_Init() != 0) {
            error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
            return;
        }
        ttf = true;
        std::string tried;
        const auto fonts = find_fonts(tried);
        if (!fonts) {
            error = "cannot find the DejaVu Sans fonts (looked in " + tried + ")";
            return;
        }
        renderer = std::make_unique<Renderer>(*fonts);
    }
    ~ShotPainter() {
        renderer.reset();
        if (ttf) TTF_Quit();
    }
    ShotPainter(const ShotPainter&) = delete;
    ShotPainter& operator=(const ShotPainter&) = delete;

    bool ttf = false;
    std::string error;
    std::unique_ptr<Renderer> renderer;
};

std::optional<DialogKey> dialog_key(const SDL_Keysym& k) {
    switch (k.sym) {
        case SDLK_0:
        case SDLK_KP_0: return DialogKey::d0;
        case SDLK_1:
        case SDLK_KP_1: return DialogKey::d1;
        case SDLK_2:
        case SDLK_KP_2: return DialogKey::d2;
        case SDLK_3:
        case SDLK_KP_3: return DialogKey::d3;
        case SDLK_4:
        case SDLK_KP_4: return DialogKey::d4;
        case SDLK_5:
        case SDLK_KP_5: return DialogKey::d5;
        case SDLK_6:
        case SDLK_KP_6: return DialogKey::d6;
        case SDLK_7:
        case SDLK_KP_7: return DialogKey::d7;
        case SDLK_8:
        case SDLK_KP_8: return DialogKey::d8;
        case SDLK_9:
        case SDLK_KP_9: return DialogKey::d9;
        case SDLK_MINUS:
        case SDLK_KP_MINUS: return DialogKey::minus;
        case SDLK_BACKSPACE:
        case SDLK_KP_BACKSPACE: return DialogKey::backspace;
        // Enter is the dialogs' own (OverlayDialogs::enter).
        case SDLK_ESCAPE: return DialogKey::cancel;
        default: return std::nullopt;
    }
}

// ---- Keyboard focus over the screen's controls ----

enum class FocusKey { next, previous, press };

std::optional<FocusKey> focus_key(const SDL_Keysym& k) {
    switch (k.sym) {
        case SDLK_TAB: return (k.mod & KMOD_SHIFT) != 0 ? FocusKey::previous : FocusKey::next;
        case SDLK_DOWN:
        case SDLK_RIGHT: return FocusKey::next;
        case SDLK_UP:
        case SDLK_LEFT: return FocusKey::previous;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE: return FocusKey::press;
        default: return std::nullopt;
    }
}

// Esc, or Alt+Left as in a browser or a file manager.
bool is_back_key(const SDL_Keysym& k) {
    const Uint16 others = KMOD_CTRL | KMOD_SHIFT | KMOD_GUI;
    if ((k.mod & others) != 0) return false;
    return (k.sym == SDLK_ESCAPE && (k.mod & KMOD_ALT) == 0) || (k.sym == SDLK_LEFT && (k.mod & KMOD_ALT) != 0);
}

// The window, its surface and what it shows.
class Window {
public:
    Window(SDL_Window* w, Renderer& r) : window_(w), renderer_(r) { resized(); }

    void resized() {
        surface_ = SDL_GetWindowSurface(window_);
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (surface_ != nullptr) {
            w = surface_->w;
            h = surface_->h;
        }
        viewport_ = fit_canvas(w, h);
        shown_.reset();
    }

    const Viewport& viewport() const { return viewport_; }

    // Paints and presents what changed since the last frame shown.
    void show(const DrawList& list, const OverlayView& overlays, std::optional<Band> focus) {
        if (surface_ == nullptr) {
            resized();
            if (surface_ == nullptr) {
                if (!told_) std::cerr << "trevlo-squats: cannot draw into the window: " << SDL_GetError() << '\n';
                told_ = true;
                return;
            }
        }
        ShownFrame now = shown_frame(list, overlays, focus);
        const FrameChange change = frame_change(shown_ ? &*shown_ : nullptr, now);
        if (change.kind == FrameChange::Kind::none) return;
        ResolvedFrame resolved = resolve_frame(viewport_, now, renderer_);
        std::optional<PixelBox> area;
        if (shown_) area = repaint_box(resolved_, resolved, change);
        if (area && (area->w <= 0 || area->h <= 0)) {
            // Nothing that shows changed.
        } else if (area) {
            const SDL_Rect clip{area->x, area->y, area->w, area->h};
            renderer_.paint(surface_, resolved, now, &clip);
            if (focus) renderer_.draw_focus_ring(surface_, viewport_, focus_ring_shape(now, *focus));
            if (SDL_UpdateWindowSurfaceRects(window_, &clip, 1) != 0) resized();
        } else {
            renderer_.paint(surface_, resolved, now);
            if (focus) renderer_.draw_focus_ring(surface_, viewport_, focus_ring_shape(now, *focus));
            if (SDL_UpdateWindowSurface(window_) != 0) resized();
        }
        if (surface_ != nullptr) {
            shown_ = std::move(now);
            resolved_ = std::move(resolved);
        }
    }

    void present_again() {
        if (surface_ != nullptr && SDL_UpdateWindowSurface(window_) != 0) resized();
    }

    bool save(const std::string& path, std::string& error) {
        if (surface_ == nullptr) {
            error = "the window has no surface";
            return false;
        }
        return write_png(surface_, path, error);
    }

private:
    SDL_Window* window_;
    Renderer& renderer_;
    SDL_Surface* surface_ = nullptr;
    Viewport viewport_;
    std::optional<ShownFrame> shown_;
    // The shown frame as it was painted.
    ResolvedFrame resolved_;
    bool told_ = false;
};

// Where the window opens: where it was last, when that still fits a display,
// else centred at the display's scale.
WindowPlace opening_place(FileOps& files) {
    std::optional<int> usable_height;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) usable_height = usable.h;
    // The desktop's own DPI first: SDL's reading of the display's fails under X.
    std::optional<double> display_dpi;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::string_view(driver) == "x11")
        if (const auto resources = x_resources()) display_dpi = xft_dpi(*resources);
    if (const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
        !display_dpi && desktop != nullptr && std::string_view(desktop).find("GNOME") != std::string_view::npos)
        if (const auto out = program_output({"gsettings", "get", "org.gnome.desktop.interface", "scaling-factor"}))
            if (const auto factor = gnome_scaling_factor(*out)) display_dpi = 96 * *factor;
    float dpi = 0;
    if (!display_dpi && SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0) display_dpi = dpi;
    const auto [w, h] = first_window_size(display_scale(std::getenv("GDK_SCALE"), display_dpi), usable_height);
    WindowPlace place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h};
    std::string text;
    if (files.read_file(window_place_file(), text, window_ini_most_bytes) != ReadResult::ok) return place;
    const auto saved = read_window_place(text);
    if (!saved) return place;
    std::vector<WindowPlace> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect b{};
        if (SDL_GetDisplayUsableBounds(i, &b) == 0) displays.push_back({b.x, b.y, b.w, b.h});
    }
    return place_that_fits(*saved, displays).value_or(place);
}

// The look chosen on the keys sheet, kept in window.ini; none when none was.
std::optional<ThemeChoice> kept_theme_choice(FileOps& files) {
    std::string text;
    if (files.read_file(window_place_file(), text, window_ini_most_bytes) != ReadResult::ok) return std::nullopt;
    return read_theme_choice(text);
}

// The window's size and place, kept for the next run, with the language
// chosen on the F1 sheet (`language`, "" for the system's) and the look
// chosen (`look`: its section of window.ini, or nothing); while maximised,
// full-screen or minimised, the place kept before stays.
void keep_place(FileOps& files, SDL_Window* w, const std::string& language, const std::string& look) {
    const std::string file = window_place_file();
    std::optional<WindowPlace> place;
    const Uint32 flags = SDL_GetWindowFlags(w);
    if ((flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) == 0) {
        // The place is the frame's, as a window manager places a new window: the
        // inner area's, kept as is, would come back a border lower each launch.
        WindowPlace p;
        SDL_GetWindowPosition(w, &p.x, &p.y);
        SDL_GetWindowSize(w, &p.w, &p.h);
        int top = 0;
        int left = 0;
        if (SDL_GetWindowBordersSize(w, &top, &left, nullptr, nullptr) == 0) {
            p.x -= left;
            p.y -= top;
        }
        place = p;
    } else if (std::string before; files.read_file(file, before, window_ini_most_bytes) == ReadResult::ok) {
        place = read_window_place(before);
    }
    const std::string text = (place ? window_place_text(*place) : std::string()) + kept_language_text(language) + look;
    if (text.empty()) return;
    if (!files.ensure_dir(folder_of(file))) {
        std::cerr << "trevlo-squats: the window's place is not kept for the next run: " << folder_of(file) << ": "
                  << files.last_error() << '\n';
        return;
    }
    // window.ini is written as any file named from outside: a link or a device there is left alone.
    const Replaced kept = write_named_file(files, file, text);
    if (kept.outcome == Replaced::no)
        std::cerr << "trevlo-squats: the window's place is not kept for the next run: " << kept.error << '\n';
}

}  // namespace

double wall_seconds() {
    timespec t{};
#ifdef CLOCK_BOOTTIME
    clock_gettime(CLOCK_BOOTTIME, &t);
#else
    clock_gettime(CLOCK_MONOTONIC, &t);
#endif
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

ShotWriter png_shot_writer() {
    return [](const DrawList& frame, const Overlays& overlays, const std::string& path, std::string& error) {
        static ShotPainter painter;
        if (!painter.renderer) {
            error = painter.error;
            return false;
        }
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(canvas_width),
                                                          static_cast<int>(canvas_height), 32, frame_pixel_format));
        if (!surface) {
            error = SDL_GetError();
            return false;
        }
        painter.renderer->paint(surface.get(), fit_canvas(surface->w, surface->h),
                                shown_frame(frame, view_of(overlays)));
        return write_png(surface.get(), path, error);
    };
}

ProgressPng progress_png_writer(const CivilDate& today) {
    return [today](std::string_view savedata, std::string& error) -> std::optional<std::string> {
        static ShotPainter painter;
        if (!painter.renderer) {
            error = painter.error;
            return std::nullopt;
        }
        const art::Picture picture = art::progress_picture(progress_of(savedata, today));
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, picture.width * progress_png_scale,
                                                          picture.height * progress_png_scale, 32, frame_pixel_format));
        if (!surface) {
            error = SDL_GetError();
            return std::nullopt;
        }
        painter.renderer->draw_whole_picture(surface.get(), picture, progress_png_scale);
        return png_bytes(surface.get(), error);
    };
}

std::string keys_sheet(const std::string& version, const std::string& choices) {
    // The keys, then as an About box ends: the name and version, then the licence.
    // TRANSLATORS: the keys themselves (Tab, Enter, Space, P, Esc, Ctrl+Q) stay as they are.
    return crlf(tr("Tab or the arrows: the next button\nEnter or Space: press it\nP: your progress\n"
                   "Esc: back or close, Ctrl+Q: quit\n")) +
           choices + std::string("Trevlo Squats") + (version.empty() ? std::string() : " " + version) + "\r\n" +
           // TRANSLATORS: the licence's name stays as it is.
           tr("Free software, MIT License");
}

struct DesktopApp::Parts {
    Parts(const DesktopOptions& options, SDL_Window* w, const FontFiles& fonts, double now)
        : store(files, options.data_dir),
          reminders(files, options.data_dir),
          timer(files, options.unit_dir, own_binary(), options.data_dir, std::cerr),
          notifications(reminders, clock, dialogs, {},
                        [this, on = !options.unit_dir.empty()](const std::vector<Reminder>& waiting) {
                            if (on) timer.follow(waiting);
                        }),
          cue(
              options.cues, audio, notifications, [this] { return window_state(); },
              [this] { SDL_FlashWindow(sdl_window, SDL_FLASH_UNTIL_FOCUSED); }, &clock, &rest_notice,
              [this] { return runtime.state.set; }),
          os(options.os == "ios"),
          sharer(links),
          social(sharer),
          app(
              cue,
              [this](RestCue& rest) {
                  return Platform{.store = store,
                                  .clock = clock,
                                  .dialogs = dialogs,
                                  .notifications = notifications,
                                  .random = random,
                                  .awake = awake,
                                  .os = os,
                                  .links = links,
                                  .log = log,
                                  .rooms = rooms,
                                  .rest = rest,
                                  .audio = audio,
                                  .social = social,
                                  .ads = ads};
              },
              now, options.settings),
          sdl_window(w),
          renderer(fonts),
          window(sdl_window, renderer),
          runtime(app.runtime()),
          next_poll(now + 1),
          version(options.version),
          language(options.language),
          kept_language(options.kept_language),
          kept_choice(kept_theme_choice(files)),
          theme_choice(options.theme.value_or(kept_choice.value_or(ThemeChoice{}))) {
        follow_system_look();
    }
    ~Parts() { SDL_DestroyWindow(sdl_window); }
    Parts(const Parts&) = delete;
    Parts& operator=(const Parts&) = delete;

    // The app quits: a save that failed gets its last try.
    AppStep quit() {
        store.save_at_quit();
        keep_choices();
        return AppStep::quit;
    }

    void touch_at(double x, double y) {
        keyboard_in_use = false;
        const auto p = window.viewport().to_canvas(x, y);
        if (!p) return;
        if (sheet.up()) {
            audio.play("snd_click");
            act_on_sheet(sheet.touch(p->x, p->y));
        } else if (dialogs.up()) {
            const auto message = dialogs.message();
            const std::size_t lines = message ? renderer.message_lines(*message).size() : message_layout::fitting_lines;
            if (touch_dialogs(dialogs, p->x, p->y, lines)) audio.play("snd_click");
        } else if (progress) {
            // A click anywhere puts the picture away, and reaches nothing under it.
            audio.play("snd_click");
            show_progress(false);
        } else {
            app.touch(Touch{p->x, p->y});
        }
    }

    WindowState window_state() const {
        return WindowState{visible, visible && (SDL_GetWindowFlags(sdl_window) & SDL_WINDOW_INPUT_FOCUS) != 0};
    }

    // Moves the focus or presses its control: a touch-down at the band's centre, as a tap there.
    void focus_keyed(FocusKey k) {
        // The first Tab or arrow shows the ring where the focus is, without
        // moving it; on a screen whose focus starts nowhere, it moves it.
        const bool first = !keyboard_in_use;
        keyboard_in_use = true;
        if (first && k != FocusKey::press && focus.focused() != nullptr) return;
        if (k == FocusKey::press) {
            if (const auto touch = focus.press()) app.touch(*touch);
        } else {
            focus.move(k == FocusKey::next ? 1 : -1);
        }
    }

    // The back keys press the screen's way back, as a tap on it; false when it has none.
    bool go_back() {
        const std::vector<Control>& controls = runtime.controls();
        const auto i = back_control(controls);
        if (!i) return false;
        app.touch(Touch{controls[*i].band.centre_x(), controls[*i].band.centre_y()});
        return true;
    }

    // The focus ring's band: once the keyboard is in use, while no overlay holds the keys.
    std::optional<Band> focus_ring() const {
        const Control* c = focus.focused();
        if (!keyboard_in_use || c == nullptr || dialogs.up() || progress || sheet.up()) return std::nullopt;
        return c->band;
    }

    // What is drawn over the screen: the progress picture, and the dialogs over it.
    OverlayView overlays() const {
        OverlayView v = dialogs_view(dialogs);
        v.progress = progress;
        if (sheet.up()) v.sheet = sheet_view(sheet, keys_sheet_now());
        return v;
    }

    // F1: the sheet of the keys and the languages, over any screen.
    void open_sheet() {
        sheet.open(static_cast<int>(offered_languages().size()), offered_index(language));
        window.show(runtime.draw_list(), overlays(), focus_ring());
    }

    // A language chosen on the sheet, or the sheet put away.
    void act_on_sheet(const SheetAction& action) {
        if (action.kind == SheetAction::Kind::close) sheet.close();
        if (action.kind == SheetAction::Kind::choose) choose_language(action.index);
        window.show(runtime.draw_list(), overlays(), focus_ring());
    }

    // Speaks the offered language at `index` from the next frame on, and keeps the choice for the next run.
    void choose_language(int index) {
        const std::vector<OfferedLanguage> offered = offered_languages();
        if (index < 0 || index >= static_cast<int>(offered.size())) return;
        language = kept_language = offered[static_cast<std::size_t>(index)].code;
        choose_desktop_language(language);
        // A script without its face installed is shown in English, with the package to install said once.
        keep_language_drawable(std::cerr);
        sheet.set_current(index);
        keep_choices();
        if (progress) show_progress(true);
        // Every picture's words changed: the whole window is painted again.
        window.resized();
    }

    // The window's place, the language and the look chosen, kept for the next run.
    void keep_choices() {
        keep_place(files, sdl_window, kept_language, kept_choice ? theme_choice_text(*kept_choice) : std::string());
    }

    // The look asked for, or the system's: read at the start, then followed
    // as the portal tells of a change. True when the look changed.
    bool follow_system_look() {
        if (!theme_choice.system) {
            portal.reset();
        } else if (!portal) {
            portal = std::make_unique<PortalAppearance>();
            // GNOME's own setting where no portal tells a colour scheme.
            const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
            if (!portal->appearance().color_scheme && desktop != nullptr &&
                std::string_view(desktop).find("GNOME") != std::string_view::npos) {
                if (const auto out = program_output(
                        {"gsettings", "get", "org.gnome.desktop.interface", "color-scheme"}))
                    gnome_scheme = gnome_color_scheme(*out);
            }
        } else if (portal) {
            portal->poll();
        }
        const art::Theme theme = chosen_theme(theme_choice, portal ? portal->appearance() : Appearance{}, gnome_scheme);
        if (theme == art::theme()) return false;
        art::set_theme(theme);
        // The picture up was drawn in the look before.
        if (progress) show_progress(true);
        return true;
    }

    // The keys sheet as F1 shows it now.
    std::string keys_sheet_now() const { return keys_sheet(version, theme_choice_line(theme_choice)); }

    // The keys sheet's T: the next look, kept for the next run, and the sheet
    // shown again in it.
    void choose_next_look() {
        theme_choice = next_theme_choice(theme_choice);
        kept_choice = theme_choice;
        follow_system_look();
        keep_choices();
        window.show(runtime.draw_list(), overlays(), focus_ring());
    }

    // The progress picture of the data in use as it stands now, or none.
    void show_progress(bool on) {
        progress.reset();
        if (on)
            progress = std::make_shared<const art::Picture>(
                art::progress_picture(progress_of(store.document(), civil_from_datetime(clock.now()).date)));
        window.show(runtime.draw_list(), overlays(), focus_ring());
    }

    // The data folder's lock, held for the app's life and let go last.
    std::unique_ptr<PosixFolderLock> lock;
    // A second launch's call to come to the front.
    WindowCallListener call;
    PosixFileOps files;
    IniStore store;
    LocalClock clock;
    OverlayDialogs dialogs;
    ReminderBook reminders;
    // Reaches a closed app: set to the next reminder as the book changes.
    ReminderTimer timer;
    DesktopNotifications notifications;
    SeededRandom random{std::random_device{}()};
    SdlAudio audio;
    // The rest's one notification while the window is minimised.
    NotifySendRestNotice rest_notice;
    DesktopRestCue cue;
    SdlScreenAwake awake;
    FixedOs os;
    SdlLinks links;
    StderrLog log;
    RoomNotices rooms;
    AddressSharer sharer;
    ShareSocialClient social;
    UnavailableAdSdk ads;
    // The runtime on these services, its frame loop and the rest under way.
    RunningApp app;
    SDL_Window* sdl_window;
    Renderer renderer;
    Window window;
    // The runtime of `app`, which the window shows.
    Runtime& runtime;
    ControlFocus focus;
    bool keyboard_in_use = false;
    std::string shot_path;
    // The progress picture while it is up (P).
    std::shared_ptr<const art::Picture> progress;
    bool visible = true;
    double next_poll;
    std::string version;
    // The language in use as the sheet offers it ("" for the system's), and the choice kept for the next run.
    std::string language;
    std::string kept_language;
    LanguageSheet sheet;
    int calls_answered = 0;
    // The look chosen on the keys sheet, this run or one before.
    std::optional<ThemeChoice> kept_choice;
    // The look in use: --theme's, else the kept one, else the system's.
    ThemeChoice theme_choice;
    // The system's appearance, while the look follows it.
    std::unique_ptr<PortalAppearance> portal;
    std::optional<std::uint32_t> gnome_scheme;
};

// SDL and SDL_ttf, ended with the app.
struct SdlSession {
    bool sdl = false;
    bool ttf = false;
    ~SdlSession() {
        if (ttf) TTF_Quit();
        if (sdl) SDL_Quit();
    }
};

std::unique_ptr<DesktopApp> DesktopApp::start(const DesktopOptions& options, int& status) {
    status = 1;
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, "Trevlo Squats");
    // The window's class (X11) and app id (Wayland) name the desktop entry, so launchers group the window with it.
    setenv("SDL_VIDEO_X11_WMCLASS", desktop_app_id, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", desktop_app_id, 0);
    const auto no_display = [](const std::string& why) {
        std::cerr << "trevlo-squats: needs a display (" << why
                  << "); without one, run it headless: trevlo-squats --headless --script FILE\n";
        return nullptr;
    };
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY"))
        return no_display("neither DISPLAY nor WAYLAND_DISPLAY is set");
    // A window already open on this data folder comes to the front instead.
    if (call_running_window(options.data_dir)) {
        status = 0;
        return nullptr;
    }
    // The faces are looked up (fontconfig reads its configuration and caches
    // for some milliseconds) while SDL connects to the display, and the
    // answer taken where it was before, ahead of the window.
    auto fonts_found = std::async(std::launch::async, [] {
        std::string tried;
        auto found = find_fonts(tried);
        return std::pair{std::move(found), std::move(tried)};
    });
    auto sdl = std::make_unique<SdlSession>();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return no_display(SDL_GetError());
    sdl->sdl = true;
    // SDL falls back to drivers that show nothing; only asked for by name do they count.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !set("SDL_VIDEODRIVER"))
        return no_display("no display could be opened");
    // On X11 the window's surface goes straight to the display, without
    // OpenGL; elsewhere SDL needs its renderer to show a window surface.
    if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (TTF_Init() != 0) {
        std::cerr << "trevlo-squats: cannot start SDL_ttf: " << TTF_GetError() << '\n';
        return nullptr;
    }
    sdl->ttf = true;
    const auto [fonts, tried] = fonts_found.get();
    if (!fonts) {
        std::cerr << "trevlo-squats: cannot find the DejaVu Sans fonts (looked in " << tried
                  << "); set TREVLO_FONT_DIR to a folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf\n";
        return nullptr;
    }
    PosixFileOps files;
    if (!files.ensure_dir(options.data_dir)) {
        std::cerr << "trevlo-squats: cannot use the data folder: " << files.last_error() << '\n';
        return nullptr;
    }
    auto lock = std::make_unique<PosixFolderLock>();
    if (!hold_data_folder(*lock, options.data_dir, std::cerr)) return nullptr;

    const WindowPlace place = opening_place(files);
    SDL_Window* sdl_window = SDL_CreateWindow("Trevlo Squats", place.x, place.y, place.w, place.h,
                                              SDL_WINDOW_RESIZABLE);
    if (sdl_window == nullptr) return no_display(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(sdl_window, 160, 240);
    if (!set_window_icons(sdl_window)) {
        const art::Picture* icon = &art::icon_for(128);
        const art::Raster r = art::rasterise(*icon, 128.0 / icon->width);
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(r.rgba.data()), r.width, r.height, 32,
                                                        r.width * 4, SDL_PIXELFORMAT_RGBA32));
        if (s) SDL_SetWindowIcon(sdl_window, s.get());
    }
    auto parts = std::make_unique<Parts>(options, sdl_window, *fonts, wall_seconds());
    parts->lock = std::move(lock);
    parts->call.listen(options.data_dir);
    if (const char* p = std::getenv("TREVLO_WINDOW_SHOT"); p != nullptr && *p != '\0') {
        parts->shot_path = p;
        std::signal(SIGUSR1, ask_for_window_shot);
    }
    parts->app.launch();
    parts->notifications.poll();
    // Reminders kept from before reach a closed app too.
    if (const auto& why = parts->reminders.problem())
        std::cerr << "trevlo-squats: " << parts->reminders.path()
                  << " cannot be read, so it is kept as it is and the timer left as it was: " << *why << '\n';
    else if (!options.unit_dir.empty() && !parts->reminders.pending().empty())
        parts->timer.follow(parts->reminders.pending());
    status = 0;
    return std::unique_ptr<DesktopApp>(new DesktopApp(std::move(sdl), std::move(parts)));
}

DesktopApp::DesktopApp(std::unique_ptr<SdlSession> session, std::unique_ptr<Parts> parts)
    : session_(std::move(session)), parts_(std::move(parts)) {}

DesktopApp::~DesktopApp() = default;

AppStep DesktopApp::event(const SDL_Event& e) {
    Parts& p = *parts_;
    switch (e.type) {
        case SDL_QUIT: return p.quit();
        case SDL_APP_WILLENTERBACKGROUND: p.visible = false; break;
        case SDL_APP_DIDENTERFOREGROUND:
            p.visible = true;
            p.window.resized();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: return p.quit();
                case SDL_WINDOWEVENT_SIZE_CHANGED: p.window.resized(); break;
                case SDL_WINDOWEVENT_EXPOSED: p.window.present_again(); break;
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    p.visible = false;
                    // A rest under way is shown in a notification at once, and taken away on return.
                    p.cue.poll();
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    p.visible = true;
                    p.window.resized();
                    p.cue.poll();
                    break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // The primary button only: a right or middle click (a paste) presses nothing.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                p.touch_at(e.button.x, e.button.y);
            break;
        case SDL_FINGERDOWN: {
            int w = 0;
            int h = 0;
            SDL_GetWindowSize(p.sdl_window, &w, &h);
            p.touch_at(static_cast<double>(e.tfinger.x) * w, static_cast<double>(e.tfinger.y) * h);
            break;
        }
        case SDL_KEYDOWN:
            // Ctrl+Q and Ctrl+W quit as closing the window does; F1 shows the keys over any screen.
            if ((e.key.keysym.sym == SDLK_q || e.key.keysym.sym == SDLK_w) && (e.key.keysym.mod & KMOD_CTRL) != 0)
                return p.quit();
            if (p.sheet.up()) {
                // The sheet holds the keys: Tab and the arrows move over its
                // languages and OK, Enter and Space press, Esc and F1 close,
                // T goes to the next look.
                const auto f = focus_key(e.key.keysym);
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_F1)
                    p.act_on_sheet({SheetAction::Kind::close});
                else if (e.key.keysym.sym == SDLK_t && e.key.repeat == 0 &&
                         (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0)
                    p.choose_next_look();
                else if (f && *f == FocusKey::press && e.key.repeat == 0)
                    p.act_on_sheet(p.sheet.press());
                else if (f && *f != FocusKey::press) {
                    p.sheet.move_focus(*f == FocusKey::next ? 1 : -1);
                    p.window.show(p.runtime.draw_list(), p.overlays(), p.focus_ring());
                }
                break;
            }
            if (e.key.keysym.sym == SDLK_F1) {
                if (!p.dialogs.up()) p.open_sheet();
                break;
            }
            // P shows the progress picture over any screen, and puts it away; so does Esc.
            if (!p.dialogs.up() && (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0 &&
                (e.key.keysym.sym == SDLK_p || (p.progress && e.key.keysym.sym == SDLK_ESCAPE))) {
                if (e.key.repeat == 0) p.show_progress(!p.progress && e.key.keysym.sym == SDLK_p);
                break;
            }
            // The picture holds the keys while it is up.
            if (!p.dialogs.up() && p.progress) break;
            // Esc and Alt+Left go back where the screen has a way back.
            if (!p.dialogs.up() && is_back_key(e.key.keysym)) {
                if (e.key.repeat == 0) p.go_back();
                break;
            }
            if (p.dialogs.up()) {
                // Tab and the arrows move over the number dialog's keys, Space presses the one they are on,
                // Enter confirms (or cancels, on Cancel).
                const auto f = focus_key(e.key.keysym);
                const bool moved = f && *f != FocusKey::press && p.dialogs.move_focus(*f == FocusKey::next ? 1 : -1);
                const bool pressed = !moved && e.key.keysym.sym == SDLK_SPACE && p.dialogs.press_focus();
                // Space presses a message box's one button, OK, as Enter does.
                const bool entered = e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER ||
                                     (e.key.keysym.sym == SDLK_SPACE && p.dialogs.message());
                if (!moved && !pressed) {
                    if (entered)
                        p.dialogs.enter();
                    else if (const auto k = dialog_key(e.key.keysym))
                        p.dialogs.key(*k);
                }
                p.window.show(p.runtime.draw_list(), p.overlays(), p.focus_ring());
            } else if (const auto f = focus_key(e.key.keysym); f && !(*f == FocusKey::press && e.key.repeat != 0)) {
                // A held Enter or Space presses once; held arrows and Tab keep moving.
                p.focus_keyed(*f);
                p.window.show(p.runtime.draw_list(), p.overlays(), p.focus_ring());
            }
            break;
        default: break;
    }
    return AppStep::carry_on;
}

void DesktopApp::iterate(double now) {
    Parts& p = *parts_;
    if (p.call.take_calls()) {
        SDL_ShowWindow(p.sdl_window);
        SDL_RestoreWindow(p.sdl_window);
        SDL_RaiseWindow(p.sdl_window);
        ++p.calls_answered;
    }
    if (window_shot_asked != 0) {
        window_shot_asked = 0;
        std::string why;
        if (!p.window.save(p.shot_path, why))
            std::cerr << "trevlo-squats: cannot write " << p.shot_path << ": " << why << '\n';
    }
    if (now >= p.next_poll) {
        // A change of the system's look is painted whole, once.
        if (p.follow_system_look() && p.visible) p.window.show(p.runtime.draw_list(), p.overlays(), p.focus_ring());
        p.notifications.poll();
        p.cue.poll();
        p.audio.tick();
        p.next_poll = now + 1;
    }
    if (now < p.app.loop().next_deadline()) return;
    if (!p.visible) {
        // Hidden, the app waits; but a rest runs out on time, for its cue.
        if (p.app.rest_over_by(now)) p.app.run_frames(now);
        return;
    }
    p.app.run_frames(now);
    p.focus.follow(p.runtime.controls(), p.runtime.controls_screen());
    p.window.show(p.runtime.draw_list(), p.overlays(), p.focus_ring());
}

double DesktopApp::wait_seconds(double now) const {
    const Parts& p = *parts_;
    if (p.visible) return p.app.loop().next_deadline() - now;
    if (const auto end = p.app.rest_end()) return std::min(1.0, std::max(*end, p.app.loop().next_deadline()) - now);
    return 1.0;
}

void DesktopApp::leave() { parts_->call.stop(); }

bool DesktopApp::visible() const { return parts_->visible; }

const FrameLoop& DesktopApp::loop() const { return parts_->app.loop(); }

OverlayDialogs& DesktopApp::dialogs() { return parts_->dialogs; }

OverlayView DesktopApp::overlays() const { return parts_->overlays(); }

const ControlFocus& DesktopApp::focus() const { return parts_->focus; }

int DesktopApp::calls_answered() const { return parts_->calls_answered; }

Runtime& DesktopApp::runtime() { return parts_->runtime; }

SDL_Window* DesktopApp::window() const { return parts_->sdl_window; }

int run_desktop(const DesktopOptions& options) {
    int status = 0;
    const auto app = DesktopApp::start(options, status);
    if (!app) return status;
    while (true) {
        const double wait = app->wait_seconds(wall_seconds());
        SDL_Event e;
        bool quit = false;
        if (wait > 0 && SDL_WaitEventTimeout(&e, std::max(1, static_cast<int>(wait * 1000 + 0.5))) != 0)
            quit = app->event(e) == AppStep::quit;
        while (!quit && SDL_PollEvent(&e) != 0) quit = app->event(e) == AppStep::quit;
        if (quit) break;
        app->iterate(wall_seconds());
    }
    // Saved (quit() saves): the process ends at once. Tearing SDL down would
    // wait for its audio thread, which can sit in PulseAudio's loop for
    // seconds, and for the D-Bus and fontconfig teardown; the system takes
    // the window, the sound stream, the connections and the data folder's
    // lock away at the exit itself.
    app->leave();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace trevlo
