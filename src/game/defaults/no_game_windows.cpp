/*
 * Records each request and lets the caller go on at once: the information window answers with no
 * promise, which Game::OnSskError takes as the sign to quit, and the other two return resolved
 * promises.
 */
#include "game/defaults/no_game_windows.h"

namespace game {

std::optional<engine::Promise<void>> NoGameWindows::ShowInfo(const std::string& title, const std::string& text,
                                                             const std::string& button) {
    m_calls.push_back("Info " + title + " | " + text + " | " + button);
    return std::nullopt;
}

engine::Promise<void> NoGameWindows::ShowOfflineEarnings(const battle::OfflineGames& games) {
    (void)games;
    m_calls.emplace_back("OfflineEarnings");
    return engine::Promise<void>::Resolved();
}

engine::Promise<void> NoGameWindows::GDPRCheck() {
    m_calls.emplace_back("GDPRCheck");
    return engine::Promise<void>::Resolved();
}

} // namespace game
