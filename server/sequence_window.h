#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

namespace server {

enum class SequenceVerdict {
    Fresh,      // to be applied
    Replay,     // a request already answered: its answer again, nothing applied
    Stale,      // a lower or reused number with a different request: refused with "Err seq"
    Unnumbered, // no number: refused, the client numbers every top-level request
};

struct SequenceCheck {
    SequenceVerdict verdict = SequenceVerdict::Fresh;
    std::string cached_answer;
};

// The request numbers ("seq") of one player. The client numbers from 1 again after every reset of its request
// service, so a 1 that is not a re-send opens a new epoch. Within an epoch numbers only grow (gaps are fine:
// requests that never reached the server used theirs up). The last answers are kept by the request's identity
// (the same bytes to the same address), across epochs, so that a request re-sent after a lost answer, a reset
// in between or not, gets the same answer without being applied twice. Not thread-safe: the store guards it.
class SequenceWindow {
public:
    static constexpr size_t KEPT_ANSWERS = 64;

    SequenceCheck Check(uint32_t seq, const std::string& identity);
    // Called with the answer of every applied numbered request.
    void Record(uint32_t seq, const std::string& identity, const std::string& answer);

    uint32_t LastSequence() const { return m_last; }
    int Epoch() const { return m_epoch; }

private:
    uint32_t m_last = 0;
    int m_epoch = 0;
    std::unordered_map<std::string, std::string> m_answers;
    // The identities of m_answers, oldest first.
    std::deque<std::string> m_order;
};

} // namespace server
