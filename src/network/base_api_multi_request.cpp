/*
 * Sends several actions as one request: the entries are first stripped of what the batch itself
 * carries, then written in order as a JSON array after the common keys.
 */
#include "network/base_api_multi_request.h"

namespace network {

void BaseApiMultiRequest::PrepareToSend(const IRequestContext& context) {
    for (const auto& entry : requests) {
        // Entries must be filled before this point, since a first FillFromContext afterwards would
        // put back the values cleared here.
        if (entry) {
            entry->SetAsMulti();
        }
    }
    BaseApiRequest::PrepareToSend(context);
}

const engine::json::Fields<BaseApiMultiRequest>& BaseApiMultiRequest::JsonFields() {
    using Entries = std::vector<std::shared_ptr<BaseApiRequest>>;
    static const engine::json::Fields<BaseApiMultiRequest> fields = [] {
        engine::json::Fields<BaseApiMultiRequest> f;
        AddFields(f);
        f.Field("requests", &BaseApiMultiRequest::requests,
                engine::json::Opt<Entries>().Converter(
                    [](const engine::json::Json&) -> Entries {
                        throw engine::json::JsonError("batch entries are written only");
                    },
                    [](const Entries& entries) {
                        engine::json::Json list = engine::json::Json::array();
                        for (const auto& entry : entries) {
                            // A null entry is written as JSON null, so the entries after it keep
                            // their positions.
                            list.push_back(entry ? entry->ToJson() : engine::json::Json(nullptr));
                        }
                        return list;
                    }));
        return f;
    }();
    return fields;
}

} // namespace network
