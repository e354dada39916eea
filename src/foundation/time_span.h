#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

namespace foundation {

// Durations and dates in ticks of 100 ns, the resolution the server's and the game's time values were made for.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
// A UTC date and time.
using DateTime = std::chrono::time_point<std::chrono::system_clock, TimeSpan>;

} // namespace foundation
