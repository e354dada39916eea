/*
 * Latches before forwarding the held answer, so a call made from inside the update already gets
 * false.
 */
#include "battle/level_end_answer.h"

#include "network/base_api_response.h"
#include "network/server_data_updater.h"

namespace battle {

bool LevelEndAnswer::ApplyOnce() {
    if (m_applied) {
        return false;
    }
    m_applied = true;
    if (m_updater != nullptr && m_answer) {
        m_updater->Update(*m_answer);
    }
    return true;
}

} // namespace battle
