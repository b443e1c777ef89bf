// Platform services for the headless driver and the tests: each records what
// the app asks of it as one event line, and the simulated dialogs, social
// client and advertising SDK are steered by the script.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog_queue.h"
#include "platform/quote.h"
#include "platform/random.h"
#include "platform/services.h"

namespace trevlo {

// Recorders built on the same log append to one list, so lines from different services stand in
// the order the calls were made. They hold the log by reference, which means it must outlive each
// of them.
class EventLog {
public:
    void add(std::string line) { lines_.push_back(std::move(line)); }
    // The events since the previous take.
    std::vector<std::string> take();
    // This is the live list, not a copy: a later add may move its elements and clear empties it,
    // so keep no iterator or element reference across either.
    const std::vector<std::string>& all() const { return lines_; }
    // Both members go back together because taken_ is a position in lines_: a mark of 5 kept over
    // an emptied list would no longer match it.
    void clear() {
        lines_.clear();
        taken_ = 0;
    }

private:
    std::vector<std::string> lines_;
    std::size_t taken_ = 0;
};

// Local time that moves only when told: 1/30 s per frame and by advance().
class ManualClock final : public Clock {
public:
    explicit ManualClock(double start_days) : start_(start_days) {}
    double now() const override;
    void frame_passed() { ++frames_; }
    void advance(double seconds) { seconds_ += seconds; }

private:
    // Held in days while seconds_ holds seconds, so the two cannot be added directly: 43200
    // seconds make 0.5 day.
    double start_;
    // Frames are counted whole rather than summed as fractions of a second, so a long run gathers
    // no rounding error; 90 frames stand for 3 seconds.
    std::uint64_t frames_ = 0;
    double seconds_ = 0;
};

class RecordingDialogs final : public Dialogs {
public:
    explicit RecordingDialogs(EventLog& log) : log_(log) {}
    int open_integer_input(const std::string& prompt, std::int64_t default_number) override;
    void show_message(const std::string& text) override;
    std::optional<DialogAnswer> take_answer() override;

    using OpenInput = DialogQueue::Input;
    // Looks at inputs only: an open message box does not make this true.
    bool has_open_input() const { return !queue_.inputs().empty(); }
    // To the most recently opened input still open; false when none is.
    bool answer(bool confirmed, std::int64_t number);
    // Dismisses the oldest open message box; false when none is.
    bool dismiss_message();
    const std::vector<OpenInput>& open_inputs() const { return queue_.inputs(); }
    const std::deque<std::string>& open_messages() const { return queue_.messages(); }

private:
    EventLog& log_;
    DialogQueue queue_;
};

class RecordingNotifications final : public Notifications {
public:
    explicit RecordingNotifications(EventLog& log) : log_(log) {}
    void schedule(double at, const std::string& title, const std::string& body, const std::string& payload) override;

private:
    EventLog& log_;
};

// The device's small services, each event recorded.
class RecordingSystem final : public ScreenAwake,
                              public DeviceOs,
                              public Links,
                              public DebugLog,
                              public RoomNotices,
                              public RestCue {
public:
    RecordingSystem(EventLog& log, bool ios) : log_(log), ios_(ios) {}
    void keep_screen_awake() override { log_.add("keep-awake"); }
    // A query, not an event: it leaves no line in the log, and the answer stays as given at
    // construction.
    bool is_ios() const override { return ios_; }
    void open_url(const std::string& url) override { log_.add("open-url " + quote(url)); }
    void debug_log(const std::string& line) override { log_.add("debug " + quote(line)); }
    // The room goes in bare, while URLs and debug lines pass through quote; expected event lines
    // must follow the same difference.
    void room_entered(const std::string& room) override { log_.add("room " + room); }
    void restarted() override { log_.add("restart"); }
    // The count is dropped, so the event line is the same whatever number the app passes.
    void cue_rest_over(std::int64_t /*next_count*/) override { log_.add("cue " + quote("rest-over")); }

private:
    EventLog& log_;
    bool ios_;
};

class RecordingAudio final : public Audio {
public:
    explicit RecordingAudio(EventLog& log) : log_(log) {}
    void play(const std::string& sound) override;

private:
    EventLog& log_;
};

class SimulatedSocialClient final : public SocialClient {
public:
    explicit SimulatedSocialClient(EventLog& log) : log_(log) {}
    void init() override { log_.add("fb-init"); }
    std::string login_status() override { return status_; }
    void request_login(const std::vector<std::string>& permissions) override;
    int graph_request(const std::string& path, const std::string& method, const PostFields& fields) override;
    PostOutcome post_outcome(int request) override;

    // Takes effect at the next login_status call and adds no event, so the log shows only what the
    // app did, not the script's steering.
    void set_status(std::string status) { status_ = std::move(status); }
    void set_login_result(std::string status) { login_result_ = std::move(status); }
    void set_post_result(bool ok) { post_ok_ = ok; }
    void frame_passed() { ++frame_; }

private:
    struct Request {
        int id;
        std::uint64_t frame;
        // Held per request, apart from post_ok_, so a request can keep a result that differs from
        // the current setting.
        bool ok;
    };
    EventLog& log_;
    std::string status_ = "idle";
    // Empty until the script sets a result, which keeps "none set" distinct from every status
    // text, the empty one included.
    std::optional<std::string> login_result_;
    bool post_ok_ = true;
    std::uint64_t frame_ = 0;
    int next_id_ = 1;
    std::vector<Request> requests_;
};

class SimulatedAdSdk final : public AdSdk {
public:
    explicit SimulatedAdSdk(EventLog& log) : log_(log) {}
    void init(const std::string& banner_unit, const std::string& interstitial_unit) override;
    void add_banner() override;
    void load_interstitial() override;
    std::string interstitial_status() override;
    void show_interstitial() override;

    // Changes this flag alone: loading_ and showing_ stay as they were, and nothing is logged.
    void set_ready() { ready_ = true; }
    bool banner_shown() const { return banners_ > 0; }
    // Tells one banner from two, where banner_shown gives true for both.
    int banners() const { return banners_; }
    bool interstitial_up() const { return showing_; }
    int interstitials_shown() const { return shown_; }

private:
    EventLog& log_;
    bool ready_ = false;
    bool loading_ = false;
    bool showing_ = false;
    int banners_ = 0;
    int shown_ = 0;
};

}  // namespace trevlo
