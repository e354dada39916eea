/*
 * Passes the action word and the artifact's id to the shared IdApiRequest, which carries the
 * number under "id"; an artifact_id of 7 gives "id": 7, with no range check here.
 */
#pragma once

#include "network/base_api_operation.h"
#include "network/operations/id_api_request.h"

#include <cstdint>
#include <memory>

namespace network {

// Raises an artifact's level.
class ArtifactUpgradeOperation : public BaseApiOperation<IdApiRequest> {
public:
    static constexpr const char* ACTION = "artifact_upgrade";

    explicit ArtifactUpgradeOperation(int32_t artifact_id) {
        SetRequestObject(std::make_shared<IdApiRequest>(ACTION, artifact_id));
    }
    const char* ClassName() const override { return "ArtifactUpgradeOperation"; }
};

} // namespace network
