/*
 * Keeps reminders in memory with a text file as their lasting copy, and shows the due ones from a
 * repeated poll. The book loads the file once when built; adding or taking then rewrites it whole
 * through a temporary file and a rename. Scheduling only puts a reminder into the book; polling
 * takes due ones out, hands each to the given shower or a notify-send child, and watches the
 * children's exit statuses. The notifier holds the book by reference, so the book must outlive it.
 */
#include "platform/linux/reminders.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "platform/datetime.h"
#include "platform/linux/app_id.h"
#include "platform/linux/process.h"

namespace trevlo {

namespace {

// Compared whole with the first line when reading: after a change here, existing files decode to
// no reminders.
constexpr std::string_view header = "trevlo-squats reminders 1";

// Once escaped, a text holds no raw tab or line break, so the decoder can split lines and fields
// first and unescape afterwards.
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

std::string unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A lone backslash at the very end has nothing to escape and is kept as it is.
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        // An unknown escape gives the character itself, which is also how a doubled backslash
        // becomes one. Reading in pairs matters: two backslashes and a t give a backslash and a t,
        // not a tab.
        out += c == 't' ? '\t' : c == 'r' ? '\r' : c == 'n' ? '\n' : c;
    }
    return out;
}

// Starts with one empty field, so three tabs make four fields even when some are empty, and an
// empty line makes one.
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

std::string encode_reminders(const std::vector<Reminder>& reminders) {
    std::string out(header);
    out += '\n';
    for (const Reminder& r : reminders)
        out += format_datetime(r.at) + '\t' + escape(r.title) + '\t' + escape(r.body) + '\t' + escape(r.payload) + '\n';
    return out;
}

std::vector<Reminder> decode_reminders(const std::string& text) {
    std::vector<Reminder> out;
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != header) return out;
    while (std::getline(in, line)) {
        const auto f = fields(line);
        // A damaged line is skipped and the rest still load; the next save leaves it out of the
        // file, since only decoded reminders are kept.
        if (f.size() != 4) continue;
        const auto when = parse_datetime(f[0]);
        if (!when) continue;
        out.push_back({datetime_from_civil(*when), unescape(f[1]), unescape(f[2]), unescape(f[3])});
    }
    return out;
}

// The path is built from dir_, not from the parameter, which has been moved from by then; dir_
// must stay declared before path_.
ReminderBook::ReminderBook(FileOps& files, std::string dir)
    : files_(files), dir_(std::move(dir)), path_(dir_ + "/reminders.txt") {
    // Far more than the app writes; a larger file is not read.
    constexpr std::uint64_t most_bytes = 16u << 20;
    std::string text;
    if (files_.read_file(path_, text, most_bytes) == ReadResult::ok) pending_ = decode_reminders(text);
}

bool ReminderBook::add(Reminder r) {
    pending_.push_back(std::move(r));
    return save();
}

std::vector<Reminder> ReminderBook::take_due(double now, std::size_t most) {
    std::vector<double> at;
    at.reserve(pending_.size());
    for (const Reminder& r : pending_) at.push_back(r.at);
    // Holds indexes into pending_. All due are asked for here, and `most` is applied below.
    const std::vector<std::size_t> due = due_oldest_first(at, now, pending_.size());
    // Returns before saving, so a poll with nothing due writes nothing.
    if (due.empty()) return {};
    // Those not due keep their order; those due beyond `most` follow them, oldest first.
    std::vector<bool> is_due(pending_.size(), false);
    for (const std::size_t i : due) is_due[i] = true;
    std::vector<Reminder> taken;
    std::vector<Reminder> left;
    for (std::size_t i = 0; i < pending_.size(); ++i)
        if (!is_due[i]) left.push_back(std::move(pending_[i]));
    // With A, B, C pending, due order C, A and `most` 1, B is left first, C is taken, and A joins
    // B: the book becomes B, A.
    for (std::size_t k = 0; k < due.size(); ++k) (k < most ? taken : left).push_back(std::move(pending_[due[k]]));
    pending_ = std::move(left);
    save();
    return taken;
}

bool ReminderBook::save() {
    // An empty book is stored as no file at all.
    if (pending_.empty()) return !files_.stat(path_).exists || files_.remove(path_);
    if (!files_.ensure_dir(dir_)) return false;
    const auto temp = files_.create_temp(dir_, "reminders");
    if (!temp) return false;
    const std::string text = encode_reminders(pending_);
    // The data is synced before the rename, so the final name is not given to a file whose
    // contents are still unwritten. The close below runs even when writing failed.
    const bool written = files_.write(*temp, text.data(), text.size()) && files_.sync(*temp);
    const bool closed = files_.close(*temp);
    if (!written || !closed || !files_.rename(temp->path, path_)) {
        files_.remove(temp->path);
        return false;
    }
    files_.sync_dir(dir_);
    return true;
}

std::vector<std::string> notify_send_argv(const std::string& title, const std::string& body) {
    // The "--" ends the options, so a title that begins with a dash is still read as text.
    return {"notify-send", "--app-name=Trevlo Squats", std::string("--icon=") + linux_app_id, "--", title, body};
}

DesktopNotifications::DesktopNotifications(ReminderBook& book, const Clock& clock, Dialogs& fallback,
                                           ReminderShower shower, BookChanged changed)
    : book_(book), clock_(clock), fallback_(fallback), shower_(std::move(shower)), changed_(std::move(changed)) {}

void DesktopNotifications::schedule(double at, const std::string& title, const std::string& body,
                                    const std::string& payload) {
    book_.add({at, title, body, payload});
    if (changed_) changed_(book_.pending());
}

std::optional<pid_t> DesktopNotifications::notify_send(const Reminder& r) {
    return start_program(notify_send_argv(r.title, r.body));
}

bool DesktopNotifications::show_now(const std::string& title, const std::string& body) {
    const Reminder r{clock_.now(), title, body, ""};
    if (shower_) return shower_(r);
    const auto pid = notify_send(r);
    // Remembered only so that poll can collect the ended process; its exit status brings no
    // message box.
    if (pid) shown_now_.push_back(*pid);
    return pid.has_value();
}

void DesktopNotifications::poll() {
    std::erase_if(shown_now_, [](pid_t pid) { return ended_status(pid).has_value(); });
    for (auto it = running_.begin(); it != running_.end();) {
        const auto status = ended_status(it->first);
        if (!status) {
            ++it;
            continue;
        }
        // The reminder is kept beside its process id for this case: notify-send started but ended
        // with a failure.
        if (*status != 0) fallback_.show_message(it->second.title + "\r\n" + it->second.body);
        it = running_.erase(it);
    }
    // Compares before subtracting because the sizes are unsigned. With a limit of 3 and 2 still
    // running, one more may be taken; at the limit the due ones stay in the book.
    const std::size_t room = running_.size() < most_shown_at_once ? most_shown_at_once - running_.size() : 0;
    if (room == 0) return;
    const std::vector<Reminder> due = book_.take_due(clock_.now(), room);
    if (!due.empty() && changed_) changed_(book_.pending());
    for (const Reminder& r : due) {
        bool shown = false;
        if (shower_) {
            shown = shower_(r);
        } else if (const auto pid = notify_send(r)) {
            running_.emplace_back(*pid, r);
            shown = true;
        }
        if (!shown) fallback_.show_message(r.title + "\r\n" + r.body);
    }
}

}  // namespace trevlo
