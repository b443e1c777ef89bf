// Steps of a training day for the programme tests: a stored starting point,
// the way from the main menu into rm_training and through the workout.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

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

inline std::string on_screen(const TestApp& app) {
    const Controller* c = app.screen_controller();
    return c ? c->kind() : "(none)";
}

// The clicks played since the events were last taken.
inline std::size_t clicks(TestApp& app) { return app.events_like("click").size(); }

inline DrawCommand drawn_text(double y, int role, std::string text, Colour colour = Colour::black) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::text;
    c.x = 320;
    c.y = y;
    c.role = role;
    c.colour = colour;
    c.text = std::move(text);
    return c;
}

inline DrawCommand drawn_image(std::string name, double y) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::image;
    c.x = 320;
    c.y = y;
    c.image = std::move(name);
    return c;
}

}  // namespace trevlo::test
