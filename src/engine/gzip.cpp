/*
 * Compresses a buffer into one gzip member and unpacks gzip or zlib data, using zlib's streaming
 * calls. Both directions hand over input in pieces that fit zlib's counters and loop until the
 * stream ends, with small owner classes pairing each init with its end call. Compression reports
 * failure by throwing, while damaged, truncated or oversized input to decompression gives an empty
 * optional.
 */
#include "engine/gzip.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <zlib.h>

namespace engine {

namespace {

// 15 is the largest window; adding 16 selects the gzip wrapper, and adding 32 makes inflate accept
// either a gzip or a zlib header.
constexpr int GZIP_WINDOW_BITS = 15 + 16;
constexpr int AUTO_DETECT_WINDOW_BITS = 15 + 32;
constexpr int MEMORY_LEVEL = 8;
// Also the size of the decompression buffer, so it must fit in a uInt.
constexpr size_t OUTPUT_STEP = 64 * 1024;

// zlib counts in uInt; feed larger inputs in pieces.
uInt ChunkSize(size_t remaining) {
    return static_cast<uInt>(std::min<size_t>(remaining, UINT_MAX));
}

Bytef* InputPointer(std::string_view data) {
    // zlib's API is not const-correct; it never writes through next_in.
    return reinterpret_cast<Bytef*>(const_cast<char*>(data.data())); // NOLINT
}

// Not copyable, because two copies would end the same zlib state twice. If init fails the
// constructor throws and the destructor does not run.
class DeflateStream {
public:
    explicit DeflateStream(int level) {
        if (deflateInit2(&m_stream, level, Z_DEFLATED, GZIP_WINDOW_BITS, MEMORY_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK) {
            throw std::runtime_error("deflateInit2 failed");
        }
    }
    ~DeflateStream() { deflateEnd(&m_stream); }
    DeflateStream(const DeflateStream&) = delete;
    DeflateStream& operator=(const DeflateStream&) = delete;
    z_stream& Get() { return m_stream; }

private:
    // Must be zeroed before init: null allocator fields make zlib use its default ones.
    z_stream m_stream{};
};

class InflateStream {
public:
    InflateStream() {
        if (inflateInit2(&m_stream, AUTO_DETECT_WINDOW_BITS) != Z_OK) {
            throw std::runtime_error("inflateInit2 failed");
        }
    }
    ~InflateStream() { inflateEnd(&m_stream); }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;
    z_stream& Get() { return m_stream; }

private:
    z_stream m_stream{};
};

// Looks only at input already handed to the stream, so refill first.
bool StartsGzipMember(const z_stream& stream) {
    return stream.avail_in >= 2 && stream.next_in[0] == 0x1f && stream.next_in[1] == 0x8b;
}

} // namespace

std::string GzipCompress(std::string_view data, int level) {
    // The default level is -1 and would be clamped to 0, which means no compression, so it is let
    // through first.
    level = level == Z_DEFAULT_COMPRESSION ? level : std::clamp(level, 0, 9);
    DeflateStream deflater(level);
    z_stream& stream = deflater.Get();

    std::string out;
    out.resize(deflateBound(&stream, static_cast<uLong>(std::min<size_t>(data.size(), ULONG_MAX))));
    size_t produced = 0;
    size_t consumed = 0;
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        if (stream.avail_in == 0 && consumed < data.size()) {
            stream.next_in = InputPointer(data.substr(consumed));
            stream.avail_in = ChunkSize(data.size() - consumed);
            // Counts bytes handed to zlib, not bytes it has read; avail_in tells what is still
            // pending.
            consumed += stream.avail_in;
        }
        if (produced == out.size()) {
            out.resize(out.size() + OUTPUT_STEP);
        }
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        stream.avail_out = ChunkSize(out.size() - produced);
        const uInt before = stream.avail_out;
        // Z_FINISH starts once the last piece is handed over and stays on until the end. Empty
        // input finishes at once and still yields a complete gzip member.
        result = deflate(&stream, consumed == data.size() ? Z_FINISH : Z_NO_FLUSH);
        produced += before - stream.avail_out;
        // Z_BUF_ERROR only means no progress was possible; the next round supplies more input or
        // room.
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
            throw std::runtime_error("deflate failed");
        }
    }
    out.resize(produced);
    return out;
}

std::optional<std::string> GzipDecompress(std::string_view data, size_t max_output) {
    InflateStream inflater;
    z_stream& stream = inflater.Get();
    size_t consumed = 0;
    const auto refill = [&] {
        if (stream.avail_in == 0 && consumed < data.size()) {
            stream.next_in = InputPointer(data.substr(consumed));
            stream.avail_in = ChunkSize(data.size() - consumed);
            consumed += stream.avail_in;
        }
    };
    // Remembered from the start, because only gzip data may continue with another member.
    const bool is_gzip =
        data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0x1f && static_cast<unsigned char>(data[1]) == 0x8b;

    std::string out;
    std::string buffer(OUTPUT_STEP, '\0');
    while (true) {
        refill();
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = static_cast<uInt>(buffer.size());
        const int result = inflate(&stream, Z_NO_FLUSH);
        const size_t got = buffer.size() - stream.avail_out;
        // Checked before appending, so out never exceeds max_output and the subtraction cannot
        // wrap. With a limit of 100 and 90 bytes held, 10 more pass and 11 fail. The limit covers
        // all members together.
        if (got > max_output - out.size()) {
            return std::nullopt;
        }
        out.append(buffer, 0, got);

        if (result == Z_STREAM_END) {
            // A member may end exactly where a piece ends, so pending input is topped up before
            // deciding that nothing follows.
            refill();
            if (stream.avail_in == 0) {
                return out;
            }
            // A gzip file may hold several members back to back; anything else after the end is garbage.
            if (!is_gzip || !StartsGzipMember(stream) || inflateReset(&stream) != Z_OK) {
                return std::nullopt;
            }
        } else if (result != Z_OK) {
            // With a fresh output buffer, Z_BUF_ERROR means the input ended mid-stream.
            return std::nullopt;
        }
    }
}

} // namespace engine
