/*
 * Builds, on the first call, the one shared table that ties the JSON keys id, cnt and icon,
 * matched in any letter case, to the struct's fields.
 */
#include "core/item_count_data.h"

namespace core {

const engine::json::Fields<ItemCountData>& ItemCountData::JsonFields() {
    using engine::json::Opt;
    static const auto fields =
        engine::json::Fields<ItemCountData>()
            .Field("id", &ItemCountData::ItemId, Opt<std::int32_t>().SkipIfZero())
            .Field("cnt", &ItemCountData::Count, Opt<std::int64_t>().SkipIfZero())
            .Field("icon", &ItemCountData::ReplaceIconPath, Opt<std::optional<std::string>>().SkipIfZero())
            .IgnoreCase();
    return fields;
}

} // namespace core
