// The services the app asks of the device it runs on. Each is a small
// interface; the front ends (desktop window, browser, headless driver) supply
// implementations, and the recording ones in platform/headless serve the
// driver and the tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace trevlo {

// Local date-time as a number of days since 1970-01-01 00:00 local clock
// time; one day later is exactly one more.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
};

struct DialogAnswer {
    int id = 0;
    bool confirmed = false;
    std::int64_t number = 0;
};

// Asynchronous dialogs: the integer input answers later, through
// take_answer(), which the frame loop polls; the message box just shows.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual int open_integer_input(const std::string& prompt, std::int64_t default_number) = 0;
    virtual void show_message(const std::string& text) = 0;
    virtual std::optional<DialogAnswer> take_answer() = 0;
};

class Notifications {
public:
    virtual ~Notifications() = default;
    virtual void schedule(double at, const std::string& title, const std::string& body, const std::string& payload) = 0;
};

class Randomness {
public:
    virtual ~Randomness() = default;
    // A uniformly chosen index in [0, count); count > 0.
    virtual std::size_t uniform_index(std::size_t count) = 0;
};

// Keeping the screen on while the app is in front.
class ScreenAwake {
public:
    virtual ~ScreenAwake() = default;
    virtual void keep_screen_awake() = 0;
};

// Which system the app runs on, where the app's choices depend on it.
class DeviceOs {
public:
    virtual ~DeviceOs() = default;
    virtual bool is_ios() const = 0;
};

// Addresses opened outside the app.
class Links {
public:
    virtual ~Links() = default;
    virtual void open_url(const std::string& url) = 0;
};

// Lines for the developer's log.
class DebugLog {
public:
    virtual ~DebugLog() = default;
    virtual void debug_log(const std::string& line) = 0;
};

// Told by the runtime, for front ends that follow the app's rooms.
class RoomNotices {
public:
    virtual ~RoomNotices() = default;
    virtual void room_entered(const std::string& /*room*/) {}
    virtual void restarted() {}
};

// The rest between two sets: a front end that is hidden meanwhile learns
// when it runs out; a skip ends it without a cue. The next set asks for
// `next_count` squats.
class RestCue {
public:
    virtual ~RestCue() = default;
    virtual void rest_started(std::int64_t /*seconds*/, std::int64_t /*next_count*/) {}
    virtual void rest_skipped() {}
    // The rest ran out by itself: the user is told, however the app is shown.
    virtual void cue_rest_over(std::int64_t /*next_count*/) {}
};

class Audio {
public:
    virtual ~Audio() = default;
    virtual void play(const std::string& sound) = 0;
};

// unknown: handed over to a page or sheet that does not tell whether it was posted.
enum class PostOutcome { pending, posted, failed, unknown };

using PostFields = std::vector<std::pair<std::string, std::string>>;

class SocialClient {
public:
    virtual ~SocialClient() = default;
    virtual void init() = 0;
    // "authorised", "idle", "failed", "denied" or any other status.
    virtual std::string login_status() = 0;
    virtual void request_login(const std::vector<std::string>& permissions) = 0;
    // Hands a Graph request over and returns its id; its outcome shows later
    // in post_outcome().
    virtual int graph_request(const std::string& path, const std::string& method, const PostFields& fields) = 0;
    virtual PostOutcome post_outcome(int request) = 0;
};

class AdSdk {
public:
    virtual ~AdSdk() = default;
    virtual void init(const std::string& banner_unit, const std::string& interstitial_unit) = 0;
    virtual void add_banner() = 0;
    virtual void load_interstitial() = 0;
    virtual std::string interstitial_status() = 0;
    virtual void show_interstitial() = 0;
};

class IniStore;

// Everything the app reaches outside itself, handed to the runtime at start.
// Each front end builds its one in one place, every service named:
// Platform{.store = ..., .clock = ..., ..., .ads = ...}.
struct Platform {
    IniStore& store;
    Clock& clock;
    Dialogs& dialogs;
    Notifications& notifications;
    Randomness& random;
    ScreenAwake& awake;
    DeviceOs& os;
    Links& links;
    DebugLog& log;
    RoomNotices& rooms;
    RestCue& rest;
    Audio& audio;
    SocialClient& social;
    AdSdk& ads;
};

}  // namespace trevlo
