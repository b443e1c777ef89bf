// "Which tap does what where" as one table form for every screen: each row is
// a touch, how long its screen has been up, and what the touch should do
// there, in the words of that screen's test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/fixture.h"

namespace trevlo::test {

struct Tap {
    double x;
    double y;
    // What the touch does; "nothing" where it lies in no band or the screen is unarmed.
    std::string_view does;
    // A number the outcome carries, such as the code stored or the page shown.
    std::int64_t value = 0;
    // Frames the screen has been up before the touch.
    int wait = 15;
    // Which screen of a family the row is for (a page, a code), 0 for a lone screen.
    std::int64_t on = 0;
};

using TapTable = testing::TestWithParam<Tap>;

// The rows of `table`, each for screen `which` of a family.
inline std::vector<Tap> on(std::int64_t which, std::vector<Tap> table) {
    for (Tap& t : table) t.on = which;
    return table;
}

// The rows of `table`, each after `frames` frames.
inline std::vector<Tap> after(int frames, std::vector<Tap> table) {
    for (Tap& t : table) t.wait = frames;
    return table;
}

// Several tables as one.
inline std::vector<Tap> joined(const std::vector<std::vector<Tap>>& tables) {
    std::vector<Tap> out;
    for (const auto& t : tables) out.insert(out.end(), t.begin(), t.end());
    return out;
}

// A test name such as on2_x371_y646_wait13 (wait only when it is not 15).
inline std::string tap_name(const testing::TestParamInfo<Tap>& info) {
    const Tap& t = info.param;
    std::ostringstream s;
    if (t.on != 0) s << "on" << t.on << "_";
    s << "x" << t.x << "_y" << t.y;
    if (t.wait != 15) s << "_wait" << t.wait;
    std::string name = s.str();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Runs the row's wait, then its touch in the next frame; the events of that frame.
inline std::vector<std::string> touch(TestApp& app, const Tap& tap) {
    app.frames(tap.wait);
    app.events();
    app.tap(tap.x, tap.y);
    return app.events();
}

// The clicks among `events`.
inline long clicks_in(const std::vector<std::string>& events) {
    return std::count(events.begin(), events.end(), "click");
}

inline void PrintTo(const Tap& tap, std::ostream* os) {
    *os << "(" << tap.x << ", " << tap.y << ") after " << tap.wait << " frames";
    if (tap.on != 0) *os << " on " << tap.on;
    *os << ": " << tap.does;
    if (tap.value != 0) *os << " " << tap.value;
}

}  // namespace trevlo::test
