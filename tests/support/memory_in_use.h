// The bytes this program has taken through operator new and not yet given
// back, and the most at once, counted by the operator new and delete of
// memory_in_use.cpp (linked into the store's tests and benchmark only).
#pragma once

#include <cstddef>

namespace trevlo::test {

std::size_t memory_in_use();
// The most in use at once since the last reset_memory_peak().
std::size_t memory_peak();
void reset_memory_peak();

}  // namespace trevlo::test
