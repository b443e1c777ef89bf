// The end of a rest on the desktop: the tone to the audio device, attention
// and a notification when the window is not focused, the voice when asked
// for, and a hidden window's rest running out on time.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "frontend/desktop/desktop_app.h"
#include "frontend/desktop/overlay.h"
#include "frontend/shared/viewport.h"
#include "platform/datetime.h"
#include "platform/posix/posix_file_ops.h"
#include "platform/sdl/rest_cue.h"
#include "support/fixture.h"

namespace trevlo {
namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // The old value is copied into a string, because setenv may overwrite the memory getenv points
    // to. A variable that was not set leaves old_ empty, which the destructor reads as "unset it
    // again" rather than "set it to nothing".
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would put the old value back a second time, perhaps over a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Held as a bare pointer, so the name must outlive the object; the callers here pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// A folder of stand-in programs put before the rest of PATH; each writes its
// arguments, joined by |, as one line of NAME.args.
class StandIns {
public:
    explicit StandIns(const std::vector<std::string>& names)
        : path_("PATH", bin() + ":" + (std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin")) {
        for (const std::string& name : names) {
            const std::string file = bin() + "/" + name;
            // The script joins its arguments first and appends them with one printf, so the
            // arguments "--" and "hi" become the line "--|hi|". Every argument ends in |, the last
            // one too, and the expected strings in the tests do the same.
            test::write_file(file, "#!/bin/sh\nline=$(printf '%s|' \"$@\")\nprintf '%s\\n' \"$line\" >> \"" +
                                       dir_.file(name + ".args") + "\"\n");
            chmod(file.c_str(), 0700);
        }
    }
    // The lines written by `name`, once `count` are there or a few seconds have passed.
    std::vector<std::string> lines(const std::string& name, std::size_t count = 1) const {
        // Up to 200 looks, 20 ms apart, make about four seconds. On running out the lines found so
        // far are returned, so a caller must check how many it got. A count of 0 is met at the
        // first look, which is how a test asks without waiting.
        std::vector<std::string> out;
        for (int i = 0; i < 200; ++i) {
            out = read(name);
            if (out.size() >= count) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return out;
    }

private:
    const std::string& bin() const {
        // Made at the first call, which comes from the constructor's initialiser list; later calls
        // return the same path.
        if (bin_.empty()) {
            bin_ = dir_.file("bin");
            mkdir(bin_.c_str(), 0700);
        }
        return bin_;
    }
    std::vector<std::string> read(const std::string& name) const {
        const std::string path = dir_.file(name + ".args");
        std::vector<std::string> out;
        if (!test::file_exists(path)) return out;
        const std::string text = test::read_file(path);
        std::size_t start = 0;
        // A line counts once its newline is there; a tail still being written is left for the next
        // look.
        for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
            out.push_back(text.substr(start, nl - start));
        return out;
    }

    // The order of these three matters: path_ is built from the other two, and it is destroyed
    // first, so PATH stops naming the folder before dir_ goes.
    test::TempDir dir_;
    mutable std::string bin_;
    ScopedEnv path_;
};

// The loudest sample SDL's disk audio driver wrote to `path`, and how many
// samples were at least `loud`.
struct Heard {
    int peak = 0;
    std::size_t loud_samples = 0;
};

// Reads the file as 16-bit samples in the machine's own byte order. A missing file gives zeros,
// the same as silence, and an odd byte at the end is ignored.
Heard heard(const std::string& path, int loud) {
    Heard h;
    if (!test::file_exists(path)) return h;
    const std::string raw = test::read_file(path);
    for (std::size_t i = 0; i + 1 < raw.size(); i += 2) {
        std::int16_t v = 0;
        std::memcpy(&v, raw.data() + i, 2);
        // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
        const int a = std::abs(static_cast<int>(v));
        h.peak = std::max(h.peak, a);
        if (a >= loud) ++h.loud_samples;
    }
    return h;
}

int peak_of(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (const auto s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(DesktopRestCueTone, IsLongerAndLouderThanTheClickAndDiesAway) {
    const auto tone = synthesise_rest_over(44100);
    const auto click = synthesise_click(44100);
    // At 44100 samples a second the bounds are 22050 and 66150 samples, half a second and one and
    // a half.
    EXPECT_GT(tone.size(), 44100u / 2) << "half a second at least";
    EXPECT_LT(tone.size(), 44100u * 3 / 2);
    EXPECT_GT(peak_of(tone), 2 * peak_of(click));
    EXPECT_GT(peak_of(tone), 16000);
    EXPECT_LE(peak_of(tone), 32767);
    EXPECT_LT(std::abs(static_cast<int>(tone.back())), 100);
    // Beeps with silences between them, not one long note.
    int silences = 0;
    bool quiet = false;
    // Looks at the tone in steps of 441 samples, 10 ms each; a step is quiet when every sample in
    // it is zero. A silence is counted where a quiet step follows one that is not, so a gap of
    // many steps counts once. A last step shorter than 441 is not looked at.
    for (std::size_t i = 0; i + 441 <= tone.size(); i += 441) {
        const bool q = std::all_of(tone.begin() + static_cast<std::ptrdiff_t>(i),
                                   tone.begin() + static_cast<std::ptrdiff_t>(i + 441), [](auto s) { return s == 0; });
        if (q && !quiet) ++silences;
        quiet = q;
    }
    EXPECT_GE(silences, 2);
}

// A cue on its own, with the window as a row of the table says.
struct CueRig {
    // The window's state is captured by value and stays the same for the rig's life. The second
    // function counts the calls for attention through this, so a rig must stay where it was built.
    explicit CueRig(WindowState window, CueChoices choices = {})
        : cue(
              choices, audio, notifications, [window] { return window; }, [this] { ++attention; }) {}

    test::TempDir dir;
    PosixFileOps files;
    LocalClock clock;
    OverlayDialogs dialogs;
    ReminderBook book{files, dir.path()};
    std::vector<Reminder> shown;
    // Records the reminder and reports success in place of starting a notification program, so the
    // tests can read the words at once.
    DesktopNotifications notifications{book, clock, dialogs, [this](const Reminder& r) {
                                           shown.push_back(r);
                                           return true;
                                       }};
    SdlAudio audio;
    int attention = 0;
    // Declared last because it is built from the members above it, and so it is also destroyed
    // before them.
    DesktopRestCue cue;
};

struct WindowCase {
    const char* name;
    WindowState window;
    bool noticed;  // attention asked and a notification shown
};

class DesktopRestCueWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(DesktopRestCueWindow, AsksForAttentionAndNotifiesOnlyWhenTheWindowIsNotFocused) {
    const WindowCase& c = GetParam();
    // SDL has no audio driver of this name, so no device opens and the test makes no sound. It is
    // set before the rig is built, so that the rig's audio meets it.
    const ScopedEnv no_sound("SDL_AUDIODRIVER", "none-such");
    CueRig rig(c.window);
    rig.cue.rest_started(90, 7);
    // The end of the rest is called directly, so the 90 seconds are never waited for.
    rig.cue.cue_rest_over(7);
    EXPECT_EQ(rig.attention, c.noticed ? 1 : 0);
    // An assertion that stops the test, because shown[0] is read below.
    ASSERT_EQ(rig.shown.size(), c.noticed ? 1u : 0u);
    if (c.noticed) {
        EXPECT_EQ(rig.shown[0].title, "Rest is over");
        EXPECT_EQ(rig.shown[0].body, "Next set: 7 squats.");
    }
    EXPECT_FALSE(rig.dialogs.up()) << "the window shows nothing over the next set";
    EXPECT_TRUE(rig.book.pending().empty()) << "nothing kept for later";
}

// The two values of each WindowState are whether the window is shown and whether it has the focus.
// The focused row is the one that expects no notice.
INSTANTIATE_TEST_SUITE_P(States, DesktopRestCueWindow,
                         testing::Values(WindowCase{"Focused", {true, true}, false},
                                         WindowCase{"ShownButNotFocused", {true, false}, true},
                                         WindowCase{"Hidden", {false, false}, true}),
                         [](const testing::TestParamInfo<WindowCase>& row) { return std::string(row.param.name); });

TEST(DesktopRestCueTone, GoesToTheAudioDeviceUnlessTurnedOff) {
    for (const bool tone : {true, false}) {
        SCOPED_TRACE(tone);
        test::TempDir dir;
        const std::string out = dir.file("audio.raw");
        {
            const ScopedEnv driver("SDL_AUDIODRIVER", "disk");
            const ScopedEnv file("SDL_DISKAUDIOFILE", out);
            CueRig rig({true, true}, CueChoices{.tone = tone});
            rig.cue.cue_rest_over(3);
            // The disk driver writes while the device runs, so the tone needs real time to get
            // into the file. The block then ends the rig before the file is read, and the
            // variables are put back after the rig is gone.
            SDL_Delay(tone ? 900 : 100);
        }
        const Heard h = heard(out, 12000);
        if (tone) {
            EXPECT_GT(h.peak, 16000);
            // More than 4410 samples must reach 12000; a short click could pass the peak check
            // alone.
            EXPECT_GT(h.loud_samples, 44100u / 10) << "a tone, not a tick";
        } else {
            EXPECT_EQ(h.peak, 0);
        }
    }
}

TEST(DesktopRestCueVoice, SaysTheNextSetWithSpdSayOnlyWhenAskedFor) {
    const ScopedEnv no_sound("SDL_AUDIODRIVER", "none-such");
    const StandIns programs({"spd-say"});
    {
        // A rig with the voice left at its default, off. Had it spoken, its line would be in the
        // same file and the counts below would be wrong.
        CueRig rig({true, true});
        rig.cue.cue_rest_over(7);
    }
    CueRig rig({true, true}, CueChoices{.voice = true});
    rig.cue.cue_rest_over(21);
    EXPECT_EQ(programs.lines("spd-say"), std::vector<std::string>{"--|Rest is over. Twenty-one squats now.|"});
    // About a second of polling gives a repeated or late call time to write its line before the
    // count is checked again.
    for (int i = 0; i < 100; ++i) {
        rig.cue.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(programs.lines("spd-say").size(), 1u) << "said once; the voice off says nothing";
}

TEST(DesktopRestCueVoice, WithoutSpeechDispatcherNothingIsSaidAndNothingElseChanges) {
    const ScopedEnv no_sound("SDL_AUDIODRIVER", "none-such");
    test::TempDir empty;
    // PATH holds just an empty folder, so a spd-say installed on the machine is not found either.
    // The notification does not depend on PATH here, as the rig records it itself.
    const ScopedEnv path("PATH", empty.path());
    CueRig rig({false, false}, CueChoices{.voice = true});
    rig.cue.cue_rest_over(7);
    rig.cue.poll();
    EXPECT_EQ(rig.shown.size(), 1u) << "the notification is shown all the same";
    EXPECT_EQ(rig.attention, 1);
    EXPECT_FALSE(rig.dialogs.up());
}

// The desktop app itself, without a display (SDL's dummy video driver), its
// sound to a file (the disk audio driver) and the notification and voice
// through stand-ins.
class DesktopRestCueApp : public ::testing::Test {
protected:
    void SetUp() override {
        test::write_file(dir_.file("savedata.ini"), "[save1]\nFirsttime=0\nProgress=111\n");
        DesktopOptions options;
        options.data_dir = dir_.path();
        options.cues.voice = true;
        int status = -1;
        app_ = DesktopApp::start(options, status);
        ASSERT_TRUE(app_) << "status " << status;
        // Taken after the start, as the zero from which at() counts its seconds.
        t_ = wall_seconds();
    }
    void TearDown() override { app_.reset(); }

    // Runs the app to `seconds` after the start, on the frame loop's clock.
    void at(double seconds) {
        pump();
        app_->iterate(t_ + seconds);
    }
    void pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) app_->event(e);
    }
    void push_window_event(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        e.window.windowID = SDL_GetWindowID(app_->window());
        SDL_PushEvent(&e);
    }
    // Takes a place on the canvas and turns it into window pixels: scaled, moved by the margin,
    // and rounded by adding 0.5. At scale 0.5 with no margin, 320 becomes 160. The event is just
    // queued, so nothing happens until the next at().
    void tap(double x, double y) {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(app_->window(), &w, &h);
        const Viewport v = fit_canvas(w, h);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = static_cast<int>(v.left + x * v.scale + 0.5);
        e.button.y = static_cast<int>(v.top + y * v.scale + 0.5);
        SDL_PushEvent(&e);
    }
    // The kind of the first live controller that takes touches, which tells the tests the screen
    // they are on; empty when there is none.
    std::string kind() const {
        for (Controller* c : app_->runtime().live())
            if (c->takes_touches()) return c->kind();
        return "";
    }

    test::TempDir dir_;
    test::TempDir sound_dir_;
    const std::string sound_ = sound_dir_.file("audio.raw");
    ScopedEnv video_{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnv audio_{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv sound_file_{"SDL_DISKAUDIOFILE", sound_};
    StandIns programs_{{"notify-send", "spd-say"}};
    std::unique_ptr<DesktopApp> app_;
    double t_ = 0;
};

TEST_F(DesktopRestCueApp, AHiddenWindowsRestRunsOutOnTimeWithTheToneTheNotificationAndTheVoice) {
    at(1);
    tap(320, 640);
    at(1.1);
    ASSERT_EQ(kind(), "training_control");
    tap(320, 750);
    at(1.2);
    ASSERT_EQ(kind(), "training_control_2");
    at(2);
    tap(320, 850);
    at(2.1);
    ASSERT_EQ(kind(), "training_control_3") << "a rest of 60 seconds";
    const double rest_start = 2.1;

    push_window_event(SDL_WINDOWEVENT_MINIMIZED);
    at(3);
    ASSERT_FALSE(app_->visible());
    const std::uint64_t hidden_frame = app_->runtime().frame();
    at(rest_start + 30);
    EXPECT_EQ(app_->runtime().frame(), hidden_frame) << "hidden, the app waits";
    // Asked half a second before the end of the rest: the wait must not be zero, which would keep
    // a hidden app busy, nor run past the end by more than 0.04 seconds.
    const double wait = app_->wait_seconds(t_ + rest_start + 59.5);
    EXPECT_GT(wait, 0);
    EXPECT_LE(wait, 0.5 + 0.04) << "but wakes when the rest runs out";
    at(rest_start + 59.5);
    EXPECT_EQ(kind(), "training_control_3");
    at(rest_start + 60.05);
    EXPECT_EQ(kind(), "training_control_2") << "the rest ran out while hidden";

    // Minimised, the rest was shown quietly; at its end the rest-over words took its place (this
    // stand-in prints no id, so there is none to replace), at the first look once the quiet one was sent.
    SDL_Delay(300);
    at(rest_start + 61.1);
    const std::vector<std::string> sent = programs_.lines("notify-send", 2);
    ASSERT_EQ(sent.size(), 2u);
    // Finding the text at position 0 makes this a "starts with" check; the time that follows
    // depends on when the test runs.
    EXPECT_EQ(sent[0].rfind("--app-name=Trevlo Squats|--icon=com.morvane.trevlosquats|--print-id|--urgency=low|"
                            "--hint=boolean:suppress-sound:true|--|Rest until ",
                            0),
              0u)
        << sent[0];
    EXPECT_NE(sent[0].find("|Next: 3 squats, set 2 of 5|"), std::string::npos) << sent[0];
    EXPECT_EQ(
        sent[1],
        "--app-name=Trevlo Squats|--icon=com.morvane.trevlosquats|--print-id|--|Rest is over|Next set: 3 squats.|");
    EXPECT_EQ(programs_.lines("spd-say"), std::vector<std::string>{"--|Rest is over. Three squats now.|"});
    // Real time again, for the tone to be written to the file.
    SDL_Delay(900);
    const Heard h = heard(sound_, 12000);
    EXPECT_GT(h.loud_samples, 44100u / 10) << "the tone, louder than any click";

    // Hidden after the rest, the app waits again.
    const std::uint64_t after = app_->runtime().frame();
    at(rest_start + 200);
    EXPECT_EQ(app_->runtime().frame(), after);
    // With no rest to wake for, the hidden app waits a full second at a time.
    EXPECT_DOUBLE_EQ(app_->wait_seconds(t_ + rest_start + 200), 1.0);
    EXPECT_FALSE(app_->dialogs().up());
}

TEST_F(DesktopRestCueApp, ASkippedRestCuesNothingAndAHiddenWindowThenWaits) {
    at(1);
    tap(320, 640);
    at(1.1);
    tap(320, 750);
    at(1.2);
    at(2);
    tap(320, 850);
    at(2.1);
    ASSERT_EQ(kind(), "training_control_3");
    at(3);
    // The same place tapped during the rest skips it, 0.9 seconds after it began.
    tap(320, 850);
    at(3.1);
    ASSERT_EQ(kind(), "training_control_2");
    push_window_event(SDL_WINDOWEVENT_MINIMIZED);
    at(3.2);
    const std::uint64_t hidden_frame = app_->runtime().frame();
    // A second past the moment the skipped rest would have run out, where a cue left standing
    // would show itself.
    at(2.1 + 61);
    EXPECT_EQ(app_->runtime().frame(), hidden_frame);
    EXPECT_DOUBLE_EQ(app_->wait_seconds(t_ + 2.1 + 61), 1.0);
    // Gives a program started by mistake time to write its line, since the looks below do not
    // wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(programs_.lines("notify-send", 0).empty());
    EXPECT_TRUE(programs_.lines("spd-say", 0).empty());
}

}  // namespace
}  // namespace trevlo
