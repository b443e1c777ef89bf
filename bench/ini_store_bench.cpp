// savedata.ini: what a record page pays on every frame (open, ten reads,
// close of an unchanged file) beside a full read and parse of the same file,
// for training logs of 0, 1,000 and 100,000 entries.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/ini_store.h"
#include "platform/posix/posix_file_ops.h"

namespace {

using trevlo::IniStore;
using trevlo::key_of;

// A folder holding a savedata.ini with `entries` training days logged.
class LogFolder {
public:
    explicit LogFolder(std::int64_t entries) : entries_(entries) {
        std::string pattern = (std::filesystem::temp_directory_path() / "trevlo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        trevlo::PosixFileOps files;
        IniStore store(files, path_);
        store.open();
        store.write_int("save1", "Firsttime", 0);
        store.write_int("save1", "Progress", 523);
        store.write_int("save1", "Total", 19 * entries);
        store.write_int("save1", "Day", entries);
        store.write_real("save1", "Nextworkout", 20513.416666666668);
        for (std::int64_t day = 0; day < entries; ++day)
            store.write_text("Date", key_of(day), std::to_string(day % 28 + 1) + "/3/2026");
        for (std::int64_t day = 0; day < entries; ++day) store.write_int("Dailytotal", key_of(day), 100 + day % 50);
        store.close();
        bytes_ = std::filesystem::file_size(path_ + "/savedata.ini");
    }
    ~LogFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    LogFolder(const LogFolder&) = delete;
    LogFolder& operator=(const LogFolder&) = delete;

    const std::string& path() const { return path_; }
    std::int64_t entries() const { return entries_; }
    std::uintmax_t bytes() const { return bytes_; }

private:
    std::int64_t entries_;
    std::string path_;
    std::uintmax_t bytes_ = 0;
};

LogFolder& folder_for(std::int64_t entries) {
    static std::map<std::int64_t, std::unique_ptr<LogFolder>> folders;
    auto& f = folders[entries];
    if (!f) f = std::make_unique<LogFolder>(entries);
    return *f;
}

// The reads of one record-page frame: the day count, the total and the
// newest log rows.
std::int64_t ten_reads(IniStore& store) {
    const std::int64_t day = store.read_int("save1", "Day", 0);
    std::int64_t sum = store.read_int("save1", "Total", 0);
    for (std::int64_t k = day - 1; k > day - 5; --k) {
        sum += static_cast<std::int64_t>(store.read_text("Date", key_of(k), "None").size());
        sum += store.read_int("Dailytotal", key_of(k), 0);
    }
    return sum;
}

void label(benchmark::State& state, const LogFolder& f) {
    state.counters["entries"] = static_cast<double>(f.entries());
    state.counters["file_bytes"] = static_cast<double>(f.bytes());
}

// The store lives as long as the app; the file is unchanged between uses.
void BM_OpenTenReadsClose(benchmark::State& state) {
    LogFolder& f = folder_for(state.range(0));
    trevlo::PosixFileOps files;
    IniStore store(files, f.path());
    store.open();
    store.close();
    const auto parses = store.parse_count();
    for (auto _ : state) {
        store.open();
        benchmark::DoNotOptimize(ten_reads(store));
        store.close();
    }
    if (store.parse_count() != parses) state.SkipWithError("the unchanged file was parsed again");
    label(state, f);
}

// The same use with nothing kept from before: the file is read and parsed whole.
void BM_FullParseTenReads(benchmark::State& state) {
    LogFolder& f = folder_for(state.range(0));
    trevlo::PosixFileOps files;
    for (auto _ : state) {
        IniStore store(files, f.path());
        store.open();
        benchmark::DoNotOptimize(ten_reads(store));
        store.close();
    }
    label(state, f);
}

BENCHMARK(BM_OpenTenReadsClose)->Arg(0)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullParseTenReads)->Arg(0)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
