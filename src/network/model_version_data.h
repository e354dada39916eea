/*
 * Holds a version number and a time, and maps them to the JSON keys "ver" and "time".
 */
#pragma once

#include "engine/json_fields.h"

#include <cstdint>

namespace network {

// The version of the game-design data model: "ver" and "time".
struct ModelVersionData {
    int64_t Version = 0;
    int64_t Time = 0;

    // Compares both members, so equal versions with different times count as unequal. C++20
    // derives != from this operator.
    bool operator==(const ModelVersionData&) const = default;

    static const engine::json::Fields<ModelVersionData>& JsonFields() {
        static const engine::json::Fields<ModelVersionData> fields = engine::json::Fields<ModelVersionData>()
                                                                         .Field("ver", &ModelVersionData::Version)
                                                                         .Field("time", &ModelVersionData::Time);
        return fields;
    }
};

} // namespace network
