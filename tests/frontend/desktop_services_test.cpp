// The desktop's platform services: links, sharing through the social
// network's share address, the missing adverts, the click, and the reminders
// kept in the data folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/runtime.h"
#include "frontend/desktop/fonts.h"
#include "frontend/desktop/overlay.h"
#include "frontend/headless/headless_app.h"
#include "platform/datetime.h"
#include "platform/headless/recording.h"
#include "platform/ini_store.h"
#include "platform/linux/process.h"
#include "platform/linux/reminders.h"
#include "platform/posix/posix_file_ops.h"
#include "platform/sdl/sdl_services.h"
#include "platform/share_client.h"
#include "platform/unavailable_services.h"
#include "support/fixture.h"

namespace trevlo {
namespace {

TEST(DesktopSystem, KeepingTheScreenAwakeTurnsTheScreenSaverOff) {
    // SDL reads this hint while its video part starts and turns the screen saver off unless it is
    // allowed. Without it the first expectation would fail, and the later one would pass whatever
    // keep_screen_awake did.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The offscreen driver needs no display, so the test also runs on a machine without a desktop
    // session.
    ASSERT_EQ(SDL_VideoInit("offscreen"), 0) << SDL_GetError();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    SdlScreenAwake awake;
    awake.keep_screen_awake();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    SDL_VideoQuit();
}

TEST(DesktopAdSdk, TheInterstitialNeverBecomesReady) {
    UnavailableAdSdk ads;
    ads.init("banner", "interstitial");
    ads.add_banner();
    ads.load_interstitial();
    // The status is read several times after a load was asked for, since an advert that became
    // ready between two reads would slip past a single look.
    for (int i = 0; i < 3; ++i) EXPECT_NE(ads.interstitial_status(), "Ready");
}

// The app on the desktop's dialogs, social client and adverts; the rest recorded.
struct OnDesktopServices {
    // The order of these members matters: system writes to log, sharer is built on system, social
    // on sharer, and app gets the addresses of several of them. Members are built from top to
    // bottom and destroyed in reverse, so app comes after everything it points to and is gone
    // before them.
    test::TempDir dir;
    OverlayDialogs dialogs;
    EventLog log;
    RecordingSystem system{log, false};
    AddressSharer sharer{system};
    ShareSocialClient social{sharer};
    UnavailableAdSdk ads;
    HeadlessApp app{dir.path(),
                    test::march_first_2026(),
                    false,
                    {},
                    ServiceOverrides{.dialogs = &dialogs, .links = &system, .social = &social, .ads = &ads}};
    // Only another name for app's runtime, to keep the tests short. It has to stay below app,
    // which must exist before the reference is bound.
    Runtime& runtime = app.runtime;
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.run_frame();
    }
};

TEST(DesktopSocialClient, SharingFromTheRecordPageOpensTheShareAddressAndReportsNothing) {
    OnDesktopServices app;
    app.runtime.launch();
    app.frames(16);
    app.runtime.run_frame(Touch{320, 710});  // record
    ASSERT_EQ(app.runtime.room(), Room::rm_record);
    app.frames(16);
    // What was logged up to here is taken and dropped, so the count below covers just the
    // addresses opened by the share tap.
    app.log.take();
    app.runtime.run_frame(Touch{320, 750});  // share
    app.frames(3);
    std::vector<std::string> opened;
    for (const std::string& e : app.log.take())
        if (e.rfind("open-url", 0) == 0) opened.push_back(e);
    ASSERT_EQ(opened.size(), 1u);
    // %3A%2F%2F is "://" percent-encoded: the shared link travels as the value of the u parameter
    // and must not appear there as a plain address.
    EXPECT_NE(opened[0].find("https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2F"), std::string::npos)
        << opened[0];
    EXPECT_EQ(app.runtime.count("Facebook_Init_record"), 0u) << "the poster ends once the address is open";
    EXPECT_FALSE(dialogs_view(app.dialogs).message) << "nothing is reported as posted, nor as failed";
    EXPECT_EQ(app.runtime.state.inter, 0) << "no interstitial on the desktop";
}

TEST(DesktopAudio, TheClickIsShortAndAudible) {
    const auto click = synthesise_click(44100);
    // Bounds in samples at 44100 a second: more than 441 (10 ms) and fewer than 2205 (50 ms).
    EXPECT_GT(click.size(), 44100u / 100);
    EXPECT_LT(click.size(), 44100u / 20);
    int peak = 0;
    for (const auto s : click) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000);
    // The last sample must be under a twentieth of the loudest: with a peak of 8000 it has to stay
    // below 400. A sound cut off at a higher level would end in a crack of its own.
    EXPECT_LT(std::abs(static_cast<int>(click.back())), peak / 20) << "dies away";
}

