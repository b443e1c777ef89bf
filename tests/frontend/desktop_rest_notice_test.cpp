// The desktop's notification of a rest under way while the window is
// minimised: its words, when the cue shows it, replaces it and takes it
// away, and how it reaches notify-send (one id, replaced, then closed).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "frontend/desktop/overlay.h"
#include "platform/datetime.h"
#include "platform/posix/posix_file_ops.h"
#include "platform/sdl/rest_cue.h"
#include "support/fixture.h"

namespace trevlo {
namespace {

double at(int hour, int minute, int second) {
    return datetime_from_civil(CivilDateTime{CivilDate{2026, 3, 5}, hour, minute, second});
}

TEST(DesktopRestNotice, SaysUntilWhenTheRestRunsAndTheNextSet) {
    const RestUnderWayWords w = rest_under_way_words(at(10, 42, 50), 12, 3);
    EXPECT_EQ(w.title, "Rest until 10:42");
    EXPECT_EQ(w.body, "Next: 12 squats, set 3 of 5");
    EXPECT_EQ(rest_under_way_words(at(9, 5, 0), 1, 5).title, "Rest until 09:05");
    EXPECT_EQ(rest_under_way_words(at(9, 5, 0), 1, 5).body, "Next: 1 squat, set 5 of 5");
}

// What the cue asked of the notice, one line each.
struct RecordedNotice final : RestNotice {
    void show(const std::string& title, const std::string& body, bool quiet) override {
        said.push_back((quiet ? "quiet " : "show ") + title + " / " + body);
        up = true;
    }
    void take_away() override {
        if (up) said.emplace_back("away");
        up = false;
    }
    bool shown() const override { return up; }
    std::vector<std::string> said;
    bool up = false;
};

struct SettableClock final : Clock {
    double t = 0;
    double now() const override { return t; }
};

struct Rig {
    Rig()
        : cue(
              CueChoices{false, true, false}, audio, notifications, [this] { return window; }, [] {}, &clock, &notice,
              [] { return std::int64_t{3}; }) {
        clock.t = at(10, 41, 20);
    }
    test::TempDir dir;
    PosixFileOps files;
    SettableClock clock;
    OverlayDialogs dialogs;
    ReminderBook book{files, dir.path()};
    std::vector<std::string> shown_now;
    DesktopNotifications notifications{book, clock, dialogs, [this](const Reminder& r) {
                                           shown_now.push_back(r.title);
                                           return true;
                                       }};
    SdlAudio audio;
    WindowState window;
    RecordedNotice notice;
    DesktopRestCue cue;
};

const WindowState shown{true, true};
const WindowState minimised{false, false};

TEST(DesktopRestNotice, ShownWhileMinimisedReplacedAtTheEndTakenAwayOnReturn) {
    struct Case {
        const char* name;
        // m: minimise, r: restore, s: skip, o: the rest runs out; each followed by a poll.
        const char* steps;
        std::vector<std::string> said;
        std::size_t shown_now;  // rest-over notifications shown apart from the notice
    };
    const std::string quiet = "quiet Rest until 10:42 / Next: 12 squats, set 3 of 5";
    const std::string over = "show Rest is over / Next set: 12 squats.";
    const Case cases[] = {
        {"never minimised", "o", {}, 0},
        {"minimised, then back", "mr", {quiet, "away"}, 0},
        {"minimised twice in one rest", "mrm", {quiet, "away", quiet}, 0},
        {"runs out while minimised", "mo", {quiet, over}, 0},
        {"runs out, then back", "mor", {quiet, over, "away"}, 0},
        {"skipped while minimised", "ms", {quiet, "away"}, 0},
        // Minimised only after the rest: nothing of a rest to say.
        {"minimised after the rest", "om", {}, 0},
        // Shown but not focused at the end: the rest-over notification as before, no notice.
        {"back before the end", "mro", {quiet, "away"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.window = shown;
        rig.cue.rest_started(60, 12);
        rig.cue.poll();
        for (const char* step = c.steps; *step != '\0'; ++step) {
            switch (*step) {
                case 'm': rig.window = minimised; break;
                case 'r': rig.window = shown; break;
                case 's': rig.cue.rest_skipped(); break;
                case 'o': rig.cue.cue_rest_over(12); break;
                default: FAIL();
            }
            rig.cue.poll();
        }
        EXPECT_EQ(rig.notice.said, c.said);
        EXPECT_EQ(rig.shown_now.size(), c.shown_now);
    }
}

// A stand-in notify-send that prints an id (as --print-id asks) and a
// stand-in gdbus, each writing its arguments as one line.
class StandIns {
public:
    explicit StandIns(bool with_gdbus) {
        mkdir(dir_.file("bin").c_str(), 0700);
        write("notify-send", "echo 42\n");
        if (with_gdbus) write("gdbus", "");
    }
    std::vector<std::string> lines(const std::string& name) const {
        std::vector<std::string> out;
        const std::string file = dir_.file(name + ".args");
        if (!test::file_exists(file)) return out;
        const std::string text = test::read_file(file);
        for (std::size_t start = 0, nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
            out.push_back(text.substr(start, nl - start));
        return out;
    }

private:
    void write(const std::string& name, const std::string& more) {
        const std::string file = dir_.file("bin/" + name);
        test::write_file(file, "#!/bin/sh\nline=$(printf '%s|' \"$@\")\nprintf '%s\\n' \"$line\" >> \"" +
                                   dir_.file(name + ".args") + "\"\n" + more);
        chmod(file.c_str(), 0700);
    }
    test::TempDir dir_;

public:
    // Only the stand-ins: the machine's own gdbus is not found.
    test::ScopedEnv path{"PATH", dir_.file("bin")};
};

// Polls until `done` or a few seconds have passed.
template <typename Done>
void poll_until(RestNotice& notice, Done done, int rounds = 200) {
    for (int i = 0; i < rounds && !done(); ++i) {
        notice.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TEST(DesktopRestNotice, NotifySendShowsOneReplacesItByItsIdAndClosesIt) {
    for (const bool gdbus : {true, false}) {
        SCOPED_TRACE(gdbus ? "with gdbus" : "without gdbus");
        StandIns bin(gdbus);
        NotifySendRestNotice notice;
        notice.show("Rest until 10:42", "Next: 12 squats, set 3 of 5", true);
        // The rest-over words come before notify-send has said the id: they wait for it.
        notice.show("Rest is over", "Next set: 12 squats.", false);
        EXPECT_TRUE(notice.shown());
        poll_until(notice, [&] { return bin.lines("notify-send").size() >= 2; });
        const auto sent = bin.lines("notify-send");
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0],
                  "--app-name=Trevlo Squats|--icon=com.morvane.trevlosquats|--print-id|--urgency=low|"
                  "--hint=boolean:suppress-sound:true|--|Rest until 10:42|Next: 12 squats, set 3 of 5|");
        EXPECT_EQ(sent[1],
                  "--app-name=Trevlo Squats|--icon=com.morvane.trevlosquats|--print-id|--replace-id=42|--|"
                  "Rest is over|Next set: 12 squats.|");
        poll_until(
            notice, [] { return false; }, 15);
        notice.take_away();
        EXPECT_FALSE(notice.shown());
        if (gdbus) {
            poll_until(notice, [&] { return !bin.lines("gdbus").empty(); });
            EXPECT_EQ(bin.lines("gdbus"),
                      (std::vector<std::string>{"call|--session|--dest|org.freedesktop.Notifications|--object-path|"
                                                "/org/freedesktop/Notifications|--method|"
                                                "org.freedesktop.Notifications.CloseNotification|42|"}));
        } else {
            poll_until(notice, [&] { return bin.lines("notify-send").size() >= 3; });
            const auto all = bin.lines("notify-send");
            ASSERT_EQ(all.size(), 3u);
            EXPECT_NE(all[2].find("--replace-id=42|--expire-time=1|"), std::string::npos) << all[2];
        }
        notice.take_away();
        poll_until(
            notice, [] { return false; }, 15);
        EXPECT_LE(bin.lines("gdbus").size(), 1u) << "taken away once";
    }
}

}  // namespace
}  // namespace trevlo
