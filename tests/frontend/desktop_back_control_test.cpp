// Which control the window's back keys press on a screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontend/desktop/back_control.h"
#include "platform/words.h"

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

// The screens name their controls in the language in use: the way back is
// found by its words there (xx, the build's test language, marks each "»").
TEST(DesktopBackControl, FoundInTheLanguageInUse) {
    bind_catalogues(std::filesystem::path(TREVLO_BINARY).parent_path().string() + "/locale");
    ASSERT_EQ(choose_languages({"xx"}), "xx");
    const std::vector<Control> translated{Control{"»Next", across(0, 100)}, Control{"»Main Menu", across(100, 200)}};
    const std::vector<Control> english{Control{"Main Menu", across(100, 200)}};
    const auto found = back_control(translated);
    const auto not_found = back_control(english);
    choose_languages({});
    EXPECT_EQ(found, 1u);
    EXPECT_EQ(not_found, std::nullopt);
}

}  // namespace
}  // namespace trevlo
