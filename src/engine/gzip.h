#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr size_t GZIP_DEFAULT_MAX_OUTPUT = size_t{256} * 1024 * 1024;

// One gzip member (with header and CRC trailer). Levels outside 0-9 are clamped; -1 is zlib's default.
std::string GzipCompress(std::string_view data, int level = 6);

// Accepts gzip (one or more concatenated members) or a zlib stream. Returns nullopt for corrupt, truncated or
// trailing-garbage input, and when the output would grow past max_output (a guard against tiny inputs that
// inflate to gigabytes).
std::optional<std::string> GzipDecompress(std::string_view data, size_t max_output = GZIP_DEFAULT_MAX_OUTPUT);

} // namespace engine
