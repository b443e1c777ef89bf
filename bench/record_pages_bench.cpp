// One frame of a record page, with logs of 0, 40, 1,000 and 100,000
// training days: the page opens savedata.ini, reads its rows and closes it on
// every frame, so the cost must not grow with the log. With 0 days no row is
// read or drawn; from 40 days on every row of pages 1 and 2 is.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/runtime.h"
#include "frontend/headless/headless_app.h"
#include "platform/headless/recording.h"
#include "platform/ini_store.h"
#include "platform/posix/posix_file_ops.h"

namespace trevlo {
namespace {

std::string save_text(std::int64_t days) {
    std::string text = "[save1]\nFirsttime=0\nProgress=213\nTotal=" + std::to_string(days * 40) +
                       "\nDay=" + std::to_string(days) + "\nNextworkout=20500.4166666667\n[Date]\n";
    for (std::int64_t i = 0; i < days; ++i)
        text += std::to_string(i) + "=" + std::to_string(1 + i % 28) + "/" + std::to_string(1 + i / 28 % 12) + "/" +
                std::to_string(2000 + i / 336) + "\n";
    text += "[Dailytotal]\n";
    for (std::int64_t i = 0; i < days; ++i) text += std::to_string(i) + "=" + std::to_string(19 + i % 60) + "\n";
    return text;
}

// The app on the recording services, in a temporary folder holding the log.
struct App : HeadlessApp {
    explicit App(std::int64_t days) : HeadlessApp(make_dir(), 20500.4166666667, false) {
        dir = store.path().substr(0, store.path().rfind('/'));
        std::ofstream(dir + "/savedata.ini", std::ios::binary) << save_text(days);
    }
    ~App() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static std::string make_dir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "trevlo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        return pattern;
    }
    void frames(int n, std::optional<Touch> touch = std::nullopt) {
        for (int i = 0; i < n; ++i) {
            runtime.run_frame(i == 0 ? touch : std::nullopt);
            log.clear();
        }
    }
    // From the main menu to an armed record page: its record band, then page 1's next band.
    void open_page(int page) {
        runtime.launch();
        frames(15);
        frames(15, Touch{320, 710});
        if (page == 2) frames(15, Touch{320, 650});
    }

    std::string dir;
};

void record_page_frame(benchmark::State& state, int page) {
    const std::int64_t days = state.range(0);
    App app(days);
    app.open_page(page);
    const std::string expected = page == 1 ? "record_control" : "record_control2";
    if (app.runtime.find(expected) == nullptr) {
        state.SkipWithError("the record page is not up");
        return;
    }
    const std::uint64_t parses = app.store.parse_count();
    for (auto _ : state) {
        app.runtime.run_frame();
        benchmark::DoNotOptimize(app.runtime.draw_list().commands.data());
    }
    app.log.clear();
    state.counters["parses"] = static_cast<double>(app.store.parse_count() - parses);
    state.counters["commands"] = static_cast<double>(app.runtime.draw_list().commands.size());
}

void BM_RecordPage1Frame(benchmark::State& state) { record_page_frame(state, 1); }
void BM_RecordPage2Frame(benchmark::State& state) { record_page_frame(state, 2); }

BENCHMARK(BM_RecordPage1Frame)->Arg(0)->Arg(40)->Arg(1000)->Arg(100000);
BENCHMARK(BM_RecordPage2Frame)->Arg(0)->Arg(40)->Arg(1000)->Arg(100000);

}  // namespace
}  // namespace trevlo

BENCHMARK_MAIN();
