/*
 * Keeps reminders in a text file until they fall due, then shows them through notify-send or a
 * shower given by the caller. ReminderBook reads the file once, at construction; from then on
 * pending_ is what counts, and a change to it is followed by writing the whole book again, unless
 * problem_ is set: then the file is left alone. DesktopNotifications puts reminders in with
 * schedule() and takes them out in poll(), which has to be called repeatedly, as it also collects
 * ended notify-send processes and so makes room for more.
 */
#include "platform/linux/reminders.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/datetime.h"
#include "platform/linux/app_id.h"
#include "platform/linux/process.h"

namespace trevlo {

namespace {

constexpr std::string_view header = "trevlo-squats reminders 1";

// Tabs and line breaks separate fields and reminders in the file, so inside a text they become two
// characters: "a", tab, "b" is written as the four characters a\tb. The backslash is doubled so
// that unescape() can tell a written one from an escape.
std::string escape(const std::string& s) {
    std::string out;
    for (const char c : s) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            default: out += c;
        }
    }
    return out;
}

// Each pair is consumed whole, from the left, so an escaped backslash followed by "t" comes back
// as those two characters and not as a tab. An unknown escape gives its second character, and a
// lone backslash at the end is kept.
std::string unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        out += c == 't' ? '\t' : c == 'r' ? '\r' : c == 'n' ? '\n' : c;
    }
    return out;
}

// Starts with one empty field, so three tabs always give four fields, empty ones included. Split
// first and unescape afterwards: an unescaped tab would be taken for a separator.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out(1);
    for (const char c : line) {
        if (c == '\t')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

}  // namespace

// The first line is written even for no reminders, so that read_reminders() takes the result as an
// empty book and not as a foreign file.
std::string encode_reminders(const std::vector<Reminder>& reminders) {
    std::string out(header);
    out += '\n';
    for (const Reminder& r : reminders)
        out += format_datetime(r.at) + '\t' + escape(r.title) + '\t' + escape(r.body) + '\t' + escape(r.payload) + '\n';
    return out;
}

// A line without exactly four fields, or whose time does not parse, is passed over and the rest
// are still read. A text of the first line alone gives an empty list, which the constructor tells
// apart from none.
std::optional<std::vector<Reminder>> read_reminders(const std::string& text) {
    std::vector<Reminder> out;
    std::istringstream in(text);
    std::string line;
    const auto next = [&] {
        if (!std::getline(in, line)) return false;
        // A CR within a text is stored escaped, so a raw one at the end can only belong to the
        // line ending.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    };
    if (!next() || line != header) return std::nullopt;
    while (next()) {
        const auto f = fields(line);
        if (f.size() != 4) continue;
        const auto when = parse_datetime(f[0]);
        if (!when) continue;
        out.push_back({datetime_from_civil(*when), unescape(f[1]), unescape(f[2]), unescape(f[3])});
    }
    return out;
}

std::vector<Reminder> decode_reminders(const std::string& text) {
    return read_reminders(text).value_or(std::vector<Reminder>{});
}

ReminderBook::ReminderBook(FileOps& files, std::string dir)
    : files_(files), dir_(std::move(dir)), path_(dir_ + "/reminders.txt") {
    // What killed writes left: named as the book's replace names them, and as older versions did.
    std::vector<std::string> prefixes = own_folder_temp_prefixes(path_);
    prefixes.emplace_back("reminders");
    for (const std::string& prefix : prefixes)
        for (const std::string& temp : files_.temp_files(dir_, prefix)) files_.remove(temp);
    std::string text;
    switch (files_.read_file(path_, text, most_bytes)) {
        case ReadResult::ok:
            if (auto read = read_reminders(text)) {
                pending_ = std::move(*read);
            } else {
                problem_ = "it is not a reminders file of the app (its first line is not \"" + std::string(header) +
                           "\")";
            }
            break;
        case ReadResult::missing:
            // A link to nothing is written through as any link, once there is something to keep.
            break;
        case ReadResult::not_regular:
        case ReadResult::too_large:
        case ReadResult::failed: problem_ = files_.last_error(); break;
    }
}

// The reminder stays in pending_ when the write fails; false means that it is held in memory only.
bool ReminderBook::add(Reminder r) {
    pending_.push_back(std::move(r));
    return save();
}

// One cursor walks `gone` beside pending_, which needs the indexes in ascending order. With {1, 3}
// out of four reminders, 0 and 2 stay in their order and the new one goes last.
bool ReminderBook::replace(Reminder r, double now) {
    std::vector<KeptReminder> kept;
    kept.reserve(pending_.size());
    for (const Reminder& k : pending_) kept.push_back({k.at, k.payload});
    const std::vector<std::size_t> gone = replaced_by_new(kept, now, r.payload);
    std::vector<Reminder> left;
    std::size_t next_gone = 0;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        if (next_gone < gone.size() && gone[next_gone] == i) {
            ++next_gone;
            continue;
        }
        left.push_back(std::move(pending_[i]));
    }
    pending_ = std::move(left);
    pending_.push_back(std::move(r));
    return save();
}

