// `trevlo-squats remind`: what the reminders' systemd timer runs while the
// app may be closed.
#include <ostream>
#include <vector>

#include "frontend/desktop/desktop.h"
#include "platform/datetime.h"
#include "platform/linux/process.h"
#include "platform/linux/reminder_timer.h"
#include "platform/linux/reminders.h"
#include "platform/posix/posix_file_ops.h"
#include "platform/posix/posix_folder_lock.h"
#include "platform/words.h"

namespace trevlo {

namespace {

// Why remind showed none of the reminders due, in one line.
std::string no_reminder_shown_words(const ProgramRun& run) {
    if (run.outcome == ProgramRun::Outcome::not_found) {
        return tr(
            // TRANSLATORS: a line in the terminal's log; notify-send and libnotify-bin are program and package names.
            "no reminder could be shown, as notify-send is not installed (it comes with libnotify-bin); the "
            "reminders due are kept for the app's next start.");
    }
    return trf(
        // TRANSLATORS: a line in the terminal's log; %s is why notify-send failed, in English ("exit status 1").
        "no reminder could be shown, as notify-send failed (%s); the reminders due are kept for the app's "
        "next start.",
        {run.why()});
}

}  // namespace

int run_remind(const std::string& data_dir, const std::string& unit_dir, std::ostream& err) {
    PosixFileOps files;
    ReminderTimer timer(files, unit_dir, own_binary(), data_dir, err);
    if (!files.stat(data_dir + "/reminders.txt").exists) return timer.follow({}) ? 0 : 1;
    // A window on the folder shows its reminders itself, as they fall due.
    PosixFolderLock lock;
    if (lock.take(data_dir) == FolderLock::Outcome::in_use) return 0;
    ReminderBook book(files, data_dir);
    if (const auto& why = book.problem()) {
        err << "trevlo-squats: " << book.path()
            << " cannot be read, so it is kept as it is and the timer left as it was: " << *why << '\n';
        return 1;
    }
    const LocalClock clock;
    // Shown first, then taken out, the book written once: a kill between the
    // two shows one twice, never none.
    std::vector<Reminder> shown;
    for (const Reminder& r : book.due(clock.now())) {
        const ProgramRun run = run_program(notify_send_argv(r.title, r.body));
        if (run.outcome != ProgramRun::Outcome::ok) {
            // Nothing shows them: the rest wait too, for the app's next start.
            err << "trevlo-squats: " << no_reminder_shown_words(run) << '\n';
            break;
        }
        shown.push_back(r);
    }
    int status = 0;
    if (!book.take_out(shown)) {
        err << "trevlo-squats: the reminders shown could not be taken out of " << book.path() << ": "
            << book.last_error() << '\n';
        status = 1;
    }
    if (!timer.follow(book.pending())) status = 1;
    return status;
}

}  // namespace trevlo
