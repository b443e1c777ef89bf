/*
 * Touches the four record pages and checks what each place on the screen does: go back to the main
 * menu, make a poster, turn the page or only click. A generated table covers the edges of the
 * bands; each row enters the record room afresh, turns to its page and compares screen, room,
 * posters and log after one touch. The remaining tests cover the order of the click, the fifteen
 * frames a new page waits before it takes touches, and how long a poster lives. A tap advances the
 * app by one frame, which the frame counts here rely on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "records/record_room.h"
#include "support/taps.h"

namespace trevlo::test {
namespace {

// Looks at all four kinds, so a page left alive beneath the one on top is noticed: the record room
// should hold 1, the main menu 0.
int record_pages_alive(const TestApp& app) {
    int n = 0;
    for (int page = 1; page <= 4; ++page) n += static_cast<int>(app.runtime.count(page_kind(page)));
    return n;
}

// The rows are on a page (1 to 4); a touch on an armed page does nothing,
// goes back to the main menu ("to_start"), makes a poster ("share") or shows
// the page of its value ("page").
class Bands : public TapTable {};

TEST_P(Bands, ActOnlyStrictlyInsideTheirLimits) {
    const Tap& c = GetParam();
    const int page = static_cast<int>(c.on);
    TestApp app;
    enter_record_room(app, save_text(100, "40", full_log(40)));
    turn_to(app, page);
    const auto events = touch(app, c);
    // A touch on an armed page clicks once whatever it hits, even when it does nothing else.
    EXPECT_EQ(clicks_in(events), 1);
    if (c.does == "nothing") {
        EXPECT_EQ(events, std::vector<std::string>{"click"});
        EXPECT_EQ(app.screen_kind(), page_kind(page));
    } else if (c.does == "to_start") {
        EXPECT_EQ(app.runtime.room(), Room::rm_start);
        EXPECT_EQ(app.screen_kind(), "start_control");
        EXPECT_EQ(record_pages_alive(app), 0);
    } else if (c.does == "share") {
        EXPECT_EQ(app.screen_kind(), page_kind(page));
        EXPECT_EQ(app.runtime.count("Facebook_Init_record"), 1u);
    } else {
        EXPECT_EQ(c.does, "page");
        EXPECT_EQ(events, std::vector<std::string>{"click"});
        EXPECT_EQ(app.screen_kind(), page_kind(static_cast<int>(c.value)));
        EXPECT_EQ(record_pages_alive(app), 1);
    }
    // The opposite is checked as well: no row but share may make a poster, and no row but to_start
    // may leave the room.
    if (c.does != "share") {
        EXPECT_EQ(app.runtime.count("Facebook_Init_record"), 0u);
    }
    if (c.does != "to_start") {
        EXPECT_EQ(app.runtime.room(), Room::rm_record);
    }
}

// Each page is armed when the row's touch comes, so the rows wait no more.
std::vector<Tap> band_cases() {
    std::vector<Tap> out;
    for (int page = 1; page <= 4; ++page) {
        // Continue and share: any x, strict in y.
        for (double x : {0.0, 639.0}) {
            out.push_back({x, 801, "to_start", 0, 0, page});
            out.push_back({x, 899, "to_start", 0, 0, page});
            out.push_back({x, 701, "share", 0, 0, page});
            out.push_back({x, 799, "share", 0, 0, page});
        }
        // The limits belong to neither neighbour: 800 lies between share and continue and does
        // nothing.
        out.push_back({320, 900, "nothing", 0, 0, page});
        out.push_back({320, 800, "nothing", 0, 0, page});
        out.push_back({320, 700, "nothing", 0, 0, page});
        out.push_back({320, 200, "nothing", 0, 0, page});
    }
    // Page 1: next from 600 to 699, any x.
    out.push_back({0, 601, "page", 2, 0, 1});
    out.push_back({639, 698, "page", 2, 0, 1});
    out.push_back({320, 600, "nothing", 0, 0, 1});
    out.push_back({320, 699, "nothing", 0, 0, 1});
    out.push_back({320, 550, "nothing", 0, 0, 1});
    // Pages 2 and 3: next right of 370, previous left of it, from 645 to 699.
    for (int page : {2, 3}) {
        // The x values 369 and 371 lie one to each side of 370, which itself does nothing. In y,
        // 646 and 698 work while 645 and 699 do not, and 620, which would turn page 1, is above
        // the band here.
        out.push_back({371, 646, "page", page + 1, 0, page});
        out.push_back({639, 698, "page", page + 1, 0, page});
        out.push_back({369, 646, "page", page - 1, 0, page});
        out.push_back({0, 698, "page", page - 1, 0, page});
        out.push_back({100, 680, "page", page - 1, 0, page});
        out.push_back({370, 660, "nothing", 0, 0, page});
        out.push_back({500, 645, "nothing", 0, 0, page});
        out.push_back({100, 645, "nothing", 0, 0, page});
        out.push_back({500, 699, "nothing", 0, 0, page});
        out.push_back({100, 699, "nothing", 0, 0, page});
        out.push_back({320, 620, "nothing", 0, 0, page});
    }
    // Page 4: previous only, left of 370, from 645 to 675.
    out.push_back({369, 646, "page", 3, 0, 4});
    out.push_back({0, 674, "page", 3, 0, 4});
    out.push_back({100, 675, "nothing", 0, 0, 4});
    out.push_back({100, 680, "nothing", 0, 0, 4});
    out.push_back({100, 698, "nothing", 0, 0, 4});
    out.push_back({100, 645, "nothing", 0, 0, 4});
    out.push_back({370, 660, "nothing", 0, 0, 4});
    out.push_back({500, 660, "nothing", 0, 0, 4});
    out.push_back({320, 620, "nothing", 0, 0, 4});
    return out;
}

INSTANTIATE_TEST_SUITE_P(RecordPages, Bands, testing::ValuesIn(band_cases()), tap_name);

TEST(RecordPages, PageOneClicksAfterItsBandsAndTheOthersBefore) {
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        TestApp app;
        enter_record_room(app, "");
        turn_to(app, page);
        app.events();
        app.tap(320, 750);
        // fb-init is logged when the poster is created, so its place beside click tells whether
        // the page handles its bands before or after it logs the click.
        const auto expected = page == 1 ? std::vector<std::string>{"fb-init", "click"}
                                        : std::vector<std::string>{"click", "fb-init"};
        EXPECT_EQ(app.events(), expected);
    }
}

TEST(RecordPages, ATouchBeforeTheRoomsFirstPageIsArmedOnlyClicks) {
    TestApp app;
    app.launch().arm();
    app.tap(320, 710);
    ASSERT_EQ(app.screen_kind(), "record_control");
    // Eleven frames and the three taps that follow make 14, so those taps still fall in the
    // waiting time; the tap at 650 after the loop is the fifteenth frame and turns the page.
    app.frames(11).events();
    for (double y : {650.0, 750.0, 850.0}) {
        app.tap(320, y);
        EXPECT_EQ(app.events(), std::vector<std::string>{"click"});
    }
    EXPECT_EQ(app.screen_kind(), "record_control");
    app.tap(320, 650);
    EXPECT_EQ(app.screen_kind(), "record_control2");
}

// The rows are on the page turned from; their value is the page turned to.
class ArmingAfterTurn : public TapTable {};

TEST_P(ArmingAfterTurn, TheNewPageIgnoresTouchesForFifteenFrames) {
    const Tap& t = GetParam();
    const int to = static_cast<int>(t.value);
    TestApp app;
    enter_record_room(app, save_text(100, "40", full_log(40)));
    turn_to(app, static_cast<int>(t.on));
    app.tap(t.x, t.y);
    ASSERT_EQ(app.screen_kind(), page_kind(to));
    app.events();
    // The same place again, then share and continue, all within 14 frames.
    app.tap(t.x, t.y).tap(320, 750).tap(320, 850).frames(10).tap(320, 850);
    EXPECT_EQ(app.events(), std::vector<std::string>(4, "click"));
    EXPECT_EQ(app.screen_kind(), page_kind(to));
    EXPECT_EQ(app.runtime.count("Facebook_Init_record"), 0u);
    // The fifteenth frame arms it.
    app.tap(320, 750);
    EXPECT_EQ(app.runtime.count("Facebook_Init_record"), 1u);
}

INSTANTIATE_TEST_SUITE_P(RecordPages, ArmingAfterTurn,
                         testing::Values(Tap{320, 650, "page", 2, 15, 1}, Tap{500, 660, "page", 3, 15, 2},
                                         Tap{500, 660, "page", 4, 15, 3}, Tap{100, 660, "page", 3, 15, 4},
                                         Tap{100, 660, "page", 2, 15, 3}, Tap{100, 660, "page", 1, 15, 2}),
                         tap_name);

TEST(RecordPages, ShareLeavesThePageUpAndEachArmedTouchAddsAPoster) {
    TestApp app;
    enter_record_room(app, "");
    // The second tap follows at once: sharing does not make the page wait again.
    app.tap(320, 750).tap(320, 750);
    EXPECT_EQ(app.runtime.count("Facebook_Init_record"), 2u);
    EXPECT_EQ(app.screen_kind(), "record_control");
    EXPECT_TRUE(app.shows_text("Record"));
    EXPECT_TRUE(app.shows_image("spr_fb"));
}

TEST(RecordPages, APosterOutlivesPageTurnsButNotTheRoom) {
    TestApp app;
    enter_record_room(app, "");
    app.tap(320, 750);
    turn_to(app, 4);
    app.tap(100, 660).arm();
    EXPECT_EQ(app.screen_kind(), "record_control3");
    EXPECT_EQ(app.runtime.count("Facebook_Init_record"), 1u);
    app.events();
    // The poster polls every 30 frames, so these hold one poll and with it one login request,
    // although the page that made the poster has gone.
    app.frames(30);
    EXPECT_EQ(app.events_like("fb-login").size(), 1u);
    // Continue leaves the room: the poster goes with it, the advertising controller stays.
    app.tap(320, 850);
    EXPECT_EQ(app.runtime.room(), Room::rm_start);
    EXPECT_EQ(app.runtime.count("Facebook_Init_record"), 0u);
    EXPECT_EQ(app.runtime.count("oControl"), 1u);
    app.events();
    // Long enough for three polls. Each would log its status as a debug line, so silence means the
    // poster has ended.
    app.frames(90);
    EXPECT_TRUE(app.events_like("fb-").empty());
    EXPECT_TRUE(app.events_like("debug").empty());
}

TEST(RecordPages, ContinueSwitchesToTheMainMenuFromEveryPage) {
    for (int page = 1; page <= 4; ++page) {
        TestApp app;
        enter_record_room(app, "");
        turn_to(app, page);
        app.events();
        app.tap(320, 850);
        EXPECT_EQ(app.events(), (std::vector<std::string>{"click", "room rm_start", "keep-awake"})) << page;
        EXPECT_EQ(app.screen_kind(), "start_control");
        // These are start_control and oControl; a record page left behind would make it three.
        EXPECT_EQ(app.runtime.live().size(), 2u);
    }
}

}  // namespace
}  // namespace trevlo::test
