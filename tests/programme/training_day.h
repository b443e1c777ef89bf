// Steps of a training day for the programme tests: a stored starting point,
// the way from the main menu into rm_training and through the workout.
#pragma once

#include <cstdint>
#include <string>

#include "programme/programme_table.h"
#include "support/fixture.h"

namespace trevlo::test {

// A saved file whose first-run question has been answered, on `code`.
inline void seed_code(TestApp& app, Code code, const std::string& more = "") {
    write_file(app.save_path(), "[save1]\nFirsttime=0\nProgress=" + std::to_string(code) + "\n" + more);
}

// Launches and takes the main menu's training band once it is armed.
template <class App>
App& open_training(App& app) {
    return app.launch().arm().tap(320, 640);
}

// Waits until the screen is armed and taps its 800..900 band.
template <class App>
App& armed_tap_850(App& app) {
    return app.arm().tap(320, 850);
}

// From the overview: starts the day and confirms its five sets, skipping every rest.
template <class App>
App& train_day(App& app) {
    app.tap(320, 750);
    for (int set = 1; set <= 4; ++set) armed_tap_850(armed_tap_850(app));
    return armed_tap_850(app);
}

}  // namespace trevlo::test
