#include "platform/sdl/sdl_services.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <iostream>
#include <numbers>

#include "platform/link_policy.h"
#include "platform/quote.h"

namespace trevlo {

void SdlScreenAwake::keep_screen_awake() { SDL_DisableScreenSaver(); }

void SdlLinks::open_url(const std::string& url) {
    if (!acceptable_link(url)) {
        std::cerr << "trevlo-squats: refused to open an address that is not https: " << quote(url) << '\n';
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0)
        std::cerr << "trevlo-squats: could not open " << url << ": " << SDL_GetError() << '\n';
}

std::vector<std::int16_t> synthesise_click(int sample_rate) {
    const int n = sample_rate * 25 / 1000;
    std::vector<std::int16_t> out(static_cast<std::size_t>(n));
    std::uint32_t noise = 0x2545F491u;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sample_rate;
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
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
            const double envelope = std::min({1.0, t / fade, (beep - t) / fade});
            // A second and a third harmonic make it carry on small speakers.
            const double wave = std::sin(2 * std::numbers::pi * pitch * t) +
                                0.3 * std::sin(4 * std::numbers::pi * pitch * t) +
                                0.15 * std::sin(6 * std::numbers::pi * pitch * t);
            out.push_back(static_cast<std::int16_t>(std::lround(19000 * envelope * wave)));
        }
        out.insert(out.end(), gap_samples, 0);
    }
    return out;
}

namespace {

// Sound libraries report a missing sound card on standard error; the app
// only stays silent then, so while a device is looked for that goes nowhere.
class QuietStderr {
public:
    QuietStderr() : saved_(dup(2)) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            dup2(null, 2);
            ::close(null);
        }
    }
    ~QuietStderr() {
        if (saved_ >= 0) {
            dup2(saved_, 2);
            ::close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

}  // namespace

SdlAudio::SdlAudio() : click_(synthesise_click(44100)), rest_over_(synthesise_rest_over(44100)) {}

SdlAudio::~SdlAudio() {
    close();
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open() {
    if (device_ != 0) return true;
    if (!available_) return false;
    const QuietStderr quiet;
    if (!started_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            available_ = false;
            return false;
        }
        started_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    SDL_AudioSpec got{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device_ == 0) {
        // No device: the app stays silent from now on.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        started_ = false;
        available_ = false;
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void SdlAudio::queue(const std::vector<std::int16_t>& samples) {
    if (!open()) return;
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
    last_play_ms_ = SDL_GetTicks64();
}

void SdlAudio::play(const std::string& sound) {
    if (sound == "snd_click") queue(click_);
}

void SdlAudio::play_rest_over() { queue(rest_over_); }

void SdlAudio::tick() {
    if (device_ == 0 || SDL_GetQueuedAudioSize(device_) != 0) return;
    if (SDL_GetTicks64() - last_play_ms_ >= 1000) close();
}

}  // namespace trevlo
