#pragma once

#include "engine/json_fields.h"

#include <cstdint>
#include <map>

namespace network {

// Absolute item counts by item id, read from a JSON object whose keys are the ids in decimal.
class ServerItems {
public:
    std::map<int32_t, int64_t> Counts;

    // The count as a float, 0 when the id is missing.
    float GetCount(int32_t item_id) const;
    // Sets a present count to 0.
    void Clear(int32_t item_id);

    bool operator==(const ServerItems&) const = default;
};

} // namespace network

template <> struct engine::json::ValueCodec<network::ServerItems> {
    static void Read(const Json& json, network::ServerItems& out, const Path& path) {
        ReadValue(json, out.Counts, path);
    }
    static Json Write(const network::ServerItems& items, const Path& path) { return WriteValue(items.Counts, path); }
};
