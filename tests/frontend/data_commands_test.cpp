// The desktop's backup, export-csv and restore commands: what they write,
// what they refuse, and that a refused or failed restore leaves the data in
// use as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "frontend/headless/data_commands.h"
#include "platform/ini_store.h"
#include "records/data_copy.h"
#include "support/fixture.h"
#include "support/odd_files.h"

namespace trevlo::test {
namespace {

// Runs the backup, CSV, progress picture and restore commands on real files in a temporary folder,
// and checks the exit status, what went to each output stream and the bytes left on disk. The file
// layer under them passes its calls on to the POSIX one, but a test can make renames fail, reads
// fail or a path count as write-protected. The fixture hands a command string streams and returns
// what it wrote as an Outcome. A test usually seeds the data file first, then runs a command and
// compares the files with what they held before. Two parameterised suites reuse the fixture, one
// with odd files where a command reads and one with odd files where it writes.
const std::string one_day =
    "[save1]\nFirsttime=0\nProgress=112\nTotal=35\nDay=1\nNextworkout=20514.5\n\n"
    "[Date]\n0=1/3/2026\n\n[Dailytotal]\n0=35\n";
// Day=2 matches the two dates and the two daily totals, and Total=70 is their sum. Restore checks
// that the day count agrees with the log, so a change here has to keep them in step.
const std::string two_days =
    "[save1]\nFirsttime=0\nProgress=113\nTotal=70\nDay=2\nNextworkout=20515.5\n\n"
    "[Date]\n0=1/3/2026\n1=2/3/2026\n\n[Dailytotal]\n0=35\n1=35\n";

// The real files, with the replace's rename failing when asked.
class RenameFailingSteps final : public ReplaceSteps {
public:
    std::optional<TempFile> create_temp(const std::string& dir, const std::string& prefix) override {
        return real.create_temp(dir, prefix);
    }
    bool write(const TempFile& file, const char* data, std::size_t size) override {
        return real.write(file, data, size);
    }
    bool sync(const TempFile& file) override { return real.sync(file); }
    bool close(const TempFile& file) override { return real.close(file); }
    // When the switch is on, && stops before the real rename: the file at the target is not
    // touched, and the temporary file is still there for the replace to clear away.
    bool rename(const std::string& from, const std::string& to) override {
        return !fail_renames && real.rename(from, to);
    }
    bool sync_dir(const std::string& dir) override { return real.sync_dir(dir); }
    bool remove(const std::string& path) override { return real.remove(path); }
    // While the switch is on this text is returned whatever failed, so a test can look for it in a
    // command's error output.
    std::string last_error() const override { return fail_renames ? "no space left on device" : real.last_error(); }

    PosixReplaceSteps real;
    bool fail_renames = false;
};

// Passes calls to the real file layer, which does its replacing through the steps below. A failing
// rename therefore happens inside the real replace, after the real temporary file has been made.
class RenameFailing final : public FileOps {
public:
    FileStamp stat(const std::string& path) override { return real.stat(path); }
    PathKind kind(const std::string& path) override { return real.kind(path); }
    ReadResult read_file(const std::string& path, std::string& out, std::uint64_t most) override {
        // Paths are compared as exact strings, so a test must list a path just as the command will
        // pass it. The flag is set anew on each read.
        read_refused = std::find(unreadable.begin(), unreadable.end(), path) != unreadable.end();
        return read_refused ? ReadResult::failed : real.read_file(path, out, most);
    }
    bool ensure_dir(const std::string& dir) override { return real.ensure_dir(dir); }
    Replaced replace(const std::string& path, const std::string& text) override { return real.replace(path, text); }
    bool remove(const std::string& path) override { return real.remove(path); }
    std::vector<std::string> temp_files(const std::string& dir, const std::string& prefix) override {
        return real.temp_files(dir, prefix);
    }
    std::optional<std::string> save_target(const std::string& path) override { return real.save_target(path); }
    // As the permissions say, or write-protected when named here (a test run as root is refused nothing).
    bool may_write(const std::string& path) override {
        // Both must agree: a path that is not listed is still subject to its real permissions.
        return std::find(write_protected.begin(), write_protected.end(), path) == write_protected.end() &&
               real.may_write(path);
    }
    // Speaks for the latest read: after a refused one this text stays until another read goes
    // through.
    std::string last_error() const override { return read_refused ? "Permission denied" : real.last_error(); }

