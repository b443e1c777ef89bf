// The desktop's platform services that SDL provides: the screen saver, links,
// the click sound; and the local clock and randomness.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services.h"

namespace trevlo {

class SdlSystem final : public System {
public:
    explicit SdlSystem(bool ios) : ios_(ios) {}
    void keep_screen_awake() override;
    bool is_ios() const override { return ios_; }
    // Through SDL_OpenURL, when acceptable_link() accepts it.
    void open_url(const std::string& url) override;
    void debug_log(const std::string& line) override;

private:
    bool ios_;
};

// A short click, synthesised at start. SDL audio is started at the first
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
    // Called from the frame loop.
    void tick();

private:
    bool open();
    void close();

    bool available_ = true;
    bool started_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::vector<std::int16_t> click_;
    std::uint64_t last_play_ms_ = 0;
};

// The click: a brief, soft tick of about 25 ms, as mono 16-bit samples.
std::vector<std::int16_t> synthesise_click(int sample_rate);

}  // namespace trevlo
