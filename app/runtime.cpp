/*
 * Owns the controllers, runs their handlers frame by frame and collects what they draw and offer
 * to be pressed. Controllers call in through the thin forwards of Controller, and their handlers
 * run through dispatch, except on_end, which end calls itself. Both count nesting depth, so that a
 * requested room change waits until the outermost handler has returned. Ending a controller only
 * marks it dead; its memory stays valid until the end of run_frame. Drawing fills one set of
 * buffers while readers see the other, and the two are swapped once the frame is complete.
 */
#include "app/runtime.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace trevlo {

std::string_view room_name(Room room) {
    switch (room) {
        case Room::rm_start: return "rm_start";
        case Room::rm_training: return "rm_training";
        case Room::rm_record: return "rm_record";
        case Room::rm_setting: return "rm_setting";
    }
    return "rm_start";
}

std::int64_t sat_add(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    // A sum overflows only when both operands have the same sign, so the sign of b tells which end
    // was passed: the maximum plus 1 stays the maximum, the minimum plus -1 stays the minimum.
    if (__builtin_add_overflow(a, b, &out))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return out;
}

std::int64_t sat_sub(std::int64_t a, std::int64_t b) {
    std::int64_t out = 0;
    // Here a negative b pushes upwards: 0 minus the minimum does not fit and gives the maximum.
    if (__builtin_sub_overflow(a, b, &out))
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return out;
}

AppState& Controller::g() const { return runtime_->state; }
IniStore& Controller::store() const { return runtime_->store(); }
const Platform& Controller::platform() const { return runtime_->platform; }
void Controller::set_timer(int which, int frames) {
    // A timer set anew for ordinary use stops being the arming one, so its run-out goes to
    // on_timer.
    if (arming_timer_ == which) arming_timer_.reset();
    runtime_->set_timer(*this, which, frames);
}
void Controller::arm_after(int frames, int which) {
    // Must come before arming_timer_ is set below, because set_timer clears that mark for the same
    // timer and the screen would then never arm.
    set_timer(which, frames);
    armed_ = frames <= 0;
    if (!armed_) arming_timer_ = which;
}
void Controller::timer_ran_out(int which) {
    if (arming_timer_ != which) {
        on_timer(which);
        return;
    }
    arming_timer_.reset();
    armed_ = true;
}
void Controller::end_self() { runtime_->end(*this); }
void Controller::lead_to(Screen next) {
    // A controller built from a kind alone has no screen, so no way leads from it and the
    // assertion fails. With assertions compiled out, a missing way is handled as an overlay.
    const std::optional<Lead> how = screen_ ? lead_between(*screen_, next) : std::nullopt;
    assert(how && "the screen map leads there");
    switch (how.value_or(Lead::overlay)) {
        // Nothing here ends the caller; the creator of an overlay has to call end_self itself.
        case Lead::overlay:
        case Lead::beside: runtime_->create_screen(next); break;
        case Lead::room: runtime_->switch_room(screen_entry(next).room.value_or(Room::rm_start)); break;
        case Lead::restart: runtime_->restart(); break;
    }
}
void Controller::text(double x, double y, int role, Align align, std::string_view s) {
    runtime_->draw_text(x, y, role, align, s);
}
void Controller::image(std::string_view name, int subimage, double x, double y) {
    runtime_->draw_image(name, subimage, x, y);
}
void Controller::click() { runtime_->play_sound("snd_click"); }
void Controller::control(std::string_view name, Band band, bool current, bool away) {
    runtime_->declare_control(*this, name, band, current, away);
}

Runtime::Runtime(const Platform& p, AppSettings s) : platform(p), settings(std::move(s)) {}

Runtime::~Runtime() = default;

void Runtime::launch() {
    adopt(make_screen(Screen::oControl));
    enter(Room::rm_start);
}

template <class F>
void Runtime::dispatch(Controller& c, F&& handler) {
    // An earlier handler of the same pass may have ended this controller while the pass still
    // holds its pointer.
    if (!c.alive()) return;
    // Handlers nest: a touch handler at depth 1 that creates a screen runs its on_create at depth
    // 2. Back at 1 nothing settles; only at 0 is a pending room change applied.
    ++depth_;
    handler(c);
    --depth_;
    if (depth_ == 0) settle();
}

void Runtime::adopt(std::unique_ptr<Controller> c) {
    c->runtime_ = this;
    // Serials start at 1, which leaves 0 free to mean that no screen declared controls.
    c->serial_ = ++created_;
    Controller& ref = *c;
    // Listed before on_create runs, so that find and count already see it there. The reference
    // stays good when the vector grows, since the controller itself does not move.
    controllers_.push_back(std::move(c));
    dispatch(ref, [](Controller& k) { k.on_create(); });
}

