// The real window under Xvfb, clicked with xdotool: from the main menu into
// the training overview, where the window must show what the headless shot of
// the same screen shows; then at another window size, where the clicks must
// still land on the canvas position under them; and a whole training day by
// the keyboard alone, xdotool pressing the keys.
//
// The window's pixels come from the app itself: with $TREVLO_WINDOW_SHOT set,
// SIGUSR1 makes it write what the window shows to that PNG.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop_window_close.h"
#include "frontend/art/art.h"
#include "frontend/desktop/desktop.h"
#include "frontend/desktop/fonts.h"
#include "frontend/desktop/renderer.h"
#include "frontend/headless/headless_driver.h"
#include "platform/linux/process.h"
#include "support/fixture.h"

extern char** environ;

namespace trevlo {
namespace {

using namespace std::chrono_literals;

bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string d; std::getline(dirs, d, ':');)
        if (!d.empty() && access((d + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

struct Pixels {
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> rgb;
    const std::uint8_t* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * w + x) * 3]; }
};

Pixels from_surface(SDL_Surface* s) {
    Pixels p;
    SDL_Surface* rgb = s != nullptr ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    if (rgb == nullptr) return p;
    p.w = rgb->w;
    p.h = rgb->h;
    p.rgb.resize(static_cast<std::size_t>(p.w) * p.h * 3);
    for (int y = 0; y < p.h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch,
                    p.w * 3, p.rgb.begin() + static_cast<std::ptrdiff_t>(y) * p.w * 3);
    SDL_FreeSurface(rgb);
    return p;
}

Pixels load_png(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    Pixels p = from_surface(s);
    if (s != nullptr) SDL_FreeSurface(s);
    return p;
}

// Pixels of rows [0, rows) that differ by more than a trace; a missing shot
// or one of another size differs everywhere, and fails the test.
int differing(const Pixels& a, const Pixels& b, int rows) {
    if (a.w == 0 || a.w != b.w || a.h < rows || b.h < rows) {
        ADD_FAILURE() << "shots of " << a.w << " x " << a.h << " and " << b.w << " x " << b.h
                      << " cannot be compared over " << rows << " rows";
        return std::max(a.w, b.w) * rows + 1;
    }
    int n = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < a.w; ++x)
            for (int c = 0; c < 3; ++c)
                if (std::abs(a.at(x, y)[c] - b.at(x, y)[c]) > 8) {
                    ++n;
                    break;
                }
    return n;
}

class DesktopWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!on_path("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(on_path("xdotool")) << "xdotool is needed to click the window";
        start_xvfb();
        ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
        setenv("DISPLAY", display_.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        shot_ = dir_.file("window.png");
        setenv("TREVLO_WINDOW_SHOT", shot_.c_str(), 1);
        // The window's kept place is the test's own: each test opens at the first size.
        const auto pid = [&] {
            const test::ScopedEnv config("XDG_CONFIG_HOME", dir_.file("config"));
            return start_program({TREVLO_BINARY, "--data-dir", dir_.file("data")});
        }();
        unsetenv("TREVLO_WINDOW_SHOT");
        ASSERT_TRUE(pid) << "cannot start " << TREVLO_BINARY;
        app_ = *pid;
        const auto found = program_output(
            {"timeout", "20", "xdotool", "search", "--sync", "--onlyvisible", "--name", "^Trevlo Squats$"});
        ASSERT_TRUE(found) << "no window titled Trevlo Squats";
        window_ = found->substr(0, found->find('\n'));
    }

    void TearDown() override {
        if (app_ > 0) {
            kill(app_, SIGTERM);
            int status = 0;
            waitpid(app_, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the app quits cleanly";
        }
        if (xvfb_ > 0) {
            kill(xvfb_, SIGTERM);
            waitpid(xvfb_, nullptr, 0);
        }
    }

    // Xvfb on a free display, told by -displayfd.
    void start_xvfb() {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1200x1200x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawnp(&xvfb_, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            xvfb_ = 0;
            close(fds[0]);
            return;
        }
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 10000) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }

    // What the window shows now.
    Pixels window_pixels() {
        std::remove(shot_.c_str());
        kill(app_, SIGUSR1);
        for (int i = 0; i < 100 && !test::file_exists(shot_); ++i) std::this_thread::sleep_for(50ms);
        return load_png(shot_);
    }

    // What the window shows once `shown` holds of it (it may take a few
    // frames on a busy machine), or after five seconds what it shows then.
    template <class Pred>
    Pixels window_pixels_once(Pred&& shown) {
        Pixels p = window_pixels();
        for (int i = 0; i < 25 && !shown(p); ++i) {
            std::this_thread::sleep_for(200ms);
            p = window_pixels();
        }
        return p;
    }

    void click(double x, double y) {
        ASSERT_TRUE(program_output({"xdotool", "mousemove", "--window", window_, std::to_string(static_cast<int>(x)),
                                    std::to_string(static_cast<int>(y)), "click", "1"}));
        std::this_thread::sleep_for(400ms);
    }

    test::TempDir dir_;
    std::string display_;
    std::string shot_;
    std::string window_;
    pid_t xvfb_ = 0;
    pid_t app_ = 0;
};