    std::vector<std::string> write_protected;
    // Read as a file this process may not read (root reads any).
    std::vector<std::string> unreadable;
    bool read_refused = false;
    // Must stay declared before the two members below: members are initialised in declaration
    // order, and both of them are bound to this one.
    RenameFailingSteps steps;
    PosixFileOps real{steps};
    // A second name for the switch inside the steps, so that a test can set it on the file layer
    // itself.
    bool& fail_renames = steps.fail_renames;
};

// A status of -1 means that no command ran, which neither an expected 0 nor an expected 1 will
// match.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

class DataCommands : public testing::Test {
protected:
    // Naming the folder does not create it. A test that skips seed starts with no data folder at
    // all.
    std::string data() const { return dir.file("data"); }
    std::string saved() const { return data() + "/savedata.ini"; }
    // The text is written by the test's own helper and not through the faked layer, so the failure
    // switches do not affect seeding.
    void seed(const std::string& text) {
        files.ensure_dir(data());
        write_file(saved(), text);
    }

    // Takes any callable that accepts the streams and returns an exit status. The answer is the
    // whole of standard input, so an empty one means the input ends at once.
    template <class Command>
    Outcome run(Command command, const std::string& answer = "") {
        std::istringstream in(answer);
        std::ostringstream out, err;
        Outcome r;
        r.status = command(DataCommandStreams{in, out, err});
        // The streams are local to this call, so their text is copied into the result before they
        // go.
        r.out = out.str();
        r.err = err.str();
        return r;
    }
    Outcome backup(const std::string& file) {
        return run([&](DataCommandStreams io) { return run_backup(files, data(), file, io); });
    }
    Outcome export_csv(const std::string& file) {
        return run([&](DataCommandStreams io) { return run_export_csv(files, data(), file, io); });
    }
    Outcome progress(const std::string& file) {
        // A stand-in for the picture: the command's checks are what is tested here.
        const ProgressPng png = [](std::string_view savedata, std::string&) -> std::optional<std::string> {
            // Names the size of the saved data it was given and never fails, so a failing progress
            // command has failed in its own checks.
            return "PNG of " + std::to_string(savedata.size()) + " bytes";
        };
        return run([&](DataCommandStreams io) { return run_progress(files, data(), file, png, io); });
    }
    // Lets one loop put the same case to all three commands that write a copy.
    enum class Command { backup, csv, progress };
    Outcome copy(Command command, const std::string& file) {
        switch (command) {
            case Command::backup: return backup(file);
            case Command::csv: return export_csv(file);
            case Command::progress: return progress(file);
        }
        // Reached only by a value outside the enumerators; the status of -1 then fails the test
        // that asked.
        return {};
    }
    // With confirmed set, the restore goes ahead without needing an answer, so the answer can be
    // left empty.
    Outcome restore(const std::string& file, const std::string& answer, bool confirmed = false) {
        return run([&](DataCommandStreams io) { return run_restore(files, data(), file, confirmed, io); }, answer);
    }

