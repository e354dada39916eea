#pragma once

#include "engine/json_fields.h"

#include <cstdint>

namespace static_data {

// The version of the data model ("model_data"): {"ver": ..., "time": ...}.
struct ModelVersionData {
    std::int64_t Version = 0;
    std::int64_t Time = 0;

    bool operator==(const ModelVersionData&) const = default;
    static const engine::json::Fields<ModelVersionData>& JsonFields();
};

} // namespace static_data
