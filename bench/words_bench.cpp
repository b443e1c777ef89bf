// What the catalogues cost a frame: one lookup of a text (tr) and of a text
// that says a number (ntr), and the thirty lookups of a busy screen, in the
// design's English (no catalogue: gettext hands the text back) and in German
// (the build's catalogue, found beside the benchmark's folder).
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>

#include "platform/words.h"

namespace trevlo {
namespace {

// Argument 0: English; 1: German.
void speak(const benchmark::State& state) {
    // Each benchmark calls this before its timed loop, so finding and loading the catalogue stays
    // out of the measured time.
    if (state.range(0) == 0) {
        choose_languages({});
        return;
    }
    // The link names the running binary whatever the working directory; it exists only on Linux,
    // and read_symlink throws if it cannot be read. Two parents up, /b/bench/words leads to
    // /b/locale.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    bind_catalogues((exe.parent_path().parent_path() / "locale").string());
    // Without this stop, a missing German catalogue would let the run time some other language
    // under the German label.
    if (choose_languages({"de"}) != "de") std::abort();
}

void BM_tr(benchmark::State& state) {
    speak(state);
    for (auto _ : state) benchmark::DoNotOptimize(tr("Get Leg Workout App"));
    // The language outlives the function, so it is put back to English once timing has ended.
    choose_languages({});
}
// Registers two runs, BM_tr/0 in English and BM_tr/1 in German.
BENCHMARK(BM_tr)->Arg(0)->Arg(1);

void BM_ntr(benchmark::State& state) {
    speak(state);
    std::int64_t n = 0;
    // The increment comes before the remainder, so n gives 1, 2, ... 99, 0, 1 and so on: one
    // lookup in a hundred asks for the number 1, the rest for other numbers. DoNotOptimize keeps
    // the compiler from dropping the unused result.
    for (auto _ : state) benchmark::DoNotOptimize(ntr("%d squat", "%d squats", ++n % 100));
    choose_languages({});
}
BENCHMARK(BM_ntr)->Arg(0)->Arg(1);

// The size is fixed by hand: dropping a word without lowering 30 would leave a null pointer at the
// end, which the loop below would hand to tr.
constexpr std::array<const char*, 30> screen_words{"Training",
                                                   "Record",
                                                   "Get Leg Workout App",
                                                   "More Apps",
                                                   "Settings",
                                                   "Start Today",
                                                   "Main Menu",
                                                   "Done",
                                                   "Continue",
                                                   "Too Hard",
                                                   "Just Right",
                                                   "Too Easy",
                                                   "Share",
                                                   "Easy",
                                                   "Normal",
                                                   "Hard",
                                                   "Squats Done",
                                                   "Next >>>",
                                                   "<<< Previous",
                                                   "Cancel",
                                                   "OK",
                                                   "Language",
                                                   "Best day",
                                                   "Current run",
                                                   "Longest run",
                                                   "Lifetime total",
                                                   "None yet",
                                                   "Next Training Day",
                                                   "Reset Everything",
                                                   "Now"};

void BM_screen_of_words(benchmark::State& state) {
    speak(state);
    // One iteration is the whole list, so divide the reported time by 30 to set it beside BM_tr.
    for (auto _ : state)
        for (const char* w : screen_words) benchmark::DoNotOptimize(tr(w));
    choose_languages({});
}
BENCHMARK(BM_screen_of_words)->Arg(0)->Arg(1);

}  // namespace
}  // namespace trevlo

BENCHMARK_MAIN();