    TempDir dir;
    RenameFailing files;
};

TEST_F(DataCommands, BackupThenRestoreBringsTheDataBack) {
    seed(one_day);
    const Outcome saved_copy = backup(dir.file("copy.ini"));
    EXPECT_EQ(saved_copy.status, 0) << saved_copy.err;
    EXPECT_EQ(read_file(dir.file("copy.ini")), one_day);
    EXPECT_NE(saved_copy.out.find("1 training day, 35 squats"), std::string::npos) << saved_copy.out;

    // The data in use is changed between the two commands; otherwise a restore that did nothing
    // would pass as well.
    write_file(saved(), two_days);
    const Outcome restored = restore(dir.file("copy.ini"), "y\n");
    EXPECT_EQ(restored.status, 0) << restored.err;
    EXPECT_NE(restored.out.find("Replace the data in use (2 training days, 70 squats) with"), std::string::npos)
        << restored.out;
    EXPECT_EQ(read_file(saved()), one_day);
}

// Goes through the ways of not saying yes: a no, an empty line, input that ends without a line,
// and another word. Each gives status 1 and keeps the data.
TEST_F(DataCommands, RestoreWithoutAYesOrWithItsFlag) {
    seed(one_day);
    write_file(dir.file("copy.ini"), two_days);
    for (const char* answer : {"n\n", "\n", "", "maybe\n"}) {
        const Outcome r = restore(dir.file("copy.ini"), answer);
        EXPECT_EQ(r.status, 1) << answer;
        EXPECT_NE(r.out.find("Not restored; your data is unchanged."), std::string::npos) << r.out;
        EXPECT_EQ(read_file(saved()), one_day) << answer;
    }
    // Input is empty here, which was a refusal in the loop above, so it is the flag alone that
    // lets this restore through.
    const Outcome r = restore(dir.file("copy.ini"), "", true);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(saved()), two_days);
}

// Into a data folder not made yet, as on a new computer.
TEST_F(DataCommands, RestoreOverDataThatCannotBeReadSaysSoBeforeItAsks) {
    seed(one_day);
    write_file(dir.file("copy.ini"), two_days);
    // Only reads through the faked layer are refused. The test's own read_file still sees the real
    // contents, which is how the checks below can compare them.
    files.unreadable = {saved()};
    const Outcome declined = restore(dir.file("copy.ini"), "n\n");
    EXPECT_EQ(declined.status, 1);
    // The question still comes, with the reason in the place where the day and squat counts would
    // stand.
    EXPECT_NE(declined.out.find("Replace the data in use (which cannot be read: Permission denied) with"),
              std::string::npos)
        << declined.out;
    EXPECT_EQ(read_file(saved()), one_day);
    const Outcome r = restore(dir.file("copy.ini"), "y\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(saved()), two_days) << "replaced once the person says so";
}

// Nothing is seeded, so the data folder does not exist and the restore has to make it. The full
// word "yes" is accepted as well as "y".
TEST_F(DataCommands, RestoreOntoNoDataYet) {
    write_file(dir.file("copy.ini"), two_days);
    const Outcome r = restore(dir.file("copy.ini"), "yes\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("(none yet)"), std::string::npos) << r.out;
    EXPECT_EQ(read_file(saved()), two_days);
}

TEST_F(DataCommands, ARefusedOrFailedRestoreLeavesTheDataAsItWas) {
    seed(one_day);
    // The last five characters are the line "1=35" and its line break. What remains has Day=2 and
    // two dates but one daily total, so the parts no longer agree.
    write_file(dir.file("damaged.ini"), two_days.substr(0, two_days.size() - 5));
    const Outcome damaged = restore(dir.file("damaged.ini"), "y\n");
    EXPECT_EQ(damaged.status, 1);
    // Empty output shows that the file was judged before the question, even though a "y" was
    // waiting.
    EXPECT_EQ(damaged.out, "") << "nothing is asked about a refused file";
    EXPECT_NE(damaged.err.find("not restored: This file is damaged"), std::string::npos) << damaged.err;

    const Outcome missing = restore(dir.file("nowhere.ini"), "y\n");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read " + dir.file("nowhere.ini")), std::string::npos) << missing.err;

    write_file(dir.file("copy.ini"), two_days);
    // The copy is sound this time, so the restore passes its checks and fails only when the new
    // file is moved into place.
    files.fail_renames = true;
    const Outcome full = restore(dir.file("copy.ini"), "y\n");
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("no space left on device"), std::string::npos) << full.err;
    // Checked once, after all three attempts: the damaged file, the missing one and the failed
    // rename.
    EXPECT_EQ(read_file(saved()), one_day);
}

TEST_F(DataCommands, ExportCsvWritesTheLog) {
    seed(two_days);
    const Outcome r = export_csv(dir.file("log.csv"));
    EXPECT_EQ(r.status, 0) << r.err;
    // The saved dates are day first: 1/3/2026 becomes 2026-03-01, the first of March.
    EXPECT_EQ(read_file(dir.file("log.csv")), "date,squats\n2026-03-01,35\n2026-03-02,35\n");
}

TEST_F(DataCommands, BackupAndExportErrors) {
    // No seed yet, so there is neither a data folder nor a data file, and no empty copy may
    // appear.
    const Outcome nothing = backup(dir.file("copy.ini"));
    EXPECT_EQ(nothing.status, 1);
    EXPECT_NE(nothing.err.find("no saved data yet"), std::string::npos) << nothing.err;
    EXPECT_FALSE(file_exists(dir.file("copy.ini")));
    EXPECT_EQ(export_csv(dir.file("log.csv")).status, 1);

    seed(one_day);
    // The parent folders of the target do not exist, and the command must report that with the
    // full path.
    const Outcome no_folder = backup(dir.file("no/such/folder/copy.ini"));
    EXPECT_EQ(no_folder.status, 1);
    EXPECT_NE(no_folder.err.find("cannot write " + dir.file("no/such/folder/copy.ini")), std::string::npos)
        << no_folder.err;

    // The older copy has text that no command would write, so a comparison shows at once whether
    // it was replaced.
    write_file(dir.file("copy.ini"), "older copy\n");
    files.fail_renames = true;
    const Outcome full = backup(dir.file("copy.ini"));
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(read_file(dir.file("copy.ini")), "older copy\n") << "a failed backup keeps the file it would replace";
    EXPECT_EQ(export_csv(dir.file("copy.ini")).status, 1);
    std::vector<std::string> left;
    // Lists the names directly under the temporary folder, hidden ones included, since a temporary
    // file would begin with a dot.
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) left.push_back(e.path().filename());
    // A directory iterator gives its entries in no fixed order, so they are sorted before the
    // comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"copy.ini", "data"})) << "no temporary file is left behind";
}

// Odd files where a command reads or writes: each is refused in one line
// naming it and why, at once (nothing waits on a FIFO), with the data and
// any older copy as they were.
struct OddFile {
    // Also becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    // Makes the odd file at `path`; false when this machine cannot.
    std::function<bool(const std::string& path)> make;
    // The part of the message that tells what is wrong. The tests put the path in front of it, so
    // the whole must match the command's wording exactly.
    const char* says;
};

// For reading, a link is followed: the link to /dev/zero is reported as a device, not as a link.
// For writing, further below, a link is refused as such.
const OddFile odd_sources[] = {
    {"fifo", make_fifo, "not a regular file (it is a FIFO)"},
    {"link_to_dev_zero", link_to_dev_zero, "not a regular file (it is a device)"},
    {"device_node", make_device, "not a regular file (it is a device)"},
    {"folder", make_folder, "not a regular file (it is a folder)"},
};

class OddSource : public DataCommands, public testing::WithParamInterface<OddFile> {};

// The odd file stands at the data file's own path. Both commands aim at an existing copy, which
// must keep its text.
TEST_P(OddSource, AsTheDataInUseNoCopyIsMadeAndTheOlderCopyIsKept) {
    files.ensure_dir(data());
    if (!GetParam().make(saved())) GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
    write_file(dir.file("copy.ini"), one_day);
    for (const bool csv : {false, true}) {
        const Outcome r = csv ? export_csv(dir.file("copy.ini")) : backup(dir.file("copy.ini"));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("no copy made: cannot read " + saved() + ": it is " + std::string(GetParam().says)),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(read_file(dir.file("copy.ini")), one_day);
    }
}

TEST_P(OddSource, AsTheDataInUseARestoreLeavesItInPlace) {
    files.ensure_dir(data());
    if (!GetParam().make(saved())) GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
    // lstat looks at the entry itself, so for the link row it is the link that is compared and not
    // the device behind it.
    struct ::stat before {};
    ASSERT_EQ(::lstat(saved().c_str(), &before), 0);
    write_file(dir.file("copy.ini"), one_day);
    // Confirmed in advance, so the status of 1 comes from the odd file and not from a missing yes.
    const Outcome r = restore(dir.file("copy.ini"), "", true);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("not restored, your data is unchanged"), std::string::npos) << r.err;
    struct ::stat after {};
    ASSERT_EQ(::lstat(saved().c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode) << "still a " << GetParam().name;
    // Putting a new file in place by rename would give the path another inode; the same number and
    // mode show that the old entry is still there.
    EXPECT_EQ(after.st_ino, before.st_ino);
}

// Here the data in use is sound and the file to restore from is the odd one. The question is
// already answered, so only the refusal can stop the command.
TEST_P(OddSource, AsTheCopyToRestoreIsRefusedAtOnce) {
    seed(one_day);
    if (!GetParam().make(dir.file("odd"))) GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
    const Outcome r = restore(dir.file("odd"), "y\n", true);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("not restored: " + dir.file("odd") + ": it is " + std::string(GetParam().says)),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("Your data is unchanged."), std::string::npos) << r.err;
    EXPECT_EQ(read_file(saved()), one_day);
}

