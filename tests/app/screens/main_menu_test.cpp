/*
 * Checks the main menu through what it draws, the events it logs and the room the app ends up in.
 * Each case launches a fresh app, waits for the menu to arm where its taps should act, then taps
 * at fixed coordinates and reads the events since the last read. A table of points covers the
 * edges of the tap bands on both systems, and a shared helper pins the frame from which taps act,
 * whichever way the menu came up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "app/probe.h"
#include "platform/datetime.h"
#include "support/fixture.h"
#include "support/taps.h"

namespace trevlo::test {
namespace {

using Lines = std::vector<std::string>;

// Matches whole lines, unlike the prefix searches used elsewhere, so a line with anything after
// the word is not counted.
long count_of(const Lines& events, const std::string& line) { return std::count(events.begin(), events.end(), line); }

TEST(MainMenu, DrawsTheTitleTheIconAndTheSixButtonsInBlack) {
    TestApp app;
    app.launch().frames(1);
    const std::vector<DrawCommand> expected = {
        drawn_text_at(320, 230, 0, "Trevlo Squats"), drawn_image_at("spr_icon", -1, 320, 450),
        drawn_image_at("spr_training", 0, 320, 640), drawn_image_at("spr_record", 0, 320, 710),
        drawn_image_at("spr_upsell", 0, 320, 780),   drawn_image_at("spr_moreapps", 0, 140, 850),
        drawn_image_at("spr_setting", 0, 320, 850),  drawn_image_at("spr_fb_icon", 0, 500, 850),
    };
    // Compares the full list in order, so an extra, missing or reordered draw command fails. The
    // second comparison shows that arming changes nothing on screen.
    EXPECT_EQ(app.screen(), expected);
    app.arm();
    EXPECT_EQ(app.screen(), expected);
}

TEST(MainMenu, AtEveryCreationKeepsTheScreenAwakeAndSetsTheTitle) {
    TestApp app;
    app.launch();
    EXPECT_EQ(app.runtime.state.title, "Squats");
    EXPECT_EQ(count_of(app.events(), "keep-awake"), 1);
    // Overwritten so that finding "Squats" again proves the returning menu set it, rather than
    // that it merely survived from launch.
    app.runtime.state.title = "changed";
    app.arm().tap(320, 850);  // settings, and straight back
    app.tap(320, 850);
    ASSERT_EQ(app.runtime.room(), Room::rm_start);
    EXPECT_EQ(app.runtime.state.title, "Squats");
    // Still one, not two: the earlier read took the line from launch, so this is the one from the
    // second creation.
    EXPECT_EQ(count_of(app.events(), "keep-awake"), 1);
}

TEST(MainMenu, LoadsTheNextTrainingDayWithNowAsTheDefault) {
    TestApp app;
    app.launch();
    // Nothing is stored yet, so the value is the test clock's starting time.
    EXPECT_EQ(app.runtime.state.nextworkout, march_first_2026());

    // Stored by day completion: read back exactly at the next entry.
    const double tomorrow = march_first_2026() + 1 + 1.0 / 30 / 86400 * 7;
    {
        // A separate store on the same directory stands in for day completion. It is closed before
        // the menu is entered again, since that entry is what reads the value.
        PosixFileOps f;
        IniStore other(f, app.dir.path());
        other.open();
        other.write_real("save1", "Nextworkout", tomorrow);
        other.close();
    }
    app.arm().tap(320, 850).tap(320, 850);
    ASSERT_EQ(app.runtime.room(), Room::rm_start);
    // Exact comparison of doubles on purpose: the value is one day and seven thirtieths of a
    // second ahead, and a store that rounded the fraction would fail here.
    EXPECT_EQ(app.runtime.state.nextworkout, tomorrow);
}

// The three files have no such key, a value that is not a number, and an empty value; each must
// fall back to the clock.
TEST(MainMenu, WithoutAReadableNextTrainingDayTakesTheCurrentDateTime) {
    for (const char* text : {"[save1]\nTotal=5\n", "[save1]\nNextworkout=soon\n", "[save1]\nNextworkout=\n"}) {
        TestApp app;
        write_file(app.save_path(), text);
        // Moves the clock before launch so that the fallback is told apart from the starting time:
        // 3600 seconds are 1/24 of a day, which takes 10:00 to 11:00.
        app.clock.advance(3600);
        app.launch();
        EXPECT_EQ(app.runtime.state.nextworkout, march_first_2026() + 3600.0 / 86400) << text;
        EXPECT_EQ(format_datetime(app.runtime.state.nextworkout), "2026-03-01 11:00:00");
    }
}

// ---------------------------------------------------------------- bands

class MenuBands : public TapTable {};

// Each point runs on both systems in a new app, so no tap depends on the one before it.
TEST_P(MenuBands, ActOnlyStrictlyInsideTheirLimitsAndEveryTouchClicksOnce) {
    const Tap& c = GetParam();
    for (const bool ios : {false, true}) {
        TestApp app(AppOptions{.now = 0, .ios = ios});
        app.launch();
        const Lines events = touch(app, c);
        const AppSettings links;
        EXPECT_EQ(count_of(events, "click"), 1);

        // At most one of these is set. A word matching no case, such as "nothing", leaves both
        // empty, and then only the click is expected.
        std::optional<Room> room;
        std::optional<std::string> url;
        if (c.does == "training") room = Room::rm_training;
        if (c.does == "record") room = Room::rm_record;
        if (c.does == "setting") room = Room::rm_setting;
        if (c.does == "upsell") url = links.companion_url;
        if (c.does == "facebook") url = links.social_page_url;
        if (c.does == "more_apps") url = ios ? links.ios_more_apps_url : links.android_more_apps_url;
        // A tap that opens a link is expected to leave the app in the start room, just like one
        // that hits nothing.
        EXPECT_EQ(app.runtime.room(), room.value_or(Room::rm_start)) << (ios ? "ios" : "other");
        // The whole list of switches is compared rather than searched, so a second room event from
        // one tap would fail. The links below are handled the same way.
        const Lines rooms = [&] {
            Lines out;
            for (const auto& e : events)
                if (e.rfind("room ", 0) == 0) out.push_back(e);
            return out;
        }();
        EXPECT_EQ(rooms, room ? Lines{"room " + std::string(room_name(*room))} : Lines{});
        const Lines urls = [&] {
            Lines out;
            for (const auto& e : events)
                if (e.rfind("open-url ", 0) == 0) out.push_back(e);
            return out;
        }();
        EXPECT_EQ(urls, url ? Lines{"open-url " + quote(*url)} : Lines{});
        // The click comes after the band tests: after a link is handed over,
        // before the room switch takes effect.
        if (room) {
            // Stops here if there are too few events, as the next checks index the first two.
            ASSERT_GE(events.size(), 2u);
            EXPECT_EQ(events[0], "click");
            EXPECT_EQ(events[1], "room " + std::string(room_name(*room)));
        } else if (url) {
            EXPECT_EQ(events, (Lines{"open-url " + quote(*url), "click"}));
        } else {
            EXPECT_EQ(events, Lines{"click"});
            EXPECT_EQ(app.runtime.count("start_control"), 1u);
        }
    }
}

// Limits are probed at the value itself and 0.01 inside it. For y, 600 does nothing, 600.01 and
// 674.99 open training, 675 does nothing and 675.01 opens the record room: the shared edge belongs
// to neither band. Points such as x = -50 and x = 2000 show that bands without a side limit reach
// beyond the screen. Moving a band means changing its rows here as well.
INSTANTIATE_TEST_SUITE_P(Edges, MenuBands,
                         testing::ValuesIn(std::vector<Tap>{
                             // training 600 < y < 675, any x
                             {320, 600, "nothing"},
                             {320, 600.01, "training"},
                             {0, 640, "training"},
                             {639, 674.99, "training"},
                             {-50, 640, "training"},
                             {320, 675, "nothing"},
                             // record 675 < y < 745
                             {320, 675.01, "record"},
                             {600, 744.99, "record"},
                             {320, 745, "nothing"},
                             // upsell 745 < y < 815
                             {320, 745.01, "upsell"},
                             {10, 814.99, "upsell"},
                             {320, 815, "nothing"},
                             // bottom row 815 < y < 900: more apps x < 230, settings 235 < x < 405, Facebook x > 430
                             {140, 815, "nothing"},
                             {140, 815.01, "more_apps"},
                             {-20, 850, "more_apps"},
                             {229.99, 850, "more_apps"},
                             {230, 850, "nothing"},
                             {232, 850, "nothing"},
                             {235, 850, "nothing"},
                             {235.01, 850, "setting"},
                             {320, 899.99, "setting"},
                             {404.99, 850, "setting"},
                             {405, 850, "nothing"},
                             {420, 850, "nothing"},
                             {430, 850, "nothing"},
                             {430.01, 850, "facebook"},
                             {500, 899.99, "facebook"},
                             {2000, 850, "facebook"},
                             {500, 900, "nothing"},
                             {140, 900, "nothing"},
                             {320, 900, "nothing"},
                             // outside every band
                             {320, 450, "nothing"},
                             {320, 0, "nothing"},
                             {320, -600, "nothing"},
                             {320, 959, "nothing"},
                             {320, 1e9, "nothing"}}),
                         tap_name);

TEST(MainMenuLinks, OnIosTheUpsellStillOpensTheAndroidListingAndMoreAppsTheIosPage) {
    TestApp app(AppOptions{.now = 0, .ios = true});
    app.launch().arm();
    app.tap(320, 780);
    // No new wait is needed, because the first link left the menu up and armed.
    app.tap(140, 850);
    const Lines urls = app.events_like("open-url");
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_NE(urls[0].find("/store/apps/details?id="), std::string::npos) << urls[0];
    EXPECT_EQ(urls[0], "open-url " + quote(AppSettings{}.companion_url));
    EXPECT_EQ(urls[1], "open-url " + quote(AppSettings{}.ios_more_apps_url));
    // Guards against the two systems' pages being mixed up: the iOS page must not have a store
    // path of the other form.
    EXPECT_EQ(urls[1].find("/store/apps/"), std::string::npos) << urls[1];
}

TEST(MainMenuLinks, ElsewhereMoreAppsOpensTheAndroidDeveloperPage) {
    TestApp app;
    app.launch().arm();
    app.tap(100, 850);
    // Checks only the form of the address, a developer page rather than a single app's listing.
    const Lines urls = app.events_like("open-url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_NE(urls[0].find("/store/apps/developer?id="), std::string::npos) << urls[0];
}

TEST(MainMenuLinks, OpeningALinkLeavesTheMenuUpAndArmed) {
    TestApp app;
    app.launch().arm();
    // The third tap is the real check: it comes with no further wait, so it reaches the training
    // room only if the two links neither closed nor disarmed the menu.
    app.tap(320, 780).tap(500, 850).tap(320, 640);
    EXPECT_EQ(app.events_like("open-url").size(), 2u);
    EXPECT_EQ(app.runtime.room(), Room::rm_training);
}

// ---------------------------------------------------------------- arming

// Taps the training band in the k-th frame after the menu came up: before
// the 15th it only clicks, from the 15th it acts.
void expect_armed_from_the_fifteenth_frame(const std::function<void(TestApp&)>& bring_up_menu) {
    // Each k gets its own app, since a tap that acts would leave the menu. With k - 1 idle frames
    // the tap falls in frame k: for 14 it only clicks, for 15, after 14 idle frames, it opens the
    // training room. The callable must therefore return just as the menu has come up, with no
    // frames to spare.
    for (int k = 1; k <= 15; ++k) {
        TestApp app;
        bring_up_menu(app);
        ASSERT_EQ(app.runtime.room(), Room::rm_start);
        // Drops whatever bringing up the menu logged, so that a lone click can be compared
        // exactly.
        app.events();
        if (k > 1) app.frames(k - 1);
        app.tap(320, 640);
        const Lines events = app.events();
        EXPECT_EQ(count_of(events, "click"), 1) << k;
        if (k < 15) {
            EXPECT_EQ(events, Lines{"click"}) << k;
            EXPECT_EQ(app.runtime.room(), Room::rm_start) << k;
        } else {
            EXPECT_EQ(app.runtime.room(), Room::rm_training) << k;
        }
    }
}

TEST(MainMenuArming, AfterLaunch) {
    expect_armed_from_the_fifteenth_frame([](TestApp& app) { app.launch(); });
}

TEST(MainMenuArming, AfterAReturnFromAnotherRoom) {
    expect_armed_from_the_fifteenth_frame([](TestApp& app) {
        app.launch().arm().tap(320, 850);  // settings acts at once
        // Twenty frames in settings are more than arming takes, so a count carried over from the
        // earlier menu would make the early taps act.
        app.frames(20).tap(320, 850);      // back to the menu
    });
}

TEST(MainMenuArming, AfterARestart) {
    expect_armed_from_the_fifteenth_frame([](TestApp& app) {
        // Static because the app, and the probe created in it with this journal, live on after the
        // callable returns.
        static Journal j;
        app.launch().arm();
        // The probe restarts the app on any touch. The tap that sets it off is at y = 450, outside
        // every menu band, so the menu itself contributes only a click.
        app.runtime.create<Probe>(j, "restarter", Hooks{.touched = [](Probe& p, double, double) { p.rt().restart(); }});
        app.tap(320, 450);
    });
}

TEST(MainMenuArming, TapsWhileUnarmedDoNotDelayTheArming) {
    TestApp app;
    app.launch();
    // Each tap takes one frame, so these fill frames 1 to 14 and the next falls in the 15th. If a
    // tap started the count again, that one would still only click.
    for (int i = 0; i < 14; ++i) app.tap(320, 640);
    EXPECT_EQ(app.runtime.room(), Room::rm_start);
    app.tap(320, 640);
    EXPECT_EQ(app.runtime.room(), Room::rm_training);
}

}  // namespace
}  // namespace trevlo::test
