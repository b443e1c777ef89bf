/*
 * Gives the end-of-rest cue on the desktop through up to three channels and keeps the pids of
 * started voices until poll() finds them ended.
 */
#include "platform/sdl/rest_cue.h"

#include <algorithm>
#include <utility>

#include "platform/linux/process.h"

namespace trevlo {

DesktopRestCue::DesktopRestCue(CueChoices choices, SdlAudio& audio, DesktopNotifications& notifications, Window window,
                               AskAttention ask_attention)
    : choices_(choices),
      audio_(audio),
      notifications_(notifications),
      window_(std::move(window)),
      ask_attention_(std::move(ask_attention)) {}

void DesktopRestCue::cue_rest_over(std::int64_t next_count) {
    const RestOverWords words = rest_over_words(next_count);
    // Without a window callback the default state, visible and focused, holds, so no notification
    // is shown.
    const WindowState window = window_ ? window_() : WindowState{};
    if (choices_.tone) audio_.play_rest_over();
    if (!window.visible || !window.focused) {
        if (ask_attention_) ask_attention_();
        notifications_.show_now(words.title, words.body);
    }
    if (choices_.voice) {
        // The "--" ends the options, so the words cannot be read as one.
        if (const auto pid = start_program({"spd-say", "--", words.speech})) speaking_.push_back(*pid);
    }
}

void DesktopRestCue::poll() {
    std::erase_if(speaking_, [](pid_t pid) { return ended_status(pid).has_value(); });
}

}  // namespace trevlo
