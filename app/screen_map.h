// The screen map: every controller of the app, the room it stands in, and
// which controllers it leads to, on one page.
//
// The runtime reads it to enter a room (the room's entry screen) and the
// screens read it to hand over (Controller::lead_to); each controller takes
// its kind's name from it. tests/app/screen_map_test.cpp walks the app with
// the recording platform and checks that the code leads exactly where the map
// says.
//
//   start_control (rm_start, entry)     → training_control, record_control, setting_control   (rooms)
//   training_control (rm_training)      → training_control_2 (overlay), start_control (room)
//   training_control_2 set prompt       → training_control_3 after sets 1 to 4, training_control_4 after set 5
//   training_control_3 rest countdown   → training_control_2
//   training_control_4 feedback         → training_control_5, _6 or _7
//   training_control_5 done             → record_control (room)
//   training_control_6, _7 level, programme completed → Facebook_Init (beside), record_control (room)
//   record_control (rm_record, entry)   → record_control2, Facebook_Init_record (beside), start_control (room)
//   record_control2, 3                  → the page before and after, Facebook_Init_record, start_control
//   record_control4                     → record_control3, Facebook_Init_record, start_control
//   setting_control (rm_setting, entry) → reset_control (overlay), start_control (room)
//   reset_control                       → start_control (restart)
//   oControl                            created once at launch, in no room
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace trevlo {

enum class Room { rm_start, rm_training, rm_record, rm_setting };
std::string_view room_name(Room room);
inline constexpr std::array<Room, 4> all_rooms{Room::rm_start, Room::rm_training, Room::rm_record, Room::rm_setting};

// Every controller of the app, in the order of the map below.
enum class Screen : std::uint8_t {
    start_control,
    training_control,
    training_control_2,
    training_control_3,
    training_control_4,
    training_control_5,
    training_control_6,
    training_control_7,
    record_control,
    record_control2,
    record_control3,
    record_control4,
    setting_control,
    reset_control,
    Facebook_Init,
    Facebook_Init_record,
    oControl,
};

// How a screen leads to the next.
enum class Lead : std::uint8_t {
    // Created in the same room; the screen that creates it ends itself.
    overlay,
    // Created beside the screen, which stays: a poster, which draws nothing.
    beside,
    // A switch to the room that the next screen enters.
    room,
    // The app restarts into rm_start.
    restart,
};

struct Successor {
    Screen to;
    Lead by;
};

// Where a screen leads: up to four ways.
struct Leads {
    std::array<Successor, 4> to{};
    std::size_t count = 0;
    // More ways were given than it holds (the map's check refuses it).
    bool overfull = false;

    constexpr Leads() = default;
    constexpr Leads(std::initializer_list<Successor> ways) : overfull(ways.size() > to.size()) {
        for (const Successor& w : ways)
            if (count < to.size()) to[count++] = w;
    }
    constexpr const Successor* begin() const { return to.data(); }
    constexpr const Successor* end() const { return to.data() + count; }
};

constexpr Successor overlay(Screen to) { return {to, Lead::overlay}; }
constexpr Successor beside(Screen to) { return {to, Lead::beside}; }
constexpr Successor room_of(Screen to) { return {to, Lead::room}; }
constexpr Successor restart_into(Screen to) { return {to, Lead::restart}; }

struct ScreenEntry {
    Screen screen;
    // The controller's kind, as events and tests name it.
    std::string_view kind;
    // The room it stands in; none for the advertising controller, which lives
    // across rooms and restarts.
    std::optional<Room> room;
    // Created by entering its room (each room has one such screen).
    bool entry;
    // What it is on the screen.
    std::string_view role;
    Leads leads;
};

// Whether a screen is its room's entry.
inline constexpr bool room_entry = true;
inline constexpr bool in_room = false;

// clang-format off
inline constexpr std::array<ScreenEntry, 17> screen_map{{
    {Screen::start_control, "start_control", Room::rm_start, room_entry, "main menu",
     {room_of(Screen::training_control), room_of(Screen::record_control), room_of(Screen::setting_control)}},
    {Screen::training_control, "training_control", Room::rm_training, room_entry, "training overview and first-run question",
     {overlay(Screen::training_control_2), room_of(Screen::start_control)}},
    {Screen::training_control_2, "training_control_2", Room::rm_training, in_room, "set prompt",
     {overlay(Screen::training_control_3), overlay(Screen::training_control_4)}},
    {Screen::training_control_3, "training_control_3", Room::rm_training, in_room, "rest countdown",
     {overlay(Screen::training_control_2)}},
    {Screen::training_control_4, "training_control_4", Room::rm_training, in_room, "day completion and feedback",
     {overlay(Screen::training_control_5), overlay(Screen::training_control_6), overlay(Screen::training_control_7)}},
    {Screen::training_control_5, "training_control_5", Room::rm_training, in_room, "done screen",
     {room_of(Screen::record_control)}},
    {Screen::training_control_6, "training_control_6", Room::rm_training, in_room, "level-completed screen",
     {beside(Screen::Facebook_Init), room_of(Screen::record_control)}},
    {Screen::training_control_7, "training_control_7", Room::rm_training, in_room, "programme-completed screen",
     {beside(Screen::Facebook_Init), room_of(Screen::record_control)}},
    {Screen::record_control, "record_control", Room::rm_record, room_entry, "record page 1",
     {overlay(Screen::record_control2), beside(Screen::Facebook_Init_record), room_of(Screen::start_control)}},
    {Screen::record_control2, "record_control2", Room::rm_record, in_room, "record page 2",
     {overlay(Screen::record_control), overlay(Screen::record_control3), beside(Screen::Facebook_Init_record),
      room_of(Screen::start_control)}},
    {Screen::record_control3, "record_control3", Room::rm_record, in_room, "record page 3",
     {overlay(Screen::record_control2), overlay(Screen::record_control4), beside(Screen::Facebook_Init_record),
      room_of(Screen::start_control)}},
    {Screen::record_control4, "record_control4", Room::rm_record, in_room, "record page 4",
     {overlay(Screen::record_control3), beside(Screen::Facebook_Init_record), room_of(Screen::start_control)}},
    {Screen::setting_control, "setting_control", Room::rm_setting, room_entry, "settings",
     {overlay(Screen::reset_control), room_of(Screen::start_control)}},
    {Screen::reset_control, "reset_control", Room::rm_setting, in_room, "reset confirmation",
     {restart_into(Screen::start_control)}},
    {Screen::Facebook_Init, "Facebook_Init", Room::rm_training, in_room, "poster of a level's post, draws nothing",
     {}},
    {Screen::Facebook_Init_record, "Facebook_Init_record", Room::rm_record, in_room,
     "poster of the record's post, draws nothing", {}},
    {Screen::oControl, "oControl", std::nullopt, in_room, "advertising, created once at launch, draws nothing",
     {}},
}};
// clang-format on

constexpr const ScreenEntry& screen_entry(Screen s) { return screen_map[static_cast<std::size_t>(s)]; }
constexpr std::string_view screen_kind(Screen s) { return screen_entry(s).kind; }

// The screen that entering `room` creates.
constexpr Screen entry_screen(Room room) {
    for (const ScreenEntry& e : screen_map)
        if (e.entry && e.room == room) return e.screen;
    return Screen::start_control;
}

// How `from` leads to `to`, none where the map has no such way.
constexpr std::optional<Lead> lead_between(Screen from, Screen to) {
    for (const Successor& way : screen_entry(from).leads)
        if (way.to == to) return way.by;
    return std::nullopt;
}

// The map is in the order of Screen; each room has one entry screen; a room
// switch leads to an entry screen, a restart to rm_start's, an overlay or a
// poster to a screen of the same room.
constexpr bool screen_map_is_sound() {
    for (std::size_t i = 0; i < screen_map.size(); ++i) {
        const ScreenEntry& e = screen_map[i];
        if (static_cast<std::size_t>(e.screen) != i || e.leads.overfull) return false;
        for (const Successor& way : e.leads) {
            const ScreenEntry& next = screen_entry(way.to);
            if (way.by == Lead::room && !next.entry) return false;
            if (way.by == Lead::restart && next.screen != entry_screen(Room::rm_start)) return false;
            if ((way.by == Lead::overlay || way.by == Lead::beside) && next.room != e.room) return false;
        }
    }
    for (Room room : all_rooms) {
        int entries = 0;
        for (const ScreenEntry& e : screen_map) entries += e.entry && e.room == room ? 1 : 0;
        if (entries != 1) return false;
    }
    return true;
}
static_assert(screen_map_is_sound());

}  // namespace trevlo
