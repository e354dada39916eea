#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace server {

enum class SequenceVerdict {
    Fresh,  // to be applied
    Replay, // the same request again: answer from the cache, apply nothing
    Stale,  // a lower or reused number with a different request: refused with "Err seq"
};

struct SequenceCheck {
    SequenceVerdict verdict = SequenceVerdict::Fresh;
    std::string cached_answer;
};

// The request numbers ("seq") of one player. The client numbers from 1 again after every reset of its request
// service, so a 1 that is not a re-send opens a new epoch. Within an epoch numbers only grow (gaps are fine:
// requests that never reached the server used theirs up); the last answers are kept so that a request re-sent
// after a lost answer gets the same answer without being applied twice. Not thread-safe: the store guards it.
class SequenceWindow {
public:
    static constexpr size_t KEPT_ANSWERS = 64;

    // `identity` tells a re-send (the same bytes to the same address) from a new request with the same number.
    SequenceCheck Check(uint32_t seq, const std::string& identity);
    // Called with the answer of every applied numbered request.
    void Record(uint32_t seq, const std::string& identity, const std::string& answer);

    uint32_t LastSequence() const { return m_last; }
    int Epoch() const { return m_epoch; }

private:
    struct Entry {
        std::string identity;
        std::string answer;
    };

    uint32_t m_last = 0;
    int m_epoch = 0;
    std::map<uint32_t, Entry> m_answers;
};

} // namespace server
