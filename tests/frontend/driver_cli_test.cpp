// The real trevlo-squats binary in headless mode: its command line, exit
// status and output streams.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <regex>

#include "support/fixture.h"

namespace trevlo::test {
namespace {

// What one run of the binary leaves behind. The status stays -1 unless the run ended by exiting,
// so a crash can't pass for an exit code, and the two streams are kept apart so a test can demand
// silence on one and a message on the other.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the binary with `args` (already quoted for the shell), the script on
// standard input.
Result run_binary(const TempDir& dir, const std::string& args, const std::string& stdin_text = "",
                  const std::string& env = "") {
    // Written even when the text is empty: the shell's `<` needs the file to exist, and the child
    // then meets the end of its input at once instead of waiting on the tester's terminal.
    write_file(dir.file("stdin.txt"), stdin_text);
    // `env` and `args` go to the shell as they are, so a caller can put `env NAME=value` in front
    // and must quote its own arguments. The paths added here stand in single quotes, which keeps a
    // space in them from splitting the word.
    const std::string command = env + " '" + TREVLO_BINARY + "' " + args + " < '" + dir.file("stdin.txt") + "' > '" +
                                dir.file("stdout.txt") + "' 2> '" + dir.file("stderr.txt") + "'";
    const int raw = std::system(command.c_str());
    Result r;
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 comes back as
    // 512, and WEXITSTATUS turns it into 2 again. A run ended by a signal, or a shell that
    // couldn't be started, gives -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Read into the result right away, because the next run in the same folder writes to the same
    // file names. That is what lets a test compare several runs.
    r.out = read_file(dir.file("stdout.txt"));
    r.err = read_file(dir.file("stderr.txt"));
    return r;
}

// Only names the folder and doesn't create it, so a test can take its absence as proof that a run
// never got as far as its data.
std::string data_dir(const TempDir& dir) { return "--data-dir '" + dir.file("data") + "'"; }

// A fixed clock, so that the output of two runs can be compared byte for byte. It is a plain
// pointer: joined to a literal, one of the two must first become a std::string.
const char* const now = "--now '2026-03-01 10:00:00'";

TEST(DriverCli, ReadsTheScriptFromStandardInputOrFromAFile) {
    TempDir dir;
    // The output of this run is the measure for the two ways of naming a script below.
    const Result from_stdin = run_binary(dir, "--headless " + data_dir(dir) + " " + now, "frames 1\nevents\n");
    EXPECT_EQ(from_stdin.status, 0) << from_stdin.err;
    EXPECT_NE(from_stdin.out.find("room rm_start\nkeep-awake\nend\n"), std::string::npos) << from_stdin.out;

    write_file(dir.file("script.txt"), "frames 1\nevents\n");
    // Standard input holds a line that is no command. Were it read along with the file, the run
    // would end with 2 like any bad script.
    const Result from_file = run_binary(
        dir, "--headless --script '" + dir.file("script.txt") + "' " + data_dir(dir) + " " + now, "bogus\n");
    EXPECT_EQ(from_file.status, 0) << from_file.err;
    EXPECT_EQ(from_file.out, from_stdin.out);

    // A single dash as the script's name stands for standard input.
    const Result dash = run_binary(dir, "--headless --script - " + data_dir(dir) + " " + now, "frames 1\nevents\n");
    EXPECT_EQ(dash.out, from_stdin.out);
}

TEST(DriverCli, ABadScriptLineExitsWithTwoAndRunsNothingAfterIt) {
    TempDir dir;
    // The bad line is the third. The commands before it must still run and print; `events` and
    // `screen` after it must not.
    const Result r = run_binary(dir, "--headless " + data_dir(dir) + " " + now,
                                "frames 1\nevents\nfrobnicate 3\nevents\nscreen\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out.substr(r.out.size() - 4), "end\n");
    EXPECT_EQ(r.out.find("text "), std::string::npos) << r.out;
    // The exact count catches a second `events`, which would add at least its own `end` line and
    // still leave the output ending as checked above.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 6) << r.out;
    // The message has to give both the line's number, counted from 1, and its text.
    EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("frobnicate 3"), std::string::npos) << r.err;
}

TEST(DriverCli, UsageErrorsExitWithTwoAndRunNoScript) {
    TempDir dir;
    // A command that runs ends its output with `end`, so the absence of that line below shows that
    // the script wasn't started.
    const std::string script = "frames 1\nfile\n";
    // Each case is wrong in one respect and otherwise complete, so the exit status can come only
    // from that. The first four are times: a word, a date without a time, an hour past 23 and an
    // empty value. A lone `--os` at the end checks an option whose value is missing.
    const std::string cases[] = {
        "--headless " + data_dir(dir) + " --now 'tomorrow'",
        "--headless " + data_dir(dir) + " --now '2026-03-01'",
        "--headless " + data_dir(dir) + " --now '2026-03-01 25:00:00'",
        "--headless " + data_dir(dir) + " --now ''",
        std::string("--headless --data-dir '' ") + now,
        "--headless " + data_dir(dir) + " " + now + " --os windows",
        "--headless " + data_dir(dir) + " " + now + " --os",
        "--headless " + data_dir(dir) + " " + now + " --speed 2",
        "--headless " + data_dir(dir) + " " + now + " extra-argument",
        "--headless " + data_dir(dir) + " " + now + " --voice",
        "--headless " + data_dir(dir) + " " + now + " --no-tone",
        "--headless " + data_dir(dir) + " " + now + " --script '" + dir.file("no such script") + "'",
        "--headless " + data_dir(dir) + " " + now + " --script '" + dir.path() + "'",
    };
    for (const std::string& args : cases) {
        const Result r = run_binary(dir, args, script);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out.find("end\n"), std::string::npos) << args << "\n" << r.out;
        EXPECT_FALSE(r.err.empty()) << args;
    }
    // Checked once after the loop, as all the cases share the folder: none of them may have saved
    // anything.
    EXPECT_FALSE(file_exists(dir.file("data/savedata.ini")));
}

TEST(DriverCli, AScriptThatIsAFolderIsAUsageErrorNamingIt) {
    TempDir dir;
    // On Linux a folder can be opened for reading like a file and only the read fails, so it takes
    // a check of its own to tell it from an empty script.
    std::filesystem::create_directory(dir.file("scripts"));
    const Result r = run_binary(dir,
                                "--headless " + data_dir(dir) + " " + now + " --script '" + dir.file("scripts") + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The whole of the error stream is compared, so a second message or a changed path would fail
    // too.
    EXPECT_EQ(r.err, "trevlo-squats: cannot read the script " + dir.file("scripts") + ": it is a folder\n");
}

TEST(DriverCli, TheOsOptionIsWhatTheIosTestSees) {
    TempDir dir;
    // The three runs differ only in `--os`. The tap opens a store page, and `events` prints its
    // address.
    const std::string script = "frames 14\ntap 100 850\nevents\n";
    const Result ios = run_binary(dir, "--headless " + data_dir(dir) + " " + now + " --os ios", script);
    const Result android = run_binary(dir, "--headless " + data_dir(dir) + " " + now + " --os android", script);
    const Result other = run_binary(dir, "--headless " + data_dir(dir) + " " + now, script);
    EXPECT_EQ(ios.status, 0);
    EXPECT_NE(ios.out.find("open-url \"https://apps.apple.com/"), std::string::npos) << ios.out;
    EXPECT_NE(android.out.find("/store/apps/developer?id="), std::string::npos) << android.out;
    // Without the option the app behaves as on Android, down to the last byte. The runs share a
    // data folder, so this also needs the earlier ones to leave nothing that changes the output.
    EXPECT_EQ(other.out, android.out);
}

TEST(DriverCli, SavedDataLivesInTheDataFolderAcrossRuns) {
    TempDir dir;
    // Neither `nested` nor `folder` is made here, so the first run has to create both levels.
    const std::string args = "--headless --data-dir '" + dir.file("nested/folder") + "' " + now;
    const Result first = run_binary(dir, args, "frames 14\ntap 320 640\nanswer 10\n");
    EXPECT_EQ(first.status, 0) << first.err;
    const Result second = run_binary(dir, args, "file\n");
    EXPECT_EQ(second.status, 0);
    // rfind with position 0 can match only at the very start, which makes this a "starts with"
    // test: any output before the section's heading gives npos instead of 0.
    EXPECT_EQ(second.out.rfind("[save1]\n", 0), 0u) << second.out;
    // The first run's answer must have reached the file: the second run has a script that only
    // prints it.
    EXPECT_NE(second.out.find("Firsttime=0\n"), std::string::npos) << second.out;
    EXPECT_EQ(second.out.substr(second.out.size() - 4), "end\n");
}

TEST(DriverCli, TheDefaultDataFolderIsTheUsersDataFolder) {
    TempDir dir;
    const std::string script = "frames 14\ntap 320 640\nanswer 10\n";
    // The variables are set for this one child. Both are given, and the file has to turn up under
    // XDG_DATA_HOME, which shows that it goes before HOME. HOME points into the test's folder as
    // well, to keep a real user's data out of reach.
    const Result xdg = run_binary(dir, std::string("--headless ") + now, script,
                                  "env XDG_DATA_HOME='" + dir.file("xdg") + "' HOME='" + dir.file("home") + "'");
    EXPECT_EQ(xdg.status, 0) << xdg.err;
    EXPECT_TRUE(file_exists(dir.file("xdg/trevlo-squats/savedata.ini")));
    // An empty XDG_DATA_HOME counts as not set, so the folder falls back to .local/share under
    // HOME. Setting it empty also keeps the tester's own value from leaking into the run.
    const Result home = run_binary(dir, std::string("--headless ") + now, script,
                                   "env XDG_DATA_HOME= HOME='" + dir.file("home") + "'");
    EXPECT_EQ(home.status, 0) << home.err;
    EXPECT_TRUE(file_exists(dir.file("home/.local/share/trevlo-squats/savedata.ini")));
}

TEST(DriverCli, WithoutNowTheClockStartsAtTheRealLocalTime) {
    TempDir dir;
    const Result r = run_binary(dir, "--headless " + data_dir(dir), "frames 14\ntap 320 700\nscreen\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // The record page shows the next training day: today, without a file.
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    // Local time, not UTC, since the two can lie on different days.
    localtime_r(&t, &local);
    // tm_mon counts from 0 and tm_year from 1900, and nothing is padded: mday 1, mon 2, year 126
    // gives "1/3/2026".
    const std::string today = std::to_string(local.tm_mday) + "/" + std::to_string(local.tm_mon + 1) + "/" +
                              std::to_string(local.tm_year + 1900);
    // The quotes belong to the search: without the first one, 1/3/2026 would also be found inside
    // 11/3/2026.
    EXPECT_NE(r.out.find("\"" + today + "\""), std::string::npos) << r.out;
}

TEST(DriverCli, ShotWritesAPngImage) {
    TempDir dir;
    // The space is deliberate: the script gives the path without quotes, so `shot` must take the
    // rest of its line as the path.
    const std::string png = dir.file("menu shot.png");
    const Result r = run_binary(dir, "--headless " + data_dir(dir) + " " + now, "frames 1\nshot " + png + "\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string bytes = read_file(png);
    // Stops the test on a missing or cut-off file, before its first bytes are compared.
    ASSERT_GE(bytes.size(), 8u);
    // The eight bytes that open every PNG file. They show the format without decoding the picture.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST(DriverCli, VersionAndHelpPrintAndExitWithZeroWithoutStartingTheApp) {
    TempDir dir;
    // Combined with `--headless` in either order, the two must still win over running the script.
    const std::string cases[] = {"--version", "--help", "-h", "--headless --help", "--version --headless"};
    for (const std::string& args : cases) {
        // A data folder and a script are supplied on purpose: an app that did start would print
        // `end` or make the folder, and both are checked.
        const Result r = run_binary(dir, args + " " + data_dir(dir), "frames 1\nfile\n");
        EXPECT_EQ(r.status, 0) << args << "\n" << r.err;
        EXPECT_EQ(r.err, "") << args;
        EXPECT_EQ(r.out.find("end\n"), std::string::npos) << args << "\n" << r.out;
    }
    EXPECT_FALSE(file_exists(dir.file("data")));
    const Result version = run_binary(dir, "--version");
    // regex_match has to cover the whole output, so one line and nothing else passes. The number
    // needs at least one dot: 0.1.0 fits, a bare 1 doesn't.
    EXPECT_TRUE(std::regex_match(version.out, std::regex("trevlo-squats [0-9]+(\\.[0-9]+)+\n"))) << version.out;
}

TEST(DriverCli, HelpSaysWhatEachOptionDoesAndWhereTheDataLives) {
    TempDir dir;
    const Result xdg = run_binary(dir, "--help", "", "env XDG_DATA_HOME='" + dir.file("xdg") + "'");
    EXPECT_EQ(xdg.status, 0);
    // Each option starts a line and is followed by what it does.
    for (const char* option :
         {"--headless", "--script", "--data-dir", "--now", "--os", "--voice", "--no-tone", "--version", "--help"}) {
        // The option must stand on a line indented by two spaces, then come two or more blanks and
        // a small letter. `\s` matches a line break too, so the description may begin on the next,
        // indented line.
        EXPECT_TRUE(std::regex_search(xdg.out, std::regex(std::string("\n  [^\n]*") + option + "[^\n]*\\s{2,}[a-z]")))
            << option << "\n"
            << xdg.out;
    }
    EXPECT_NE(xdg.out.find("savedata.ini"), std::string::npos) << xdg.out;
    // Help prints the folder as worked out from the environment, so it is checked for both
    // variables, as the default folder itself is.
    EXPECT_NE(xdg.out.find("(here: " + dir.file("xdg") + "/trevlo-squats)"), std::string::npos) << xdg.out;
    const Result home = run_binary(dir, "--help", "", "env XDG_DATA_HOME= HOME='" + dir.file("home") + "'");
    EXPECT_NE(home.out.find("(here: " + dir.file("home") + "/.local/share/trevlo-squats)"), std::string::npos)
        << home.out;
}

// ---------------------------------------------------------- copies of the data

// The commands on the command line; what each does is tested with data_commands.
TEST(DataCli, BackupExportAndRestoreFromTheCommandLine) {
    TempDir dir;
    // Plays a little to get a real save file. The rest of the test compares against that file, so
    // a failure here ends it.
    const Result day = run_binary(dir, "--headless " + data_dir(dir) + " " + now,
                                  "frames 20\ntap 320 640\nframes 5\nanswer 20\nframes 5\n");
    ASSERT_EQ(day.status, 0) << day.err;
    const std::string saved = read_file(dir.file("data/savedata.ini"));

    const Result backup = run_binary(dir, "backup '" + dir.file("copy.ini") + "' " + data_dir(dir));
    EXPECT_EQ(backup.status, 0) << backup.err;
    EXPECT_EQ(read_file(dir.file("copy.ini")), saved);
    // The option stands before the command here and after it in the backup above: both orders have
    // to work.
    const Result csv = run_binary(dir, data_dir(dir) + " export-csv '" + dir.file("log.csv") + "'");
    EXPECT_EQ(csv.status, 0) << csv.err;
    // This short play leaves no row to export, and the file still gets its heading.
    EXPECT_EQ(read_file(dir.file("log.csv")), "date,squats\n");

    // Progress=311 makes this file differ from the saved one, so the comparisons below can tell a
    // restore from no restore.
    write_file(dir.file("other.ini"), "[save1]\nFirsttime=0\nProgress=311\n");
    // The `n` on standard input answers the question that restore asks. Declining gives 1, apart
    // from the 2 of a usage error, and leaves the save as it was.
    const Result declined = run_binary(dir, "restore '" + dir.file("other.ini") + "' " + data_dir(dir), "n\n");
    EXPECT_EQ(declined.status, 1);
    EXPECT_EQ(read_file(dir.file("data/savedata.ini")), saved);
    // With `--yes` nothing is asked, so the empty input doesn't matter.
    const Result restored = run_binary(dir, "restore --yes '" + dir.file("other.ini") + "' " + data_dir(dir));
    EXPECT_EQ(restored.status, 0) << restored.err;
    EXPECT_EQ(read_file(dir.file("data/savedata.ini")), read_file(dir.file("other.ini")));
}

// Each way of running refuses the main command's options of the others, with
// one message per way, before it reads or writes anything.
TEST(DataCli, EachWayOfRunningRefusesTheOptionsOfTheOthers) {
    TempDir dir;
    // The part of the message that the five commands share; each case puts its command's name in
    // front.
    const std::string takes_no = " takes no --headless, --now, --script, --voice or --no-tone\n";
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {"--headless backup a.ini", "backup" + takes_no},
        {"--now '2026-03-01 10:00:00' export-csv a.ini", "export-csv" + takes_no},
        {"--script s.txt restore a.ini", "restore" + takes_no},
        {"--voice progress a.png", "progress" + takes_no},
        {"--no-tone remind", "remind" + takes_no},
        {"--headless remind", "remind" + takes_no},
        {"--now '2026-03-01 10:00:00'", "--now and --script need --headless\n"},
        {"--script s.txt", "--now and --script need --headless\n"},
        {"--headless --voice", "--voice and --no-tone are for the window, not --headless\n"},
        {"--headless --no-tone", "--voice and --no-tone are for the window, not --headless\n"},
        // An empty value is refused whichever way it was meant for, first.
        {"--now '' --voice backup a.ini", "--now must be \"YYYY-MM-DD HH:MM:SS\", not \"\"\n"},
        {"--headless --voice --data-dir ''", "--data-dir needs a folder\n"},
        {"--data-dir '' remind", "--data-dir needs a folder\n"},
    };
    for (const auto& c : cases) {
        // The data folder is added only where a case doesn't name one itself. Otherwise the cases
        // with an empty `--data-dir` would carry a second value for the option under test.
        const Result r = run_binary(
            dir, c.args + " " + (c.args.find("--data-dir") == std::string::npos ? data_dir(dir) : ""),
            "frames 1\nfile\n");
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
        // Compared whole, so a command line with two mistakes must still give one message, and the
        // right one of the two.
        EXPECT_EQ(r.err, "trevlo-squats: " + c.message) << c.args;
    }
    EXPECT_FALSE(file_exists(dir.file("data")));
    EXPECT_FALSE(file_exists(dir.file("a.ini")));
    EXPECT_FALSE(file_exists(dir.file("a.png")));
}

TEST(DataCli, UsageErrorsExitWithTwo) {
    TempDir dir;
    // A missing file name, one file too many, an option of the headless run before and after a
    // command, and two commands at once.
    for (const std::string args : {"restore", "backup a.ini b.ini", "--headless backup a.ini", "backup --now x a.ini",
                                   "export-csv a.ini restore b.ini"}) {
        const Result r = run_binary(dir, args + " " + data_dir(dir));
        EXPECT_EQ(r.status, 2) << args << "\n" << r.err;
        EXPECT_FALSE(r.err.empty()) << args;
        EXPECT_FALSE(file_exists(dir.file("a.ini"))) << args;
    }
}

}  // namespace
}  // namespace trevlo::test
