#include <gtest/gtest.h>

#include <algorithm>

#include "records/record_room.h"

namespace trevlo::test {
namespace {

int record_pages_alive(const TestApp& app) {
    int n = 0;
    for (int page = 1; page <= 4; ++page) n += static_cast<int>(app.runtime.count(page_kind(page)));
    return n;
}

long clicks(const std::vector<std::string>& events) { return std::count(events.begin(), events.end(), "click"); }

// What a touch on an armed page does: 0 nothing, -1 back to the main menu,
// -2 a poster, 1 to 4 that page.
constexpr int nothing = 0;
constexpr int to_start = -1;
constexpr int share = -2;

struct BandCase {
    int page;
    double x;
    double y;
    int outcome;
};

std::string band_case_name(const testing::TestParamInfo<BandCase>& p) {
    const auto& c = p.param;
    return "Page" + std::to_string(c.page) + "_x" + std::to_string(static_cast<int>(c.x)) + "_y" +
           std::to_string(static_cast<int>(c.y));
}

class Bands : public testing::TestWithParam<BandCase> {};

TEST_P(Bands, ActOnlyStrictlyInsideTheirLimits) {
    const BandCase c = GetParam();
    TestApp app;
    enter_record_room(app, save_text(100, "40", full_log(40)));
    turn_to(app, c.page);
    app.events();
    app.tap(c.x, c.y);
    const auto events = app.events();
    EXPECT_EQ(clicks(events), 1);
    switch (c.outcome) {
        case nothing:
            EXPECT_EQ(events, std::vector<std::string>{"click"});
            EXPECT_EQ(app.screen_kind(), page_kind(c.page));
            break;
        case to_start:
            EXPECT_EQ(app.runtime.room(), Room::rm_start);
            EXPECT_EQ(app.screen_kind(), "start_control");
            EXPECT_EQ(record_pages_alive(app), 0);
            break;
        case share:
            EXPECT_EQ(app.screen_kind(), page_kind(c.page));
            EXPECT_EQ(app.runtime.count("Facebook_Init_record"), 1u);
            break;
        default:
            EXPECT_EQ(events, std::vector<std::string>{"click"});
            EXPECT_EQ(app.screen_kind(), page_kind(c.outcome));
            EXPECT_EQ(record_pages_alive(app), 1);
            break;
    }
    if (c.outcome != share) {
        EXPECT_EQ(app.runtime.count("Facebook_Init_record"), 0u);
    }
    if (c.outcome != to_start) {
        EXPECT_EQ(app.runtime.room(), Room::rm_record);
    }
}

std::vector<BandCase> band_cases() {
    std::vector<BandCase> out;
    for (int page = 1; page <= 4; ++page) {
        // Continue and share: any x, strict in y.
        for (double x : {0.0, 639.0}) {
            out.push_back({page, x, 801, to_start});
            out.push_back({page, x, 899, to_start});
            out.push_back({page, x, 701, share});
            out.push_back({page, x, 799, share});
        }
        out.push_back({page, 320, 900, nothing});
        out.push_back({page, 320, 800, nothing});
        out.push_back({page, 320, 700, nothing});
        out.push_back({page, 320, 200, nothing});
    }
    // Page 1: next from 600 to 699, any x.
    out.push_back({1, 0, 601, 2});
    out.push_back({1, 639, 698, 2});
    out.push_back({1, 320, 600, nothing});
    out.push_back({1, 320, 699, nothing});
    out.push_back({1, 320, 550, nothing});
    // Pages 2 and 3: next right of 370, previous left of it, from 645 to 699.
    for (int page : {2, 3}) {
        out.push_back({page, 371, 646, page + 1});
        out.push_back({page, 639, 698, page + 1});
        out.push_back({page, 369, 646, page - 1});
        out.push_back({page, 0, 698, page - 1});
        out.push_back({page, 100, 680, page - 1});
        out.push_back({page, 370, 660, nothing});
        out.push_back({page, 500, 645, nothing});
        out.push_back({page, 100, 645, nothing});
        out.push_back({page, 500, 699, nothing});
        out.push_back({page, 100, 699, nothing});
        out.push_back({page, 320, 620, nothing});
    }
    // Page 4: previous only, left of 370, from 645 to 675.
    out.push_back({4, 369, 646, 3});
    out.push_back({4, 0, 674, 3});
    out.push_back({4, 100, 675, nothing});
    out.push_back({4, 100, 680, nothing});
    out.push_back({4, 100, 698, nothing});
    out.push_back({4, 100, 645, nothing});
    out.push_back({4, 370, 660, nothing});
    out.push_back({4, 500, 660, nothing});
    out.push_back({4, 320, 620, nothing});
    return out;
}

INSTANTIATE_TEST_SUITE_P(RecordPages, Bands, testing::ValuesIn(band_cases()), band_case_name);

TEST(RecordPages, PageOneClicksAfterItsBandsAndTheOthersBefore) {
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        TestApp app;
        enter_record_room(app, "");
        turn_to(app, page);
        app.events();
        app.tap(320, 750);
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
    app.frames(11).events();
    for (double y : {650.0, 750.0, 850.0}) {
        app.tap(320, y);
        EXPECT_EQ(app.events(), std::vector<std::string>{"click"});
    }
    EXPECT_EQ(app.screen_kind(), "record_control");
    app.tap(320, 650);
    EXPECT_EQ(app.screen_kind(), "record_control2");
}

struct Turn {
    int from;
    double x;
    double y;
    int to;
};

class ArmingAfterTurn : public testing::TestWithParam<Turn> {};

TEST_P(ArmingAfterTurn, TheNewPageIgnoresTouchesForFifteenFrames) {
    const Turn t = GetParam();
    TestApp app;
    enter_record_room(app, save_text(100, "40", full_log(40)));
    turn_to(app, t.from);
    app.tap(t.x, t.y);
    ASSERT_EQ(app.screen_kind(), page_kind(t.to));
    app.events();
    // The same place again, then share and continue, all within 14 frames.
    app.tap(t.x, t.y).tap(320, 750).tap(320, 850).frames(10).tap(320, 850);
    EXPECT_EQ(app.events(), std::vector<std::string>(4, "click"));
    EXPECT_EQ(app.screen_kind(), page_kind(t.to));
    EXPECT_EQ(app.runtime.count("Facebook_Init_record"), 0u);
    // The fifteenth frame arms it.
    app.tap(320, 750);
    EXPECT_EQ(app.runtime.count("Facebook_Init_record"), 1u);
}

INSTANTIATE_TEST_SUITE_P(RecordPages, ArmingAfterTurn,
                         testing::Values(Turn{1, 320, 650, 2}, Turn{2, 500, 660, 3}, Turn{3, 500, 660, 4},
                                         Turn{4, 100, 660, 3}, Turn{3, 100, 660, 2}, Turn{2, 100, 660, 1}),
                         [](const auto& p) {
                             return "From" + std::to_string(p.param.from) + "To" + std::to_string(p.param.to);
                         });

TEST(RecordPages, ShareLeavesThePageUpAndEachArmedTouchAddsAPoster) {
    TestApp app;
    enter_record_room(app, "");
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
    app.frames(30);
    EXPECT_EQ(app.events_like("fb-login").size(), 1u);
    // Continue leaves the room: the poster goes with it, the advertising controller stays.
    app.tap(320, 850);
    EXPECT_EQ(app.runtime.room(), Room::rm_start);
    EXPECT_EQ(app.runtime.count("Facebook_Init_record"), 0u);
    EXPECT_EQ(app.runtime.count("oControl"), 1u);
    app.events();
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
        EXPECT_EQ(app.runtime.live().size(), 2u);
    }
}

}  // namespace
}  // namespace trevlo::test
