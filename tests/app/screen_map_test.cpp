// The screen map against the app: every screen is reached from rm_start, each
// room is entered by its entry screen, and walking the app on the recording
// platform (every control of every screen, and the timers that hand over)
// leads exactly where the map says, no more and no fewer ways.
#include "app/screen_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "support/fixture.h"

namespace trevlo::test {
namespace {

std::optional<Screen> screen_named(std::string_view kind) {
    for (const ScreenEntry& e : screen_map)
        if (e.kind == kind) return e.screen;
    return std::nullopt;
}

std::string_view lead_name(Lead lead) {
    switch (lead) {
        case Lead::overlay: return "overlay";
        case Lead::beside: return "beside";
        case Lead::room: return "room";
        case Lead::restart: return "restart";
    }
    return "?";
}

using Way = std::tuple<Screen, Screen, Lead>;

std::string text_of(const std::set<Way>& ways) {
    std::ostringstream s;
    for (const auto& [from, to, by] : ways)
        s << "  " << screen_kind(from) << " -> " << screen_kind(to) << " (" << lead_name(by) << ")\n";
    return s.str();
}

std::set<Way> declared_ways() {
    std::set<Way> out;
    for (const ScreenEntry& e : screen_map)
        for (const Successor& way : e.leads) out.insert({e.screen, way.to, way.by});
    return out;
}

TEST(ScreenMap, EveryScreenIsReachedFromTheStartRoomOrMadeAtLaunch) {
    std::set<Screen> reached{entry_screen(Room::rm_start)};
    std::deque<Screen> todo{entry_screen(Room::rm_start)};
    while (!todo.empty()) {
        const ScreenEntry& e = screen_entry(todo.front());
        todo.pop_front();
        for (const Successor& way : e.leads)
            if (reached.insert(way.to).second) todo.push_back(way.to);
    }
    for (const ScreenEntry& e : screen_map) {
        // Only the advertising controller stands in no room: launch makes it.
        EXPECT_EQ(reached.count(e.screen) == 1, e.room.has_value()) << e.kind;
    }
    TestApp app;
    app.launch();
    std::multiset<std::string> live;
    for (const Controller* c : app.runtime.live()) live.insert(c->kind());
    EXPECT_EQ(live, (std::multiset<std::string>{"oControl", "start_control"}));
}

TEST(ScreenMap, EnteringARoomMakesItsEntryScreenAlone) {
    for (Room room : all_rooms) {
        TestApp app;
        app.launch();
        app.runtime.switch_room(room);
        app.frames(1);
        EXPECT_EQ(app.runtime.room(), room);
        std::multiset<std::string> live;
        for (const Controller* c : app.runtime.live()) live.insert(c->kind());
        EXPECT_EQ(live, (std::multiset<std::string>{"oControl", std::string(screen_kind(entry_screen(room)))}))
            << room_name(room);
        EXPECT_EQ(make_screen(entry_screen(room))->kind(), screen_kind(entry_screen(room)));
    }
}

TEST(ScreenMap, EachControllerIsNamedAfterItsScreen) {
    for (const ScreenEntry& e : screen_map) {
        const auto made = make_screen(e.screen);
        EXPECT_EQ(made->kind(), e.kind);
        EXPECT_EQ(made->screen(), e.screen) << e.kind;
    }
}

// ------------------------------------------------------------------ the walk

// A step of a way through the app from launch: a tap at the centre of a
// control once the screen has been up long enough to be armed, or a wait
// for the screen's own timer to hand over.
struct Step {
    bool wait = false;
    double x = 0;
    double y = 0;
};

// What stands after a step.
struct Standing {
    std::string screen;
    Room room = Room::rm_start;
    std::map<std::string, int> live;
    bool in_workout = false;
    std::int64_t set = 0;

