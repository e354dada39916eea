#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace network {

// Takes the bulk strings ("$", the length in decimal, CR LF, then that many bytes) out of the replies of a push
// server speaking RESP, and skips everything between them (array headers, integers, the CR LF after a payload).
// A payload is counted by its length, so it may hold "$", CR or LF. A length of 0 and the null "$-1" deliver
// nothing. The length is the peer's choice: a line longer than MAX_LENGTH_DIGITS digits, a negative length other
// than -1, one that is not a number or one above MAX_PAYLOAD_BYTES stops the reader (BadLength).
class RespFrameReader {
public:
    static constexpr std::size_t MAX_PAYLOAD_BYTES = std::size_t{4} * 1024 * 1024;
    static constexpr std::size_t MAX_LENGTH_DIGITS = 8;

    enum class Result { Ok, BadLength };

    // Calls on_payload(std::string&&) for every payload completed, in order. On BadLength the rest of the bytes is
    // not read and Error() says why; Reset before reading again.
    template <class OnPayload> Result Feed(const uint8_t* data, std::size_t size, OnPayload&& on_payload) {
        for (std::size_t index = 0; index < size;) {
            const uint8_t byte = data[index];
            switch (m_state) {
            case State::BetweenFrames:
                if (byte == '$') {
                    m_state = State::Length;
                    m_buffer.clear();
                }
                ++index;
                break;
            case State::Length:
                if (byte == '\r') {
                    m_state = State::LengthEnd;
                } else if (m_buffer.size() > MAX_LENGTH_DIGITS) {
                    return Refuse("a length line over " + std::to_string(MAX_LENGTH_DIGITS) + " digits");
                } else {
                    m_buffer.push_back(static_cast<char>(byte));
                }
                ++index;
                break;
            case State::LengthEnd:
                ++index;
                if (byte == '\n' && !TakeLength()) {
                    return Result::BadLength;
                }
                break;
            case State::Payload: {
                const std::size_t wanted = m_length - m_buffer.size();
                const std::size_t take = wanted < size - index ? wanted : size - index;
                m_buffer.append(reinterpret_cast<const char*>(data + index), take);
                index += take;
                if (m_buffer.size() >= m_length) {
                    std::string payload = std::move(m_buffer);
                    m_buffer = std::string();
                    m_state = State::BetweenFrames;
                    on_payload(std::move(payload));
                }
                break;
            }
            }
        }
        return Result::Ok;
    }

    void Reset();
    const std::string& Error() const { return m_error; }
    // Between frames, nothing half read.
    bool Idle() const { return m_state == State::BetweenFrames; }

private:
    enum class State { BetweenFrames = 0, Length = 1, LengthEnd = 2, Payload = 4 };

    // Reads the length line; false when it is refused.
    bool TakeLength();
    Result Refuse(std::string why);

    State m_state = State::BetweenFrames;
    std::string m_buffer;
    std::size_t m_length = 0;
    std::string m_error;
};

} // namespace network
