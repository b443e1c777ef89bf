// Reminders on the desktop: kept in a small file of the data folder until
// they are due, then shown through the desktop's notification service, also
// those that fell due while the app was closed.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_ops.h"
#include "platform/reminder_policy.h"
#include "platform/services.h"

namespace trevlo {

struct Reminder {
    double at = 0;  // local date-time in days
    std::string title;
    std::string body;
    std::string payload;
    bool operator==(const Reminder&) const = default;
};

// reminders.txt: a first line naming the format, then one reminder a line:
// the fire time "YYYY-MM-DD HH:MM:SS", title, body and payload, separated by
// tabs, with backslash, tab, CR and LF escaped. Lines ended by CR LF (the
// file edited elsewhere) read as those ended by LF.
std::string encode_reminders(const std::vector<Reminder>& reminders);
// None when the first line is not the format's.
std::optional<std::vector<Reminder>> read_reminders(const std::string& text);
// The same, with nothing for a text that is not a book.
std::vector<Reminder> decode_reminders(const std::string& text);

class ReminderBook {
public:
    // Far more than the app writes; a larger file is not read.
    static constexpr std::uint64_t most_bytes = 16u << 20;

    // Reads the book, and removes the temporary files of writes that were
    // killed (the data folder is held by this process).
    ReminderBook(FileOps& files, std::string dir);
    // Why reminders.txt could not be read, if it could not (too large, not a
    // regular file, not a book): it is then kept as it stands, never written
    // over, and what the app adds is held here only.
    const std::optional<std::string>& problem() const { return problem_; }
    // Adds one and writes the file at once.
    bool add(Reminder r);
    // Adds one in the place of those it replaces at `now` (replaced_by_new:
    // those of its payload still waiting), and writes the file at once.
    bool replace(Reminder r, double now);
    // Those due at `now`, oldest first, at most `most` of them; still in the book.
    std::vector<Reminder> due(double now, std::size_t most = std::numeric_limits<std::size_t>::max()) const;
    // Takes the reminders shown out of the book and writes the file once.
    // When no copy fits beside it (a full disk), the shorter book is written
    // over the file's own bytes, so that what was shown is not shown again.
    bool take_out(const std::vector<Reminder>& shown);
    // due(), then take_out() of all of them.
    std::vector<Reminder> take_due(double now, std::size_t most = std::numeric_limits<std::size_t>::max());
    const std::vector<Reminder>& pending() const { return pending_; }
    const std::string& path() const { return path_; }
    // Why the last write failed.
    const std::string& last_error() const { return error_; }

private:
    bool save();

    FileOps& files_;
    std::string dir_;
    std::string path_;
    std::vector<Reminder> pending_;
    std::optional<std::string> problem_;
    std::string error_;
};

// Shows a due reminder; false when it could not be shown.
using ReminderShower = std::function<bool(const Reminder&)>;
// Told the reminders waiting whenever the book changed.
using BookChanged = std::function<void(const std::vector<Reminder>& waiting)>;

// The most bytes of a title or body handed to notify-send: far more than a
// notification shows, far less than the system's limit for one argument.
inline constexpr std::size_t most_notification_bytes = 4096;
// notify-send's arguments for a notification, with the app's installed icon;
// a title or body longer than most_notification_bytes is cut (on a character's
// boundary) and ends in "…".
// `options` go before the title (--replace-id=…, --urgency=…).
std::vector<std::string> notify_send_argv(const std::string& title, const std::string& body,
                                          const std::vector<std::string>& options = {});

// notify-send, started with an argument vector; when it cannot run, the
// reminder is shown in the app's message box instead. However many are due
// at most most_reminders_shown_at_once are shown or running at a time; the
// rest wait in the book for later polls.
class DesktopNotifications final : public Notifications {
public:
    static constexpr std::size_t most_shown_at_once = most_reminders_shown_at_once;

    DesktopNotifications(ReminderBook& book, const Clock& clock, Dialogs& fallback, ReminderShower shower = {},
                         BookChanged changed = {});
    void schedule(double at, const std::string& title, const std::string& body, const std::string& payload) override;
    // Shows what is due; called at start and about once a second.
    void poll();
    // A notification at once, outside the book and the limit (the end of a
    // rest); false when it cannot be shown, with nothing in its place.
    bool show_now(const std::string& title, const std::string& body);

private:
    std::optional<pid_t> notify_send(const Reminder& r);

    ReminderBook& book_;
    const Clock& clock_;
    Dialogs& fallback_;
    ReminderShower shower_;
    BookChanged changed_;
    std::vector<std::pair<pid_t, Reminder>> running_;
    std::vector<pid_t> shown_now_;
};

}  // namespace trevlo
