/*
 * Builds one record per static artifact up front, then applies the server's id-to-level map to
 * those records. The vector owns the records and the id map holds raw pointers into them, so both
 * are filled together and keep the same entries afterwards. An update goes through the id lookup
 * entry by entry, so one refused entry does not hold up the rest.
 */
#include "player/user_artifacts.h"

#include "core/game_logger.h"
#include "static_data/artifact.h"
#include "static_data/static_data.h"

#include <fmt/format.h>

namespace player {

UserArtifacts::UserArtifacts(PlayerContext& context, const static_data::StaticData& data) {
    const auto& artifacts = data.Artifacts().All();
    m_all.reserve(artifacts.size());
    for (const auto& [id, artifact] : artifacts) {
        m_all.push_back(std::make_unique<UserArtifact>(context, artifact));
        m_by_id.emplace(id, m_all.back().get());
    }
}

UserArtifact* UserArtifacts::Get(const static_data::Artifact& artifact) const {
    return Get(artifact.Id);
}

UserArtifact* UserArtifacts::Get(int32_t artifact_id) const {
    auto it = m_by_id.find(artifact_id);
    return it == m_by_id.end() ? nullptr : it->second;
}

void UserArtifacts::Update(const std::optional<std::map<int32_t, int32_t>>& data) {
    if (!data) {
        return;
    }
    for (const auto& [id, level] : *data) {
        UserArtifact* artifact = Get(id);
        if (artifact == nullptr) {
            // The insert succeeds the first time an id is seen, so a server that keeps sending the
            // same unknown id causes a single log line.
            if (m_reported.insert(id).second) {
                core::GameLogger::warning(
                    fmt::format("[UserArtifacts] artifact {} is not in the static data; skipped", id));
            }
            continue;
        }
        if (level < 1) {
            core::GameLogger::warning(
                fmt::format("[UserArtifacts] artifact {} at level {} is skipped: levels start at 1", id, level));
            continue;
        }
        artifact->SetOwned();
        artifact->Update(level);
    }
}

std::map<int32_t, int32_t> UserArtifacts::Clone() const {
    std::map<int32_t, int32_t> levels;
    for (const auto& artifact : m_all) {
        levels.emplace(artifact->Data().Id, artifact->Level().Value());
    }
    return levels;
}

} // namespace player
