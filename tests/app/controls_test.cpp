/*
 * Checks that the controls a screen declares agree with what touches do there. The `screens` table
 * pairs a way to reach a screen with the control lines expected on it. One parameterised test
 * compares the lists in order; another touches the controls and compares the outcome with a touch
 * near the band's corner and with a miss. The remaining tests cover fresh declaration per frame,
 * the id that tells screens apart, and the edge rules of TapBand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "programme/training_day.h"
#include "records/record_room.h"
#include "support/fixture.h"

namespace trevlo::test {
namespace {

// A control as the driver writes it, without the quotes: "Done 0 800 640 900".
std::string line_of(const Control& c) {
    // Whole doubles stream without a decimal point, so 640.0 comes out as 640 and matches the
    // table.
    std::ostringstream s;
    s << c.name << ' ' << c.band.x0 << ' ' << c.band.y0 << ' ' << c.band.x1 << ' ' << c.band.y1;
    if (c.current) s << " current";
    return s.str();
}

std::vector<std::string> lines_of(const std::vector<Control>& controls) {
    std::vector<std::string> out;
    for (const Control& c : controls) out.push_back(line_of(c));
    return out;
}

// `answer_y` picks the answer on the day's completion screen: 600 to 700 is Too Hard, 700 to 800
// Just Right, 800 to 900 Too Easy. With code 131, level 1 day 3, an answer at 850 leads to the
// level-completed screen.
void to_closing(TestApp& app, Code code, double answer_y) {
    seed_code(app, code);
    train_day(open_training(app));
    app.arm().tap(320, answer_y);
}

void to_record_page(TestApp& app, int page) {
    enter_record_room(app, save_text(100, "40", full_log(40)));
    // Page 1 turns forward anywhere across the canvas between y 600 and 699, pages 2 and 3 only
    // right of x 370 between 645 and 699, hence the two tap points. A new page ignores turns until
    // armed, so arm() follows each tap. Page 4 takes one tap at (320, 650) and two at (500, 670).
    if (page >= 2) app.tap(320, 650).arm();
    for (int p = 3; p <= page; ++p) app.tap(500, 670).arm();
}

void to_settings(TestApp& app, const std::string& file) {
    // The file must be written before the settings tap, as the screen loads Progress when it is
    // created.
    write_file(app.save_path(), file);
    app.launch().arm().tap(320, 850);
}

// A screen, the way to it from launch, and the controls it declares.
struct ScreenCase {
    const char* screen;
    std::function<void(TestApp&)> reach;
    std::vector<std::string> controls;
};

// GoogleTest finds this by argument-dependent lookup and prints the screen's name for a failing
// row instead of the object's bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.screen; }

const std::vector<std::string> menu{
    "Training 0 600 640 675",  "Record 0 675 640 745",     "Get Leg Workout App 0 745 640 815",
    "More Apps 0 815 230 900", "Settings 235 815 405 900", "Facebook 430 815 640 900",
};
const std::vector<std::string> levels_from_2{
    "Level 2 127 570 187 630", "Level 3 194 570 254 630",        "Level 4 261 570 321 630",
    "Level 5 328 570 388 630", "Level 6 394 570 454 630",        "Level 7 460 570 520 630",
    "Level 8 526 570 586 630", "Reset Everything 0 700 640 800", "Main Menu 0 800 640 900",
};

std::vector<std::string> settings_of(std::vector<std::string> head) {
    head.insert(head.end(), levels_from_2.begin(), levels_from_2.end());
    return head;
}

// Code digits are level, day and difficulty: 513 is level 5, day 1, Hard. The initialiser reads
// `menu` and `levels_from_2`, so the table must stay below them in the file.
const std::vector<ScreenCase> screens{
    // Before the first frame no screen has declared anything.
    {"launch", [](TestApp& app) { app.launch(); }, {}},
    {"main_menu", [](TestApp& app) { app.launch().arm(); }, menu},
    {"main_menu_before_arming", [](TestApp& app) { app.launch().frames(1); }, menu},
    {"training_overview",
     [](TestApp& app) {
         seed_code(app, 111);
         open_training(app);
     },
     {"Start Today 0 700 640 800", "Main Menu 0 800 640 900"}},
    {"set_prompt",
     [](TestApp& app) {
         seed_code(app, 111);
         open_training(app).tap(320, 750);
     },
     {"Done 0 800 640 900"}},
    {"rest_countdown",
     [](TestApp& app) {
         seed_code(app, 111);
         armed_tap_850(open_training(app).tap(320, 750));
     },
     {"Continue 0 800 640 900"}},
    {"day_completion",
     [](TestApp& app) {
         seed_code(app, 111);
         train_day(open_training(app));
     },
     {"Too Hard 0 600 640 700", "Just Right 0 700 640 800", "Too Easy 0 800 640 900"}},
    {"done_screen",
     [](TestApp& app) { to_closing(app, 122, 750); },
     {"Get Leg Workout App 0 700 640 800", "Continue 0 800 640 900"}},
    {"level_completed",
     [](TestApp& app) { to_closing(app, 131, 850); },
     {"Get Leg Workout App 0 600 640 700", "Share 0 700 640 800", "Continue 0 800 640 900"}},
    {"programme_completed",
     [](TestApp& app) { to_closing(app, 833, 850); },
     {"Get Leg Workout App 0 600 640 700", "Share 0 700 640 800", "Continue 0 800 640 900"}},
    {"record_page_1",
     [](TestApp& app) { to_record_page(app, 1); },
     {"Next 0 600 640 699", "Share 0 700 640 800", "Continue 0 800 640 900"}},
    {"record_page_2",
     [](TestApp& app) { to_record_page(app, 2); },
     {"Previous 0 645 370 699", "Next 370 645 640 699", "Share 0 700 640 800", "Continue 0 800 640 900"}},
    {"record_page_3",
     [](TestApp& app) { to_record_page(app, 3); },
     {"Previous 0 645 370 699", "Next 370 645 640 699", "Share 0 700 640 800", "Continue 0 800 640 900"}},
    {"record_page_4",
     [](TestApp& app) { to_record_page(app, 4); },
     {"Previous 0 645 370 675", "Share 0 700 640 800", "Continue 0 800 640 900"}},
    {"settings_normal_level_1", [](TestApp& app) { to_settings(app, "[save1]\nProgress=112\n"); },
     settings_of({"Easy 60 400 220 460", "Normal 240 400 400 460 current", "Hard 420 400 580 460",
                  "Level 1 60 570 120 630 current"})},
    {"settings_hard_level_5",
     [](TestApp& app) { to_settings(app, "[save1]\nProgress=513\n"); },
     {"Easy 60 400 220 460", "Normal 240 400 400 460", "Hard 420 400 580 460 current", "Level 1 60 570 120 630",
      "Level 2 127 570 187 630", "Level 3 194 570 254 630", "Level 4 261 570 321 630",
      "Level 5 328 570 388 630 current", "Level 6 394 570 454 630", "Level 7 460 570 520 630",
      "Level 8 526 570 586 630", "Reset Everything 0 700 640 800", "Main Menu 0 800 640 900"}},
    // A code outside the table shows no buttons, and none of them acts.
    {"settings_code_outside_the_table",
     [](TestApp& app) { to_settings(app, "[save1]\nProgress=999\n"); },
     {"Reset Everything 0 700 640 800", "Main Menu 0 800 640 900"}},
    {"reset_confirmation",
     [](TestApp& app) {
         to_settings(app, "[save1]\nProgress=112\n");
         app.tap(320, 750);
     },
     {"Reset Everything 0 700 640 800", "Main Menu 0 800 640 900"}},
};

class ScreenControls : public testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenControls, DeclaresItsBandsInReadingOrder) {
    TestApp app;
    GetParam().reach(app);
    EXPECT_EQ(lines_of(app.runtime.controls()), GetParam().controls);
}

// What a touch left behind: the screen up, what was asked of the platform and what was stored.
std::string outcome(TestApp& app) {
    std::string out = app.screen_kind() + "\n";
    // Clicks are left out because a screen may click on a miss too, so they tell nothing about the
    // band.
    for (const std::string& e : app.events())
        if (e != "click") out += e + "\n";
    return out + app.file_text();
}

// A touch-down at the centre of each control does what a touch at the edge
// of its band does, and something that a touch in no band does not.
TEST_P(ScreenControls, ATouchAtAControlsCentreActsAsATapInItsBand) {
    // Serves only to list the controls; a row with none, such as launch, passes here without a
    // touch.
    TestApp probe;
    GetParam().reach(probe);
    const std::vector<Control> controls = probe.runtime.controls();
    for (const Control& c : controls) {
        SCOPED_TRACE(line_of(c));
        const auto after_touch = [&](double x, double y) {
            TestApp app;
            GetParam().reach(app);
            // The way may end on a screen that is not armed yet and would ignore the touch. The
            // events() call after it drops what the journey logged, so the outcome holds only
            // events from the touch on.
            app.arm();
            app.events();
            app.tap(x, y).frames(1);
            return outcome(app);
        };
        const std::string at_centre = after_touch(c.band.centre_x(), c.band.centre_y());
        // One unit inside the lower left corner, since edges may be strict: for Settings, 235 815
        // 405 900, the centre is (320, 857.5) and this point is (236, 899).
        EXPECT_EQ(at_centre, after_touch(c.band.x0 + 1, c.band.y1 - 1));
        // No band reaches y 950, so that touch is a miss. A current control is exempt because it
        // stores the code already in force: Level 1 with 112 gives 112 again, which can look like
        // a miss.
        if (!c.current) {
            EXPECT_NE(at_centre, after_touch(c.band.centre_x(), 950));
        }
    }
}

std::string screen_name(const testing::TestParamInfo<ScreenCase>& row) { return row.param.screen; }

INSTANTIATE_TEST_SUITE_P(Screens, ScreenControls, testing::ValuesIn(screens), screen_name);

TEST(Controls, AreDeclaredAfreshEachFrame) {
    TestApp app;
    seed_code(app, 111);
    open_training(app);
    ASSERT_EQ(app.runtime.controls().size(), 2u);
    app.tap(320, 750);
    EXPECT_EQ(lines_of(app.runtime.controls()), std::vector<std::string>{"Done 0 800 640 900"});
    // No arming wait comes before this tap, unlike in the rest_countdown row, and the prompt stays
    // up, still with one control and not two.
    app.tap(320, 850).frames(1);
    EXPECT_EQ(lines_of(app.runtime.controls()), std::vector<std::string>{"Done 0 800 640 900"});
}

// Pages 2 and 3 declare the same controls and are still two screens; the
// settings screen stays one screen when a choice moves its current marks.
TEST(Controls, TellWhichScreenDeclaredThem) {
    TestApp records;
    to_record_page(records, 2);
    const std::uint64_t page_2 = records.runtime.controls_screen();
    const std::vector<Control> controls_2 = records.runtime.controls();
    records.tap(500, 670).frames(1);
    EXPECT_EQ(records.runtime.controls(), controls_2);
    EXPECT_NE(records.runtime.controls_screen(), page_2);
    EXPECT_NE(records.runtime.controls_screen(), 0u);

    TestApp settings;
    to_settings(settings, "[save1]\nProgress=112\n");
    const std::uint64_t screen = settings.runtime.controls_screen();
    // A tap on Level 3 turns 112 into 312 and moves the current mark.
    settings.tap(224, 600);
    EXPECT_EQ(settings.runtime.controls_screen(), screen);

    TestApp launched;
    launched.launch();
    // The id is 0 as long as no frame has run since the launch.
    EXPECT_EQ(launched.runtime.controls_screen(), 0u);
}

}  // namespace
}  // namespace trevlo::test

namespace trevlo {
namespace {

TEST(TapBand, EdgesCountAsTheScreenSaysAndTheCanvasEdgeBoundsNothing) {
    // Strict by default: x 235 and 405 miss, and so do y 815 and 900.
    constexpr TapBand strict{"Settings", Band{235, 815, 405, 900}};
    // Half open keeps the lower edge and drops the upper: y 700 hits, 800 does not. Its x range
    // ends at the canvas edges, so 0 and canvas_width hit as well.
    constexpr TapBand half{"Just Right", across(700, 800), TapBand::Edge::half_open};
    // x 0 is the canvas edge and bounds nothing, so even -1 hits, while 230 is an inner edge and
    // misses.
    constexpr TapBand left{"More Apps", Band{0, 815, 230, 900}};
    struct Case {
        const TapBand* tap;
        double x;
        double y;
        bool hit;
    };
    const Case cases[] = {
        {&strict, 300, 850, true},  {&strict, 235, 850, false}, {&strict, 405, 850, false},
        {&strict, 300, 815, false}, {&strict, 300, 900, false}, {&half, 320, 700, true},
        {&half, 320, 800, false},   {&half, 0, 750, true},      {&half, canvas_width, 750, true},
        {&left, 0, 850, true},      {&left, -1, 850, true},     {&left, 230, 850, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.tap->hit(c.x, c.y), c.hit) << c.tap->name << " " << c.x << "," << c.y;
}

}  // namespace
}  // namespace trevlo
