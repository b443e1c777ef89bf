// The desktop's backup, export-csv and restore commands: what they write,
// what they refuse, and that a refused or failed restore leaves the data in
// use as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "frontend/headless/data_commands.h"
#include "support/fixture.h"

namespace trevlo::test {
namespace {

const std::string one_day =
    "[save1]\nFirsttime=0\nProgress=112\nTotal=35\nDay=1\nNextworkout=20514.5\n\n"
    "[Date]\n0=1/3/2026\n\n[Dailytotal]\n0=35\n";
const std::string two_days =
    "[save1]\nFirsttime=0\nProgress=113\nTotal=70\nDay=2\nNextworkout=20515.5\n\n"
    "[Date]\n0=1/3/2026\n1=2/3/2026\n\n[Dailytotal]\n0=35\n1=35\n";

// The real files, with renames failing when asked.
class RenameFailing final : public FileOps {
public:
    FileStamp stat(const std::string& path) override { return real.stat(path); }
    bool read_all(const std::string& path, std::string& out) override { return real.read_all(path, out); }
    bool ensure_dir(const std::string& dir) override { return real.ensure_dir(dir); }
    std::optional<TempFile> create_temp(const std::string& dir, const std::string& prefix) override {
        return real.create_temp(dir, prefix);
    }
    bool write(const TempFile& file, const char* data, std::size_t size) override {
        return real.write(file, data, size);
    }
    bool sync(const TempFile& file) override { return real.sync(file); }
    bool close(const TempFile& file) override { return real.close(file); }
    bool rename(const std::string& from, const std::string& to) override {
        return !fail_renames && real.rename(from, to);
    }
    bool sync_dir(const std::string& dir) override { return real.sync_dir(dir); }
    bool remove(const std::string& path) override { return real.remove(path); }
    std::vector<std::string> temp_files(const std::string& dir, const std::string& prefix) override {
        return real.temp_files(dir, prefix);
    }
    std::optional<std::string> save_target(const std::string& path) override { return real.save_target(path); }
    std::string last_error() const override { return fail_renames ? "no space left on device" : real.last_error(); }

    PosixFileOps real;
    bool fail_renames = false;
};

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

class DataCommands : public testing::Test {
protected:
    std::string data() const { return dir.file("data"); }
    std::string saved() const { return data() + "/savedata.ini"; }
    void seed(const std::string& text) {
        files.ensure_dir(data());
        write_file(saved(), text);
    }

    template <class Command>
    Outcome run(Command command, const std::string& answer = "") {
        std::istringstream in(answer);
        std::ostringstream out, err;
        Outcome r;
        r.status = command(DataCommandStreams{in, out, err});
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

    write_file(saved(), two_days);
    const Outcome restored = restore(dir.file("copy.ini"), "y\n");
    EXPECT_EQ(restored.status, 0) << restored.err;
    EXPECT_NE(restored.out.find("Replace the data in use (2 training days, 70 squats) with"), std::string::npos)
        << restored.out;
    EXPECT_EQ(read_file(saved()), one_day);
}

TEST_F(DataCommands, RestoreWithoutAYesOrWithItsFlag) {
    seed(one_day);
    write_file(dir.file("copy.ini"), two_days);
    for (const char* answer : {"n\n", "\n", "", "maybe\n"}) {
        const Outcome r = restore(dir.file("copy.ini"), answer);
        EXPECT_EQ(r.status, 1) << answer;
        EXPECT_NE(r.out.find("Not restored; your data is unchanged."), std::string::npos) << r.out;
        EXPECT_EQ(read_file(saved()), one_day) << answer;
    }
    const Outcome r = restore(dir.file("copy.ini"), "", true);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(saved()), two_days);
}

// Into a data folder not made yet, as on a new computer.
TEST_F(DataCommands, RestoreOntoNoDataYet) {
    write_file(dir.file("copy.ini"), two_days);
    const Outcome r = restore(dir.file("copy.ini"), "yes\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("(none yet)"), std::string::npos) << r.out;
    EXPECT_EQ(read_file(saved()), two_days);
}

TEST_F(DataCommands, ARefusedOrFailedRestoreLeavesTheDataAsItWas) {
    seed(one_day);
    write_file(dir.file("damaged.ini"), two_days.substr(0, two_days.size() - 5));
    const Outcome damaged = restore(dir.file("damaged.ini"), "y\n");
    EXPECT_EQ(damaged.status, 1);
    EXPECT_EQ(damaged.out, "") << "nothing is asked about a refused file";
    EXPECT_NE(damaged.err.find("not restored: This file is damaged"), std::string::npos) << damaged.err;

    const Outcome missing = restore(dir.file("nowhere.ini"), "y\n");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read " + dir.file("nowhere.ini")), std::string::npos) << missing.err;

    write_file(dir.file("copy.ini"), two_days);
    files.fail_renames = true;
    const Outcome full = restore(dir.file("copy.ini"), "y\n");
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("no space left on device"), std::string::npos) << full.err;
    EXPECT_EQ(read_file(saved()), one_day);
}

TEST_F(DataCommands, ExportCsvWritesTheLog) {
    seed(two_days);
    const Outcome r = export_csv(dir.file("log.csv"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file(dir.file("log.csv")), "date,squats\n2026-03-01,35\n2026-03-02,35\n");
}

TEST_F(DataCommands, BackupAndExportErrors) {
    const Outcome nothing = backup(dir.file("copy.ini"));
    EXPECT_EQ(nothing.status, 1);
    EXPECT_NE(nothing.err.find("no saved data yet"), std::string::npos) << nothing.err;
    EXPECT_FALSE(file_exists(dir.file("copy.ini")));
    EXPECT_EQ(export_csv(dir.file("log.csv")).status, 1);

    seed(one_day);
    const Outcome no_folder = backup(dir.file("no/such/folder/copy.ini"));
    EXPECT_EQ(no_folder.status, 1);
    EXPECT_NE(no_folder.err.find("cannot write " + dir.file("no/such/folder/copy.ini")), std::string::npos)
        << no_folder.err;

    write_file(dir.file("copy.ini"), "older copy\n");
    files.fail_renames = true;
    const Outcome full = backup(dir.file("copy.ini"));
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(read_file(dir.file("copy.ini")), "older copy\n") << "a failed backup keeps the file it would replace";
    EXPECT_EQ(export_csv(dir.file("copy.ini")).status, 1);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) left.push_back(e.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"copy.ini", "data"})) << "no temporary file is left behind";
}

}  // namespace
}  // namespace trevlo::test