TEST(DesktopAudio, TheClickGoesToTheAudioDevice) {
    test::TempDir dir;
    const std::string out = dir.file("audio.raw");
    // SDL's disk driver writes the samples to the file named by SDL_DISKAUDIOFILE instead of
    // playing them. Both variables must be set before the audio device is opened.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    {
        SdlAudio audio;
        audio.play("snd_click");
        // The samples are written from SDL's own audio thread, so the test waits before the end of
        // the block destroys audio. The file is read after that.
        SDL_Delay(300);
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    const std::string raw = test::read_file(out);
    // A file of this length could still be pure silence, so the loop below looks for the click's
    // loudness as well.
    ASSERT_GT(raw.size(), 1000u) << "the device received samples";
    int peak = 0;
    // Two bytes make one sample. The condition i + 1 < size leaves out an odd last byte, and
    // memcpy reads the sample without needing the buffer to be aligned for it.
    for (std::size_t i = 0; i + 1 < raw.size(); i += 2) {
        std::int16_t v = 0;
        std::memcpy(&v, raw.data() + i, 2);
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    EXPECT_GT(peak, 3000) << "and the click among them";
}

TEST(DesktopAudio, WithoutADeviceThePlayIsSilent) {
    // SDL knows no driver of this name, so opening the audio fails as it would on a machine
    // without a sound device.
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    SdlAudio audio;
    audio.play("snd_click");
    audio.play("snd_unknown");
    audio.tick();
    // Played again after a tick, to check that an earlier failure leaves the object usable.
    audio.play("snd_click");
    unsetenv("SDL_AUDIODRIVER");
    // SDL_WasInit gives back the subsystems still running out of those asked about, so 0 means the
    // failed start left none behind.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no audio left running";
}

// A moment in March 2026 as the app's date number, counted in days: at(3, 10) is 10:00 on the 3rd,
// and adding 2 to it gives the 5th at the same hour.
double at(int day, int hour) { return datetime_from_civil(CivilDateTime{CivilDate{2026, 3, day}, hour, 0, 0}); }

TEST(DesktopReminders, TheFileKeepsEveryFieldAsItWas) {
    // The texts hold what the file itself uses as marks: tabs part the fields and line ends part
    // the reminders. A tab, a CR LF, a backslash, a character beyond ASCII and an empty last field
    // must come back unchanged.
    const std::vector<Reminder> in = {
        {at(3, 10), "Time to Workout!", "Ain\u2019t nothing to it but to do it.", "daily_reward"},
        {at(5, 18), "tab\there", "line\r\nbreak \\ back", ""},
    };
    const std::string text = encode_reminders(in);
    EXPECT_EQ(text.substr(0, text.find('\n')), "trevlo-squats reminders 1");
    EXPECT_EQ(decode_reminders(text), in);
    EXPECT_TRUE(decode_reminders("something else\n").empty());
    // Two bad lines follow the good ones: one without fields, and one with the right number of
    // fields but month 13 and hour 99. Both are dropped, and the two reminders before them are
    // still read.
    EXPECT_EQ(decode_reminders(text + "garbage line\n2026-13-40 99:00:00\ta\tb\tc\n").size(), 2u);
}

TEST(DesktopReminders, KeptOwnerOnlyAndTakenOutWhenDue) {
    test::TempDir dir;
    PosixFileOps files;
    {
        ReminderBook book(files, dir.path());
        EXPECT_TRUE(book.add({at(3, 10), "Time to Workout!", "One", "daily_reward"}));
        EXPECT_TRUE(book.add({at(4, 10), "Time to Workout!", "Two", "daily_reward"}));
    }
    struct stat st {};
    ASSERT_EQ(::stat((dir.path() + "/reminders.txt").c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The first book is gone by now, so the two reminders found here can only have come from the
    // file.
    ReminderBook book(files, dir.path());
    ASSERT_EQ(book.pending().size(), 2u);
    EXPECT_TRUE(book.take_due(at(3, 9)).empty());
    // The time asked about equals the reminder's own, so a reminder is due at its moment and not
    // just after it. An hour earlier, above, nothing was due.
    const auto due = book.take_due(at(3, 10));
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].body, "One");
    // A second book reads the folder while the first is still open, which shows that take_due
    // updates the file before it returns and not when the book is destroyed.
    EXPECT_EQ(ReminderBook(files, dir.path()).pending().size(), 1u) << "written at once";
    EXPECT_EQ(book.take_due(at(9, 0)).size(), 1u);
    EXPECT_FALSE(test::file_exists(dir.path() + "/reminders.txt")) << "nothing left, no file";
}

// A title or body too long for one of notify-send's arguments is cut to what
// a notification can show, on a character's boundary.
TEST(DesktopReminders, ATextTooLongForNotifySendIsCut) {
    // The title comes to 200000 bytes and the body to 300000. Linux refuses to start a program
    // when a single argument is longer than 128 KiB, so uncut, either one would keep notify-send
    // from running.
    std::string title;
    for (int i = 0; i < 100000; ++i) title += "\u00e9";  // two bytes each
    const auto argv = notify_send_argv(title, std::string(300000, 'b'));
    // The program's name, two options, "--", the title and the body, which puts the texts at 4 and
    // 5.
    ASSERT_EQ(argv.size(), 6u);
    for (const std::size_t i : {std::size_t{4}, std::size_t{5}}) {
        EXPECT_LE(argv[i].size(), most_notification_bytes);
        // A lower bound too, so that a cut throwing away much more than needed is noticed. The few
        // bytes of slack leave room for a character that does not fit whole.
        EXPECT_GT(argv[i].size(), most_notification_bytes - 8);
        EXPECT_EQ(argv[i].substr(argv[i].size() - 3), "\u2026");
    }
    // The ellipsis takes three bytes. What stands before it is made of two-byte characters, so an
    // odd length would mean that half of one was left.
    EXPECT_EQ(argv[4].substr(0, argv[4].size() - 3).size() % 2, 0u) << "no character cut in half";
    EXPECT_EQ(notify_send_argv("Time to Workout!", "short")[4], "Time to Workout!");
}

// The book read from a file edited elsewhere or not the app's: CR LF lines
// are read; another file is kept as it is and never written over.
TEST(DesktopReminders, ABookTheAppCannotReadIsKeptAsItIs) {
    test::TempDir dir;
    PosixFileOps files;
    const std::string path = dir.path() + "/reminders.txt";
    test::write_file(path, "trevlo-squats reminders 1\r\n2026-03-03 10:00:00\tT\tB\tp\r\n");
    EXPECT_EQ(ReminderBook(files, dir.path()).pending().size(), 1u);
    EXPECT_FALSE(ReminderBook(files, dir.path()).problem());
    test::write_file(path, "a list of my own\n");
    ReminderBook book(files, dir.path());
    ASSERT_TRUE(book.problem());
    EXPECT_NE(book.problem()->find("not a reminders file"), std::string::npos) << *book.problem();
    // A book that could not read its file refuses new reminders, since saving one would replace
    // what somebody else wrote there.
    EXPECT_FALSE(book.add({at(3, 10), "T", "B", "p"}));
    EXPECT_EQ(test::read_file(path), "a list of my own\n");
}

// A clock that stands still until a test sets t, in the same days as at(). The notifications read
// it through a reference, so a new t counts from the next poll on.
struct SettableClock final : Clock {
    double t = 0;
    double now() const override { return t; }
};

TEST(DesktopReminders, ThoseDueWhileTheAppWasClosedAreShownAtTheNextStart) {
    test::TempDir dir;
    PosixFileOps files;
    SettableClock clock;
    clock.t = at(1, 10);
    {
        OverlayDialogs dialogs;
        ReminderBook book(files, dir.path());
        std::vector<Reminder> shown;
        // The callback stands for the desktop's notification. Returning true says the reminder was
        // shown; false would send it to the message box.
        DesktopNotifications n(book, clock, dialogs, [&](const Reminder& r) {
            shown.push_back(r);
            return true;
        });
        n.schedule(at(3, 10), "Time to Workout!", "No pain, no gain!", "daily_reward");
        // One kept from elsewhere (a book edited by hand), not yet due.
        EXPECT_TRUE(book.add({at(8, 10), "Time to Workout!", "Later", "daily_reward"}));
        n.poll();
        EXPECT_TRUE(shown.empty()) << "not due yet";
    }
    // 22 hours past the first reminder's time and four days before the second's, so exactly one is
    // due.
    clock.t = at(4, 8);  // started again two days later
    OverlayDialogs dialogs;
    ReminderBook book(files, dir.path());
    std::vector<Reminder> shown;
    DesktopNotifications n(book, clock, dialogs, [&](const Reminder& r) {
        shown.push_back(r);
        return true;
    });
    n.poll();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Time to Workout!");
    EXPECT_EQ(shown[0].body, "No pain, no gain!");
    n.poll();
    EXPECT_EQ(shown.size(), 1u) << "shown once";
    EXPECT_FALSE(dialogs.up());
}

// Three training days on one date: each day's reminder takes the place of
// the one still waiting, so one is kept (the last day's) and shown once; one
// already due is left to be shown.
TEST(DesktopReminders, TrainingDaysOnOneDateLeaveOneReminder) {
    test::TempDir dir;
    PosixFileOps files;
    SettableClock clock;
    clock.t = at(1, 10);
    OverlayDialogs dialogs;
    ReminderBook book(files, dir.path());
    // Due at 9:00 while the clock says 10:00, so the schedule calls below must leave it alone.
    EXPECT_TRUE(book.add({at(1, 9), "Time to Workout!", "Due already", "daily_reward"}));
    std::vector<std::string> shown;
    std::vector<std::vector<Reminder>> told;
    DesktopNotifications n(
        book, clock, dialogs,
        [&](const Reminder& r) {
            shown.push_back(r.body);
            return true;
        },
        [&](const std::vector<Reminder>& waiting) { told.push_back(waiting); });
    for (const char* body : {"One", "Two", "Three"}) {
        // The clock moves 0.01 days, about 14 minutes, between the calls, so the three times
        // differ: 2, 2.01 and 2.02 days after the start. None is due yet when the next is
        // scheduled, so each gives way to the one after it.
        n.schedule(clock.t + 2, "Time to Workout!", body, "daily_reward");
        clock.t += 0.01;
    }
    const std::vector<Reminder> kept = ReminderBook(files, dir.path()).pending();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].body, "Due already");
    EXPECT_EQ(kept[1].body, "Three");
    // The file keeps times to the second, so the time read back is compared with a tolerance of
    // one second, 1/86400 of a day.
    EXPECT_NEAR(kept[1].at, at(1, 10) + 2.02, 1.0 / 86400);
    ASSERT_FALSE(told.empty());
    ASSERT_EQ(told.back().size(), 2u) << "the timer follows the book";
    EXPECT_EQ(told.back()[1].body, "Three");
    clock.t = at(4, 8);
    n.poll();
    // Polled a second time to check that nothing is shown twice.
    n.poll();
    EXPECT_EQ(shown, (std::vector<std::string>{"Due already", "Three"}));
}

