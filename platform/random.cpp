/*
 * Draws evenly spread indexes from the seeded engine.
 */
#include "platform/random.h"

namespace trevlo {

std::size_t SeededRandom::uniform_index(std::size_t count) {
    // Without this, count - 1 would wrap around.
    if (count == 0) return 0;
    std::uniform_int_distribution<std::size_t> pick(0, count - 1);
    return pick(engine_);
}

}  // namespace trevlo