    // Screens of the workout differ by the set under way, the others by kind.
    std::string state() const { return in_workout ? screen + "#" + std::to_string(set) : screen; }
};

Standing standing(const TestApp& app) {
    Standing s;
    s.screen = app.screen_kind();
    s.room = app.runtime.room();
    for (const Controller* c : app.runtime.live()) ++s.live[c->kind()];
    if (const Controller* c = app.screen_controller()) s.in_workout = c->in_workout();
    s.set = app.runtime.state.set;
    return s;
}

// Longest wait for a timer: a rest of two minutes, with room to spare.
constexpr int longest_wait = 130 * 30;

// Taken once the screen is armed.
void take(TestApp& app, const Step& step) {
    if (!step.wait) {
        app.tap(step.x, step.y);
        return;
    }
    const std::string was = app.screen_kind();
    for (int n = 0; n < longest_wait && app.screen_kind() == was; ++n) app.frames(1);
}

struct Walk {
    std::set<Way> ways;
    std::set<std::string> screens;
    std::vector<std::string> faults;
};

// Launches with `file` as the saved data (none if empty) and takes `path`,
// checking after every step that each live controller is on the map and
// stands in the room the map gives it.
std::unique_ptr<TestApp> replay(const std::string& file, const std::vector<Step>& path, Walk& walk) {
    auto app = std::make_unique<TestApp>();
    if (!file.empty()) write_file(app->save_path(), file);
    app->launch();
    for (const Step& step : path) take(app->frames(16), step);
    for (const Controller* c : app->runtime.live()) {
        const auto screen = screen_named(c->kind());
        if (!screen) {
            walk.faults.push_back(c->kind() + " is not on the map");
        } else if (const auto room = screen_entry(*screen).room; room && *room != app->runtime.room()) {
            walk.faults.push_back(c->kind() + " lives in " + std::string(room_name(app->runtime.room())));
        }
    }
    return app;
}

// What one step did, as ways of the map; a fault where the app does what no
// way of the map can be.
void record(const Standing& before, const Standing& after, const std::vector<std::string>& events, Walk& walk) {
    const auto from = screen_named(before.screen);
    const auto to = screen_named(after.screen);
    if (!from || !to) {
        walk.faults.push_back("no screen: " + before.screen + " -> " + after.screen);
        return;
    }
    const bool restarted = std::find(events.begin(), events.end(), "restart") != events.end();
    if (restarted) {
        walk.ways.insert({*from, *to, Lead::restart});
        if (after.room != Room::rm_start) walk.faults.push_back(before.screen + " restarted into another room");
    } else if (after.room != before.room) {
        walk.ways.insert({*from, *to, Lead::room});
    } else if (after.screen != before.screen) {
        walk.ways.insert({*from, *to, Lead::overlay});
        if (after.live.count(before.screen) != 0) walk.faults.push_back(before.screen + " stayed under its overlay");
    }
    if (!restarted && after.room != before.room && *to != entry_screen(after.room))
        walk.faults.push_back(after.screen + " entered " + std::string(room_name(after.room)));
    // A controller made beside the screen, which stays.
    if (after.room == before.room && !restarted) {
        for (const auto& [kind, n] : after.live) {
            const auto was = before.live.find(kind);
            if (kind == after.screen || n <= (was == before.live.end() ? 0 : was->second)) continue;
            if (const auto made = screen_named(kind)) {
                walk.ways.insert({*from, *made, Lead::beside});
                if (after.screen != before.screen) walk.faults.push_back(kind + " made, but the screen changed");
            } else {
                walk.faults.push_back(kind + " is not on the map");
            }
        }
    }
}

// Every way from every screen reached, from a launch with `file`: each
// state's controls are tapped, and its timer waited for where one runs.
void walk_from(const std::string& file, Walk& walk) {
    std::set<std::string> seen;
    std::deque<std::vector<Step>> todo{{}};
    {
        auto app = replay(file, {}, walk);
        seen.insert(standing(*app).state());
    }
    while (!todo.empty()) {
        const std::vector<Step> path = todo.front();
        todo.pop_front();
        std::vector<Step> steps;
        {
            auto app = replay(file, path, walk);
            walk.screens.insert(app->screen_kind());
            app->frames(16);
            for (const Control& c : app->runtime.controls())
                steps.push_back({false, c.band.centre_x(), c.band.centre_y()});
            if (app->runtime.frames_to_next_timer()) steps.push_back({true});
        }
        for (const Step& step : steps) {
            auto app = replay(file, path, walk);
            app->frames(16).events();
            const Standing before = standing(*app);
            take(*app, step);
            const Standing after = standing(*app);
            record(before, after, app->events(), walk);
            for (const auto& [kind, n] : after.live) walk.screens.insert(kind);
            if (seen.insert(after.state()).second) {
                std::vector<Step> longer = path;
                longer.push_back(step);
                todo.push_back(std::move(longer));
            }
        }
    }
}

TEST(ScreenMap, TheAppLeadsExactlyWhereTheMapSays) {
    Walk walk;
    // A first run (every feedback ends on the done screen), the last day of
    // level 1 (too easy completes the level) and the last day of the
    // programme.
    for (const std::string file :
         {"", "[save1]\nFirsttime=0\nProgress=131\n", "[save1]\nFirsttime=0\nProgress=833\nDay=40\n"})
        walk_from(file, walk);

    const std::set<Way> declared = declared_ways();
    std::set<Way> missing;
    std::set<Way> undeclared;
    std::set_difference(declared.begin(), declared.end(), walk.ways.begin(), walk.ways.end(),
                        std::inserter(missing, missing.end()));
    std::set_difference(walk.ways.begin(), walk.ways.end(), declared.begin(), declared.end(),
                        std::inserter(undeclared, undeclared.end()));
    EXPECT_TRUE(missing.empty()) << "on the map, never taken:\n" << text_of(missing);
    EXPECT_TRUE(undeclared.empty()) << "taken, not on the map:\n" << text_of(undeclared);
    EXPECT_EQ(walk.faults, std::vector<std::string>{});
    for (const ScreenEntry& e : screen_map) EXPECT_EQ(walk.screens.count(std::string(e.kind)), 1u) << e.kind;
}

}  // namespace
}  // namespace trevlo::test
