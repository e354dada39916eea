#pragma once

#include "player/user_artifact.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace static_data {
class StaticData;
}

namespace player {

class PlayerContext;

// One UserArtifact for every static artifact, in the static collection's order; never added to or removed from.
class UserArtifacts {
public:
    UserArtifacts(PlayerContext& context, const static_data::StaticData& data);
    UserArtifacts(const UserArtifacts&) = delete;
    UserArtifacts& operator=(const UserArtifacts&) = delete;

    const std::vector<std::unique_ptr<UserArtifact>>& All() const { return m_all; }
    UserArtifact* Get(const static_data::Artifact& artifact) const;
    UserArtifact* Get(int32_t artifact_id) const;

    // "artifacts": each listed artifact becomes owned at its level; ids without a static artifact are skipped
    // (logged once); others keep their state.
    void Update(const std::optional<std::map<int32_t, int32_t>>& data);
    // Artifact id -> level for every record, owned or not.
    std::map<int32_t, int32_t> Clone() const;

private:
    std::vector<std::unique_ptr<UserArtifact>> m_all;
    std::unordered_map<int32_t, UserArtifact*> m_by_id;
    std::unordered_set<int32_t> m_reported;
};

} // namespace player
