/*
 * Keeps a systemd user timer in step with the earliest waiting reminder, so that the program is
 * run with "remind" when it falls due. follow() picks the time, has reminder_timer_units() write
 * out the service and timer texts, and compares them with the files on disk; when they differ it
 * replaces the files and has systemctl load, enable and restart the timer. The unit name comes
 * from the data folder, and the texts must come out the same for the same input, or that
 * comparison would never match.
 */
#include "platform/linux/reminder_timer.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <utility>

#include "platform/data_folder.h"
#include "platform/datetime.h"
#include "platform/linux/process.h"

namespace trevlo {

std::string reminder_unit_name(const std::string& data_dir) {
    return std::string("trevlo-squats-remind-") + data_folder_tag(data_dir);
}

// Works on the path's text, without resolving links: "/home/a/../b/" becomes "/home/b", while "/"
// keeps its slash. When the path cannot be made absolute it is tidied as given.
std::string absolute_folder(const std::string& dir) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(dir, ec);
    if (ec) p = dir;
    std::string out = p.lexically_normal().string();
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

// Quotes a word for ExecStart=, so that systemd reads it back as one argument with nothing
// expanded. A percent sign would start a specifier and a dollar sign a variable, so both are
// doubled, except the dollar in the program's own path, where variables are not expanded. The
// argument a b%$ becomes "a b%%$$".
std::string systemd_word(const std::string& word, bool program) {
    std::string out = "\"";
    for (const char c : word) {
        // A plain char may be signed: the byte 0xC3 would then be negative and print as ffffffc3,
        // cut by the buffer to \xff. As unsigned it gives \xc3.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '%': out += "%%"; break;
            case '$': out += program ? "$" : "$$"; break;
            default:
                if (u < 0x20 || u >= 0x7F) {
                    char hex[5];
                    std::snprintf(hex, sizeof hex, "\\x%02x", u);
                    out += hex;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

// Turns the app's local time into a UTC calendar time for OnCalendar=. With the zone written out,
// systemd does not read the time in a zone of its own choosing.
std::string utc_calendar_time(double at) {
    const CivilDateTime c = civil_from_datetime(at);
    std::tm wanted{};
    wanted.tm_year = static_cast<int>(c.date.year - 1900);
    wanted.tm_mon = c.date.month - 1;
    wanted.tm_mday = c.date.day;
    wanted.tm_hour = c.hour;
    wanted.tm_min = c.minute;
    wanted.tm_sec = c.second;
    // Leaves it to mktime to find out whether summer time holds at that date.
    wanted.tm_isdst = -1;
    std::time_t t = std::mktime(&wanted);
    if (t == static_cast<std::time_t>(-1)) return format_datetime(at);
    // What the local clock reads at an instant, in the app's days.
    const auto reading = [](std::time_t s) {
        std::tm l{};
        localtime_r(&s, &l);
        return datetime_from_civil(
            CivilDateTime{CivilDate{l.tm_year + 1900, l.tm_mon + 1, l.tm_mday}, l.tm_hour, l.tm_min, l.tm_sec});
    };
    // A skipped time: mktime moved it on by the jump; back to the jump itself.
    const double local = datetime_from_civil(c);
    // With clocks going from 02:00 to 03:00, a reminder at 02:30 comes back from mktime as 03:30.
    // An hour less would read 01:30, before the time wanted, so that step is not taken; thirty
    // steps of a minute then reach 03:00, the first instant after the jump. The second steps
    // finish times that are not on a whole minute. A time that exists reads back equal and skips
    // this.
    if (reading(t) > local)
        for (const std::time_t step : {std::time_t{3600}, std::time_t{60}, std::time_t{1}})
            while (reading(t - step) >= local) t -= step;
    std::tm u{};
    gmtime_r(&t, &u);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d UTC", u.tm_year + 1900, u.tm_mon + 1, u.tm_mday,
                  u.tm_hour, u.tm_min, u.tm_sec);
    return text;
}

TimerUnits reminder_timer_units(const std::string& binary, const std::string& data_dir, double at) {
    TimerUnits u;
    // Once the program is gone (the package removed), the timer's service is skipped, not failed at each login.
    std::string condition;
    // The condition takes the rest of its line as the path, unquoted, so a line break in it would
    // start a new line of the unit; such a path goes without the condition. ExecStart= can still
    // carry it, as systemd_word() writes the break as \x0a.
    if (binary.find_first_of("\r\n") == std::string::npos) {
        condition = "ConditionFileIsExecutable=";
        for (const char c : binary) condition += c == '%' ? std::string("%%") : std::string(1, c);
        condition += '\n';
    }
    u.service = "[Unit]\nDescription=Trevlo Squats: the reminders due\n" + condition +
                "\n[Service]\nType=oneshot\nExecStart=" + systemd_word(binary, true) + " remind --data-dir " +
                systemd_word(data_dir) + "\n";
    // Persistent=true makes up for a time that passed while the timer was not active, such as with
    // the computer off. WantedBy= is what "enable" acts on, to start the timer with the user's
    // session.
    u.timer = "[Unit]\nDescription=Trevlo Squats: the next training day's reminder\n\n[Timer]\nOnCalendar=" +
              utc_calendar_time(at) + "\nPersistent=true\nAccuracySec=1min\nUnit=" + reminder_unit_name(data_dir) +
              ".service\n\n[Install]\nWantedBy=timers.target\n";
    return u;
}

// True only for exit status 0; a systemctl that is missing or refuses gives false alike, and its
// output is dropped.
bool run_systemctl(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"systemctl", "--user", "--quiet"};
    argv.insert(argv.end(), args.begin(), args.end());
    return program_output(argv).has_value();
}

// The data folder is made absolute here because systemd starts the service in a working directory
// other than the app's.
ReminderTimer::ReminderTimer(FileOps& files, std::string unit_dir, std::string binary, std::string data_dir,
                             std::ostream& err, Systemctl systemctl)
    : files_(files),
      unit_dir_(std::move(unit_dir)),
      binary_(std::move(binary)),
      data_dir_(absolute_folder(data_dir)),
      err_(err),
      systemctl_(std::move(systemctl)) {}

// Asks whether a user manager answers, once for the object's life. A "no" is kept as well, so the
// message is written a single time.
bool ReminderTimer::session() {
    if (!session_) {
        session_ = systemctl_({"show-environment"});
        if (!*session_) err_ << "trevlo-squats: " << tr(no_timer_words) << '\n';
    }
    return *session_;
}

// Returns false only when setting the timer failed and is worth another try. set_at_ is written
// just where the timer is known to be as wanted, so after a failure the next call does the work
// again instead of stopping at the comparison with set_at_.
bool ReminderTimer::follow(const std::vector<Reminder>& waiting) {
    std::optional<double> next;
    for (const Reminder& r : waiting) next = next ? std::min(*next, r.at) : r.at;
    if (set_at_ && *set_at_ == next) return true;
    const std::string name = reminder_unit_name(data_dir_);
    const std::string timer_path = unit_dir_ + "/" + name + ".timer";
    const std::string service_path = unit_dir_ + "/" + name + ".service";
    std::optional<TimerUnits> units;
    if (next) {
        // This folder's units are this process's while it holds the data folder: what killed writes left goes.
        for (const std::string& path : {service_path, timer_path})
            for (const std::string& prefix : own_folder_temp_prefixes(path))
                for (const std::string& temp : files_.temp_files(unit_dir_, prefix)) files_.remove(temp);
        units = reminder_timer_units(binary_, data_dir_, *next);
        // Set so already (by an earlier run that systemd took): nothing to ask of systemd.
        std::string timer_now;
        std::string service_now;
        // Both texts must match. A file that is absent, unreadable or over the 65536-byte limit
        // counts as different and leads to a new write.
        if (files_.read_file(timer_path, timer_now, 1u << 16) == ReadResult::ok && timer_now == units->timer &&
            files_.read_file(service_path, service_now, 1u << 16) == ReadResult::ok && service_now == units->service) {
            set_at_ = next;
            return true;
        }
    }
    // Asked only now, so that an unchanged timer costs no systemctl call. Having no user manager
    // is not a failure to retry, hence true, but set_at_ stays as it was.
    if (!session()) return true;
    const auto refused = [&](const std::string& what) {
        err_ << "trevlo-squats: the reminders' timer is not set, tried again at the next change or remind: " << what
             << '\n';
        return false;
    };
    // No units means no reminder is waiting: --now stops the running timer as well as keeping it
    // from starting at the next login.
    if (!units) {
        if (!systemctl_({"disable", "--now", name + ".timer"}))
            return refused("systemctl --user disable --now " + name + ".timer failed");
        set_at_ = next;
        return true;
    }
    if (!files_.ensure_dir(unit_dir_)) return refused("cannot make " + unit_dir_ + ": " + files_.last_error());
    for (const auto& [path, text] : {std::pair{service_path, units->service}, std::pair{timer_path, units->timer}}) {
        const Replaced written = write_named_file(files_, path, text);
        if (written.outcome == Replaced::no) return refused("cannot write " + path + ": " + written.error);
    }
    // A timer already running takes its new time at a restart.
    for (const std::vector<std::string>& step :
         {std::vector<std::string>{"daemon-reload"}, std::vector<std::string>{"enable", name + ".timer"},
          std::vector<std::string>{"restart", name + ".timer"}}) {
        // The order matters: systemd must reread the files before it can enable the timer and
        // start it with the new time. The first step that fails ends the work.
        if (systemctl_(step)) continue;
        // Units that systemd has not taken are not left to look "set so already" to the next run.
        if (files_.kind(timer_path) == PathKind::regular) files_.remove(timer_path);
        std::string words = "systemctl --user";
        for (const std::string& a : step) words += " " + a;
        return refused(words + " failed");
    }
    set_at_ = next;
    return true;
}

std::string default_unit_dir() {
    // An XDG_CONFIG_HOME that is set but empty counts as unset, and HOME is used: /home/u gives
    // /home/u/.config/systemd/user.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0')
        return std::string(xdg) + "/systemd/user";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.config/systemd/user";
}

std::string own_binary() {
    char path[PATH_MAX];
    // readlink adds no closing null, so the string is built from the length returned. If the link
    // cannot be read, the bare program name stands in.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string("trevlo-squats");
}

}  // namespace trevlo