Controller& Runtime::create_screen(Screen screen) {
    auto owned = make_screen(screen);
    Controller& ref = *owned;
    adopt(std::move(owned));
    return ref;
}

void Runtime::end(Controller& c) {
    if (!c.alive()) return;
    // Cleared before on_end runs, so that a handler ending itself again returns at the test above
    // instead of recursing.
    c.alive_ = false;
    c.timers_ = {};
    // Keeps a controller created inside on_end from settling a room change halfway through; the
    // enclosing dispatch does that later.
    ++depth_;
    c.on_end();
    --depth_;
}

void Runtime::end_all(std::string_view kind) {
    // Works on a copy because on_end may create controllers and so reallocate the list. The alive
    // test is needed for those that an earlier on_end has ended.
    for (Controller* c : snapshot())
        if (c->alive() && c->kind() == kind) end(*c);
}

// Only notes the wish: the calling handler runs on, and a later call before it settles replaces
// the room.
void Runtime::switch_room(Room room) { pending_room_ = room; }

void Runtime::restart() { pending_restart_ = true; }

void Runtime::play_sound(std::string_view name) { platform.audio.play(std::string(name)); }

// Draw commands overwrite the slots of the frame before last in place, so a
// frame like the one before it allocates nothing.
DrawCommand& Runtime::next_command() {
    auto& list = drawing_.commands;
    if (drawing_used_ == list.size()) list.emplace_back();
    return list[drawing_used_++];
}

void Runtime::draw_text(double x, double y, int role, Align align, std::string_view text) {
    // Every field is written, unused ones too, because the slot may still hold an older command of
    // the other kind.
    DrawCommand& cmd = next_command();
    cmd.kind = DrawCommand::Kind::text;
    cmd.x = x;
    cmd.y = y;
    cmd.role = role;
    cmd.align = align;
    cmd.colour = colour_;
    cmd.text.assign(text);
    cmd.image.clear();
    cmd.subimage = 0;
}

void Runtime::draw_image(std::string_view name, int subimage, double x, double y) {
    DrawCommand& cmd = next_command();
    cmd.kind = DrawCommand::Kind::image;
    cmd.x = x;
    cmd.y = y;
    cmd.role = 0;
    cmd.align = Align::center;
    cmd.colour = Colour::black;
    cmd.text.clear();
    cmd.image.assign(name);
    cmd.subimage = subimage;
}

// Like the draw commands, controls reuse the slots of the frame before last.
void Runtime::declare_control(const Controller& by, std::string_view name, Band band, bool current, bool away) {
    // The first control declared in a frame decides which screen the whole set is credited to.
    if (declared_used_ == 0) declaring_screen_ = by.serial_;
    if (declared_used_ == declared_controls_.size()) declared_controls_.emplace_back();
    Control& c = declared_controls_[declared_used_++];
    c.name.assign(name);
    c.band = band;
    c.current = current;
    c.away = away;
}

void Runtime::set_timer(Controller& c, int which, int frames) {
    if (which < 0 || which > 1 || !c.alive()) return;
    // Zero or fewer frames stop the timer rather than fire it.
    if (frames <= 0) {
        c.timers_[static_cast<std::size_t>(which)].reset();
        return;
    }
    // Kept as an absolute frame number: 15 frames set in frame 100 fall due in frame 115.
    c.timers_[static_cast<std::size_t>(which)] = frame_ + static_cast<std::uint64_t>(frames);
}

std::optional<std::uint64_t> Runtime::frames_to_next_timer() const {
    std::optional<std::uint64_t> least;
    for (const auto& c : controllers_) {
        if (!c->alive()) continue;
        for (const auto& at : c->timers_) {
            if (!at) continue;
            // A deadline not ahead of the current frame counts as 1, since the next frame is the
            // earliest that can fire it.
            const std::uint64_t ahead = *at > frame_ ? *at - frame_ : 1;
            if (!least || ahead < *least) least = ahead;
        }
    }
    return least;
}

std::vector<Controller*> Runtime::live() const { return snapshot(); }

Controller* Runtime::find(std::string_view kind) const {
    for (const auto& c : controllers_)
        if (c->alive() && c->kind() == kind) return c.get();
    return nullptr;
}

std::size_t Runtime::count(std::string_view kind) const {
    return static_cast<std::size_t>(std::count_if(controllers_.begin(), controllers_.end(),
                                                  [&](const auto& c) { return c->alive() && c->kind() == kind; }));
}

bool Runtime::workout_running() const {
    return std::any_of(controllers_.begin(), controllers_.end(),
                       [](const auto& c) { return c->alive() && c->in_workout(); });
}