TEST_F(DesktopWindow, AClickOnTrainingShowsTheOverviewAsTheHeadlessShotDoes) {
    std::this_thread::sleep_for(1s);  // the main menu takes taps after half a second
    const Pixels menu = window_pixels();
    ASSERT_EQ(menu.w, 640) << "a window as large as the canvas on a 1200 high screen";
    ASSERT_EQ(menu.h, 960);

    click(320, 640);

    // The same screen through the headless driver: the overview under the first-run question.
    const std::string reference = dir_.file("reference.png");
    std::istringstream script("frames 16\ntap 320 640\nframes 2\nshot " + reference + "\n");
    std::ostringstream out;
    std::ostringstream err;
    HeadlessOptions o;
    o.data_dir = dir_.file("headless");
    ASSERT_EQ(run_headless(o, script, out, err, png_shot_writer()), 0) << err.str();
    const Pixels expected = load_png(reference);
    ASSERT_EQ(expected.w, 640);
    // The headless shot also shows the simulated device's banner below y 900.
    const Pixels overview = window_pixels_once([&](const Pixels& p) { return differing(p, expected, 900) == 0; });
    ASSERT_EQ(overview.w, 640);
    EXPECT_EQ(differing(overview, expected, 900), 0) << "the window shows the overview with the question";
    EXPECT_GT(differing(menu, overview, 900), 640 * 900 / 10) << "the screen changed";
}

// The overview as the fixture's app draws it, painted for a window size.
Pixels painted(test::TestApp& app, int w, int h) {
    Pixels out;
    if (TTF_Init() != 0) return out;
    std::string tried;
    if (const auto fonts = find_fonts(tried)) {
        Renderer renderer(*fonts);
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, frame_pixel_format));
        renderer.paint(surface.get(), fit_canvas(w, h), shown_frame(app.runtime.draw_list()));
        out = from_surface(surface.get());
    }
    TTF_Quit();
    return out;
}

TEST_F(DesktopWindow, TheKeyboardAnswersTheFirstRunQuestion) {
    std::this_thread::sleep_for(1s);
    click(320, 640);
    // 25 squats: the starting code 112, whose sets are 7-7-6-8-7.
    ASSERT_TRUE(program_output({"xdotool", "windowfocus", "--sync", window_}));
    ASSERT_TRUE(program_output({"xdotool", "key", "--delay", "50", "BackSpace", "BackSpace", "2", "5", "Return"}));
    test::TestApp app;
    app.launch().frames(16).tap(320, 640).frames(2).answer(25).frames(1);
    ASSERT_TRUE(app.shows_text("7-7-6-8-7"));
    const Pixels expected = painted(app, 640, 960);
    ASSERT_EQ(expected.w, 640);
    const Pixels shown = window_pixels_once([&](const Pixels& p) { return differing(p, expected, 900) == 0; });
    EXPECT_EQ(differing(shown, expected, 900), 0);
}

