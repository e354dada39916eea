#pragma once

#include "engine/widgets/texture.h"

#include <memory>
#include <string>
#include <string_view>

namespace core {

// Reads and writes PNG pictures as RGBA8 textures (rows from the bottom up, as textures keep them).
class PngCodec {
public:
    // Pictures larger than this are refused before their pixels are unpacked: a small file can
    // claim a huge size.
    static constexpr long long MAX_PIXELS = 4096LL * 4096LL;

    // Null when the bytes are not a readable PNG; the reason goes to error when given.
    static std::shared_ptr<engine::Texture> Decode(std::string_view bytes, std::string name,
                                                   std::string* error = nullptr);
    // Empty when the texture has no pixels or encoding failed.
    static std::string Encode(const engine::Texture& texture);
};

} // namespace core
