// trevlo-squats: the desktop app, or with --headless the scripted driver.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "frontend/desktop/desktop.h"
#include "frontend/headless/data_commands.h"
#include "frontend/headless/headless_driver.h"
#include "platform/data_folder.h"
#include "platform/linux/reminder_timer.h"
#include "platform/posix/posix_file_ops.h"
#include "platform/posix/posix_folder_lock.h"

int main(int argc, char** argv) {
    CLI::App cli{"Trevlo Squats: a squat-training programme of eight levels. Without options it opens its window."};
    bool headless = false;
    std::string script = "-";
    trevlo::HeadlessOptions options;
    options.data_dir = trevlo::default_data_dir();
    cli.get_formatter()->column_width(34);
    cli.set_help_flag("-h,--help", "print this help and exit");
    cli.set_version_flag("--version", std::string("trevlo-squats ") + TREVLO_VERSION, "print the version and exit");
    cli.add_flag("--headless", headless, "run without a window, sound or network, driven by a script of commands");
    cli.add_option("--script", script, "with --headless: the script to run (default, or -: standard input)")
        ->type_name("FILE");
    cli.add_option("--data-dir", options.data_dir, "the folder for savedata.ini and reminders.txt (created if missing)")
        ->type_name("DIR");
    CLI::Option* now = cli.add_option("--now", options.now,
                                      "with --headless: the local date-time at launch (default: the real time)")
                           ->type_name("\"YYYY-MM-DD HH:MM:SS\"");
    cli.add_option("--os", options.os, "what the app takes the operating system to be (default: other)")
        ->check(CLI::IsMember({"ios", "android", "other"}));
    bool voice = false;
    bool no_tone = false;
    cli.add_flag("--voice", voice, "in the window: say when a rest is over (with spd-say, where it is installed)");
    cli.add_flag("--no-tone", no_tone, "in the window: no tone when a rest is over");
    // A copy of the data: written out, or read back in after a whole-file check.
    std::string copy_file;
    bool confirmed = false;
    CLI::App* backup = cli.add_subcommand("backup", "write a copy of your data (savedata.ini) to FILE");
    CLI::App* export_csv = cli.add_subcommand("export-csv", "write the training log to FILE as CSV (date,squats)");
    CLI::App* restore = cli.add_subcommand(
        "restore", "check FILE, a copy of savedata.ini, and after asking make it the data in use");
    CLI::App* progress = cli.add_subcommand(
        "progress", "draw a picture of your progress (the last 53 weeks, the total, the programme) to FILE as PNG");
    std::string today;
    progress->add_option("--today", today, "the last day of the picture's calendar (default: today)")
        ->type_name("YYYY-MM-DD");
    for (CLI::App* command : {backup, export_csv, restore, progress}) {
        command->add_option("FILE", copy_file, "the file")->required()->type_name("");
        command->add_option("--data-dir", options.data_dir, "the folder of savedata.ini")->type_name("DIR");
    }
    restore->add_flag("-y,--yes", confirmed, "replace the data in use without asking");
    CLI::App* remind = cli.add_subcommand(
        "remind", "show the reminders that are due and set the timer to the next (run by the reminders' timer)");
    remind->add_option("--data-dir", options.data_dir, "the folder of reminders.txt")->type_name("DIR");
    cli.require_subcommand(0, 1);
    cli.footer(
        "Your progress, settings and training log are kept in savedata.ini, the\n"
        "reminders not yet shown in reminders.txt, in the data folder:\n"
        "$XDG_DATA_HOME/trevlo-squats, else ~/.local/share/trevlo-squats\n"
        "(here: " +
        options.data_dir +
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
        return 2;
    }
    // An empty value names no folder and no date-time.
    if (options.data_dir.empty()) {
        std::cerr << "trevlo-squats: --data-dir needs a folder\n";
        return 2;
    }
    if (now->count() > 0 && options.now.empty()) {
        std::cerr << "trevlo-squats: --now must be \"YYYY-MM-DD HH:MM:SS\", not \"\"\n";
        return 2;
    }

    if (CLI::App* command = cli.get_subcommands().empty() ? nullptr : cli.get_subcommands().front();
        command == remind) {
        if (headless || !options.now.empty() || script != "-" || voice || no_tone) {
            std::cerr << "trevlo-squats: remind takes no --headless, --now, --script, --voice or --no-tone\n";
            return 2;
        }
        return trevlo::run_remind(options.data_dir, trevlo::default_unit_dir(), std::cerr);
    }
    if (CLI::App* command = cli.get_subcommands().empty() ? nullptr : cli.get_subcommands().front()) {
        if (headless || !options.now.empty() || script != "-" || voice || no_tone) {
            std::cerr << "trevlo-squats: " << command->get_name()
                      << " takes no --headless, --now, --script, --voice or --no-tone\n";
            return 2;
        }
        trevlo::PosixFileOps files;
        const trevlo::DataCommandStreams io{std::cin, std::cout, std::cerr};
        std::error_code ec;
        if (std::filesystem::exists(options.data_dir, ec) && !std::filesystem::is_directory(options.data_dir, ec)) {
            std::cerr << "trevlo-squats: the data folder " << options.data_dir << " is not a folder\n";
            return 1;
        }
        if (command == backup) return trevlo::run_backup(files, options.data_dir, copy_file, io);
        if (command == export_csv) return trevlo::run_export_csv(files, options.data_dir, copy_file, io);
        if (command == progress) {
            trevlo::CivilDate day = trevlo::civil_from_datetime(trevlo::local_now()).date;
            // An empty --today names no day: a usage error, as every other empty option.
            if (progress->count("--today") > 0) {
                const auto parsed = trevlo::parse_datetime(today + " 12:00:00");
                if (!parsed) {
                    std::cerr << "trevlo-squats: --today must be a date YYYY-MM-DD, not \"" << today << "\"\n";
                    return 2;
                }
                day = parsed->date;
            }
            return trevlo::run_progress(files, options.data_dir, copy_file, trevlo::progress_png_writer(day), io);
        }
        // A running app would write its own data over the restored file.
        trevlo::PosixFolderLock lock;
        if (files.stat(options.data_dir).exists && !trevlo::hold_data_folder(lock, options.data_dir, std::cerr))
            return 1;
        return trevlo::run_restore(files, options.data_dir, copy_file, confirmed, io);
    }
    if (!headless) {
        if (!options.now.empty() || script != "-") {
            std::cerr << "trevlo-squats: --now and --script need --headless\n";
            return 2;
        }
        trevlo::DesktopOptions desktop{options.data_dir,           options.os, options.settings, {},
                                       trevlo::default_unit_dir(), {}};
        desktop.cues.voice = voice;
        desktop.cues.tone = !no_tone;
        desktop.version = TREVLO_VERSION;
        return trevlo::run_desktop(desktop);
    }
    if (voice || no_tone) {
        std::cerr << "trevlo-squats: --voice and --no-tone are for the window, not --headless\n";
        return 2;
    }
    if (script == "-") return trevlo::run_headless(options, std::cin, std::cout, std::cerr, trevlo::png_shot_writer());
    if (std::error_code ec; std::filesystem::is_directory(script, ec)) {
        std::cerr << "trevlo-squats: cannot read the script " << script << ": it is a folder\n";
        return 2;
    }
    std::ifstream in(script);
    if (!in) {
        std::cerr << "trevlo-squats: cannot read the script " << script << '\n';
        return 2;
    }
    return trevlo::run_headless(options, in, std::cout, std::cerr, trevlo::png_shot_writer());
}
