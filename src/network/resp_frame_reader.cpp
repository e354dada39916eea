/*
 * Handles the length line that Feed has collected: TakeLength either starts a payload or returns
 * the reader to between frames, and Refuse records the reason and drops what was buffered.
 */
#include "network/resp_frame_reader.h"

#include <algorithm>
#include <cctype>

namespace network {

void RespFrameReader::Reset() {
    m_state = State::BetweenFrames;
    m_buffer.clear();
    m_length = 0;
    m_error.clear();
}

bool RespFrameReader::TakeLength() {
    const std::string text = std::move(m_buffer);
    m_buffer.clear();
    m_state = State::BetweenFrames;
    if (text == "-1") {
        // The null bulk string.
        return true;
    }
    // Feed gives up only at the tenth character, so a line of nine still gets here. At most eight
    // digits also keeps stoul from overflowing.
    const bool digits = !text.empty() && text.size() <= MAX_LENGTH_DIGITS &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) {
        Refuse(text.size() > MAX_LENGTH_DIGITS ? "a length line over " + std::to_string(MAX_LENGTH_DIGITS) + " digits"
                                               : "a length that is not a whole number of bytes");
        return false;
    }
    const std::size_t length = std::stoul(text);
    if (length > MAX_PAYLOAD_BYTES) {
        Refuse("a payload of " + text + " bytes, over " + std::to_string(MAX_PAYLOAD_BYTES));
        return false;
    }
    // With a length of 0 the state stays between frames, so on_payload is not called for it.
    if (length > 0) {
        m_length = length;
        m_buffer.reserve(length);
        m_state = State::Payload;
    }
    return true;
}

RespFrameReader::Result RespFrameReader::Refuse(std::string why) {
    m_error = std::move(why);
    m_buffer.clear();
    m_state = State::BetweenFrames;
    return Result::BadLength;
}

} // namespace network
