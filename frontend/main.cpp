// trevlo-squats: the desktop app, or with --headless the scripted driver; its
// subcommands copy the data (backup, export-csv, restore), draw the progress
// picture (progress) and show the reminders that are due (remind).
//
// main() declares the command line and hands what it parsed to one handler:
// the window's, the driver's or the subcommand's. Which of the main command's
// own options go with which of them is stated once, in stray_option().
#include <CLI/CLI.hpp>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "frontend/art/art.h"
#include "frontend/desktop/desktop.h"
#include "frontend/desktop/fonts.h"
#include "frontend/desktop/languages.h"
#include "frontend/headless/data_commands.h"
#include "frontend/headless/headless_driver.h"
#include "platform/data_folder.h"
#include "platform/linux/reminder_timer.h"
#include "platform/posix/languages.h"
#include "platform/posix/posix_file_ops.h"
#include "platform/posix/posix_folder_lock.h"
#include "platform/words.h"

namespace {

// What the command line says, as parsed.
struct CommandLine {
    trevlo::HeadlessOptions options;
    bool now_given = false;
    bool headless = false;
    std::string script = "-";
    bool voice = false;
    bool no_tone = false;
    // The subcommands' FILE, restore's --yes and progress's --today.
    std::string file;
    bool yes = false;
    std::string today;
    bool today_given = false;
    // --lang: the language of the texts.
    std::string lang;
    // --theme: the look of the pictures (the window's also "system").
    std::string theme;
    bool theme_given = false;
};

constexpr int usage_error = 2;

int fail(int status, const std::string& message) {
    std::cerr << "trevlo-squats: " << message << '\n';
    return status;
}

// The ways of running: the window, the driver, or a subcommand (named).
enum class Way { window, headless, subcommand };

// The one rule of the main command's own options: the window takes --voice
// and --no-tone, the driver --now and --script, a subcommand none of them nor
// --headless. An empty --data-dir or --now is no value in any way of running.
// What to say of an option given where it does not belong, or nothing.
std::optional<std::string> stray_option(const CommandLine& c, Way way, const std::string& subcommand = "") {
    if (c.options.data_dir.empty()) return "--data-dir needs a folder";
    if (c.now_given && c.options.now.empty()) return "--now must be \"YYYY-MM-DD HH:MM:SS\", not \"\"";
    const bool now_or_script = !c.options.now.empty() || c.script != "-";
    const bool cues = c.voice || c.no_tone;
    switch (way) {
        case Way::window:
            if (now_or_script) return "--now and --script need --headless";
            break;
        case Way::headless:
            if (cues) return "--voice and --no-tone are for the window, not --headless";
            break;
        case Way::subcommand:
            if (c.headless || now_or_script || cues)
                return subcommand + " takes no --headless, --now, --script, --voice or --no-tone";
            if (!c.lang.empty()) return subcommand + " takes no --lang";
            if (c.theme_given && subcommand != "progress") return subcommand + " takes no --theme";
            break;
    }
    return std::nullopt;
}

// The look --theme names for the pictures the driver and `progress` draw,
// set for them; false, said, for a name that is no look.
bool take_picture_theme(const std::string& name, bool given) {
    if (!given) return true;
    trevlo::art::Theme theme = trevlo::art::Theme::light;
    if (!trevlo::art::theme_from_name(name, theme)) {
        fail(usage_error, "--theme " + name + " is not a theme: light, dark or high-contrast");
        return false;
    }
    trevlo::art::set_theme(theme);
    return true;
}

// ------------------------------------------------------------- the handlers

int window(const CommandLine& c) {
    trevlo::DesktopOptions desktop{
        c.options.data_dir, c.options.os, c.options.settings, {}, trevlo::default_unit_dir(), {}, {}, {}, {}};
    desktop.cues.voice = c.voice;
    desktop.cues.tone = !c.no_tone;
    desktop.version = TREVLO_VERSION;
    if (c.theme_given) {
        trevlo::ThemeChoice choice;
        if (!trevlo::theme_choice_from_name(c.theme, choice))
            return fail(usage_error, "--theme " + c.theme + " is not a theme: system, light, dark or high-contrast");
        desktop.theme = choice;
    }
    // --lang wins over the language kept from the F1 sheet, which stays kept.
    desktop.kept_language = trevlo::kept_window_language();
    const std::string kept = desktop.kept_language;
    const std::string in_use = trevlo::choose_desktop_language(c.lang, kept);
    // The sheet shows the kept choice as the one in use only where it speaks; else the system's.
    const bool kept_speaks = !kept.empty() && (in_use == kept || (trevlo::is_english(kept) && in_use.empty()));
    desktop.language = !c.lang.empty() ? c.lang : kept_speaks ? kept : "";
    trevlo::keep_language_drawable(std::cerr);
    return trevlo::run_desktop(desktop);
}

int headless(const CommandLine& c) {
    if (!take_picture_theme(c.theme, c.theme_given)) return usage_error;
    // The design's English unless a language is asked for, whatever the environment says.
    if (!c.lang.empty() && !trevlo::is_english(c.lang)) {
        const std::string dir = trevlo::own_catalogue_dir();
        trevlo::bind_catalogues(dir);
        const auto sound = [&dir](const std::string& l) { return trevlo::catalogue_files_sound(dir, l); };
        if (trevlo::choose_languages({c.lang}, sound).empty())
            return fail(usage_error, "--lang " + c.lang + " is not a language of the app's catalogues");
        trevlo::keep_language_drawable(std::cerr);
    }
    if (c.script == "-")
        return trevlo::run_headless(c.options, std::cin, std::cout, std::cerr, trevlo::png_shot_writer());
    if (std::error_code ec; std::filesystem::is_directory(c.script, ec))
        return fail(usage_error, "cannot read the script " + c.script + ": it is a folder");
    std::ifstream in(c.script);
    if (!in) return fail(usage_error, "cannot read the script " + c.script);
    return trevlo::run_headless(c.options, in, std::cout, std::cerr, trevlo::png_shot_writer());
}

trevlo::DataCommandStreams streams() { return {std::cin, std::cout, std::cerr}; }

// The copies of the data and the picture read the data folder, if it is there.
bool not_a_folder(const std::string& dir) {
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec) || std::filesystem::is_directory(dir, ec)) return false;
    fail(1, "the data folder " + dir + " is not a folder");
    return true;
}

