/*
 * Plays a text script against the headless app, one command to a line. run_headless checks the
 * options, claims the data folder, launches the app, hands the script to run_script and saves once
 * more at the end. Some commands run frames, some set up the simulated services for later frames,
 * and others print state, closing each listing with an "end" line so that a reader knows where it
 * stops. A malformed command ends the script with status 2, while a failed screenshot lets it go
 * on and turns the final status to 1.
 */
#include "frontend/headless/headless_driver.h"

#include "platform/data_folder.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/runtime.h"
#include "frontend/headless/headless_app.h"
#include "platform/datetime.h"
#include "platform/folder_lock.h"
#include "platform/headless/recording.h"
#include "platform/ini_store.h"
#include "platform/posix/posix_file_ops.h"
#include "platform/posix/posix_folder_lock.h"
#include "platform/typed_number.h"

namespace trevlo {

namespace {

// Generous for any session (over nine hours at 30 frames a second), and a
// typo of a few extra digits still ends.
constexpr std::int64_t max_frames_per_command = 1000000;

// Splits at whitespace alone, with no quoting; a blank line gives an empty list, which run_script
// skips.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::optional<double> number(const std::string& s) {
    double v = 0;
    const char* first = s.data();
    // One sign at most: from_chars takes a '-' but not a '+'.
    if (!s.empty() && s[0] == '+') {
        ++first;
        if (s.size() > 1 && s[1] == '-') return std::nullopt;
    }
    auto [p, ec] = std::from_chars(first, s.data() + s.size(), v);
    // The number must fill the whole word, so "5x" is refused, as are an empty word and a lone
    // "+". from_chars also reads "inf" and "nan", which the finite test turns away.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Prints whole values without a point or exponent, so 12.0 becomes "12"; the first test also turns
// negative zero into "0". Fractions such as 0.5 go to format_real.
std::string coord(double v) {
    if (v == 0) return "0";
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e300) {
        // A whole number below 1e300 has at most 300 digits and a sign, so the buffer has room to
        // spare.
        char buf[400];
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 0);
        if (ec == std::errc()) return std::string(buf, p);
    }
    return format_real(v);
}

// The app with the printing the script needs. Only "ios" sets the flag passed on; "android" and
// "other" start the app alike.
class Session : public HeadlessApp {
public:
    Session(const HeadlessOptions& o, double start) : HeadlessApp(o.data_dir, start, o.os == "ios", o.settings) {}

    // Gathers what stands over the app's own drawing, which the draw list does not hold. The
    // screen listing and the screenshots both use it, so they agree on what is open.
    Overlays overlays() const {
        Overlays o;
        for (const auto& d : dialogs.open_inputs()) o.dialogs.emplace_back(d.prompt, d.default_number);
        o.messages.assign(dialogs.open_messages().begin(), dialogs.open_messages().end());
        o.banner = ads.banner_shown();
        o.interstitial = ads.interstitial_up();
        return o;
    }

    // Writes the draw commands in list order, then the overlays. An alignment other than left
    // prints as "center" and a colour other than white as "black", so a further value in either
    // enum would need its own word here.
    void print_screen(std::ostream& out) const {
        for (const DrawCommand& c : runtime.draw_list().commands) {
            if (c.kind == DrawCommand::Kind::text) {
                out << "text " << coord(c.x) << ' ' << coord(c.y) << ' ' << c.role << ' '
                    << (c.align == Align::left ? "left" : "center") << ' '
                    << (c.colour == Colour::white ? "white" : "black") << ' ' << quote(c.text) << '\n';
            } else {
                out << "image " << c.image << ' ' << coord(c.x) << ' ' << coord(c.y) << ' ' << c.subimage << '\n';
            }
        }
        const Overlays o = overlays();
        for (const auto& [prompt, def] : o.dialogs) out << "overlay dialog " << quote(prompt) << ' ' << def << '\n';
        for (const auto& m : o.messages) out << "overlay message " << quote(m) << '\n';
        if (o.banner) out << "overlay banner\n";
        if (o.interstitial) out << "overlay interstitial\n";
        out << "end\n";
    }

