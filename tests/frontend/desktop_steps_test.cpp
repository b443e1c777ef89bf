// The desktop app's steps without a display: SDL's dummy video driver, events
// pushed into SDL's queue and handed to the app as its main loop would.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/art/art.h"
#include "frontend/desktop/desktop_app.h"
#include "frontend/desktop/desktop_theme.h"
#include "frontend/desktop/language_sheet.h"
#include "frontend/desktop/window_place.h"
#include "frontend/headless/headless_driver.h"
#include "frontend/shared/viewport.h"
#include "platform/ini_store.h"
#include "platform/linux/window_call.h"
#include "platform/words.h"
#include "support/fixture.h"

namespace trevlo {
namespace {

class DesktopSteps : public ::testing::Test {
protected:
    void SetUp() override {
        DesktopOptions options;
        options.data_dir = dir_.path();
        int status = -1;
        app_ = DesktopApp::start(options, status);
        ASSERT_TRUE(app_) << "status " << status;
        EXPECT_EQ(status, 0);
        pump();
        ASSERT_FALSE(app_->dialogs().up());
    }
    void TearDown() override {
        app_.reset();
        art::set_theme(art::Theme::light);
    }

    // Hands what is in SDL's queue to the app; true when one of them quits it.
    bool pump() {
        SDL_Event e;
        bool quit = false;
        while (SDL_PollEvent(&e) != 0) quit = app_->event(e) == AppStep::quit || quit;
        return quit;
    }
    bool push(SDL_Event e) {
        EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        return pump();
    }
    Viewport viewport() const {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(app_->window(), &w, &h);
        return fit_canvas(w, h);
    }
    // A window position for a canvas position.
    std::pair<int, int> window_at(double x, double y) const {
        const Viewport v = viewport();
        return {static_cast<int>(v.left + x * v.scale + 0.5), static_cast<int>(v.top + y * v.scale + 0.5)};
    }
    static SDL_Event mouse_down(int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = button;
        e.button.state = SDL_PRESSED;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event finger_down(float x, float y) {
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event key_down(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = k;
        return e;
    }

    test::TempDir dir_;
    test::TempDir runtime_;
    // SDL without a display; the window's socket and kept place in the test's own folders.
    test::ScopedEnv driver_{"SDL_VIDEODRIVER", "dummy"};
    test::ScopedEnv runtime_dir_{"XDG_RUNTIME_DIR", runtime_.path()};
    test::ScopedEnv config_dir_{"XDG_CONFIG_HOME", runtime_.file("config")};
    // The user's own language is English.
    test::ScopedEnv language_{"LANGUAGE", std::nullopt};
    test::ScopedEnv all_{"LC_ALL", "C"};
    test::ScopedEnv lang_{"LANG", "C"};
    std::unique_ptr<DesktopApp> app_;
};

TEST_F(DesktopSteps, MouseButtonsAndFingersAreTouchDownsAtTheCanvasPosition) {
    const auto [mx, my] = window_at(320, 640);
    push(mouse_down(mx, my));
    push(mouse_down(mx, my, SDL_TOUCH_MOUSEID));
    // The right button and the middle one (a paste) press nothing.
    push(mouse_down(mx, my, 0, SDL_BUTTON_RIGHT));
    push(mouse_down(mx, my, 0, SDL_BUTTON_MIDDLE));
    push(finger_down(0.25f, 0.5f));
    const auto& touches = app_->loop().touches();
    ASSERT_EQ(touches.size(), 2u) << "the mouse SDL makes of a finger, and the other buttons, are no touch-downs";
    EXPECT_NEAR(touches[0].x, 320, 2);
    EXPECT_NEAR(touches[0].y, 640, 2);
    EXPECT_NEAR(touches[1].x, 160, 2);
    EXPECT_NEAR(touches[1].y, 480, 2);
}

TEST_F(DesktopSteps, ATouchDownWaitsForTheNextFrameDue) {
    const auto [mx, my] = window_at(320, 640);
    push(mouse_down(mx, my));
    const std::uint64_t before = app_->runtime().frame();
    app_->iterate(wall_seconds() + 1);
    EXPECT_GT(app_->runtime().frame(), before);
    EXPECT_TRUE(app_->loop().touches().empty());
}

TEST_F(DesktopSteps, TheNumberDialogTakesTheKeysAndTheTouches) {
    struct Case {
        std::vector<SDL_Keycode> keys;
        std::optional<DialogAnswer> answer;
    };
    const std::vector<Case> cases = {
        {{SDLK_4, SDLK_2, SDLK_RETURN}, DialogAnswer{0, true, 42}},
        {{SDLK_KP_7, SDLK_KP_ENTER}, DialogAnswer{0, true, 7}},
        {{SDLK_MINUS, SDLK_3, SDLK_RETURN}, DialogAnswer{0, true, -3}},
        {{SDLK_BACKSPACE, SDLK_RETURN}, DialogAnswer{0, true, 1}},
        {{SDLK_9, SDLK_ESCAPE}, DialogAnswer{0, false, 0}},
        {{SDLK_BACKSPACE, SDLK_BACKSPACE, SDLK_RETURN}, std::nullopt},
        {{SDLK_a, SDLK_SPACE}, std::nullopt},
    };
    for (const Case& c : cases) {
        const int id = app_->dialogs().open_integer_input("How many?", 12);
        for (const SDL_Keycode k : c.keys) push(key_down(k));
        const auto got = app_->dialogs().take_answer();
        ASSERT_EQ(got.has_value(), c.answer.has_value()) << c.keys.size();
        if (got) {
            EXPECT_EQ(got->id, id);
            EXPECT_EQ(got->confirmed, c.answer->confirmed);
            EXPECT_EQ(got->number, c.answer->number);
        } else {
            EXPECT_TRUE(app_->dialogs().up());
            push(key_down(SDLK_ESCAPE));
            EXPECT_TRUE(app_->dialogs().take_answer());
        }
        EXPECT_FALSE(app_->dialogs().up());
    }
    // A tap on the dialog's OK answers it and reaches no screen.
    app_->dialogs().open_integer_input("How many?", 5);
    const Box ok = dialog_layout::ok;
    const auto [mx, my] = window_at((ok.x0 + ok.x1) / 2, (ok.y0 + ok.y1) / 2);
    push(mouse_down(mx, my));
    const auto got = app_->dialogs().take_answer();
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->confirmed);
    EXPECT_EQ(got->number, 5);
    EXPECT_TRUE(app_->loop().touches().empty());
}

TEST_F(DesktopSteps, TheKeysMoveTheFocusOverTheControlsAndPressTheOneItIsOn) {
    const auto focused = [this] {
        const Control* c = app_->focus().focused();
        return c != nullptr ? c->name : std::string("none");
    };
    const auto shifted = [](SDL_Keycode k) {
        SDL_Event e = key_down(k);
        e.key.keysym.mod = KMOD_LSHIFT;
        return e;
    };
    EXPECT_EQ(focused(), "none") << "before the first frame";
    app_->iterate(wall_seconds() + 1);
    EXPECT_EQ(focused(), "Training");
    struct Step {
        SDL_Event key;
        const char* then;
    };
    const std::vector<Step> steps = {
        // The first key shows the ring where the focus is; the next ones move it.
        {key_down(SDLK_TAB), "Training"},
        {key_down(SDLK_TAB), "Record"},
        {key_down(SDLK_DOWN), "Get Leg Workout App"},
        {key_down(SDLK_RIGHT), "More Apps"},
        {key_down(SDLK_UP), "Get Leg Workout App"},
        {key_down(SDLK_LEFT), "Record"},
        {shifted(SDLK_TAB), "Training"},
        {shifted(SDLK_TAB), "Facebook"},
        {key_down(SDLK_TAB), "Training"},
        {key_down(SDLK_a), "Training"},
    };
    for (const Step& s : steps) {
        push(s.key);
        EXPECT_EQ(focused(), s.then);
    }
    EXPECT_TRUE(app_->loop().touches().empty()) << "moving the focus touches nothing";

    // Enter and Space are touch-downs at the band's centre, as a tap there.
    push(key_down(SDLK_SPACE));
    SDL_Event held = key_down(SDLK_SPACE);
    held.key.repeat = 1;
    push(held);
    push(key_down(SDLK_KP_ENTER));
    ASSERT_EQ(app_->loop().touches().size(), 2u) << "a held key presses once";
    for (const Touch& t : app_->loop().touches()) {
        EXPECT_EQ(t.x, 320);
        EXPECT_EQ(t.y, 637.5);
    }
    app_->iterate(wall_seconds() + 2);
    ASSERT_TRUE(app_->dialogs().up()) << "the first-run question";
    // The number dialog keeps its keys: Space and Tab do not reach the screen.
    for (const SDL_Keycode k : {SDLK_TAB, SDLK_SPACE, SDLK_BACKSPACE, SDLK_BACKSPACE, SDLK_2, SDLK_0, SDLK_RETURN})
        push(key_down(k));
    EXPECT_FALSE(app_->dialogs().up());
    EXPECT_EQ(app_->loop().touches().size(), 1u) << "only the second press waits, for a frame of the overview";
    app_->iterate(wall_seconds() + 3);
    EXPECT_EQ(focused(), "Start Today") << "a new screen puts the focus on its first control";
    push(key_down(SDLK_TAB));
    EXPECT_EQ(focused(), "Main Menu");
    push(key_down(SDLK_RETURN));
    app_->iterate(wall_seconds() + 4);
    EXPECT_EQ(app_->runtime().room(), Room::rm_start);
    EXPECT_EQ(focused(), "Training");
}

// Esc and Alt+Left press the screen's way back where it has one, as a tap
// on it; where it has none they do nothing. Ctrl+W quits as Ctrl+Q does.
TEST_F(DesktopSteps, TheBackKeysGoBackWhereTheScreenHasAWayBack) {
    double t = wall_seconds();
    const auto run = [&] { app_->iterate(t += 2); };
    const auto names = [this] {
        std::vector<std::string> out;
        for (const Control& c : app_->runtime().controls()) out.push_back(c.name);
        return out;
    };
    const auto has = [&](const char* name) {
        const auto n = names();
        return std::find(n.begin(), n.end(), name) != n.end();
    };
    SDL_Event alt_left = key_down(SDLK_LEFT);
    alt_left.key.keysym.mod = KMOD_LALT;
    SDL_Event ctrl_esc = key_down(SDLK_ESCAPE);
    ctrl_esc.key.keysym.mod = KMOD_LCTRL;
    SDL_Event held_esc = key_down(SDLK_ESCAPE);
    held_esc.key.repeat = 1;

    run();
    ASSERT_TRUE(has("Training"));
    push(key_down(SDLK_ESCAPE));
    push(alt_left);
    EXPECT_TRUE(app_->loop().touches().empty()) << "the main menu has no way back";

    const auto [sx, sy] = window_at(320, 857);
    push(mouse_down(sx, sy));
    run();
    ASSERT_EQ(app_->runtime().room(), Room::rm_setting);
    push(held_esc);
    push(ctrl_esc);
    EXPECT_TRUE(app_->loop().touches().empty()) << "a held Esc, or Esc with Ctrl, is no back key";
    push(key_down(SDLK_ESCAPE));
    ASSERT_EQ(app_->loop().touches().size(), 1u);
    EXPECT_EQ(app_->loop().touches()[0].x, 320);
    EXPECT_EQ(app_->loop().touches()[0].y, 850) << "at the centre of Main Menu";
    run();
    EXPECT_EQ(app_->runtime().room(), Room::rm_start);

    // The record's first page goes on (Next, Continue) but has no way back; the second goes back a page.
    const auto [rx, ry] = window_at(320, 710);
    push(mouse_down(rx, ry));
    run();
    ASSERT_EQ(app_->runtime().room(), Room::rm_record);
    ASSERT_TRUE(has("Share")) << "the first page";
    push(key_down(SDLK_ESCAPE));
    EXPECT_TRUE(app_->loop().touches().empty());
    const auto [nx, ny] = window_at(320, 650);
    push(mouse_down(nx, ny));
    run();
    ASSERT_TRUE(has("Previous")) << "the second page";
    push(alt_left);
    run();
    EXPECT_TRUE(has("Share")) << "Alt+Left went back to the first page";
    EXPECT_EQ(app_->runtime().room(), Room::rm_record);

    SDL_Event ctrl_w = key_down(SDLK_w);
    EXPECT_FALSE(push(ctrl_w)) << "w alone is no key of the window";
    ctrl_w.key.keysym.mod = KMOD_RCTRL;
    EXPECT_TRUE(push(ctrl_w));
    EXPECT_TRUE(test::file_exists(window_place_file())) << "Ctrl+W quits as Ctrl+Q does, keeping the place";
}

TEST_F(DesktopSteps, QuittingAndClosingTheWindowEndTheApp) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(push(quit));
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(app_->window());
    EXPECT_TRUE(push(close));
    EXPECT_FALSE(push(key_down(SDLK_ESCAPE))) << "Escape without a dialog does not quit";
}

// savedata.ini is made a link to a file that is missing, so the save fails;
// the file is then made, and only the try at quit can save the change.
TEST_F(DesktopSteps, QuittingOrClosingTheWindowSavesWhatAFailedSaveKept) {
    struct Case {
        const char* name;
        Uint32 type;
        Uint8 window_event;
        std::int64_t total;
    };
    for (const Case& c :
         {Case{"SDL_QUIT", SDL_QUIT, 0, 7}, Case{"window closed", SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE, 8}}) {
        SCOPED_TRACE(c.name);
        if (!app_) {
            DesktopOptions options;
            options.data_dir = dir_.path();
            int status = -1;
            app_ = DesktopApp::start(options, status);
            ASSERT_TRUE(app_) << "status " << status;
        }
        const std::string target = dir_.file("target.ini");
        std::remove(target.c_str());
        std::remove(dir_.file("savedata.ini").c_str());
        ASSERT_EQ(symlink("target.ini", dir_.file("savedata.ini").c_str()), 0);
        IniStore& store = app_->runtime().store();
        testing::internal::CaptureStderr();
        store.open();
        store.write_int("save1", "Total", c.total);
        store.close();
        ASSERT_TRUE(store.has_unsaved_writes());
        test::write_file(target, "");

        SDL_Event e{};
        e.type = c.type;
        e.window.event = c.window_event;
        e.window.windowID = SDL_GetWindowID(app_->window());
        EXPECT_TRUE(push(e));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "only the failed save: " << said;
        EXPECT_FALSE(store.has_unsaved_writes());
        EXPECT_EQ(test::read_file(target), "[save1]\nTotal=" + std::to_string(c.total) + "\n");
        app_.reset();
    }
}

TEST_F(DesktopSteps, HoldsItsDataFolderForAsLongAsItRuns) {
    HeadlessOptions options;
    options.data_dir = dir_.path();
    std::istringstream script("events\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run_headless(options, script, out, err), 1);
    EXPECT_NE(err.str().find(dir_.path() + " is in use"), std::string::npos) << err.str();

    app_.reset();
    std::istringstream again("events\n");
    std::ostringstream err_again;
    EXPECT_EQ(run_headless(options, again, out, err_again), 0) << err_again.str();
}

TEST_F(DesktopSteps, AHiddenWindowRunsNoFramesAndCatchesUpWhenShownAgain) {
    const double now = wall_seconds();
    app_->iterate(now);
    SDL_Event hidden{};
    hidden.type = SDL_WINDOWEVENT;
    hidden.window.event = SDL_WINDOWEVENT_MINIMIZED;
    hidden.window.windowID = SDL_GetWindowID(app_->window());
    push(hidden);
    EXPECT_FALSE(app_->visible());
    const std::uint64_t before = app_->runtime().frame();
    app_->iterate(now + 10);
    EXPECT_EQ(app_->runtime().frame(), before);
    SDL_Event shown = hidden;
    shown.window.event = SDL_WINDOWEVENT_RESTORED;
    push(shown);
    EXPECT_TRUE(app_->visible());
    app_->iterate(now + 10);
    EXPECT_GE(app_->runtime().frame(), before + 299) << "ten seconds of frames";
}

// F1 shows the keys and the version over any screen, Esc closes that sheet,
// and Ctrl+Q quits at once, with or without a dialog up.
TEST_F(DesktopSteps, F1ShowsTheKeysEscClosesThemAndCtrlQQuits) {
    EXPECT_FALSE(push(key_down(SDLK_F1)));
    const auto sheet = app_->overlays().sheet;
    ASSERT_TRUE(sheet);
    EXPECT_NE(sheet->text.find("Ctrl+Q: quit"), std::string::npos) << sheet->text;
    EXPECT_NE(sheet->text.find("Trevlo Squats"), std::string::npos) << sheet->text;
    EXPECT_FALSE(app_->dialogs().up()) << "the sheet is no dialog of the app";
    push(key_down(SDLK_ESCAPE));
    EXPECT_FALSE(app_->overlays().sheet) << "closed by Esc";
    push(key_down(SDLK_F1));
    push(key_down(SDLK_F1));
    EXPECT_FALSE(app_->overlays().sheet) << "and by F1 again";
    EXPECT_FALSE(app_->dialogs().take_answer()) << "the app is told nothing";

    EXPECT_FALSE(push(key_down(SDLK_q))) << "q alone is no key of the window";
    SDL_Event ctrl_q = key_down(SDLK_q);
    ctrl_q.key.keysym.mod = KMOD_LCTRL;
    app_->dialogs().open_integer_input("How many?", 12);
    EXPECT_TRUE(push(ctrl_q));
    // Quitting keeps the window's size and place for the next run.
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(app_->window(), &w, &h);
    ASSERT_TRUE(test::file_exists(window_place_file()));
    const auto kept = read_window_place(test::read_file(window_place_file()));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->w, w);
    EXPECT_EQ(kept->h, h);
    EXPECT_EQ(window_place_file(), runtime_.file("config") + "/trevlo-squats/window.ini");
}

// P shows the progress picture of the data in use over any screen; P again,
// Esc or a click put it away, and the click reaches nothing under it.
TEST_F(DesktopSteps, PShowsTheProgressPictureOfTheDataInUse) {
    test::write_file(dir_.file("savedata.ini"), "[save1]\nTotal=300\nDay=1\n[Date]\n0=5/3/2026\n[Dailytotal]\n0=65\n");
    const auto labels = [this] {
        std::vector<std::string> texts;
        if (const auto p = app_->overlays().progress)
            for (const art::Label& l : p->labels) texts.push_back(l.text);
        return texts;
    };
    push(key_down(SDLK_p));
    ASSERT_TRUE(app_->overlays().progress);
    const std::vector<std::string> shown = labels();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "300"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Best day, 5/3/2026"), shown.end());
    EXPECT_FALSE(app_->dialogs().up()) << "the picture is no dialog of the app";
    push(key_down(SDLK_TAB));
    EXPECT_TRUE(app_->overlays().progress) << "the picture holds the keys";
    push(key_down(SDLK_ESCAPE));
    EXPECT_FALSE(app_->overlays().progress);
    push(key_down(SDLK_p));
    push(key_down(SDLK_p));
    EXPECT_FALSE(app_->overlays().progress) << "P again puts it away";

    // The main menu's start band, under the picture: the click only closes it.
    push(key_down(SDLK_p));
    const auto [x, y] = window_at(320, 640);
    push(mouse_down(x, y));
    EXPECT_FALSE(app_->overlays().progress);
    app_->iterate(wall_seconds() + 1);
    EXPECT_EQ(app_->runtime().room(), Room::rm_start);

    // Over a dialog's keys it is not shown: P is no key of the dialog either.
    app_->dialogs().open_integer_input("How many?", 12);
    push(key_down(SDLK_p));
    EXPECT_FALSE(app_->overlays().progress);
    EXPECT_NE(keys_sheet("").find("P: your progress"), std::string::npos);
}

// A language chosen on the F1 sheet speaks at once: the sheet itself, the
// pictures' words and, from the next frame, the screen's; the choice is kept
// with the window's place. The system's choice, by the keys, speaks the
// user's own again (English here) and keeps no language.
TEST_F(DesktopSteps, ALanguageChosenOnTheSheetSpeaksAtOnceAndIsKept) {
    bind_catalogues(std::filesystem::path(TREVLO_BINARY).parent_path().string() + "/locale");
    const auto control_names = [this] {
        std::vector<std::string> names;
        for (const Control& c : app_->runtime().controls()) names.push_back(c.name);
        return names;
    };
    const auto label_of = [](const char* image) { return art::picture(image, 0)->labels.at(0).text; };
    push(key_down(SDLK_F1));
    ASSERT_TRUE(app_->overlays().sheet);
    EXPECT_EQ(app_->overlays().sheet->current, 0) << "the system's choice, none kept";
    const Box deutsch = sheet_layout::choice_box(offered_index("de"));
    const auto [x, y] = window_at((deutsch.x0 + deutsch.x1) / 2, (deutsch.y0 + deutsch.y1) / 2);
    push(mouse_down(x, y));
    const auto sheet = app_->overlays().sheet;
    ASSERT_TRUE(sheet) << "the sheet stays up";
    EXPECT_EQ(sheet->heading, "Sprache");
    EXPECT_EQ(sheet->current, offered_index("de"));
    EXPECT_EQ(label_of("spr_start_today"), "Los geht's");
    EXPECT_EQ(label_of("spr_setting"), "Optionen");
    app_->iterate(wall_seconds() + 1);
    const std::vector<std::string> german = control_names();
    EXPECT_NE(std::find(german.begin(), german.end(), "Bein-Workout-App holen"), german.end());
    const std::string kept = test::read_file(window_place_file());
    EXPECT_EQ(read_kept_language(kept), "de") << kept;
    EXPECT_TRUE(read_window_place(kept)) << "with the window's place";

    // Shift+Tab from German goes back over English to the system's choice.
    SDL_Event back = key_down(SDLK_TAB);
    back.key.keysym.mod = KMOD_LSHIFT;
    push(key_down(SDLK_TAB));
    push(back);
    push(back);
    EXPECT_EQ(app_->overlays().sheet->focus, 0);
    push(key_down(SDLK_RETURN));
    EXPECT_EQ(app_->overlays().sheet->current, 0);
    EXPECT_EQ(label_of("spr_start_today"), "Start Today");
    push(key_down(SDLK_ESCAPE));
    EXPECT_FALSE(app_->overlays().sheet);
    app_->iterate(wall_seconds() + 2);
    const std::vector<std::string> english = control_names();
    EXPECT_NE(std::find(english.begin(), english.end(), "Get Leg Workout App"), english.end());
    EXPECT_EQ(read_kept_language(test::read_file(window_place_file())), std::nullopt);
    choose_languages({});
}

// The keys sheet offers the look: T goes round the system's, light, dark
// and high contrast, each painted at once and named on the sheet; the one
// chosen is kept with the window's place and comes back at the next start,
// unless --theme names another.
TEST_F(DesktopSteps, TOnTheKeysSheetChoosesTheLookAndItIsKept) {
    const auto sheet = [this] {
        const auto up = app_->overlays().sheet;
        return up ? up->text : std::string();
    };
    const auto ground = [this] {
        SDL_Surface* s = SDL_GetWindowSurface(app_->window());
        const Viewport v = viewport();
        // The canvas's top left corner: the background, under no dialog's panel but shaded.
        Uint8 r = 0;
        Uint8 g = 0;
        Uint8 b = 0;
        const auto* px = static_cast<const Uint8*>(s->pixels) + (v.top + 2) * s->pitch + (v.left + 2) * 4;
        SDL_GetRGB(*reinterpret_cast<const Uint32*>(px), s->format, &r, &g, &b);
        return r + g + b;
    };
    EXPECT_EQ(art::theme(), art::Theme::light) << "no bus, no portal: light";
    push(key_down(SDLK_t));
    EXPECT_FALSE(app_->overlays().sheet) << "T alone is no key of the window";
    EXPECT_EQ(art::theme(), art::Theme::light);

    push(key_down(SDLK_F1));
    EXPECT_NE(sheet().find("T: theme, now System"), std::string::npos) << sheet();
    const int light_ground = ground();
    const std::pair<const char*, art::Theme> round[] = {
        {"Light", art::Theme::light},  {"Dark", art::Theme::dark},   {"High contrast", art::Theme::high_contrast},
        {"System", art::Theme::light}, {"Light", art::Theme::light}, {"Dark", art::Theme::dark},
    };
    for (const auto& [name, theme] : round) {
        push(key_down(SDLK_t));
        ASSERT_TRUE(app_->overlays().sheet) << "the sheet stays up";
        EXPECT_NE(sheet().find(std::string("T: theme, now ") + name), std::string::npos) << sheet();
        EXPECT_EQ(art::theme(), theme) << name;
    }
    EXPECT_LT(ground(), light_ground - 300) << "painted dark at once";
    push(key_down(SDLK_ESCAPE));
    EXPECT_FALSE(app_->overlays().sheet) << "one sheet, closed by Esc";
    EXPECT_FALSE(app_->dialogs().take_answer()) << "the app is told nothing";

    SDL_Event ctrl_q = key_down(SDLK_q);
    ctrl_q.key.keysym.mod = KMOD_LCTRL;
    EXPECT_TRUE(push(ctrl_q));
    const std::string kept = test::read_file(window_place_file());
    EXPECT_EQ(read_theme_choice(kept), (ThemeChoice{false, art::Theme::dark})) << kept;
    EXPECT_TRUE(read_window_place(kept)) << "the place is kept beside it: " << kept;
    app_.reset();

    art::set_theme(art::Theme::light);
    DesktopOptions options;
    options.data_dir = dir_.path();
    int status = -1;
    app_ = DesktopApp::start(options, status);
    ASSERT_TRUE(app_);
    EXPECT_EQ(art::theme(), art::Theme::dark) << "the look kept";
    app_.reset();
    options.theme = ThemeChoice{false, art::Theme::high_contrast};
    app_ = DesktopApp::start(options, status);
    ASSERT_TRUE(app_);
    EXPECT_EQ(art::theme(), art::Theme::high_contrast) << "--theme over the look kept";
    app_.reset();
    art::set_theme(art::Theme::light);
}

// window.ini with a person's long note in it still gives back the look kept
// there; a config folder that is a file is said, as one that cannot be written.
TEST_F(DesktopSteps, WindowIniWithANoteKeepsItsLookAndAnUnwritableFolderIsSaid) {
    app_.reset();
    std::filesystem::create_directories(std::filesystem::path(window_place_file()).parent_path());
    std::string notes;
    for (int line = 0; line < 100; ++line) notes += "; " + std::string(60, 'n') + "\n";
    test::write_file(window_place_file(), theme_choice_text(ThemeChoice{false, art::Theme::dark}) + notes);
    DesktopOptions options;
    options.data_dir = dir_.path();
    int status = -1;
    app_ = DesktopApp::start(options, status);
    ASSERT_TRUE(app_);
    EXPECT_EQ(art::theme(), art::Theme::dark);
    app_.reset();
    art::set_theme(art::Theme::light);

    std::filesystem::remove_all(std::filesystem::path(window_place_file()).parent_path());
    test::write_file(std::filesystem::path(window_place_file()).parent_path().string(), "a file, not a folder");
    app_ = DesktopApp::start(options, status);
    ASSERT_TRUE(app_);
    testing::internal::CaptureStderr();
    SDL_Event ctrl_q = key_down(SDLK_q);
    ctrl_q.key.keysym.mod = KMOD_LCTRL;
    EXPECT_TRUE(push(ctrl_q));
    app_.reset();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the window's place is not kept for the next run"), std::string::npos) << said;
}

TEST(DesktopKeysSheet, NamesTheVersion) {
    EXPECT_NE(keys_sheet("0.1").find("Trevlo Squats 0.1"), std::string::npos);
    EXPECT_EQ(keys_sheet("").find("  "), std::string::npos);
}

// A second launch on the same data folder brings the window to the front
// and ends with status 0, printing nothing; with no window to answer, it
// goes on as before (and the folder's lock tells it the folder is in use).
TEST_F(DesktopSteps, ASecondLaunchOnTheFolderBringsTheWindowToTheFrontAndEnds) {
    DesktopOptions again;
    again.data_dir = dir_.path();
    int status = -1;
    auto second = std::async(std::launch::async, [&] { return DesktopApp::start(again, status); });
    while (second.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) app_->iterate(wall_seconds());
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(app_->calls_answered(), 1);

    test::TempDir other;
    EXPECT_FALSE(call_running_window(other.path())) << "no window on that folder";
    EXPECT_EQ(app_->calls_answered(), 1);
}

// Listens at `path` and answers one call as a window would ("ok"), within
// `wait_ms`; the future says whether a call came.
std::future<bool> answer_once(const std::string& path, int wait_ms) {
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::copy(path.begin(), path.end(), a.sun_path);
    ::unlink(path.c_str());
    const bool listening = server >= 0 && path.size() < sizeof a.sun_path &&
                           ::bind(server, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 &&
                           ::listen(server, 1) == 0;
    return std::async(std::launch::async, [server, listening, wait_ms] {
        pollfd p{server, POLLIN, 0};
        const int c = listening && ::poll(&p, 1, wait_ms) == 1 ? ::accept(server, nullptr, nullptr) : -1;
        if (c >= 0) {
            char got[16];
            [[maybe_unused]] const ssize_t n = ::recv(c, got, sizeof got, 0);
            [[maybe_unused]] const ssize_t sent = ::send(c, "ok\n", 3, MSG_NOSIGNAL);
            ::close(c);
        }
        if (server >= 0) ::close(server);
        return c >= 0;
    });
}

// A socket that answers as a window would, in a folder others may write to
// (a runtime folder shared by mistake): a launch does not take its answer for
// a window of its own and goes on.
TEST(WindowCall, AnAnswerFromAFolderNotTheUsersOwnIsNotTaken) {
    test::TempDir runtime;
    test::TempDir data;
    test::ScopedEnv runtime_dir("XDG_RUNTIME_DIR", runtime.path());
    const std::string path = window_call_path(data.path());
    const std::string folder = path.substr(0, path.rfind('/'));
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    auto shared = answer_once(path, 500);
    EXPECT_FALSE(call_running_window(data.path()));
    EXPECT_FALSE(shared.get()) << "not even asked";
    // The same folder made the user's own: the answer is taken.
    ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
    auto own = answer_once(path, 2000);
    EXPECT_TRUE(call_running_window(data.path()));
    EXPECT_TRUE(own.get());
}

// The number dialog's keys by Tab and the arrows: the first shows the focus
// on key 1, Space presses the key it is on, round past Cancel and OK.
TEST_F(DesktopSteps, TheNumberDialogsKeysAreReachedByTabAndTheArrows) {
    const int id = app_->dialogs().open_integer_input("How many?", 12);
    const auto focus = [this] { return dialogs_view(app_->dialogs()).dialog->focus; };
    EXPECT_EQ(focus(), -1);
    push(key_down(SDLK_TAB));
    EXPECT_EQ(focus(), 0) << "key 1";
    push(key_down(SDLK_SPACE));
    EXPECT_EQ(dialogs_view(app_->dialogs()).dialog->field, "1");
    for (int i = 0; i < 10; ++i) push(key_down(SDLK_RIGHT));
    EXPECT_EQ(focus(), 10) << "key 0";
    push(key_down(SDLK_SPACE));
    EXPECT_EQ(dialogs_view(app_->dialogs()).dialog->field, "10");
    push(key_down(SDLK_DOWN));
    push(key_down(SDLK_DOWN));
    EXPECT_EQ(focus(), 12) << "Cancel";
    push(key_down(SDLK_DOWN));
    EXPECT_EQ(focus(), 13) << "OK";
    push(key_down(SDLK_DOWN));
    EXPECT_EQ(focus(), 0) << "round to key 1";
    push(key_down(SDLK_UP));
    EXPECT_EQ(focus(), 13);
    push(key_down(SDLK_SPACE));
    const auto got = app_->dialogs().take_answer();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->id, id);
    EXPECT_TRUE(got->confirmed);
    EXPECT_EQ(got->number, 10);

    // A message box's OK is pressed by Space as by Enter.
    app_->dialogs().show_message("Saved.");
    push(key_down(SDLK_SPACE));
    EXPECT_FALSE(app_->dialogs().message());

    // Enter on Cancel cancels; on a key of the keypad it confirms what is typed.
    for (const bool on_cancel : {true, false}) {
        app_->dialogs().open_integer_input("How many?", 7);
        push(key_down(SDLK_TAB));
        if (on_cancel) push(key_down(SDLK_UP));
        if (on_cancel) push(key_down(SDLK_UP));
        EXPECT_EQ(focus(), on_cancel ? 12 : 0);
        push(key_down(SDLK_RETURN));
        const auto answer = app_->dialogs().take_answer();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->confirmed, !on_cancel);
    }
}

}  // namespace
}  // namespace trevlo