// The copied pointers let handlers create or end controllers during a pass. They hold until
// run_frame frees the dead ones, so they must not be kept beyond the frame.
std::vector<Controller*> Runtime::snapshot(bool touches_only) const {
    std::vector<Controller*> out;
    out.reserve(controllers_.size());
    for (const auto& c : controllers_)
        if (c->alive() && (!touches_only || c->takes_touches())) out.push_back(c.get());
    return out;
}

void Runtime::discard_room() {
    for (auto& c : controllers_) {
        if (c->alive() && !c->persistent()) {
            // Unlike end, this runs no on_end: a controller swept away by a room change gets no
            // last call.
            c->alive_ = false;
            c->timers_ = {};
        }
    }
}

void Runtime::enter(Room room) {
    // The room is set and reported before its entry screen is created, so on_create already finds
    // the new room.
    room_ = room;
    platform.rooms.room_entered(std::string(room_name(room)));
    adopt(make_screen(entry_screen(room)));
}

void Runtime::settle() {
    // A room change made while a new room's controllers are created waits for
    // the next pass of this loop.
    while (pending_restart_ || pending_room_) {
        if (pending_restart_) {
            pending_restart_ = false;
            // A restart overrides a room switch asked for at the same time.
            pending_room_.reset();
            discard_room();
            platform.rooms.restarted();
            // The raised depth keeps the new screen's on_create from calling settle recursively;
            // this loop picks up whatever it requests.
            ++depth_;
            enter(Room::rm_start);
            --depth_;
        } else {
            const Room next = *pending_room_;
            pending_room_.reset();
            discard_room();
            ++depth_;
            enter(next);
            --depth_;
        }
    }
}

void Runtime::run_frame(std::optional<Touch> touch) {
    ++frame_;
    frame_touch_ = touch;
    // A controller created by one of these timers is not in the copy, so its own timers wait for a
    // later frame.
    for (Controller* c : snapshot()) {
        for (int which = 0; which < 2; ++which) {
            auto& timer = c->timers_[static_cast<std::size_t>(which)];
            if (c->alive() && timer && *timer <= frame_) {
                // Cleared before the handler runs, so that the handler can set the same timer
                // again.
                timer.reset();
                dispatch(*c, [which](Controller& k) { k.timer_ran_out(which); });
            }
        }
    }
    if (touch) {
        // The list is taken afresh after the timers: a screen they created gets this touch, while
        // one created by the touch itself does not.
        for (Controller* c : snapshot(true)) dispatch(*c, [&](Controller& k) { k.on_touch(touch->x, touch->y); });
    }
    while (auto answer = platform.dialogs.take_answer()) {
        for (Controller* c : snapshot()) dispatch(*c, [&](Controller& k) { k.on_dialog(*answer); });
    }
    // By index: a controller created during this pass (a new room's, or a
    // successor) steps in this frame too.
    for (std::size_t i = 0; i < controllers_.size(); ++i)
        dispatch(*controllers_[i], [](Controller& k) { k.on_step(); });

    drawing_used_ = 0;
    drawing_.frame = frame_;
    colour_ = Colour::black;
    declared_used_ = 0;
    declaring_screen_ = 0;
    for (Controller* c : snapshot()) dispatch(*c, [](Controller& k) { k.on_draw(); });
    // Cuts off slots left from a longer frame: 12 commands drawn into a list of 20 leave 12.
    drawing_.commands.resize(drawing_used_);
    std::swap(drawing_, drawn_);
    declared_controls_.resize(declared_used_);
    // Reading order, stable and in place: screens declare theirs nearly in order.
    const auto reads_before = [](const Control& a, const Control& b) {
        return a.band.y0 != b.band.y0 ? a.band.y0 < b.band.y0 : a.band.x0 < b.band.x0;
    };
    // An insertion sort: each control is rotated to just behind the last one that does not read
    // after it, so equals keep their order. Tops of 600, 745, 675 become 600, 675, 745.
    for (auto it = declared_controls_.begin(); it != declared_controls_.end(); ++it)
        std::rotate(std::upper_bound(declared_controls_.begin(), it, *it, reads_before), it, std::next(it));
    std::swap(declared_controls_, shown_controls_);
    shown_screen_ = declaring_screen_;

    // Ended controllers are freed here, when no handler can still be running.
    std::erase_if(controllers_, [this](std::unique_ptr<Controller>& c) {
        if (c->alive()) return false;
        // Ownership moves out first, so that destructors run at the clear below, when controllers_
        // is whole again.
        ended_.push_back(std::move(c));
        return true;
    });
    ended_.clear();
}

}  // namespace trevlo