// due_oldest_first() sees the times alone and answers with indexes into pending_. The results are
// copies, so they outlast a later change to the book.
std::vector<Reminder> ReminderBook::due(double now, std::size_t most) const {
    std::vector<double> at;
    at.reserve(pending_.size());
    for (const Reminder& r : pending_) at.push_back(r.at);
    std::vector<Reminder> out;
    for (const std::size_t i : due_oldest_first(at, now, most)) out.push_back(pending_[i]);
    return out;
}

// Matches by value, not by position, and each reminder shown takes out one equal entry at most: of
// two identical ones, showing one leaves the other waiting.
bool ReminderBook::take_out(const std::vector<Reminder>& shown) {
    if (shown.empty()) return true;
    // Those not shown keep their order.
    std::vector<bool> gone(pending_.size(), false);
    for (const Reminder& r : shown) {
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            if (!gone[i] && pending_[i] == r) {
                gone[i] = true;
                break;
            }
        }
    }
    std::vector<Reminder> left;
    for (std::size_t i = 0; i < pending_.size(); ++i)
        if (!gone[i]) left.push_back(std::move(pending_[i]));
    pending_ = std::move(left);
    // A book that could not be read is held here only: nothing to write.
    if (problem_) return true;
    if (save()) return true;
    // No room for a new book beside the old: the shorter one over the old one's bytes.
    const std::string failed = error_;
    const auto target = files_.save_target(path_);
    if (target && files_.overwrite_in_place(*target, encode_reminders(pending_))) {
        // Still false although the shorter book is on disk: the caller then reports last_error(),
        // which holds the first failure and what was done instead.
        error_ = failed + "; the book was cut in place instead";
        return false;
    }
    // pending_ has already let the shown reminders go, so this run does not show them again even
    // now.
    error_ = failed;
    return false;
}

std::vector<Reminder> ReminderBook::take_due(double now, std::size_t most) {
    std::vector<Reminder> shown = due(now, most);
    take_out(shown);
    return shown;
}

bool ReminderBook::save() {
    if (problem_) {
        error_ = path_ + " is kept as it is: " + *problem_;
        return false;
    }
    const bool link = files_.kind(path_) == PathKind::link;
    // An empty book is no file; but a link keeps naming its file, which then holds no reminder.
    if (pending_.empty() && !link) {
        // With nothing to keep, a file that is not there is already the wanted state.
        if (!files_.stat(path_).exists || files_.remove(path_)) return true;
        error_ = files_.last_error();
        return false;
    }
    // Reached only with something to write, so an empty book without a link never creates the
    // folder.
    if (!files_.ensure_dir(dir_)) {
        error_ = files_.last_error();
        return false;
    }
    const Replaced written = write_named_file(files_, path_, encode_reminders(pending_), LinkRule::write_through);
    // Only `no` counts as a failure; with any other outcome the book is taken as written.
    if (written.outcome == Replaced::no) {
        error_ = written.error;
        return false;
    }
    return true;
}