// The window shows a reminder before it takes it out of the book: one that
// is being shown is still in the file.
TEST(DesktopReminders, TheWindowShowsFirstThenTakesOut) {
    test::TempDir dir;
    PosixFileOps files;
    SettableClock clock;
    clock.t = at(5, 10);
    OverlayDialogs dialogs;
    ReminderBook book(files, dir.path());
    std::vector<std::size_t> in_file_while_shown;
    DesktopNotifications n(book, clock, dialogs, [&](const Reminder&) {
        // Opens the folder afresh from inside the callback, to see what the file holds at the very
        // moment a reminder is being shown.
        in_file_while_shown.push_back(ReminderBook(files, dir.path()).pending().size());
        return true;
    });
    // Both are already due when scheduled, so the second does not replace the first.
    n.schedule(at(5, 9), "Time to Workout!", "One", "p");
    n.schedule(at(5, 9), "Time to Workout!", "Two", "p");
    n.poll();
    // Two both times: the first is still in the file while the second is shown, so they are taken
    // out after the whole batch. Taking out after each one would give 2 and then 1.
    EXPECT_EQ(in_file_while_shown, (std::vector<std::size_t>{2, 2}));
    EXPECT_FALSE(test::file_exists(dir.path() + "/reminders.txt"));
}

TEST(DesktopReminders, WhenTheDesktopCannotShowOneTheMessageBoxDoes) {
    test::TempDir dir;
    PosixFileOps files;
    SettableClock clock;
    clock.t = at(5, 10);
    OverlayDialogs dialogs;
    ReminderBook book(files, dir.path());
    // Returning false says the desktop could not show the reminder, and the title and body then go
    // to the message box, joined by a CR LF.
    DesktopNotifications n(book, clock, dialogs, [](const Reminder&) { return false; });
    n.schedule(at(5, 9), "Time to Workout!", "Be proud, but never satisfied.", "daily_reward");
    n.poll();
    ASSERT_TRUE(dialogs_view(dialogs).message);
    EXPECT_EQ(*dialogs_view(dialogs).message, "Time to Workout!\r\nBe proud, but never satisfied.");
}

