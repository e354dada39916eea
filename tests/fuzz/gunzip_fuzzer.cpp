// Inflating a gzip stream (log uploads), within the output limit; what inflates must deflate and inflate back.
#include "engine/gzip.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t LIMIT = std::size_t{1} << 20;
    const auto inflated = engine::GzipDecompress(std::string_view(reinterpret_cast<const char*>(data), size), LIMIT);
    if (!inflated) {
        return 0;
    }
    if (inflated->size() > LIMIT || engine::GzipDecompress(engine::GzipCompress(*inflated), LIMIT) != inflated) {
        __builtin_trap();
    }
    return 0;
}
