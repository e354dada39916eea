/*
 * Computes MD5 digests and converts bytes to and from Base64 through OpenSSL's EVP functions. The
 * hex variants run Md5 and spell out its 16 bytes, differing only in the digit table they pass.
 * Md5 throws std::runtime_error when the library fails, while Base64Decode reports bad text as
 * nullopt. Both Base64 directions walk the input in chunks and append each result to one string.
 */
#include "engine/hash.h"

#include <algorithm>
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>

namespace engine {

namespace {

struct MdDeleter {
    void operator()(EVP_MD* md) const { EVP_MD_free(md); }
};
struct MdCtxDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

// Fetching the algorithm is the expensive part of a small digest, so it is done once per process and the
// context once per thread.
const EVP_MD* FetchedMd5() {
    // The static is initialised once, even with several threads calling. A failed fetch stays
    // null, so later calls throw too instead of retrying.
    static const std::unique_ptr<EVP_MD, MdDeleter> md(EVP_MD_fetch(nullptr, "MD5", nullptr));
    if (!md) {
        throw std::runtime_error("MD5 is not available from the crypto library");
    }
    return md.get();
}

EVP_MD_CTX* ThreadMdContext() {
    thread_local const std::unique_ptr<EVP_MD_CTX, MdCtxDeleter> ctx(EVP_MD_CTX_new());
    if (!ctx) {
        throw std::runtime_error("cannot allocate a digest context");
    }
    return ctx.get();
}

// The high nibble comes first: byte 0x3a gives digits[3], then digits[10], or "3a" with the
// lower-case table.
std::string Hex(const std::array<uint8_t, 16>& digest, const char* digits) {
    std::string text;
    text.reserve(digest.size() * 2);
    for (uint8_t byte : digest) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0x0f]);
    }
    return text;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// The block functions take an int length; these chunk sizes keep whole groups (3 bytes in, 4 chars out).
constexpr size_t ENCODE_CHUNK = 3 * 1024 * 1024;
constexpr size_t DECODE_CHUNK = 4 * 1024 * 1024;

} // namespace

std::array<uint8_t, 16> Md5(std::string_view bytes) {
    std::array<uint8_t, 16> digest{};
    EVP_MD_CTX* ctx = ThreadMdContext();
    unsigned int length = 0;
    // Initialising again resets the thread's shared context, so nothing from an earlier digest,
    // finished or failed, leaks into this one.
    if (EVP_DigestInit_ex(ctx, FetchedMd5(), nullptr) != 1 || EVP_DigestUpdate(ctx, bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(ctx, digest.data(), &length) != 1 || length != digest.size()) {
        throw std::runtime_error("MD5 digest failed");
    }
    return digest;
}

std::string Md5Hex(std::string_view bytes) {
    return Hex(Md5(bytes), "0123456789abcdef");
}

std::string Md5HexUpper(std::string_view bytes) {
    return Hex(Md5(bytes), "0123456789ABCDEF");
}

std::string Base64Encode(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    // Each chunk but the last is a multiple of three bytes, so "=" padding can appear only at the
    // very end. Four bytes need (4 + 2) / 3 * 4 = 8 characters.
    for (size_t offset = 0; offset < bytes.size(); offset += ENCODE_CHUNK) {
        const size_t length = std::min(ENCODE_CHUNK, bytes.size() - offset);
        const size_t start = text.size();
        // EVP_EncodeBlock writes a terminating NUL after the output.
        text.resize(start + (length + 2) / 3 * 4 + 1);
        const int written =
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + start),
                            reinterpret_cast<const unsigned char*>(bytes.data() + offset), static_cast<int>(length));
        text.resize(start + static_cast<size_t>(written));
    }
    return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    }
    // Checked up front because EVP_DecodeBlock trims whitespace at the ends of its input. An "="
    // before the counted padding fails here too, as in "A===", where padding is 2 and the "=" at
    // index 1 is rejected.
    for (size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsBase64Char(text[i])) {
            return std::nullopt;
        }
    }
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t offset = 0; offset < text.size(); offset += DECODE_CHUNK) {
        const size_t length = std::min(DECODE_CHUNK, text.size() - offset);
        const size_t start = bytes.size();
        bytes.resize(start + length / 4 * 3);
        const int written =
            EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data() + start),
                            reinterpret_cast<const unsigned char*>(text.data() + offset), static_cast<int>(length));
        if (written < 0) {
            return std::nullopt;
        }
        // Padding is still counted here: "TQ==" yields three bytes, and the final resize drops two
        // to leave one.
        bytes.resize(start + static_cast<size_t>(written));
    }
    // The block decoder turns each "=" into a zero byte.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

} // namespace engine
