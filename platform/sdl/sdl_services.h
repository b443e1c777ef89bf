// The desktop's platform services that SDL provides: the screen saver, links
// and the sounds.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services.h"
#include "platform/sounds.h"

namespace trevlo {

// Keeping the screen on: SDL's screen-saver control.
class SdlScreenAwake final : public ScreenAwake {
public:
    void keep_screen_awake() override;
};

// Through SDL_OpenURL, when acceptable_link() accepts it.
class SdlLinks final : public Links {
public:
    void open_url(const std::string& url) override;
};

// A short click and the tone at the end of a rest, synthesised at start. SDL audio is started at the first
// sound; the device is opened when a sound plays and closed after a second of
// silence, so that an idle app keeps no audio thread awake. When no device
// opens, the app stays silent.
class SdlAudio final : public Audio {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void play(const std::string& sound) override;
    // The tone that tells that a rest is over.
    void play_rest_over();
    // Called from the frame loop.
    void tick();

private:
    bool open();
    void close();
    void queue(const std::vector<std::int16_t>& samples);

    bool available_ = true;
    bool started_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::vector<std::int16_t> click_;
    std::vector<std::int16_t> rest_over_;
    std::uint64_t last_play_ms_ = 0;
};

}  // namespace trevlo
