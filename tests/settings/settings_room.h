// The settings room on a seeded savedata.ini, for the settings and reset tests.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "support/fixture.h"

namespace trevlo::test {

// The eleven buttons: image, centre, and which digit they set to what.
struct ButtonSpot {
    std::string image;
    double x;
    double y;
    bool level;
    int value;
};

inline const std::array<ButtonSpot, 11>& button_spots() {
    static const std::array<ButtonSpot, 11> spots{{
        {"spr_easy", 140, 430, false, 1},
        {"spr_normal", 320, 430, false, 2},
        {"spr_hard", 500, 430, false, 3},
        {"spr_1", 90, 600, true, 1},
        {"spr_2", 157, 600, true, 2},
        {"spr_3", 224, 600, true, 3},
        {"spr_4", 291, 600, true, 4},
        {"spr_5", 358, 600, true, 5},
        {"spr_6", 424, 600, true, 6},
        {"spr_7", 490, 600, true, 7},
        {"spr_8", 556, 600, true, 8},
    }};
    return spots;
}

inline std::string progress_file(std::int64_t code) { return "[save1]\nProgress=" + std::to_string(code) + "\n"; }

// A file with every key of the app set away from its default.
inline std::string full_file() {
    return "[save1]\nFirsttime=0\nProgress=532\nTotal=1234\nDay=3\nNextworkout=20515.5\n"
           "[Date]\n0=1/2/2026\n1=2/2/2026\n2=4/2/2026\n"
           "[Dailytotal]\n0=125\n1=198\n2=230\n";
}

// The app launched on `file` (none when empty), through the armed main menu
// into rm_setting; no frame has run since the room was entered.
inline void enter_settings(TestApp& app, const std::string& file) {
    if (!file.empty()) write_file(app.save_path(), file);
    app.launch().arm();
    app.tap(320, 850);
}

// From the settings screen to the reset confirmation; no frame has run since.
inline void open_reset(TestApp& app) { app.tap(320, 750); }

// The sub-image each button image is drawn with; missing when not drawn.
inline std::map<std::string, int> button_subimages(const TestApp& app) {
    std::map<std::string, int> out;
    for (const auto& b : button_spots())
        for (const auto& c : app.drawn({.image = b.image})) out[b.image] = c.subimage;
    return out;
}

// What the screen must show for the code L D T: sub-image 0 on the current digits.
inline std::map<std::string, int> subimages_for(int level, int difficulty) {
    std::map<std::string, int> out;
    for (const auto& b : button_spots()) out[b.image] = b.value == (b.level ? level : difficulty) ? 0 : 1;
    return out;
}

}  // namespace trevlo::test
