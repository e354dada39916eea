/*
 * Pairs a file name with a version number and maps both to the JSON keys "name" and "ver". The key
 * table is built once, on the first call, and shared by later callers.
 */
#pragma once

#include "engine/json_fields.h"

#include <cstdint>
#include <string>

namespace network {

// One data file and the version the client holds.
struct FileWithVersion {
    std::string Name;
    int64_t Ver = 0;

    static const engine::json::Fields<FileWithVersion>& JsonFields() {
        static const engine::json::Fields<FileWithVersion> fields = engine::json::Fields<FileWithVersion>()
                                                                        .Field("name", &FileWithVersion::Name)
                                                                        .Field("ver", &FileWithVersion::Ver);
        return fields;
    }
};

} // namespace network
