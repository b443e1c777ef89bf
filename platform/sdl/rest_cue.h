// The end of a rest on the desktop: the tone through SDL audio; when the
// window is not focused it asks for attention and a desktop notification
// names the next set; and, when asked for, speech-dispatcher's spd-say says
// it (where it is not installed, nothing is said).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/linux/reminders.h"
#include "platform/rest_cue.h"
#include "platform/sdl/sdl_services.h"

namespace trevlo {

// The window as the cue finds it.
struct WindowState {
    bool visible = true;
    bool focused = true;
};

class DesktopRestCue final : public RestCue {
public:
    using Window = std::function<WindowState()>;
    using AskAttention = std::function<void()>;

    DesktopRestCue(CueChoices choices, SdlAudio& audio, DesktopNotifications& notifications, Window window,
                   AskAttention ask_attention);
    DesktopRestCue(const DesktopRestCue&) = delete;
    DesktopRestCue& operator=(const DesktopRestCue&) = delete;

    void cue_rest_over(std::int64_t next_count) override;
    // Reaps the voice once it has spoken; called about once a second.
    void poll();

private:
    CueChoices choices_;
    SdlAudio& audio_;
    DesktopNotifications& notifications_;
    Window window_;
    AskAttention ask_attention_;
    std::vector<pid_t> speaking_;
};

}  // namespace trevlo
