// The progress picture of logs of 0, 40, 1,000 and 100,000 training days,
// from the data as the app holds it (parsed): the figures worked out, the
// picture made and its shapes turned into pixels at the size it is shown
// and at the size it is shared. The picture has as many shapes whatever the
// log's length, so only the figures grow with it.
#include <benchmark/benchmark.h>

#include <string>

#include "frontend/art/progress_art.h"
#include "platform/ini_store.h"
#include "records/progress.h"

namespace trevlo {
namespace {

constexpr CivilDate today{2026, 3, 5};

// A training day every day up to today, and the rest, for the longest logs, after it.
std::string save_text(std::int64_t days) {
    std::string text = "[save1]\nFirsttime=0\nProgress=213\nTotal=" + std::to_string(days * 40) +
                       "\nDay=" + std::to_string(days) + "\n[Date]\n";
    const double first = datetime_from_civil({today, 12, 0, 0}) -
                         static_cast<double>(std::min<std::int64_t>(days, 400));
    for (std::int64_t i = 0; i < days; ++i)
        text += std::to_string(i) + "=" + date_text(first + static_cast<double>(i)) + "\n";
    text += "[Dailytotal]\n";
    for (std::int64_t i = 0; i < days; ++i) text += std::to_string(i) + "=" + std::to_string(19 + i % 60) + "\n";
    return text;
}

void BM_ProgressFigures(benchmark::State& state) {
    const IniDocument doc = IniDocument::parse(save_text(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(progress_of(doc, today));
}
BENCHMARK(BM_ProgressFigures)->Arg(0)->Arg(40)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Figures, picture and pixels at `scale` (1: the desktop's canvas, 2: the shared PNG).
void BM_ProgressPicture(benchmark::State& state) {
    const IniDocument doc = IniDocument::parse(save_text(state.range(0)));
    const double scale = static_cast<double>(state.range(1));
    for (auto _ : state) {
        const art::Picture picture = art::progress_picture(progress_of(doc, today));
        benchmark::DoNotOptimize(art::rasterise(picture, scale));
    }
}
BENCHMARK(BM_ProgressPicture)->ArgsProduct({{0, 40, 1000, 100000}, {1, 2}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trevlo

BENCHMARK_MAIN();
