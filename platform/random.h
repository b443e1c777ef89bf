// The app's one source of random picks: a seeded engine. A fixed seed (the
// headless driver's and the tests') replays the same picks every run; the
// desktop and the browser seed it from the device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

#include "platform/services.h"

namespace trevlo {

class SeededRandom final : public Randomness {
public:
    static constexpr std::uint32_t replay_seed = 20261223;

    explicit SeededRandom(std::uint32_t seed = replay_seed) : engine_(seed) {}
    std::size_t uniform_index(std::size_t count) override;

private:
    std::mt19937 engine_;
};

}  // namespace trevlo
