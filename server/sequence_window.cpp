#include "server/sequence_window.h"

namespace server {

SequenceCheck SequenceWindow::Check(uint32_t seq, const std::string& identity) {
    if (seq == 0) {
        return {SequenceVerdict::Unnumbered, {}};
    }
    if (auto it = m_answers.find(identity); it != m_answers.end()) {
        return {SequenceVerdict::Replay, it->second};
    }
    if (seq == 1) {
        ++m_epoch;
        m_last = 0;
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
    if (m_answers.insert_or_assign(identity, answer).second) {
        m_order.push_back(identity);
    }
    while (m_order.size() > KEPT_ANSWERS) {
        m_answers.erase(m_order.front());
        m_order.pop_front();
    }
}

} // namespace server
