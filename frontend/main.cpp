// trevlo-squats: the desktop app, or with --headless the scripted driver.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "frontend/desktop.h"
#include "frontend/headless_driver.h"

int main(int argc, char** argv) {
    CLI::App cli{"Trevlo Squats: a squat-training programme of eight levels"};
    bool headless = false;
    std::string script = "-";
    trevlo::HeadlessOptions options;
    options.data_dir = trevlo::default_data_dir();
    cli.add_flag("--headless", headless, "run without a window, driven by a script");
    cli.add_option("--script", script, "the script to run (default: standard input)");
    cli.add_option("--data-dir", options.data_dir, "the folder that holds savedata.ini");
    CLI::Option* now =
        cli.add_option("--now", options.now, "the local date-time at launch, \"YYYY-MM-DD HH:MM:SS\" (headless)");
    cli.add_option("--os", options.os, "what the app takes the operating system to be")
        ->check(CLI::IsMember({"ios", "android", "other"}));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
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

    if (!headless) {
        if (!options.now.empty() || script != "-") {
            std::cerr << "trevlo-squats: --now and --script need --headless\n";
            return 2;
        }
        return trevlo::run_desktop(options);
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
