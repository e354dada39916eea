#pragma once

#include "engine/json.h"
#include "engine/json_fields.h"

#include <cstdint>
#include <optional>

namespace network {

// A data file's content (any JSON value; text for downloaded tables) and its version.
struct FileWithVersionData {
    std::optional<engine::json::Json> Data;
    std::optional<int64_t> Ver;

    static const engine::json::Fields<FileWithVersionData>& JsonFields() {
        static const engine::json::Fields<FileWithVersionData> fields = engine::json::Fields<FileWithVersionData>()
                                                                            .Field("data", &FileWithVersionData::Data)
                                                                            .Field("ver", &FileWithVersionData::Ver);
        return fields;
    }
};

} // namespace network
