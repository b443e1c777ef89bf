// The frame loop, the controllers, the rooms and the draw list.
//
// A frame runs: timers that run out fire; the touch-down, if any, is
// delivered to every live controller that takes touches; dialog answers are
// delivered; step handlers run; draw handlers run into a fresh draw list.
// A room switch or restart takes effect when the running handler returns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_state.h"
#include "app/controller.h"
#include "app/controls.h"
#include "app/draw_list.h"
#include "app/screen_map.h"
#include "app/settings.h"
#include "platform/ini_store.h"
#include "platform/services.h"

namespace trevlo {

struct Touch {
    double x = 0;
    double y = 0;
};

class Runtime {
public:
    explicit Runtime(const Platform& platform, AppSettings settings = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // As on a device: the advertising controller is created and rm_start entered.
    void launch();
    void run_frame(std::optional<Touch> touch = std::nullopt);

    const DrawList& draw_list() const { return drawn_; }
    // The touch-down that the frame under way delivers, known from the frame's
    // start, so that its timers can tell that one is coming.
    const std::optional<Touch>& frame_touch() const { return frame_touch_; }
    // The controls the last frame's screens declared, in reading order.
    const std::vector<Control>& controls() const { return shown_controls_; }
    // Which screen declared them: the same number while the same controller does, 0 for none.
    std::uint64_t controls_screen() const { return shown_screen_; }
    std::uint64_t frame() const { return frame_; }
    // How many frames from now the first timer of a live controller runs out:
    // besides an animation and the user's input, the one thing that changes a
    // screen. None while no timer runs.
    std::optional<std::uint64_t> frames_to_next_timer() const;
    Room room() const { return room_; }

    template <class T, class... Args>
    T& create(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        adopt(std::move(owned));
        return ref;
    }
    // Creates the controller of `screen`, running its creation handler at once.
    Controller& create_screen(Screen screen);
    void end(Controller& c);
    void end_all(std::string_view kind);
    void switch_room(Room room);
    void restart();
    void play_sound(std::string_view name);

    void set_colour(Colour colour) { colour_ = colour; }
    void draw_text(double x, double y, int role, Align align, std::string_view text);
    void draw_image(std::string_view name, int subimage, double x, double y);
    void declare_control(const Controller& by, std::string_view name, Band band, bool current, bool away);

    AppState state;
    const Platform& platform;
    const AppSettings settings;
    IniStore& store() { return platform.store; }

    // Live controllers, oldest first.
    std::vector<Controller*> live() const;
    Controller* find(std::string_view kind) const;
    std::size_t count(std::string_view kind) const;
    // Whether a workout is under way: a set or a rest on the screen.
    bool workout_running() const;

    // Sets timer `which` of `c` to fire `frames` frames from now.
    void set_timer(Controller& c, int which, int frames);

private:
    void adopt(std::unique_ptr<Controller> c);
    void enter(Room room);
    // Runs one handler; at the outermost level applies a pending room change.
    template <class F>
    void dispatch(Controller& c, F&& handler);
    void settle();
    void discard_room();
    std::vector<Controller*> snapshot(bool touches_only = false) const;

    std::vector<std::unique_ptr<Controller>> controllers_;
    std::vector<std::unique_ptr<Controller>> ended_;
    std::uint64_t frame_ = 0;
    std::optional<Touch> frame_touch_;
    Room room_ = Room::rm_start;
    std::optional<Room> pending_room_;
    bool pending_restart_ = false;
    int depth_ = 0;
    Colour colour_ = Colour::black;
    DrawCommand& next_command();
    DrawList drawing_;
    std::size_t drawing_used_ = 0;
    DrawList drawn_;
    std::vector<Control> declared_controls_;
    std::vector<Control> shown_controls_;
    std::size_t declared_used_ = 0;
    std::uint64_t declaring_screen_ = 0;
    std::uint64_t shown_screen_ = 0;
    std::uint64_t created_ = 0;
};

// The controller of a screen of the screen map (one table for all of them;
// entering a room makes the room's entry screen).
std::unique_ptr<Controller> make_screen(Screen screen);

}  // namespace trevlo
