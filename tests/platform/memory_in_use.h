// The bytes this program has taken through operator new and not yet given
// back, counted by the operator new and delete of memory_in_use.cpp.
#pragma once

#include <cstddef>

namespace trevlo::test {

std::size_t memory_in_use();

}  // namespace trevlo::test