int backup(const CommandLine& c) {
    if (not_a_folder(c.options.data_dir)) return 1;
    trevlo::PosixFileOps files;
    return trevlo::run_backup(files, c.options.data_dir, c.file, streams());
}

int export_csv(const CommandLine& c) {
    if (not_a_folder(c.options.data_dir)) return 1;
    trevlo::PosixFileOps files;
    return trevlo::run_export_csv(files, c.options.data_dir, c.file, streams());
}

int restore(const CommandLine& c) {
    if (not_a_folder(c.options.data_dir)) return 1;
    trevlo::PosixFileOps files;
    // A running app would write its own data over the restored file.
    trevlo::PosixFolderLock lock;
    if (files.stat(c.options.data_dir).exists && !trevlo::hold_data_folder(lock, c.options.data_dir, std::cerr))
        return 1;
    return trevlo::run_restore(files, c.options.data_dir, c.file, c.yes, streams());
}

int progress(const CommandLine& c) {
    if (!take_picture_theme(c.theme, c.theme_given)) return usage_error;
    if (not_a_folder(c.options.data_dir)) return 1;
    trevlo::CivilDate day = trevlo::civil_from_datetime(trevlo::local_now()).date;
    // An empty --today names no day: a usage error, as every other empty option.
    if (c.today_given) {
        const auto parsed = trevlo::parse_datetime(c.today + " 12:00:00");
        if (!parsed) return fail(usage_error, "--today must be a date YYYY-MM-DD, not \"" + c.today + "\"");
        day = parsed->date;
    }
    trevlo::PosixFileOps files;
    return trevlo::run_progress(files, c.options.data_dir, c.file, trevlo::progress_png_writer(day), streams());
}

int remind(const CommandLine& c) {
    // What it says on standard error is in the window's language.
    trevlo::choose_desktop_language("", trevlo::kept_window_language());
    return trevlo::run_remind(c.options.data_dir, trevlo::default_unit_dir(), std::cerr);
}

