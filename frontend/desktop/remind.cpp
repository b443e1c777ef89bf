// `trevlo-squats remind`: what the reminders' systemd timer runs while the
// app may be closed.
#include <ostream>

#include "frontend/desktop/desktop.h"
#include "platform/datetime.h"
#include "platform/linux/process.h"
#include "platform/linux/reminder_timer.h"
#include "platform/linux/reminders.h"
#include "platform/posix/posix_file_ops.h"
#include "platform/posix/posix_folder_lock.h"

namespace trevlo {

int run_remind(const std::string& data_dir, const std::string& unit_dir, std::ostream& err) {
    PosixFileOps files;
    ReminderTimer timer(files, unit_dir, own_binary(), data_dir, err);
    if (!files.stat(data_dir + "/reminders.txt").exists) {
        timer.follow({});
        return 0;
    }
    // A window on the folder shows its reminders itself, as they fall due.
    PosixFolderLock lock;
    if (lock.take(data_dir) == FolderLock::Outcome::in_use) return 0;
    ReminderBook book(files, data_dir);
    const LocalClock clock;
    for (const Reminder& r : book.take_due(clock.now())) {
        // One that cannot be shown now waits for the app's next start.
        if (!program_output(notify_send_argv(r.title, r.body))) book.add(r);
    }
    timer.follow(book.pending());
    return 0;
}

}  // namespace trevlo