// A reminder file edited by hand may hold any number of due reminders; they
// are shown a few at a time, oldest first, each once, none lost.
TEST(DesktopReminders, AFileFullOfDueOnesIsShownAFewAtATime) {
    test::TempDir dir;
    PosixFileOps files;
    std::vector<Reminder> many;
    // Days 20 down to 11, each with its day number as the body. The file is thus written newest
    // first, and showing them oldest first cannot come from the order of its lines.
    for (int i = 0; i < 10; ++i) many.push_back({at(20 - i, 10), "Time to Workout!", std::to_string(20 - i), "p"});
    test::write_file(dir.path() + "/reminders.txt", encode_reminders(many));
    SettableClock clock;
    clock.t = at(25, 10);
    OverlayDialogs dialogs;
    ReminderBook book(files, dir.path());
    std::vector<std::string> shown;
    DesktopNotifications n(book, clock, dialogs, [&](const Reminder& r) {
        shown.push_back(r.body);
        return true;
    });
    n.poll();
    EXPECT_EQ(shown, (std::vector<std::string>{"11", "12", "13", "14"}));
    EXPECT_EQ(ReminderBook(files, dir.path()).pending().size(), 6u) << "the others wait in the file";
    // The first poll showed four. These show four more, then the last two, and the fourth poll
    // finds nothing left and must repeat nothing.
    n.poll();
    n.poll();
    n.poll();
    ASSERT_EQ(shown.size(), 10u);
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], std::to_string(11 + i));
    EXPECT_FALSE(test::file_exists(dir.path() + "/reminders.txt"));
}

