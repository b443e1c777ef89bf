// libFuzzer target: the store's open, reads, writes and close over a
// savedata.ini of arbitrary bytes, on files held in memory. A few bytes of
// the input choose the writes and a failing step; the rest is the file.
// After a save, a second store opening the file must read every value the
// first one read, and saving what it read again must change nothing. A
// backup of the file (the data as the app reads it) reads as the same
// figures, is its own backup, and restores whenever the file itself would.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/file_ops.h"
#include "platform/ini_store.h"
#include "records/data_copy.h"

namespace {

using trevlo::FileOps;
using trevlo::FileStamp;
using trevlo::IniDocument;
using trevlo::IniStore;

// Files in memory; the step numbered `fail_at` (counted over every call that
// can fail, the replace's own steps among them) fails once.
class MemoryFileOps final : public FileOps {
public:
    // Open to the harness, which plants files here before a store opens and looks at what is left
    // afterwards.
    std::map<std::string, std::string> files;
    // Counted from 0, so 0 fails the very first call that can fail. The default of -1 is not
    // reached by the count, so nothing fails.
    int fail_at = -1;

    FileStamp stat(const std::string& path) override {
        const auto it = files.find(path);
        if (it == files.end()) return FileStamp{};
        return FileStamp{true, 1, versions[path], it->second.size(), 0};
    }
    trevlo::PathKind kind(const std::string& path) override {
        return files.contains(path) ? trevlo::PathKind::regular : trevlo::PathKind::missing;
    }
    trevlo::ReadResult read_file(const std::string& path, std::string& out, std::uint64_t most) override {
        out.clear();
        const auto it = files.find(path);
        if (failing()) return trevlo::ReadResult::failed;
        if (it == files.end()) return trevlo::ReadResult::missing;
        if (it->second.size() > most) return trevlo::ReadResult::too_large;
        out = it->second;
        return trevlo::ReadResult::ok;
    }
    bool ensure_dir(const std::string&) override { return !failing(); }
    // The POSIX replace's steps in memory, each one that can fail counted:
    // the temporary file made, written, synced and closed, the rename, then
    // the folder's sync (whose failure leaves the new text in place).
    trevlo::Replaced replace(const std::string& path, const std::string& text) override {
        const std::string temp = trevlo::folder_of(path) + "/" + trevlo::temp_prefix(path) + "a1b2c3";
        const trevlo::Replaced failed{trevlo::Replaced::no, "injected failure"};
        if (failing()) return failed;
        files[temp].clear();
        ++versions[temp];
        for (int step = 0; step < 4; ++step) {
            if (!failing()) continue;
            files.erase(temp);
            ++versions[temp];
            return failed;
        }
        files[path] = text;
        files.erase(temp);
        ++versions[path];
        if (failing()) return {trevlo::Replaced::not_flushed, "injected failure"};
        return {trevlo::Replaced::yes, {}};
    }
    bool remove(const std::string& path) override {
        if (failing()) return false;
        files.erase(path);
        ++versions[path];
        return true;
    }
    std::vector<std::string> temp_files(const std::string& dir, const std::string& prefix) override {
        std::vector<std::string> out;
        for (const auto& [path, text] : files)
            if (path.rfind(dir + "/" + prefix, 0) == 0) out.push_back(path);
        return out;
    }
    std::optional<std::string> save_target(const std::string& path) override {
        if (failing()) return std::nullopt;
        return path;
    }
    std::string last_error() const override { return "injected failure"; }

private:
    // Each call uses up one step, whether it fails or not. With fail_at 2 the third call fails;
    // the count then moves on, so trying again gets past it.
    bool failing() { return steps++ == fail_at; }
    // Kept when a file is removed, so a path that comes back does not repeat an earlier version.
    std::map<std::string, std::uint64_t> versions;
    int steps = 0;
};

// Aborting is what makes libFuzzer report the input and keep it. The values are printed as C
// strings, so one that holds a zero byte shows only up to it.
[[noreturn]] void fail(const std::string& what, const std::string& section, const std::string& key,
                       const std::string& want, const std::string& got) {
    std::fprintf(stderr, "%s: [%s] %s: want \"%s\", got \"%s\"\n", what.c_str(), section.c_str(), key.c_str(),
                 want.c_str(), got.c_str());
    std::abort();
}

// The picks in LLVMFuzzerTestOneInput range over 0 to 3 here and 0 to 7 in the keys; a change of
// length needs a change there.
const char* const sections[] = {"save1", "Date", "Dailytotal", ""};
const char* const keys[] = {"Firsttime", "Progress", "Total", "Day", "Nextworkout", "0", "1", "99999"};
// Passed as the fallback when reading, so that a key that is gone can be told from one that holds
// an empty text.
const std::string missing = "\x01(missing)";

}  // namespace

