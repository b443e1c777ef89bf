// Reminders that reach a closed app on a Linux desktop: a systemd user timer
// set to the earliest reminder waiting in reminders.txt, whose service runs
// `trevlo-squats remind` for the data folder. Persistent=true fires one that
// was missed while the machine was off at the next login.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_ops.h"
#include "platform/linux/reminders.h"
#include "platform/words.h"

namespace trevlo {

// The name of the units for a data folder: one pair for each folder.
std::string reminder_unit_name(const std::string& data_dir);

// A data folder as the timer's service names it, which runs from the home
// folder: absolute and normalised, without "." or ".." parts or a trailing
// slash ("d", "d/" and "d/./" are one folder).
std::string absolute_folder(const std::string& dir);

// A word for an ExecStart= line: in double quotes, with what systemd would
// otherwise read as an escape, a variable or a specifier escaped, and every
// control byte and byte past ASCII written as \xNN (a unit's line ends at a
// CR too, and an assignment that is not UTF-8 is dropped). The program's own
// word (`program`) is never read for variables, so its $ stays as it is.
std::string systemd_word(const std::string& word, bool program = false);

// The instant a local date-time (in days) names, as a systemd calendar time
// in UTC ("2027-03-28 01:00:00 UTC"): a local time that the clock skips
// (a spring-forward gap) is the instant the clock jumps past it, so that the
// timer still elapses.
std::string utc_calendar_time(double at);

struct TimerUnits {
    std::string timer;
    std::string service;
};

// The two units that run `binary remind --data-dir DIR` at `at` (a local
// date-time in days). The service runs only while `binary` is there and
// executable: after the program is removed, the timer starts nothing.
TimerUnits reminder_timer_units(const std::string& binary, const std::string& data_dir, double at);

// Runs systemctl with these arguments (after "systemctl --user"); true when
// it exited with status 0.
using Systemctl = std::function<bool(const std::vector<std::string>& args)>;
// systemctl --user, found on PATH.
bool run_systemctl(const std::vector<std::string>& args);

class ReminderTimer {
public:
    // The units go to `unit_dir` ($XDG_CONFIG_HOME/systemd/user).
    ReminderTimer(FileOps& files, std::string unit_dir, std::string binary, std::string data_dir, std::ostream& err,
                  Systemctl systemctl = run_systemctl);

    // Sets the timer to the earliest reminder waiting, or stops it when none
    // waits. Without a systemd user session nothing is set: said once. A
    // step that fails (a unit not written, systemctl refusing) is said in one
    // line and false returned; the timer's unit is then taken away again, so
    // that the next call sets it anew until systemd has taken it.
    bool follow(const std::vector<Reminder>& waiting);
    // The data folder as the units name it: absolute and normalised.
    const std::string& data_dir() const { return data_dir_; }

private:
    bool session();

    FileOps& files_;
    std::string unit_dir_;
    std::string binary_;
    std::string data_dir_;
    std::ostream& err_;
    Systemctl systemctl_;
    std::optional<bool> session_;
    // What the timer was last set to (none: stopped), once set or stopped here.
    std::optional<std::optional<double>> set_at_;
};

// $XDG_CONFIG_HOME/systemd/user, else ~/.config/systemd/user.
std::string default_unit_dir();
// The running program's own path.
std::string own_binary();

// What a run without a systemd user session says, once (looked up with tr()).
inline constexpr const char* no_timer_words = N_(
    // TRANSLATORS: a line in the terminal's log; systemd is a program's name.
    "there is no systemd user session, so no timer can bring reminders while the app is closed; they wait for "
    "its next start.");

}  // namespace trevlo