INSTANTIATE_TEST_SUITE_P(Files, OddSource, testing::ValuesIn(odd_sources),
                         [](const testing::TestParamInfo<OddFile>& row) { return std::string(row.param.name); });

// Each of these is refused by what stands at the path itself. The link points to a name that does
// not exist, so writing through it would create that file, and its absence can be checked.
const OddFile odd_targets[] = {
    {"fifo", make_fifo, "is a FIFO; only a regular file is replaced"},
    {"link", [](const std::string& path) { return ::symlink("elsewhere.ini", path.c_str()) == 0; },
     "is a link; only a regular file is replaced"},
    {"device_node", make_device, "is a device; only a regular file is replaced"},
    {"folder", make_folder, "is a folder; only a regular file is replaced"},
    // Root may write any file: there the refusal is seen through the fake's list below.
    {"write_protected",
     [](const std::string& path) {
         // As root this gives false and the row is skipped, since root could write the file
         // despite mode 0444.
         std::ofstream(path) << "mine\n";
         return ::geteuid() != 0 && ::chmod(path.c_str(), 0444) == 0;
     },
     "is write-protected; it is not replaced"},
};

class OddTarget : public DataCommands, public testing::WithParamInterface<OddFile> {};

TEST_P(OddTarget, IsNeitherReplacedNorWrittenThrough) {
    seed(one_day);
    const std::string target = dir.file("target");
    if (!GetParam().make(target)) GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
    struct ::stat before {};
    ASSERT_EQ(::lstat(target.c_str(), &before), 0);
    // The three commands run one after another on the same target, and each is compared with the
    // state before the first, so a change made by any of them shows.
    for (const Command command : {Command::backup, Command::csv, Command::progress}) {
        const Outcome r = copy(command, target);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("not written: " + target + " " + GetParam().says), std::string::npos) << r.err;
        struct ::stat after {};
        ASSERT_EQ(::lstat(target.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode) << "still a " << GetParam().name;
        EXPECT_EQ(after.st_ino, before.st_ino);
    }
    // The link's target is relative, so it would be created in the folder that holds the link.
    EXPECT_FALSE(file_exists(dir.file("elsewhere.ini"))) << "nothing is written through a link";
}

