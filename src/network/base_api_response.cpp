/*
 * Holds the parts of the common answer that need more than a field table: flattening the drops
 * into one item list, and converting the nested answers of a batch. The nested answers are of the
 * same type as their parent, so reading and writing recurse through this type's own table.
 */
#include "network/base_api_response.h"

namespace network {

std::optional<std::vector<static_data::ItemCount>> BaseApiResponse::GetDrop() const {
    if (!Drop) {
        return std::nullopt;
    }
    std::vector<static_data::ItemCount> items;
    // Drops with items [a, b], none and [c] give [a, b, c]. Equal items are not merged, and a
    // present but empty "drop" gives an empty list, not none.
    for (const ServerDrop& drop : *Drop) {
        if (drop.Items) {
            items.insert(items.end(), drop.Items->begin(), drop.Items->end());
        }
    }
    return items;
}

engine::json::Opt<std::optional<std::vector<std::shared_ptr<const BaseApiResponse>>>>
BaseApiResponse::ResponsesOptions() {
    using engine::json::Json;
    using List = std::optional<std::vector<std::shared_ptr<const BaseApiResponse>>>;
    engine::json::Opt<List> options;
    options.SkipIfZero().Converter(
        [](const Json& json) -> List {
            if (json.is_null()) {
                return std::nullopt;
            }
            if (!json.is_array()) {
                // Null means no list, but any other value that is not an array is an error.
                engine::json::ThrowTypeMismatch(engine::json::Path(), "array", json);
            }
            std::vector<std::shared_ptr<const BaseApiResponse>> list;
            list.reserve(json.size());
            for (const Json& item : json) {
                // A null answer keeps its place, so that answers can still be matched to entries
                // by index.
                if (item.is_null()) {
                    list.push_back(nullptr);
                    continue;
                }
                // Each entry is read as the plain common answer, whichever action it belongs to,
                // and OnParsed is not called for it here.
                auto entry = std::make_shared<BaseApiResponse>();
                engine::json::ReadValue(item, *entry, engine::json::Path());
                list.push_back(std::move(entry));
            }
            return list;
        },
        [](const List& list) -> Json {
            if (!list) {
                return Json(nullptr);
            }
            Json array = Json::array();
            for (const auto& entry : *list) {
                array.push_back(entry ? engine::json::Write(*entry) : Json(nullptr));
            }
            return array;
        });
    return options;
}

const engine::json::Fields<BaseApiResponse>& BaseApiResponse::JsonFields() {
    static const engine::json::Fields<BaseApiResponse> fields = [] {
        engine::json::Fields<BaseApiResponse> f;
        AddFields(f);
        return f;
    }();
    return fields;
}

} // namespace network