namespace {

// The text cut to at most most_notification_bytes, on a UTF-8 character's boundary, ending in "…".
std::string shown_part(const std::string& text) {
    if (text.size() <= most_notification_bytes) return text;
    const std::string ellipsis = "\u2026";
    // The ellipsis is 3 bytes in UTF-8, so the cut starts at 4093 and the result never exceeds
    // 4096. text[end] is the first byte dropped; while it is a continuation byte, the cut would
    // split a character and moves back. A character on bytes 4092 to 4094 is left out whole,
    // giving 4092 + 3 = 4095 bytes.
    std::size_t end = most_notification_bytes - ellipsis.size();
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + ellipsis;
}

}  // namespace

std::vector<std::string> notify_send_argv(const std::string& title, const std::string& body,
                                          const std::vector<std::string>& options) {
    std::vector<std::string> argv{"notify-send", "--app-name=Trevlo Squats", std::string("--icon=") + linux_app_id};
    argv.insert(argv.end(), options.begin(), options.end());
    // "--" ends the options, so a title that begins with a dash is still read as text.
    argv.insert(argv.end(), {"--", shown_part(title), shown_part(body)});
    return argv;
}

DesktopNotifications::DesktopNotifications(ReminderBook& book, const Clock& clock, Dialogs& fallback,
                                           ReminderShower shower, BookChanged changed)
    : book_(book), clock_(clock), fallback_(fallback), shower_(std::move(shower)), changed_(std::move(changed)) {}

void DesktopNotifications::schedule(double at, const std::string& title, const std::string& body,
                                    const std::string& payload) {
    // A training day's reminder takes the place of the one still waiting: one reminder, not one a day on one date.
    if (!book_.replace({at, title, body, payload}, clock_.now()))
        std::cerr << "trevlo-squats: the reminder is kept only while the app is open: " << book_.last_error() << '\n';
    // A book that could not be read leaves the timer as it was.
    if (changed_ && !book_.problem()) changed_(book_.pending());
}

// A pid says only that the program was started; whether it did its work shows in the exit status
// that poll() looks at.
std::optional<pid_t> DesktopNotifications::notify_send(const Reminder& r) {
    return start_program(notify_send_argv(r.title, r.body));
}

bool DesktopNotifications::show_now(const std::string& title, const std::string& body) {
    const Reminder r{clock_.now(), title, body, ""};
    if (shower_) return shower_(r);
    const auto pid = notify_send(r);
    // Kept apart from running_, so that these take no room from the reminders of the book.
    if (pid) shown_now_.push_back(*pid);
    return pid.has_value();
}

void DesktopNotifications::poll() {
    // The exit status is dropped here: a failed show_now() notification gets no message box.
    std::erase_if(shown_now_, [](pid_t pid) { return ended_status(pid).has_value(); });
    for (auto it = running_.begin(); it != running_.end();) {
        const auto status = ended_status(it->first);
        if (!status) {
            ++it;
            continue;
        }
        // The reminder left the book when notify-send was started, so the copy in running_ is what
        // remains to show after a failure.
        if (*status != 0) fallback_.show_message(it->second.title + "\r\n" + it->second.body);
        it = running_.erase(it);
    }
    // The sizes are unsigned, so the comparison keeps the subtraction from wrapping round to a
    // huge number. With a shower nothing enters running_, and each poll has the full room.
    const std::size_t room = running_.size() < most_shown_at_once ? most_shown_at_once - running_.size() : 0;
    if (room == 0) return;
    // Shown first, then taken out: a crash between the two shows one twice, never none.
    const std::vector<Reminder> due = book_.due(clock_.now(), room);
    if (due.empty()) return;
    for (const Reminder& r : due) {
        bool shown = false;
        if (shower_) {
            shown = shower_(r);
        } else if (const auto pid = notify_send(r)) {
            running_.emplace_back(*pid, r);
            shown = true;
        }
        // A reminder shown this way is taken out below like the others, or the message box would
        // come back at every poll.
        if (!shown) fallback_.show_message(r.title + "\r\n" + r.body);
    }
    if (!book_.take_out(due))
        std::cerr << "trevlo-squats: the reminders shown could not be taken out of " << book_.path() << ": "
                  << book_.last_error() << '\n';
    if (changed_ && !book_.problem()) changed_(book_.pending());
}

}  // namespace trevlo