INSTANTIATE_TEST_SUITE_P(Files, OddTarget, testing::ValuesIn(odd_targets),
                         [](const testing::TestParamInfo<OddFile>& row) { return std::string(row.param.name); });

TEST_F(DataCommands, AWriteProtectedFileIsNotReplacedNorOneALinkNames) {
    seed(one_day);
    write_file(dir.file("mine.ini"), "mine\n");
    ASSERT_EQ(::symlink(dir.file("mine.ini").c_str(), dir.file("through.ini").c_str()), 0);
    // Marks the file by its path and leaves its real mode alone, so this case also runs as root,
    // where the row above is skipped.
    files.write_protected = {dir.file("mine.ini")};
    for (const Command command : {Command::backup, Command::csv, Command::progress}) {
        const Outcome r = copy(command, dir.file("mine.ini"));
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("not written: " + dir.file("mine.ini") + " is write-protected"), std::string::npos)
            << r.err;
    }
    EXPECT_EQ(read_file(dir.file("mine.ini")), "mine\n");
    // A link the caller writes through is refused for the file it names.
    const auto why = refusal_of_path(files, dir.file("through.ini"), LinkRule::write_through);
    // Stops the test if there is no message, because the next line reads it. The list holds
    // mine.ini but not through.ini, so a refusal here means the link was resolved to the file it
    // names.
    ASSERT_TRUE(why.has_value());
    EXPECT_NE(why->find("is write-protected"), std::string::npos) << *why;
    // With the list empty the same command on the same file succeeds, which shows that the
    // refusals came from the list.
    files.write_protected.clear();
    EXPECT_EQ(backup(dir.file("mine.ini")).status, 0) << "writable again, it is replaced";
}