    // The four numbers are the band's x0, y0, x1 and y1; the word "current" follows only on a
    // control so marked.
    void print_controls(std::ostream& out) const {
        for (const Control& c : runtime.controls()) {
            out << "control " << quote(c.name) << ' ' << coord(c.band.x0) << ' ' << coord(c.band.y0) << ' '
                << coord(c.band.x1) << ' ' << coord(c.band.y1) << (c.current ? " current" : "") << '\n';
        }
        out << "end\n";
    }

    // Reads the file from disk, so it shows what has been saved rather than what the app holds in
    // memory. Every result but ok prints "(no file)", whether the file is missing or cannot be
    // read within 64 MiB.
    void print_file(std::ostream& out) {
        std::string text;
        constexpr std::uint64_t most_bytes = 64ull << 20;
        if (files.read_file(store.path(), text, most_bytes) != ReadResult::ok) {
            out << "(no file)\n";
        } else {
            out << text;
            // Keeps "end" on a line of its own when the file lacks a last newline.
            if (!text.empty() && text.back() != '\n') out << '\n';
        }
        out << "end\n";
    }
};

// Runs the script's commands on the launched app; the exit status.
int run_script(Session& s, std::istream& script, std::ostream& out, std::ostream& err, const ShotWriter& shot) {
    // Becomes 1 after a failed screenshot and stays so; the errors with status 2 return at once
    // instead.
    int status = 0;
    std::string line;
    for (int number_of_line = 1; std::getline(script, line); ++number_of_line) {
        // getline leaves the carriage return of a CRLF line, which would otherwise end up in the
        // error messages.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto w = words(line);
        if (w.empty() || w[0][0] == '#') continue;
        // Reports the line and gives back 2, but does not stop the script by itself: callers must
        // return its result. The flush brings out what earlier commands printed.
        const auto bad = [&](const std::string& why) {
            err << "trevlo-squats: script line " << number_of_line << ": " << line << ": " << why << '\n';
            out.flush();
            return 2;
        };
        const std::string& cmd = w[0];
        const std::size_t args = w.size() - 1;
        if (cmd == "frames") {
            // A wrong count of arguments is folded into "no number", so w[1] is read only when it
            // exists and one message covers both mistakes.
            const auto n = args == 1 ? parse_typed_integer(w[1]) : std::nullopt;
            if (!n || *n < 1) return bad("expected: frames N, with N at least 1");
            if (*n > max_frames_per_command) return bad("expected: frames N, with N at most 1000000");
            for (std::int64_t i = 0; i < *n; ++i) s.frame();
        } else if (cmd == "tap") {
            const auto x = args == 2 ? number(w[1]) : std::nullopt;
            const auto y = args == 2 ? number(w[2]) : std::nullopt;
            if (!x || !y) return bad("expected: tap X Y");
            // The tap takes a frame of its own, so "tap 10 20" followed by "frames 1" runs two
            // frames.
            s.frame(Touch{*x, *y});
        } else if (cmd == "answer") {
            const auto n = args == 1 ? parse_typed_integer(w[1]) : std::nullopt;
            if (!n) return bad("expected: answer N, with N a whole number");
            if (!s.dialogs.answer(true, *n)) return bad("no integer-input dialog is open");
            // One frame runs after the answer, as after cancel; the commands that only change a
            // service's state, such as ok and fb, run none.
            s.frame();
        } else if (cmd == "cancel") {
            if (args != 0) return bad("expected: cancel");
            if (!s.dialogs.answer(false, 0)) return bad("no integer-input dialog is open");
            s.frame();
        } else if (cmd == "ok") {
            if (args != 0) return bad("expected: ok");
            if (!s.dialogs.dismiss_message()) return bad("no message box is open");
        } else if (cmd == "fb") {
            if (args != 1) return bad("expected: fb STATUS");
            // The status word is handed on as typed, without a check against known ones.
            s.social.set_status(w[1]);
        } else if (cmd == "fb-login-result") {
            if (args != 1) return bad("expected: fb-login-result STATUS");
            s.social.set_login_result(w[1]);
        } else if (cmd == "fb-post-result") {
            if (args != 1 || (w[1] != "ok" && w[1] != "fail")) return bad("expected: fb-post-result ok|fail");
            s.social.set_post_result(w[1] == "ok");
        } else if (cmd == "ad") {
            if (args != 1 || w[1] != "ready") return bad("expected: ad ready");
            s.ads.set_ready();
        } else if (cmd == "advance") {
            const auto secs = args == 1 ? number(w[1]) : std::nullopt;
            if (!secs) return bad("expected: advance SECONDS");
            // Moves the clock without running a frame; fractions and negative seconds are passed
            // on too.
            s.clock.advance(*secs);
        } else if (cmd == "screen") {
            if (args != 0) return bad("expected: screen");
            s.print_screen(out);
        } else if (cmd == "controls") {
            if (args != 0) return bad("expected: controls");
            s.print_controls(out);
        } else if (cmd == "file") {
            if (args != 0) return bad("expected: file");
            s.print_file(out);
        } else if (cmd == "events") {
            if (args != 0) return bad("expected: events");
            for (const auto& e : s.log.take()) out << e << '\n';
            out << "end\n";
        } else if (cmd == "shot") {
            // The path is cut from the raw line, not from the split words, so spaces inside it
            // survive: "shot my screen.png" writes to "my screen.png". The first "shot" in the
            // line is the command itself, even if the path contains the word again.
            const auto at = line.find("shot") + 4;
            const auto from = line.find_first_not_of(" \t", at);
            if (from == std::string::npos) return bad("expected: shot PATH");
            std::string path = line.substr(from);
            while (!path.empty() && (path.back() == ' ' || path.back() == '\t')) path.pop_back();
            // This reason stands when no writer was given; a writer that fails can put its own in
            // its place.
            std::string why = "screenshots are not available in this build";
            if (!shot || !shot(s.runtime.draw_list(), s.overlays(), path, why)) {
                err << "trevlo-squats: script line " << number_of_line << ": could not write " << path << ": " << why
                    << '\n';
                status = 1;
            }
        } else {
            return bad("not a command");
        }
    }
    out.flush();
    // getline stops the loop at the end of the script and at a read error alike; only bad() tells
    // them apart. This 2 takes precedence over a screenshot's 1.
    if (script.bad()) {
        err << "trevlo-squats: the script could not be read to its end\n";
        return 2;
    }
    return status;
}

}  // namespace

