// The end of a rest on the desktop: the tone through SDL audio; when the
// window is not focused it asks for attention and a desktop notification
// names the next set; and, when asked for, speech-dispatcher's spd-say says
// it (where it is not installed, nothing is said). While the window is
// minimised during a rest, one quiet notification says when the next set
// starts and what it is; the rest-over notification takes its place, and it
// is taken away when the window comes back or the rest is skipped.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/process.h"

#include "platform/linux/reminders.h"
#include "platform/rest_cue.h"
#include "platform/sdl/sdl_services.h"

namespace trevlo {

// The words of the notification of a rest under way: "Rest until 10:42" and
// "Next: 12 squats, set 3 of 5". `end` is a local date-time in days; the
// time is given to the minute, as a clock shows it.
struct RestUnderWayWords {
    std::string title;
    std::string body;
};
RestUnderWayWords rest_under_way_words(double end, std::int64_t next_count, std::int64_t set, std::int64_t sets = 5);

// The one notification of a rest: shown, replaced by the next words, taken away.
class RestNotice {
public:
    virtual ~RestNotice() = default;
    // Shows these words; `quiet` for the rest under way. Replaces what this
    // notice shows, if anything.
    virtual void show(const std::string& title, const std::string& body, bool quiet) = 0;
    // Takes away what it shows, if anything.
    virtual void take_away() = 0;
    // Whether it shows something now.
    virtual bool shown() const = 0;
    // Called about once a second.
    virtual void poll() {}
};

// The notice through notify-send: --print-id gives the notification's id,
// --replace-id replaces it, and the notification service's
// CloseNotification (through gdbus) takes it away; where gdbus is missing,
// it is replaced by one that expires at once.
class NotifySendRestNotice final : public RestNotice {
public:
    void show(const std::string& title, const std::string& body, bool quiet) override;
    void take_away() override;
    bool shown() const override { return shown_; }
    void poll() override;

private:
    // What waits for the id: words to show in its place, or its taking away.
    struct Next {
        std::string title;
        std::string body;
        bool quiet = false;
        bool away = false;
    };
    void apply(const Next& next);

    bool shown_ = false;
    std::optional<unsigned> id_;
    std::optional<StartedProgram> asking_;
    std::optional<Next> next_;
    std::vector<pid_t> running_;
};

// The window as the cue finds it.
struct WindowState {
    bool visible = true;
    bool focused = true;
};

class DesktopRestCue final : public RestCue {
public:
    using Window = std::function<WindowState()>;
    using AskAttention = std::function<void()>;

    using NextSet = std::function<std::int64_t()>;

    // With a clock and a notice, a rest under way is shown while the window
    // is not visible; `next_set` says which set follows the rest.
    DesktopRestCue(CueChoices choices, SdlAudio& audio, DesktopNotifications& notifications, Window window,
                   AskAttention ask_attention, const Clock* clock = nullptr, RestNotice* notice = nullptr,
                   NextSet next_set = {});
    DesktopRestCue(const DesktopRestCue&) = delete;
    DesktopRestCue& operator=(const DesktopRestCue&) = delete;

    void rest_started(std::int64_t seconds, std::int64_t next_count) override;
    void rest_skipped() override;
    void cue_rest_over(std::int64_t next_count) override;
    // Reaps the voice once it has spoken, and shows the rest under way or
    // takes it away as the window is minimised or comes back; called about
    // once a second and when the window is minimised or restored.
    void poll();

private:
    CueChoices choices_;
    SdlAudio& audio_;
    DesktopNotifications& notifications_;
    Window window_;
    AskAttention ask_attention_;
    const Clock* clock_;
    RestNotice* notice_;
    NextSet next_set_;
    struct Rest {
        double end = 0;
        std::int64_t next_count = 0;
        std::int64_t set = 0;
    };
    std::optional<Rest> rest_;
    std::vector<pid_t> speaking_;
};

}  // namespace trevlo
