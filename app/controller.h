// A screen, or a helper without a screen, as a set of handlers run by the
// runtime's frame loop.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/controls.h"
#include "app/draw_list.h"
#include "app/screen_map.h"
#include "platform/services.h"
#include "platform/words.h"

namespace trevlo {

class Runtime;
struct AppState;
class IniStore;

class Controller {
public:
    // A controller of the screen map, named after its screen.
    explicit Controller(Screen screen) : screen_(screen), kind_(screen_kind(screen)) {}
    // A controller outside the map (the tests' probes).
    explicit Controller(std::string kind) : kind_(std::move(kind)) {}
    virtual ~Controller() = default;
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    const std::string& kind() const { return kind_; }
    std::optional<Screen> screen() const { return screen_; }
    bool alive() const { return alive_; }
    // Survives room switches and restarts.
    virtual bool persistent() const { return false; }
    virtual bool takes_touches() const { return false; }
    // Part of a workout under way: a set or the rest after it.
    virtual bool in_workout() const { return false; }

    virtual void on_create() {}
    virtual void on_step() {}
    virtual void on_timer(int /*which*/) {}
    virtual void on_touch(double /*x*/, double /*y*/) {}
    virtual void on_draw() {}
    virtual void on_end() {}
    virtual void on_dialog(const DialogAnswer& /*answer*/) {}

protected:
    Runtime& rt() const { return *runtime_; }
    AppState& g() const;
    IniStore& store() const;
    const Platform& platform() const;

    // Timer 0 or 1 fires `frames` frames from now; setting it again restarts it.
    void set_timer(int which, int frames);
    // Unarms the screen and lets timer `which` arm it `frames` frames from now,
    // in that frame before its touch; that run-out does not reach on_timer.
    // Zero or fewer frames arm it at once.
    void arm_after(int frames, int which = 0);
    bool armed() const { return armed_; }
    void end_self();
    // Hands over to `next` the way the screen map leads there from this
    // screen: an overlay or a poster is created at once (an overlay's creator
    // ends itself as well), a room switch or a restart takes effect when the
    // running handler returns. The map must lead there (checked in debug
    // builds; the tests walk every way).
    void lead_to(Screen next);
    void text(double x, double y, int role, Align align, std::string_view s);
    void centred(double x, double y, int role, std::string_view s) { text(x, y, role, Align::center, s); }
    void image(std::string_view name, int subimage, double x, double y);
    void click();
    // Declares, while drawing, a control of this frame: the words its button shows and its tap band.
    void control(std::string_view name, Band band, bool current = false, bool away = false);
    void control(const TapBand& tap, bool current = false, bool away = false) {
        control(tr(tap.name), tap.band, current, away);
    }
    // A control that leaves the app or erases data (see Control::away).
    void away_control(std::string_view name, Band band) { control(name, band, false, true); }
    void away_control(const TapBand& tap) { control(tap, false, true); }

private:
    friend class Runtime;
    // Runs the handler of a timer that ran out, or arms the screen.
    void timer_ran_out(int which);

    Runtime* runtime_ = nullptr;
    std::optional<Screen> screen_;
    // Tells this controller from every other of the run, of any kind.
    std::uint64_t serial_ = 0;
    std::string kind_;
    bool alive_ = true;
    bool armed_ = false;
    std::optional<int> arming_timer_;
    std::array<std::optional<std::uint64_t>, 2> timers_{};
};

}  // namespace trevlo
