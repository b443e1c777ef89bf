// savedata.ini: what a record page pays on every frame (open, ten reads,
// close of an unchanged file) beside a full read and parse of the same file,
// for training logs of 0, 1,000 and 100,000 entries; and the first open of
// 10 MB files of every shape, with the memory the store holds after it and
// at most during it, per byte of the file.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <algorithm>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/ini_store.h"
#include "platform/posix/posix_file_ops.h"
#include "support/memory_in_use.h"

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

// 10 MB of one shape of line, numbered from 0.
struct Shape {
    const char* name;
    std::function<std::string(std::size_t)> line;
};

const Shape shapes[] = {
    {"many sections", [](std::size_t i) { return "[s" + std::to_string(i) + "]\nk=1\n"; }},
    {"many sections with log keys", [](std::size_t i) { return "[s" + std::to_string(i) + "]\n1048575=1\n"; }},
    {"many keys", [](std::size_t i) { return std::to_string(i) + "=19\n"; }},
    {"short keys and no values",
     [](std::size_t i) {
         return std::to_string(i % 100000) + "=\n" + (i % 100000 == 99999 ? "[" + std::to_string(i) + "]\n" : "");
     }},
    {"long lines", [](std::size_t i) { return std::to_string(i) + "=" + std::string(180, 'v') + "\n"; }},
    {"lines too long to read", [](std::size_t i) { return std::to_string(i) + "=" + std::string(5000, 'v') + "\n"; }},
    {"the app's log",
     [](std::size_t i) {
         return "[Date]\n" + std::to_string(i) + "=28/12/2026\n[Dailytotal]\n" + std::to_string(i) + "=135\n";
     }},
};

class ShapeFolder {
public:
    explicit ShapeFolder(const Shape& shape) {
        std::string pattern = (std::filesystem::temp_directory_path() / "trevlo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
        std::string text = "[save1]\nTotal=5\n";
        for (std::size_t i = 0; text.size() < (10u << 20); ++i) text += shape.line(i);
        std::ofstream(path_ + "/savedata.ini", std::ios::binary) << text;
        bytes_ = text.size();
    }
    ~ShapeFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ShapeFolder(const ShapeFolder&) = delete;
    ShapeFolder& operator=(const ShapeFolder&) = delete;
    const std::string& path() const { return path_; }
    std::size_t bytes() const { return bytes_; }

private:
    std::string path_;
    std::size_t bytes_ = 0;
};

// The first open of a 10 MB file: read, parsed and looked up in.
void BM_FirstOpen10MB(benchmark::State& state) {
    const Shape& shape = shapes[state.range(0)];
    state.SetLabel(shape.name);
    const ShapeFolder folder(shape);
    trevlo::PosixFileOps files;
    std::size_t held = 0;
    std::size_t most = 0;
    for (auto _ : state) {
        const std::size_t before = trevlo::test::memory_in_use();
        trevlo::test::reset_memory_peak();
        IniStore store(files, folder.path());
        store.open();
        held = trevlo::test::memory_in_use() - before;
        most = trevlo::test::memory_peak() - before;
        benchmark::DoNotOptimize(store.read_int("save1", "Total", 0));
        store.close();
    }
    state.counters["file_MB"] = static_cast<double>(folder.bytes()) / (1 << 20);
    state.counters["held_per_byte"] = static_cast<double>(held) / static_cast<double>(folder.bytes());
    state.counters["peak_per_byte"] = static_cast<double>(most) / static_cast<double>(folder.bytes());
}

// The first open of the app's log at 1 to 60 MiB: the time per MiB stays flat
// when the parse and its tables grow with the file alone.
void BM_FirstOpenPerMiB(benchmark::State& state) {
    const std::size_t mib = static_cast<std::size_t>(state.range(0));
    std::string pattern = (std::filesystem::temp_directory_path() / "trevlo-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    std::string text = "[save1]\nTotal=5\n";
    const Shape& log = shapes[6];
    for (std::size_t i = 0; text.size() < (mib << 20); ++i) text += log.line(i);
    std::ofstream(pattern + "/savedata.ini", std::ios::binary) << text;
    trevlo::PosixFileOps files;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        IniStore store(files, pattern);
        store.open();
        benchmark::DoNotOptimize(store.read_int("save1", "Total", 0));
        store.close();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_per_MiB"] = seconds * 1000.0 / static_cast<double>(state.iterations()) /
                                   static_cast<double>(mib);
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
}

BENCHMARK(BM_FirstOpen10MB)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
// The least of several runs: what the work costs, less what the shared machine took from it.
BENCHMARK(BM_FirstOpenPerMiB)
    ->Arg(1)
    ->Arg(8)
    ->Arg(32)
    ->Arg(60)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
BENCHMARK(BM_OpenTenReadsClose)->Arg(0)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullParseTenReads)->Arg(0)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
