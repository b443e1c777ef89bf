/*
 * Reaches the screen saver, the browser and the sound card through SDL. Both sounds are made once
 * in the constructor and then queued as raw samples on a device that queue() opens on demand.
 * tick() has to be called regularly, as it is what closes the device again between sounds. The
 * audio members move together: a nonzero device means that the subsystem is started, and a failed
 * start or opening clears `available_` for good.
 */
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

namespace {

// Sound libraries report a missing sound card on standard error; the app
// only stays silent then, so while a device is looked for that goes nowhere.
class QuietStderr {
public:
    // Keeps a duplicate of descriptor 2 so that the destructor can put it back.
    QuietStderr() : saved_(dup(2)) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            // Descriptor 2 now refers to /dev/null by itself, so the first descriptor can be
            // closed.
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

SdlAudio::SdlAudio()
    : click_(synthesise_click(sound_sample_rate)), rest_over_(synthesise_rest_over(sound_sample_rate)) {}

SdlAudio::~SdlAudio() {
    close();
    // The device has to be closed before its subsystem is shut down.
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open() {
    if (device_ != 0) return true;
    if (!available_) return false;
    // Lives until open() returns, so it covers both the start of the subsystem and the search for
    // a device.
    const QuietStderr quiet;
    if (!started_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            available_ = false;
            return false;
        }
        started_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = sound_sample_rate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    SDL_AudioSpec got{};
    // With no callback set, SDL takes samples from its queue; with no changes allowed, it converts
    // them to what the hardware wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device_ == 0) {
        // No device: the app stays silent from now on.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        started_ = false;
        available_ = false;
        return false;
    }
    // SDL opens devices paused, so nothing would be heard without this.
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
    // The second counts from the last queueing, not from the end of the sound, and a queue that
    // still holds samples keeps the device open.
    if (device_ == 0 || SDL_GetQueuedAudioSize(device_) != 0) return;
    if (SDL_GetTicks64() - last_play_ms_ >= 1000) close();
}

}  // namespace trevlo