// What a backup of `file` must keep: every figure the app reads from it.
void check_backup(const std::string& file) {
    const std::string backup = trevlo::savedata_as_read(file);
    // Compares the texts byte for byte; the checks further down compare the values read from them.
    if (trevlo::savedata_as_read(backup) != backup) fail("a backup of a backup differs", "", "", backup, "");
    // Each store has its own files, so neither can see the other's, and no step fails on them.
    MemoryFileOps a;
    MemoryFileOps b;
    a.files["/d/savedata.ini"] = file;
    b.files["/d/savedata.ini"] = backup;
    IniStore original(a, "/d");
    IniStore copy(b, "/d");
    original.open();
    copy.open();
    // The save1 values with the defaults the app reads them with.
    const std::pair<const char*, std::int64_t> wholes[] = {{"Firsttime", 1},
                                                           {"Progress", 111},
                                                           {"Total", 0},
                                                           {"Day", 0}};
    // Compares numbers and not text, because a backup may spell a value differently as long as the
    // app reads it the same.
    for (const auto& [key, fallback] : wholes) {
        const auto want = original.read_int("save1", key, fallback);
        const auto got = copy.read_int("save1", key, fallback);
        if (want != got) fail("a backup reads otherwise", "save1", key, std::to_string(want), std::to_string(got));
    }
    const double next_want = original.read_real("save1", "Nextworkout", 0.5);
    const double next_got = copy.read_real("save1", "Nextworkout", 0.5);
    // NaN is unequal to itself, so two of them have to be let through as the same reading.
    if (next_want != next_got && !(std::isnan(next_want) && std::isnan(next_got)))
        fail("a backup reads otherwise", "save1", "Nextworkout", std::to_string(next_want), std::to_string(next_got));
    // The log as the record pages and the CSV reach it: from Day - 1 down.
    const std::int64_t days = original.read_int("save1", "Day", 0);
    // Looks at the newest 64 entries at most, so a huge Day doesn't make one input take for ever:
    // Day=100 checks 99 down to 36. A Day of 0 or less checks none.
    for (std::int64_t k = days - 1; k >= 0 && k >= days - 64; --k) {
        const std::string want = original.read_text("Date", k, "None");
        const std::string got = copy.read_text("Date", k, "None");
        if (want != got) fail("a backup's log reads otherwise", "Date", std::to_string(k), want, got);
        const auto total_want = original.read_int("Dailytotal", k, 0);
        const auto total_got = copy.read_int("Dailytotal", k, 0);
        if (total_want != total_got)
            fail("a backup's log reads otherwise", "Dailytotal", std::to_string(k), std::to_string(total_want),
                 std::to_string(total_got));
    }
    original.close();
    copy.close();
    const trevlo::SavedataCheck file_check = trevlo::check_savedata(file);
    // Holds one way only: a file that restore takes must have a backup it takes too, with the same
    // figures. A file it refuses may still have a backup that is accepted.
    if (file_check.ok) {
        const trevlo::SavedataCheck backup_check = trevlo::check_savedata(backup);
        if (!backup_check.ok) fail("restore refuses the backup of a file it takes", "", "", file, backup_check.problem);
        if (backup_check.summary.days != file_check.summary.days ||
            backup_check.summary.total != file_check.summary.total)
            fail("a backup restores other figures", "", "", file, backup);
    }
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The store reports failed saves on standard error; here they are expected.
    std::cerr.setstate(std::ios::badbit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The provider takes numbers from the end of the data and strings from the front. The order of
    // the calls gives each byte its meaning, so changing it makes saved inputs mean something
    // else.
    FuzzedDataProvider input(data, size);
    const int writes = input.ConsumeIntegralInRange(0, 6);
    struct Write {
        std::string section, key;
        int kind;
        std::int64_t whole;
        double real;
        std::string text;
    };
    std::vector<Write> planned;
    for (int i = 0; i < writes; ++i) {
        Write w;
        w.section = sections[input.ConsumeIntegralInRange<std::size_t>(0, 3)];
        w.key = keys[input.ConsumeIntegralInRange<std::size_t>(0, 7)];
        // 0 writes the whole number, 1 the real and 2 the text. All three values are drawn
        // whatever the kind, so the layout of the input doesn't depend on it.
        w.kind = input.ConsumeIntegralInRange(0, 2);
        w.whole = input.ConsumeIntegral<std::int64_t>();
        w.real = input.ConsumeFloatingPoint<double>();
        w.text = input.ConsumeRandomLengthString(40);
        planned.push_back(w);
    }
    const bool fail_one = input.ConsumeBool();
    // Any of the first 13 steps may fail, or none.
    const int fail_at = fail_one ? input.ConsumeIntegralInRange(0, 12) : -1;
    const std::string file = input.ConsumeRemainingBytesAsString();
    check_backup(file);

    const std::string dir = "/data";
    const std::string path = dir + "/savedata.ini";
    MemoryFileOps files;
    files.files[path] = file;
    // The store has to clear this away as well: the count of files near the end allows
    // savedata.ini and nothing else.
    files.files[dir + "/.savedata.ini.zZ9yY8"] = "left by a killed save";
    files.fail_at = fail_at;

    // What the file and the writes read as, on files that never fail.
    MemoryFileOps clean;
    clean.files[path] = file;
    IniStore reference(clean, dir);
    IniStore first(files, dir);
    reference.open();
    first.open();
    for (const Write& w : planned) {
        // Both stores get the same writes in the same order, so when a key is written twice the
        // later value stands in both.
        for (IniStore* store : {&reference, &first}) {
            if (w.kind == 0) store->write_int(w.section, w.key, w.whole);
            if (w.kind == 1) store->write_real(w.section, w.key, w.real);
            if (w.kind == 2) store->write_text(w.section, w.key, w.text);
        }
    }
    // Every key the file holds and every key written.
    std::vector<std::pair<std::string, std::string>> names;
    // The names are copied into strings, because the views belong to a document that is gone once
    // this statement ends. A key may be listed twice, which only checks it twice.
    IniDocument::parse(file).for_each([&](std::string_view s, std::string_view k, std::string_view) {
        names.emplace_back(std::string(s), std::string(k));
    });
    for (const Write& w : planned) names.emplace_back(w.section, w.key);
    std::vector<std::string> seen;
    // Taken from the store whose files don't fail, and kept in the order of names, so seen[i] is
    // what names[i] must read as after the save.
    for (const auto& [s, k] : names) seen.push_back(reference.read_text(s, k, missing));
    first.close();
    // The injected failure hit the save, so the writes are still held. It strikes only once, so
    // opening and closing again gives them a second chance.
    if (first.has_unsaved_writes()) {
        first.open();
        first.close();
    }
    if (first.has_unsaved_writes()) return 0;  // a second failure: nothing more to check
    // A step chosen late may not have been reached yet; switching it off keeps it from striking
    // the second store's reads.
    files.fail_at = -1;

    IniStore second(files, dir);
    second.open();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string got = second.read_text(names[i].first, names[i].second, missing);
        if (got != seen[i]) fail("read back differs after a save", names[i].first, names[i].second, seen[i], got);
    }
    if (files.files.size() != 1) fail("a temporary file is left", "", "", "1 file", std::to_string(files.files.size()));
    const std::string saved = files.files.count(path) ? files.files[path] : "";
    // Without a write the file may still hold its original arbitrary bytes, which need not be laid
    // out as serialise would write them.
    if (!planned.empty()) {
        const std::string again = IniDocument::parse(saved).serialise();
        if (again != saved) fail("saving what was read changes the file", "", "", saved, again);
    }
    second.close();
    return 0;
}
