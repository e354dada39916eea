#pragma once

#include "network/base_api_request.h"

#include <cstdint>
#include <string>

namespace network {

// A game action whose only own key is the "id" of what it acts on.
class IdApiRequest : public ApiRequest<IdApiRequest> {
public:
    IdApiRequest(std::string action, int32_t item_id) : JsonRequest(std::move(action)), id(item_id) {}

    int32_t id = 0;

    static const engine::json::Fields<IdApiRequest>& JsonFields() {
        static const engine::json::Fields<IdApiRequest> fields = [] {
            engine::json::Fields<IdApiRequest> f;
            AddFields(f);
            f.Field("id", &IdApiRequest::id);
            return f;
        }();
        return fields;
    }
};

} // namespace network
