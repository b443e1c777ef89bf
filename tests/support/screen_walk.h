// The driver's scripts that walk every screen: a first level (its first
// day, the record pages, three more days, the settings and the reset
// question) and the programme's last day. `shot(name)` gives the lines
// that take the shot called `name` where the walk reaches that screen.
#pragma once

#include <functional>
#include <string>

namespace trevlo::test {

using ShotLines = std::function<std::string(const std::string& name)>;

// A training day from its overview to the feedback, each set confirmed and
// each rest skipped.
inline std::string training_day() {
    std::string s = "tap 320 750\nframes 16\n";
    for (int set = 1; set <= 4; ++set) s += "tap 320 850\nframes 16\ntap 320 850\nframes 16\n";
    return s + "tap 320 850\nframes 16\n";
}

// From a fresh data folder: every screen of a first level, the first run's
// question and the posted message among them.
inline std::string first_level_walk(const ShotLines& shot) {
    std::string script = "frames 20\n" + shot("main_menu");
    script += "tap 320 640\nframes 2\n" + shot("first_run_question");
    script += "answer 10\n" + shot("training_overview");
    script += "tap 320 750\nframes 16\n" + shot("set_prompt");
    script += "tap 320 850\nframes 16\n" + shot("rest_countdown");
    script += "tap 320 850\nframes 16\n";
    for (int set = 2; set <= 4; ++set) script += "tap 320 850\nframes 16\ntap 320 850\nframes 16\n";
    script += "tap 320 850\nframes 16\n" + shot("feedback");
    script += "tap 320 750\nframes 16\n" + shot("done");
    script += "tap 320 850\nframes 16\n" + shot("record_page_1");
    script += "fb authorised\ntap 320 750\nframes 2\n" + shot("posted_message");
    script += "ok\ntap 320 650\nframes 16\n" + shot("record_page_2");
    script += "tap 320 850\nframes 16\n";
    // Three more days, each too easy, to the end of the first level.
    for (int day = 2; day <= 4; ++day) {
        script += "tap 320 640\nframes 2\n" + training_day() + "tap 320 850\nframes 16\n";
        if (day == 4) script += shot("level_completed");
        script += "tap 320 850\nframes 16\ntap 320 850\nframes 16\n";
    }
    script += "tap 320 850\nframes 2\n" + shot("settings");
    script += "tap 320 750\nframes 16\n" + shot("reset_confirmation");
    return script;
}

// The data the last day of the programme starts from, and that day.
inline constexpr const char* last_day_savedata = "[save1]\nFirsttime=0\nProgress=833\n";
inline std::string last_day_walk(const ShotLines& shot) {
    return "frames 16\ntap 320 640\nframes 2\n" + training_day() + "tap 320 850\nframes 16\n" +
           shot("programme_completed");
}

}  // namespace trevlo::test
