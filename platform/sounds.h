// The app's sounds, synthesised the same way for every front end: the
// desktop plays them through SDL audio, the browser through Web Audio.
#pragma once

#include <cstdint>
#include <vector>

namespace trevlo {

// The rate the sounds are made at, in samples a second.
inline constexpr int sound_sample_rate = 44100;

// The click: a brief, soft tick of about 25 ms, as mono 16-bit samples.
std::vector<std::int16_t> synthesise_click(int sample_rate);

// The end of a rest: three loud rising beeps in under a second, to be heard
// across a room and never taken for the click.
std::vector<std::int16_t> synthesise_rest_over(int sample_rate);

}  // namespace trevlo