TEST_F(DataCommands, DataTooLargeToReadMakesNoCopyAndKeepsTheOlderOne) {
    files.ensure_dir(data());
    // One byte over the limit, so a check that is off by one would let it through.
    ASSERT_TRUE(make_huge(IniStore::max_file_bytes + 1, saved()));
    write_file(dir.file("copy.ini"), one_day);
    for (const bool csv : {false, true}) {
        const Outcome r = csv ? export_csv(dir.file("copy.ini")) : backup(dir.file("copy.ini"));
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("no copy made: cannot read " + saved() + ": it is larger than 64 MiB"), std::string::npos)
            << r.err;
        EXPECT_EQ(r.out.find("Saved"), std::string::npos) << r.out;
        EXPECT_EQ(read_file(dir.file("copy.ini")), one_day);
    }
    // Restore has a limit of its own for the file it is given, so that one is tested with a file
    // one byte over it.
    ASSERT_TRUE(make_huge(savedata_size_limit + 1, dir.file("huge.ini")));
    const Outcome r = restore(dir.file("huge.ini"), "", true);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("too large"), std::string::npos) << r.err;
}

// However small the size looked (a file growing as it is read, or one the
// system gives no size for), no more than the limit is read.
TEST(PosixRead, TheLimitHoldsWhateverTheSizeSaid) {
    PosixFileOps files;
    struct ::stat st {};
    // The kernel reports size 0 for this file although it has contents. A check of the size alone
    // would let it pass, so the limit has to be kept while the bytes are read.
    ASSERT_EQ(::stat("/proc/self/maps", &st), 0);
    ASSERT_EQ(st.st_size, 0) << "the system names no size for it";
    std::string text;
    EXPECT_EQ(files.read_file("/proc/self/maps", text, 10), ReadResult::too_large);
    // When the limit is passed, the caller's string must be empty and not hold the first few
    // bytes.
    EXPECT_EQ(text, "");
    EXPECT_EQ(files.last_error(), "it is larger than 10 bytes");
    // The same file with a limit of 1048576 bytes is read in full, so the refusal above was about
    // the limit and not about the kind of file.
    EXPECT_EQ(files.read_file("/proc/self/maps", text, 1u << 20), ReadResult::ok);
    EXPECT_FALSE(text.empty());
}

