#pragma once

#include <cstddef>

// Live heap bytes of the whole process (every malloc, Qt's and the database engine's
// included), and the highest level reached since the last reset.
namespace heap {
std::size_t live();
std::size_t peak();
void resetPeak(); // the peak starts again from the live bytes
} // namespace heap
