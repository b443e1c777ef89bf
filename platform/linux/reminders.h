// Reminders on the desktop: kept in a small file of the data folder until
// they are due, then shown through the desktop's notification service, also
// those that fell due while the app was closed.
#pragma once

#include <sys/types.h>

#include <cstddef>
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
// tabs, with backslash, tab, CR and LF escaped.
std::string encode_reminders(const std::vector<Reminder>& reminders);
std::vector<Reminder> decode_reminders(const std::string& text);

class ReminderBook {
public:
    ReminderBook(FileOps& files, std::string dir);
    // Adds one and writes the file at once.
    bool add(Reminder r);
    // Takes out those due at `now`, oldest first, at most `most` of them, and
    // writes the file; the others due stay for a later call.
    std::vector<Reminder> take_due(double now, std::size_t most = std::numeric_limits<std::size_t>::max());
    const std::vector<Reminder>& pending() const { return pending_; }
    const std::string& path() const { return path_; }

private:
    bool save();

    FileOps& files_;
    std::string dir_;
    std::string path_;
    std::vector<Reminder> pending_;
};

// Shows a due reminder; false when it could not be shown.
using ReminderShower = std::function<bool(const Reminder&)>;
// Told the reminders waiting whenever the book changed.
using BookChanged = std::function<void(const std::vector<Reminder>& waiting)>;

// notify-send's arguments for a notification, with the app's installed icon.
std::vector<std::string> notify_send_argv(const std::string& title, const std::string& body);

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
