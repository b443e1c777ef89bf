// The store's saves killed at random moments: a child process saves a large
// file over and over and is killed with SIGKILL; every file left must be
// exactly a state that was saved, and the next open leaves no temporary file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/ini_store.h"
#include "platform/posix/posix_file_ops.h"
#include "support/fixture.h"

namespace trevlo::test {
namespace {

constexpr int kills = 200;
constexpr std::int64_t log_days = 8000;

std::vector<std::string> temps_in(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind(".savedata.ini.", 0) == 0) out.push_back(e.path().string());
    return out;
}

// The file as saved with Total at `total`: the rest never changes.
std::string state(const std::string& before_total, std::int64_t total, const std::string& after_total) {
    return before_total + std::to_string(total) + after_total;
}

// In the child: saves Total = from, from + 1, ... until killed.
[[noreturn]] void save_until_killed(IniStore& store, std::int64_t from, int ready) {
    const char byte = 1;
    if (::write(ready, &byte, 1) != 1) ::_exit(3);
    for (std::int64_t total = from;; ++total) {
        store.open();
        store.write_int("save1", "Total", total);
        store.close();
        if (store.has_unsaved_writes()) ::_exit(4);
    }
}

TEST(KillDuringSave, LeavesTheOldOrTheNewFileAndNoTempFileAfterTheNextOpen) {
    TempDir dir;
    PosixFileOps files;
    {
        IniStore store(files, dir.path());
        store.open();
        store.write_int("save1", "Total", 0);
        store.write_int("save1", "Day", log_days);
        for (std::int64_t day = 0; day < log_days; ++day) {
            store.write_text("Date", key_of(day), std::to_string(day % 28 + 1) + "/12/2026");
            store.write_int("Dailytotal", key_of(day), 100 + day % 50);
        }
        store.close();
    }
    const std::string first = read_file(dir.file("savedata.ini"));
    const std::string mark = "Total=0\n";
    const auto at = first.find(mark);
    ASSERT_NE(at, std::string::npos);
    const std::string before_total = first.substr(0, at + 6);
    const std::string after_total = first.substr(at + mark.size() - 1);

    // How long one save takes, so that the kills fall inside saves.
    const auto started = std::chrono::steady_clock::now();
    {
        IniStore store(files, dir.path());
        store.open();
        store.write_int("save1", "Total", 0);
        store.close();
    }
    const auto save_us = std::max<std::int64_t>(
        200, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count());

    std::mt19937 engine(9);
    std::int64_t last = 0;
    int with_temp = 0;
    for (int kill = 0; kill < kills; ++kill) {
        IniStore store(files, dir.path());
        store.open();
        ASSERT_TRUE(temps_in(dir.path()).empty()) << "after kill " << kill;
        ASSERT_EQ(store.read_int("save1", "Total", -1), last);

        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) save_until_killed(store, last + 1, ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<std::int64_t>(0, 3 * save_us)(engine)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;

        const std::string text = read_file(dir.file("savedata.ini"));
        const IniDocument doc = IniDocument::parse(text);
        const auto total = doc.find("save1", "Total");
        ASSERT_TRUE(total) << "after kill " << kill;
        const std::int64_t now = parse_int_or(*total, -1);
        ASSERT_GE(now, last) << "after kill " << kill;
        ASSERT_EQ(text, state(before_total, now, after_total)) << "after kill " << kill;
        last = now;
        if (!temps_in(dir.path()).empty()) ++with_temp;
    }
    IniStore after(files, dir.path());
    after.open();
    after.close();
    EXPECT_TRUE(temps_in(dir.path()).empty());
    // The drill is only worth its time if kills fell inside saves.
    EXPECT_GT(with_temp, 0);
    RecordProperty("kills_leaving_a_temp_file", with_temp);
}

}  // namespace
}  // namespace trevlo::test