struct Subcommand {
    CLI::App* app;
    int (*run)(const CommandLine&);
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Trevlo Squats: a squat-training programme of eight levels. Without options it opens its window."};
    CommandLine c;
    c.options.data_dir = trevlo::default_data_dir();
    cli.get_formatter()->column_width(34);
    cli.set_help_flag("-h,--help", "print this help and exit");
    cli.set_version_flag("--version", std::string("trevlo-squats ") + TREVLO_VERSION, "print the version and exit");
    cli.add_flag("--headless", c.headless, "run without a window, sound or network, driven by a script of commands");
    cli.add_option("--script", c.script, "with --headless: the script to run (default, or -: standard input)")
        ->type_name("FILE");
    cli.add_option("--data-dir", c.options.data_dir,
                   "the folder for savedata.ini and reminders.txt (created if missing)")
        ->type_name("DIR");
    CLI::Option* now = cli.add_option("--now", c.options.now,
                                      "with --headless: the local date-time at launch (default: the real time)")
                           ->type_name("\"YYYY-MM-DD HH:MM:SS\"");
    cli.add_option("--os", c.options.os, "what the app takes the operating system to be (default: other)")
        ->check(CLI::IsMember({"ios", "android", "other"}));
    cli.add_option("--lang", c.lang, "the language of the texts, such as de or pt_BR (default: the system's)")
        ->type_name("LL");
    cli.add_option("--theme", c.theme,
                   "the look: system, light, dark or high-contrast (default: the one chosen with F1 and T, else the "
                   "system's; with --headless: light)")
        ->type_name("NAME")
        ->each([&c](const std::string&) { c.theme_given = true; });
    cli.add_flag("--voice", c.voice, "in the window: say when a rest is over (with spd-say, where it is installed)");
    cli.add_flag("--no-tone", c.no_tone, "in the window: no tone when a rest is over");

    CLI::App* backup_command = cli.add_subcommand("backup", "write a copy of your data (savedata.ini) to FILE");
    CLI::App* export_command = cli.add_subcommand("export-csv", "write the training log to FILE as CSV (date,squats)");
    CLI::App* restore_command = cli.add_subcommand(
        "restore", "check FILE, a copy of savedata.ini, and after asking make it the data in use");
    CLI::App* progress_command = cli.add_subcommand(
        "progress", "draw a picture of your progress (the last 53 weeks, the total, the programme) to FILE as PNG");
    progress_command->add_option("--today", c.today, "the last day of the picture's calendar (default: today)")
        ->type_name("YYYY-MM-DD")
        ->each([&c](const std::string&) { c.today_given = true; });
    progress_command
        ->add_option("--theme", c.theme, "the picture's look: light, dark or high-contrast (default: light)")
        ->type_name("NAME")
        ->each([&c](const std::string&) { c.theme_given = true; });
    // The copies of the data and the picture: FILE and the data folder.
    for (CLI::App* command : {backup_command, export_command, restore_command, progress_command}) {
        command->add_option("FILE", c.file, "the file")->required()->type_name("");
        command->add_option("--data-dir", c.options.data_dir, "the folder of savedata.ini")->type_name("DIR");
    }
    restore_command->add_flag("-y,--yes", c.yes, "replace the data in use without asking");
    CLI::App* remind_command = cli.add_subcommand(
        "remind", "show the reminders that are due and set the timer to the next (run by the reminders' timer)");
    remind_command->add_option("--data-dir", c.options.data_dir, "the folder of reminders.txt")->type_name("DIR");
    // Each subcommand's handler.
    const std::array<Subcommand, 5> subcommands{{
        {backup_command, backup},
        {export_command, export_csv},
        {restore_command, restore},
        {progress_command, progress},
        {remind_command, remind},
    }};
    cli.require_subcommand(0, 1);
    cli.footer(
        "Your progress, settings and training log are kept in savedata.ini, the\n"
        "reminders not yet shown in reminders.txt, in the data folder:\n"
        "$XDG_DATA_HOME/trevlo-squats, else ~/.local/share/trevlo-squats\n"
        "(here: " +
        c.options.data_dir +
        ").\n"
        "Texts use DejaVu Sans from $TREVLO_FONT_DIR, else through fontconfig, else\n"
        "from /usr/share/fonts/truetype/dejavu. Reminders are shown with notify-send.\n"
        "Reminders reach a closed app through a systemd user timer in\n"
        "$XDG_CONFIG_HOME/systemd/user, else ~/.config/systemd/user, that runs\n"
        "'trevlo-squats remind'; without a systemd user session they wait for\n"
        "the app's next start.\n"
        "Keys in the window: Tab and the arrows move between the buttons, Enter or\n"
        "Space presses one, Esc closes a dialog, P shows your progress, F1 shows\n"
        "the keys and the version, Ctrl+Q quits.\n"
        "When a rest runs out, a tone sounds; when the window is not focused, it\n"
        "asks for attention and notify-send tells that the rest is over.\n"
        "More in the manual: man trevlo-squats");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return usage_error;
    }
    c.now_given = now->count() > 0;

    for (const Subcommand& s : subcommands) {
        if (!s.app->parsed()) continue;
        if (const auto stray = stray_option(c, Way::subcommand, s.app->get_name())) return fail(usage_error, *stray);
        return s.run(c);
    }
    const Way way = c.headless ? Way::headless : Way::window;
    if (const auto stray = stray_option(c, way)) return fail(usage_error, *stray);
    return way == Way::headless ? headless(c) : window(c);
}
