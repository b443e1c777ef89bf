/*
 * Tells the desktop user how a rest stands and when it ends. DesktopRestCue keeps the rest under
 * way in rest_ and chooses from the window's state between showing and taking away, which a
 * RestNotice carries out. NotifySendRestNotice runs notify-send as a child process and learns the
 * notification's id from its output, so requests arriving meanwhile wait in next_ until poll() has
 * read it. Both poll() methods must keep being called, as they also collect ended child processes.
 */
#include "platform/sdl/rest_cue.h"

#include <algorithm>
#include <utility>

#include <cstdio>
#include <cstdlib>

#include "platform/datetime.h"
#include "platform/linux/process.h"
#include "platform/words.h"

namespace trevlo {

RestUnderWayWords rest_under_way_words(double end, std::int64_t next_count, std::int64_t set, std::int64_t sets) {
    const CivilDateTime at = civil_from_datetime(end);
    // The remainders keep each field to two digits, so even "-99:-99" with its terminator fits the
    // 8 bytes.
    char clock[8];
    std::snprintf(clock, sizeof clock, "%02d:%02d", at.hour % 100, at.minute % 100);
    return RestUnderWayWords{
        // TRANSLATORS: %s is the time the rest ends, as a clock shows it (10:42).
        trf("Rest until %s", {std::string(clock)}),
        next_set_words(next_count, set, sets),
    };
}

namespace {

std::vector<std::string> notice_argv(const std::string& title, const std::string& body, bool quiet,
                                     std::optional<unsigned> replace, bool print_id) {
    std::vector<std::string> options;
    if (print_id) options.emplace_back("--print-id");
    if (replace) options.push_back("--replace-id=" + std::to_string(*replace));
    // Quiet: low urgency and no sound, for a line that only says where the rest stands.
    if (quiet) {
        options.emplace_back("--urgency=low");
        options.emplace_back("--hint=boolean:suppress-sound:true");
    }
    return notify_send_argv(title, body, options);
}

}  // namespace

void NotifySendRestNotice::show(const std::string& title, const std::string& body, bool quiet) {
    shown_ = true;
    const Next next{title, body, quiet, false};
    // Until notify-send has said the id of the first one, the next words wait for it.
    if (asking_) {
        // Only the latest request is kept: if the rest-over words come while the quiet ones still
        // wait, the quiet ones are never shown.
        next_ = next;
        return;
    }
    apply(next);
}

void NotifySendRestNotice::take_away() {
    // DesktopRestCue::poll() calls this each time it finds the window visible, so a repeat has to
    // do nothing.
    if (!shown_) return;
    shown_ = false;
    if (asking_) {
        // The notification can't be closed before its id is known, so the removal waits and
        // displaces any waiting words.
        next_ = Next{"", "", false, true};
        return;
    }
    apply(Next{"", "", false, true});
}

void NotifySendRestNotice::apply(const Next& next) {
    if (next.away) {
        if (!id_) return;
        const std::string id = std::to_string(*id_);
        // Forgotten here, so that the next show() starts a new notification instead of replacing
        // the closed one.
        id_.reset();
        auto pid = start_program({"gdbus", "call", "--session", "--dest", "org.freedesktop.Notifications",
                                  "--object-path", "/org/freedesktop/Notifications", "--method",
                                  "org.freedesktop.Notifications.CloseNotification", id});
        // Without gdbus: one that expires at once in its place.
        if (!pid)
            pid = start_program(notify_send_argv(" ", "", {"--replace-id=" + id, "--expire-time=1", "--transient"}));
        if (pid) running_.push_back(*pid);
        return;
    }
    // With an id from an earlier run the words replace that notification; without one they open a
    // new one.
    asking_ = StartedProgram::start(notice_argv(next.title, next.body, next.quiet, id_, true));
    // Counted as not shown, so that DesktopRestCue::poll() tries again while a rest is under way
    // and the window is hidden.
    if (!asking_) shown_ = false;
}

void NotifySendRestNotice::poll() {
    std::erase_if(running_, [](pid_t pid) { return ended_status(pid).has_value(); });
    if (!asking_) return;
    bool failed = false;
    const auto out = asking_->ended(failed);
    if (!out && !failed) return;
    // Cleared before the waiting request is applied; while it is set, show() and take_away() only
    // queue.
    asking_.reset();
    if (out) {
        char* end = nullptr;
        const unsigned long id = std::strtoul(out->c_str(), &end, 10);
        // "42\n" gives 42. Output without leading digits leaves end at the start, and zero or a
        // value beyond 32 bits is refused too; id_ then stays as it was.
        if (end != out->c_str() && id != 0 && id <= 0xFFFFFFFFul) id_ = static_cast<unsigned>(id);
    }
    if (next_) {
        const Next next = *next_;
        next_.reset();
        apply(next);
    }
}

DesktopRestCue::DesktopRestCue(CueChoices choices, SdlAudio& audio, DesktopNotifications& notifications, Window window,
                               AskAttention ask_attention, const Clock* clock, RestNotice* notice, NextSet next_set)
    : choices_(choices),
      audio_(audio),
      notifications_(notifications),
      window_(std::move(window)),
      ask_attention_(std::move(ask_attention)),
      clock_(clock),
      notice_(notice),
      next_set_(std::move(next_set)) {}

void DesktopRestCue::rest_started(std::int64_t seconds, std::int64_t next_count) {
    if (clock_ == nullptr) return;
    // The clock counts in days, so 90 seconds add 90 / 86400, about 0.00104.
    rest_ = Rest{clock_->now() + static_cast<double>(seconds) / 86400.0, next_count, next_set_ ? next_set_() : 0};
    // A window that is already hidden gets its notice at once, not at the next regular poll.
    poll();
}

void DesktopRestCue::rest_skipped() {
    rest_.reset();
    if (notice_ != nullptr) notice_->take_away();
}

void DesktopRestCue::cue_rest_over(std::int64_t next_count) {
    const RestOverWords words = rest_over_words(next_count);
    // Without a window callback the defaults apply, visible and focused, so no notification is
    // sent.
    const WindowState window = window_ ? window_() : WindowState{};
    // With the rest cleared, later polls can't bring the "Rest until" words back.
    rest_.reset();
    if (choices_.tone) audio_.play_rest_over();
    if (!window.visible || !window.focused) {
        if (ask_attention_) ask_attention_();
        // The rest's own notification, where it is shown, becomes the rest-over one: one entry, not two.
        if (notice_ != nullptr && notice_->shown())
            notice_->show(words.title, words.body, false);
        else
            notifications_.show_now(words.title, words.body);
    } else if (notice_ != nullptr) {
        notice_->take_away();
    }
    if (choices_.voice) {
        // The "--" ends the options, so words starting with a dash are still spoken.
        if (const auto pid = start_program({"spd-say", "--", words.speech})) speaking_.push_back(*pid);
    }
}

void DesktopRestCue::poll() {
    // Done before the notice is checked, because the voice is used without a notice too.
    std::erase_if(speaking_, [](pid_t pid) { return ended_status(pid).has_value(); });
    if (notice_ == nullptr) return;
    const WindowState window = window_ ? window_() : WindowState{};
    if (window.visible) {
        // Back in view, the window shows the rest (and what followed it) itself.
        notice_->take_away();
    } else if (rest_ && !notice_->shown()) {
        const RestUnderWayWords words = rest_under_way_words(rest_->end, rest_->next_count, rest_->set);
        notice_->show(words.title, words.body, true);
    }
    notice_->poll();
}

}  // namespace trevlo
