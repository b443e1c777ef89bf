/*
 * Computes both sounds sample by sample from sines, noise and envelopes, with no state kept
 * between calls, so the same rate gives the same samples.
 */
#include "platform/sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace trevlo {

std::vector<std::int16_t> synthesise_click(int sample_rate) {
    // Multiplied before dividing, in whole numbers: 44100 gives 1102 samples.
    const int n = sample_rate * 25 / 1000;
    std::vector<std::int16_t> out(static_cast<std::size_t>(n));
    // The shifts below would stay at zero forever from a zero seed.
    std::uint32_t noise = 0x2545F491u;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sample_rate;
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        // The remainder, 0 to 2000, maps to -1 to 1; the noise dies away faster than the tone.
        const double grain = (static_cast<double>(noise % 2001) / 1000.0 - 1.0) * std::exp(-t / 0.0015);
        const double tone = std::sin(2 * std::numbers::pi * 1800 * t) * std::exp(-t / 0.005);
        const double attack = std::min(1.0, t / 0.0005);
        out[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(
            std::lround(9000 * attack * (0.6 * tone + 0.4 * grain)));
    }
    return out;
}

std::vector<std::int16_t> synthesise_rest_over(int sample_rate) {
    constexpr std::array<double, 3> pitches = {880.0, 1174.66, 1567.98};
    constexpr double beep = 0.16;
    constexpr double gap = 0.07;
    constexpr double fade = 0.012;
    const auto beep_samples = static_cast<std::size_t>(beep * sample_rate);
    const auto gap_samples = static_cast<std::size_t>(gap * sample_rate);
    std::vector<std::int16_t> out;
    out.reserve(pitches.size() * (beep_samples + gap_samples));
    for (const double pitch : pitches) {
        for (std::size_t i = 0; i < beep_samples; ++i) {
            const double t = static_cast<double>(i) / sample_rate;
            // Rises and falls linearly over `fade`, which avoids a click at either end: 0.006 s
            // in, it is 0.5.
            const double envelope = std::min({1.0, t / fade, (beep - t) / fade});
            // A second and a third harmonic make it carry on small speakers.
            const double wave = std::sin(2 * std::numbers::pi * pitch * t) +
                                0.3 * std::sin(4 * std::numbers::pi * pitch * t) +
                                0.15 * std::sin(6 * std::numbers::pi * pitch * t);
            // The three sines do not peak together: their sum reaches about 1.14, so samples stay
            // near 26200, within 16 bits. A factor above about 28700 would overflow.
            out.push_back(static_cast<std::int16_t>(std::lround(23000 * envelope * wave)));
        }
        out.insert(out.end(), gap_samples, 0);
    }
    return out;
}

}  // namespace trevlo