int run_headless(const HeadlessOptions& options, std::istream& script, std::ostream& out, std::ostream& err,
                 const ShotWriter& shot) {
    // The local time now is the default start; a given date and time replaces it, which makes the
    // starting time of a run repeatable.
    double start = local_now();
    if (!options.now.empty()) {
        const auto when = parse_datetime(options.now);
        if (!when) {
            err << "trevlo-squats: --now must be \"YYYY-MM-DD HH:MM:SS\", not \"" << options.now << "\"\n";
            return 2;
        }
        start = datetime_from_civil(*when);
    }
    if (options.os != "ios" && options.os != "android" && options.os != "other") {
        err << "trevlo-squats: --os must be ios, android or other, not \"" << options.os << "\"\n";
        return 2;
    }
    auto session = std::make_unique<Session>(options, start);
    Session& s = *session;
    // The folder is ensured before the lock is asked for, and the launch waits for both.
    if (!s.files.ensure_dir(options.data_dir)) {
        err << "trevlo-squats: cannot use the data folder: " << s.files.last_error() << '\n';
        return 1;
    }
    // Lives to the end of the function, so it outlasts the script and the last save.
    PosixFolderLock lock;
    if (!hold_data_folder(lock, options.data_dir, err)) return 1;
    s.runtime.launch();
    // The status is kept rather than returned at once, so a script that stopped on an error still
    // reaches the save below.
    const int status = run_script(s, script, out, err, shot);
    // The script's end is the app's quit: a save that failed gets its last try.
    s.store.save_at_quit();
    return status;
}

}  // namespace trevlo