// notify-send gets the title and body as arguments of their own, whatever
// they hold, and only a few run at a time.
TEST(DesktopReminders, NotifySendIsStartedWithAnArgumentVectorAFewAtATime) {
    test::TempDir dir;
    const std::string bin = dir.file("bin");
    ASSERT_EQ(mkdir(bin.c_str(), 0700), 0);
    const std::string fake = bin + "/notify-send";
    test::write_file(fake,
                     "#!/bin/sh\n"
                     "echo x >> \"" +
                         dir.file("started") +
                         "\"\n"
                         "while [ ! -e \"" +
                         dir.file("go") +
                         "\" ]; do sleep 0.05; done\n"
                         // One write per line, so that the four running at once do not mix their lines.
                         "line=$(printf '%s|' \"$@\")\n"
                         "printf '%s\\n' \"$line\" >> \"" +
                         dir.file("args") + "\"\n");
    ASSERT_EQ(chmod(fake.c_str(), 0700), 0);
    // Copied into a string because setenv below may invalidate what getenv returned. The old
    // folders stay on PATH after the fake one, as the script needs sleep.
    const std::string old_path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin";
    setenv("PATH", (bin + ":" + old_path).c_str(), 1);

    PosixFileOps files;
    SettableClock clock;
    clock.t = at(25, 10);
    OverlayDialogs dialogs;
    ReminderBook book(files, dir.file("data"));
    // No callback is given here, so the notifications start notify-send themselves.
    DesktopNotifications n(book, clock, dialogs);
    // The title begins like an option and both texts hold shell syntax. A shell reading either
    // would create the file "owned", which is looked for at the end.
    n.schedule(at(1, 10), "--help; touch " + dir.file("owned"), "$(touch " + dir.file("owned") + ") `x` 'q'", "p");
    for (int i = 2; i < 10; ++i) n.schedule(at(i, 10), "Time to Workout!", std::to_string(i), "p");
    const auto lines = [&](const std::string& name) {
        const std::string text = test::file_exists(dir.file(name)) ? test::read_file(dir.file(name)) : "";
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    };
    const auto wait_for = [&](const std::string& name, std::size_t count) {
        // Waits at most 400 times 25 ms, ten seconds, and returns the count reached, so a failure
        // shows how far it got.
        for (int i = 0; i < 400 && lines(name) < count; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
        return lines(name);
    };
    n.poll();
    n.poll();
    EXPECT_EQ(wait_for("started", 4), 4u);
    // The wait above ends as soon as four have started. This pause gives a wrongly started fifth
    // the time to show itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(lines("started"), 4u) << "no more while four run";
    // Nine were scheduled and four are running: those have left the book already, before their
    // programs end.
    EXPECT_EQ(book.pending().size(), 5u);

    test::write_file(dir.file("go"), "");
    // Both conditions are needed: the book is empty once the last program has started, but its
    // line reaches "args" only later. Polling inside the loop starts the next ones as earlier ones
    // end.
    for (int i = 0; i < 400 && (!book.pending().empty() || lines("args") < 9); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        n.poll();
    }
    EXPECT_TRUE(book.pending().empty());
    EXPECT_EQ(lines("started"), 9u);
    EXPECT_EQ(lines("args"), 9u);
    setenv("PATH", old_path.c_str(), 1);

    const std::string args = test::read_file(dir.file("args"));
    // The script ends each argument with a bar, so the bars show where one stops. The "--" before
    // the title is what keeps notify-send from taking "--help" as an option.
    EXPECT_NE(args.find("--app-name=Trevlo Squats|--icon=com.morvane.trevlosquats|--|--help; touch " +
                        dir.file("owned") + "|$(touch " + dir.file("owned") + ") `x` 'q'|\n"),
              std::string::npos)
        << args;
    EXPECT_FALSE(test::file_exists(dir.file("owned"))) << "no shell read the texts";
    EXPECT_FALSE(dialogs.up()) << "all were shown by the desktop";
}

// A helper program's run: its output and its words on standard error are
// caught apart (none reach the app's own), and why it failed is said in a
// few words of the app's.
TEST(DesktopPrograms, ARunKeepsItsOutputAndSaysWhyItFailed) {
    const ProgramRun ok = run_program({"sh", "-c", "echo out; echo said >&2"});
    EXPECT_EQ(ok.outcome, ProgramRun::Outcome::ok);
    EXPECT_EQ(ok.output, "out\n");
    EXPECT_EQ(ok.error, "said\n");

    const ProgramRun failed = run_program({"sh", "-c",
                                           "echo 'Failed to connect to bus: No medium found' >&2; "
                                           "echo second line >&2; exit 3"});
    EXPECT_EQ(failed.outcome, ProgramRun::Outcome::failed);
    EXPECT_EQ(failed.status, 3);
    // Only the first line of standard error is quoted after the status, and with nothing on it, as
    // in the next check, the status stands alone.
    EXPECT_EQ(failed.why(), "exit status 3: Failed to connect to bus: No medium found");
    EXPECT_EQ(run_program({"sh", "-c", "exit 1"}).why(), "exit status 1");

    const ProgramRun missing = run_program({"trevlo-no-such-program"});
    EXPECT_EQ(missing.outcome, ProgramRun::Outcome::not_found);
    EXPECT_EQ(missing.why(), "not installed");
    EXPECT_FALSE(program_output({"trevlo-no-such-program"}));

    // Much on both streams at once: neither pipe, once full, stops the other.
    const ProgramRun both = run_program({"sh", "-c",
                                         "i=0; while [ $i -lt 20000 ]; do echo oooooooo; "
                                         "echo eeeeeeee >&2; i=$((i+1)); done"});
    EXPECT_EQ(both.outcome, ProgramRun::Outcome::ok);
    // 20000 lines of eight letters and a line end, 180000 bytes on each stream. That is more than
    // a Linux pipe holds by default (64 KiB), so reading one stream to its end before the other
    // would leave both sides waiting.
    EXPECT_EQ(both.output.size(), 180000u);
    EXPECT_EQ(both.error.size(), 180000u);
}

// The face is asked of fontconfig's library: no program (fc-match or any
// other on PATH) runs while the window is being opened.
TEST(DesktopFonts, AreFoundWithoutRunningAProgram) {
    test::TempDir dir;
    const std::string bin = dir.file("bin");
    ASSERT_EQ(mkdir(bin.c_str(), 0700), 0);
    for (const char* name : {"fc-match", "fc-list", "sh"}) {
        const std::string fake = bin + "/" + name;
        // Each fake leaves a line in "ran" when started. Its first line names /bin/sh by full
        // path, so it would work even with PATH cut down to this folder.
        test::write_file(fake, "#!/bin/sh\necho x >> \"" + dir.file("ran") + "\"\n");
        ASSERT_EQ(chmod(fake.c_str(), 0700), 0);
    }
    std::string tried;
    // The lambda keeps the changed environment to the search alone: both variables are put back
    // when it returns. TREVLO_FONT_DIR is unset so that a folder named by the surroundings cannot
    // answer in fontconfig's place.
    const auto fonts = [&] {
        const test::ScopedEnv path("PATH", bin);
        const test::ScopedEnv font_dir("TREVLO_FONT_DIR", std::nullopt);
        return find_fonts(tried);
    }();
    ASSERT_TRUE(fonts) << tried;
    // The test needs the DejaVu Sans faces installed where fontconfig can find them.
    EXPECT_NE(fonts->regular.find("DejaVuSans.ttf"), std::string::npos) << fonts->regular;
    EXPECT_NE(fonts->bold.find("DejaVuSans-Bold.ttf"), std::string::npos) << fonts->bold;
    EXPECT_FALSE(test::file_exists(dir.file("ran")));
}

}  // namespace
}  // namespace trevlo
