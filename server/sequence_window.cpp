#include "server/sequence_window.h"

namespace server {

SequenceCheck SequenceWindow::Check(uint32_t seq, const std::string& identity) {
    if (seq == 0) {
        return {};
    }
    if (auto it = m_answers.find(seq); it != m_answers.end() && it->second.identity == identity) {
        return {SequenceVerdict::Replay, it->second.answer};
    }
    if (seq == 1) {
        ++m_epoch;
        m_last = 0;
        m_answers.clear();
        return {};
    }
    if (seq > m_last) {
        return {};
    }
    return {SequenceVerdict::Stale, {}};
}

void SequenceWindow::Record(uint32_t seq, const std::string& identity, const std::string& answer) {
    if (seq == 0) {
        return;
    }
    if (seq > m_last) {
        m_last = seq;
    }
    m_answers[seq] = Entry{identity, answer};
    while (m_answers.size() > KEPT_ANSWERS) {
        m_answers.erase(m_answers.begin());
    }
}

} // namespace server
