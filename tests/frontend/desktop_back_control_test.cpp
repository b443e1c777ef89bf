// Which control the window's back keys press on a screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frontend/desktop/back_control.h"

namespace trevlo {
namespace {

TEST(DesktopBackControl, TheNearestWayBackOfTheScreen) {
    struct Case {
        std::vector<std::string> names;
        std::optional<std::size_t> back;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        // The main menu and a set under way have no way back.
        {{"Training", "Record", "Get Leg Workout App", "More Apps", "Settings", "Facebook"}, std::nullopt},
        {{"Next", "Share", "Continue"}, std::nullopt},
        {{"Start Today", "Main Menu"}, 1},
        {{"Reset Everything", "Main Menu"}, 1},
        // One page back before the main menu, wherever each stands.
        {{"Main Menu", "Next", "Previous"}, 2},
        {{"Cancel", "Main Menu"}, 0},
        {{"Main Menu", "Cancel"}, 1},
        // Words that only look alike are not the way back.
        {{"Main Menu Button", "previous", "Back to Main Menu"}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::vector<Control> controls;
        for (const std::string& n : c.names) controls.push_back(Control{n, across(0, 100)});
        EXPECT_EQ(back_control(controls), c.back) << (c.names.empty() ? "none" : c.names.front());
    }
}

}  // namespace
}  // namespace trevlo