// Tries the data file itself and two other names. The folder decides, not the name, so even a
// harmless looking copy.ini is refused there.
TEST_F(DataCommands, ACopyIsNeverWrittenIntoTheDataFolder) {
    seed(two_days);
    for (const char* own : {"savedata.ini", "reminders.txt", "copy.ini"}) {
        const Outcome csv = export_csv(data() + "/" + own);
        EXPECT_EQ(csv.status, 1) << own;
        EXPECT_NE(csv.err.find("is in the data folder"), std::string::npos) << csv.err;
        EXPECT_EQ(backup(data() + "/" + own).status, 1) << own;
    }
    EXPECT_EQ(read_file(saved()), two_days) << "the progress is untouched";
    EXPECT_FALSE(file_exists(data() + "/copy.ini"));
}

// Every way into the data folder: a subfolder, a link to it, ".." back into
// it; compared as real folders all the way up, for each command that writes a copy.
TEST_F(DataCommands, NoCopyGoesIntoTheDataFolderByAnyPath) {
    seed(two_days);
    files.ensure_dir(data() + "/sub/deeper");
    // A second way in: paths through this link hold no trace of the data folder's own name.
    ASSERT_EQ(::symlink(data().c_str(), dir.file("to-data").c_str()), 0);
    files.ensure_dir(dir.file("outside"));
    // One target lies in a folder that does not exist yet, so it must be recognised by the folders
    // above it. The last leaves through ".." and comes back, which a comparison of plain path text
    // would miss.
    const std::string targets[] = {
        data() + "/sub/pic.png",     data() + "/sub/deeper/pic.png",  data() + "/sub/not-made-yet/pic.png",
        dir.file("to-data/pic.png"), dir.file("to-data/sub/pic.png"), dir.file("outside/../data/sub/pic.png"),
    };
    for (const std::string& target : targets) {
        for (const Command command : {Command::backup, Command::csv, Command::progress}) {
            const Outcome r = copy(command, target);
            EXPECT_EQ(r.status, 1) << target;
            EXPECT_NE(r.err.find("is in the data folder"), std::string::npos) << target << ": " << r.err;
        }
    }
    EXPECT_EQ(read_file(saved()), two_days);
    // Looks at the real places the targets would have led to, so a copy written through the link
    // or the ".." path would be found too.
    for (const char* made : {"/sub/pic.png", "/sub/deeper/pic.png", "/pic.png"})
        EXPECT_FALSE(file_exists(data() + made)) << made;
    // Beside the data folder is outside it.
    EXPECT_EQ(progress(dir.file("outside/pic.png")).status, 0);
    // Its path begins with the same text as the data folder's path, "data" against
    // "data-copy.ini". It must be accepted, so whole folder names have to be compared and not just
    // leading characters.
    EXPECT_EQ(backup(dir.file("data-copy.ini")).status, 0);
}

// `progress - 1<>savedata.ini`: standard output is the data file itself.
TEST_F(DataCommands, StandardOutputThatIsTheDataFileIsRefused) {
    seed(one_day);
    for (const Command command : {Command::backup, Command::csv, Command::progress}) {
        std::istringstream in;
        std::ostringstream out, err;
        // The fourth value names the file that standard output stands for. The fixture's run
        // leaves it out, so the streams are built by hand here.
        DataCommandStreams io{in, out, err, saved()};
        const int status = command == Command::backup ? run_backup(files, data(), "-", io)
                           : command == Command::csv
                               ? run_export_csv(files, data(), "-", io)
                               : run_progress(
                                     files, data(), "-",
                                     [](std::string_view, std::string&) { return std::optional<std::string>("png"); },
                                     io);
        EXPECT_EQ(status, 1);
        // The refusal has to come before the first byte is written, since in real use that byte
        // would already land in the data file.
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find("not written: standard output is the data file " + saved()), std::string::npos)
            << err.str();
    }
    EXPECT_EQ(read_file(saved()), one_day);
}

