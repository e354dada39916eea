#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Digests and text encodings the game uses for checksums, signatures and binary data inside JSON.
std::array<uint8_t, 16> Md5(std::string_view bytes);
// Lower-case hex of the digest of the bytes exactly as given (UTF-8 text is hashed as its UTF-8 bytes).
std::string Md5Hex(std::string_view bytes);
std::string Md5HexUpper(std::string_view bytes);

// Standard alphabet with "=" padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
// Strict: the length must be a multiple of four, padding only at the end, and nothing outside the alphabet
// (whitespace included) is accepted. Unused low bits of the last character are not checked.
std::optional<std::string> Base64Decode(std::string_view text);

} // namespace engine
