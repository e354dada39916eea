#pragma once

#include <memory>

namespace network {
class BaseApiResponse;
class IServerDataUpdater;
} // namespace network

namespace battle {

// The level-end answer, applied to the player state at most once. The battle's close step applies it, and so does a
// doubled reward before it sends its own request: the doubled answer's counts must land on the level end's, not be
// overwritten by it afterwards.
class LevelEndAnswer {
public:
    LevelEndAnswer(std::shared_ptr<const network::BaseApiResponse> answer, network::IServerDataUpdater* updater)
        : m_answer(std::move(answer)), m_updater(updater) {}

    // Applies the answer the first time; true when this call applied it.
    bool ApplyOnce();
    bool Applied() const { return m_applied; }
    const network::BaseApiResponse* Answer() const { return m_answer.get(); }

private:
    std::shared_ptr<const network::BaseApiResponse> m_answer;
    network::IServerDataUpdater* m_updater = nullptr;
    bool m_applied = false;
};

} // namespace battle