TEST_F(DataCommands, ADataFileThatIsALinkToNothingIsSaidToBeSo) {
    files.ensure_dir(data());
    // The entry exists but what it names does not. That must be told apart from having no data
    // yet, which has a different message.
    ASSERT_EQ(::symlink("gone.ini", saved().c_str()), 0);
    for (const Command command : {Command::backup, Command::csv, Command::progress}) {
        const Outcome r = copy(command, dir.file("copy"));
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("the data file " + saved() + " is a link to nothing"), std::string::npos) << r.err;
        EXPECT_FALSE(file_exists(dir.file("copy")));
    }
}

// With "-" the copy itself goes to standard output and the report to standard error, so that what
// is piped on holds exactly the copy's bytes.
TEST_F(DataCommands, DashWritesToStandardOutput) {
    seed(one_day);
    const Outcome copy = backup("-");
    EXPECT_EQ(copy.status, 0) << copy.err;
    EXPECT_EQ(copy.out, one_day);
    EXPECT_NE(copy.err.find("Saved a copy of your data (1 training day, 35 squats) in standard output"),
              std::string::npos)
        << copy.err;
    const Outcome csv = export_csv("-");
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out, "date,squats\n2026-03-01,35\n");
    // The dash must not be taken as a file name, which would leave a file called "-" in the
    // working folder.
    EXPECT_FALSE(file_exists("-"));
}

TEST_F(DataCommands, ABackupOfALineTheAppCannotReadStillRestores) {
    // Keys that start with NUL bytes, as a damaged disk might leave them: the app never reads them.
    seed(one_day + std::string("\0\0=9\n", 5) + "[Other]\nx=1\n");
    ASSERT_EQ(backup(dir.file("copy.ini")).status, 0);
    // The backup holds what the app reads: the line with the NUL key and the unknown [Other]
    // section are both gone. The length of 5 given above is needed because a plain literal would
    // end at the first NUL.
    EXPECT_EQ(read_file(dir.file("copy.ini")), one_day);
    const Outcome r = restore(dir.file("copy.ini"), "", true);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(saved()), one_day);
}

TEST_F(DataCommands, ACopyOfDataRestoreWouldRefuseIsMadeAndSaidToBeSo) {
    // Two days counted, one logged: restore refuses this as a cut file.
    seed("[save1]\nDay=2\nTotal=9\n[Date]\n0=1/3/2026\n[Dailytotal]\n0=9\n");
    // Making a copy and accepting one are judged differently: the backup still succeeds with
    // status 0, and the warning goes to the error stream.
    const Outcome r = backup(dir.file("copy.ini"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("note: restore refuses this copy as the data in use stands: This file is damaged"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(file_exists(dir.file("copy.ini")));
}

TEST_F(DataCommands, ACopyRemovesWhatAKilledCopyLeftBesideIt) {
    seed(one_day);
    // The form of a leftover: a dot, the target's name, ".trevlo-" and six characters.
    write_file(dir.file(".copy.ini.trevlo-Ab12Cd"), "half a copy");
    // The user's own files beside it, however much they look like one.
    for (const char* theirs : {".copy.ini.keep", ".copy.ini.backup", ".copy.ini.Ab12Cd", ".other.ini.trevlo-Ab12Cd"})
        write_file(dir.file(theirs), "not ours");
    // The backup must succeed and clear away the leftover for its own target. The four other names
    // each miss one part of the form: three lack ".trevlo-" and one belongs to another target, so
    // they must all stay.
    ASSERT_EQ(backup(dir.file("copy.ini")).status, 0);
    EXPECT_FALSE(file_exists(dir.file(".copy.ini.trevlo-Ab12Cd")));
    for (const char* theirs : {".copy.ini.keep", ".copy.ini.backup", ".copy.ini.Ab12Cd", ".other.ini.trevlo-Ab12Cd"})
        EXPECT_TRUE(file_exists(dir.file(theirs))) << theirs;
}

}  // namespace
}  // namespace trevlo::test