TEST_F(DesktopWindow, AWholeTrainingDayByKeysAlone) {
    ASSERT_TRUE(program_output({"xdotool", "windowfocus", "--sync", window_}));
    // Each screen takes its keys once it has been up half a second.
    const auto keys = [&](std::vector<std::string> names) {
        std::this_thread::sleep_for(700ms);
        std::vector<std::string> args = {"xdotool", "key", "--delay", "60"};
        args.insert(args.end(), names.begin(), names.end());
        ASSERT_TRUE(program_output(args));
    };
    keys({"Return"});                                      // Training
    keys({"BackSpace", "BackSpace", "2", "5", "Return"});  // the first-run question: code 112, sets 7-7-6-8-7
    keys({"space"});                                       // Start Today
    for (int set = 1; set <= 4; ++set) {
        keys({"Return"});  // Done
        keys({"Return"});  // Continue: the rest skipped
    }
    keys({"Return"});         // Done, the fifth set
    keys({"Tab", "Return"});  // Just Right
    keys({"Return"});         // Continue (the focus starts there, not on the store link), to the record pages
    std::this_thread::sleep_for(700ms);

    const std::string saved = test::read_file(dir_.file("data/savedata.ini"));
    EXPECT_NE(saved.find("Day=1"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Total=35"), std::string::npos) << saved;
    // Record page 1 with the ring around its first control, Next: drawn in
    // the ring's colour, a gap inside the canvas's edge.
    const auto ring_pixels = [](const Pixels& p, int x0, int x1) {
        int n = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = x0; x < std::min(x1, p.w); ++x) {
                const std::uint8_t* c = p.at(x, y);
                n += c[0] == art::focus_ring.r && c[1] == art::focus_ring.g && c[2] == art::focus_ring.b ? 1 : 0;
            }
        return n;
    };
    const auto ringed = [&](const Pixels& p) { return p.w == 640 && ring_pixels(p, 0, 640) > 100; };
    const Pixels shown = window_pixels_once(ringed);
    EXPECT_TRUE(ringed(shown)) << "the focus ring on record page 1's Next";
    EXPECT_EQ(ring_pixels(shown, 0, 2), 0) << "nothing of it on the canvas's edge";
}

TEST_F(DesktopWindow, ClicksLandOnTheCanvasAtAnotherWindowSize) {
    std::this_thread::sleep_for(1s);
    click(320, 640);  // training: the first-run question is up
    ASSERT_TRUE(program_output({"xdotool", "windowsize", window_, "400", "900"}));
    const Pixels asked = window_pixels_once([](const Pixels& p) { return p.w == 400; });
    ASSERT_EQ(asked.w, 400);
    ASSERT_EQ(asked.h, 900);

    // Canvas 400 x 600 at y 150: Cancel of the dialog at canvas (200, 812).
    click(200 * 0.625, 150 + 812 * 0.625);

    // The overview without the question, drawn for this window size.
    test::TestApp app;
    app.launch().frames(16).tap(320, 640).frames(2).cancel().frames(1);
    const Pixels expected = painted(app, 400, 900);
    ASSERT_EQ(expected.w, 400);
    const Pixels overview = window_pixels_once([&](const Pixels& p) { return differing(p, expected, 900) == 0; });
    EXPECT_EQ(differing(overview, expected, 900), 0) << "Cancel closed the question; the overview stands alone";

    // A click on the bar below the canvas touches nothing; one on the main-menu band at canvas y 850 acts.
    click(200, 820);
    EXPECT_EQ(differing(window_pixels(), overview, 900), 0) << "the bar is no part of the canvas";
    click(200, 150 + 850 * 0.625);
    const auto changed = [&](const Pixels& p) { return differing(p, overview, 900) > 400 * 600 / 10; };
    EXPECT_TRUE(changed(window_pixels_once(changed))) << "back on the main menu";
}

TEST_F(DesktopWindow, ClosingTheWindowQuits) {
    if (!test::ask_window_to_close(display_, std::stoul(window_))) GTEST_SKIP() << "cannot talk to the X server here";
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 200 && (ended = waitpid(app_, &status, WNOHANG)) == 0; ++i) std::this_thread::sleep_for(50ms);
    ASSERT_EQ(ended, app_) << "the app still runs ten seconds after its window was closed";
    app_ = 0;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace trevlo
