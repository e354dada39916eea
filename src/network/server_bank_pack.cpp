/*
 * Describes a shop pack to the JSON layer. The table is built once, on the first call of
 * JsonFields, and each later call returns the same object. Renaming a member leaves the format
 * alone, while changing a key string changes what is read and written.
 */
#include "network/server_bank_pack.h"

#include "network/json_rules.h"

namespace network {

const engine::json::Fields<ServerBankPack>& ServerBankPack::JsonFields() {
    using JsonRules::Dv;
    using P = ServerBankPack;
    using Counts = std::optional<std::vector<static_data::ItemCountFormula>>;
    // Several keys differ from their members: "it_in" is the price in NeedItems, "bank_pos" is
    // BankPosId and "time" is RefreshTime. The type given to Dv matches the member's type, so the
    // two change together. Limit is optional because 0 purchases left is not the same as an absent
    // limit, which means unlimited.
    static const engine::json::Fields<P> fields = engine::json::Fields<P>()
                                                      .Field("id", &P::Id, Dv<int32_t>())
                                                      .Field("icon", &P::Icon, Dv<std::string>())
                                                      .Field("unite", &P::Unite, Dv<int32_t>())
                                                      .Field("items", &P::Items, Dv<Counts>())
                                                      .Field("bonus_items", &P::BonusItems, Dv<Counts>())
                                                      .Field("it_in", &P::NeedItems, Dv<Counts>())
                                                      .Field("bank_pos", &P::BankPosId, Dv<int32_t>())
                                                      .Field("bookmark", &P::Bookmark, Dv<int32_t>())
                                                      .Field("sale", &P::Sale, Dv<int32_t>())
                                                      .Field("sale_key", &P::SaleKey, Dv<std::string>())
                                                      .Field("advert_id", &P::AdvertId, Dv<int32_t>())
                                                      .Field("color", &P::Color, Dv<std::string>())
                                                      .Field("time", &P::RefreshTime, Dv<int64_t>())
                                                      .Field("limit", &P::Limit, Dv<std::optional<int32_t>>())
                                                      .Field("max_limit", &P::MaxLimit, Dv<std::optional<int32_t>>())
                                                      .Field("sort", &P::Sort, Dv<int32_t>())
                                                      .Field("group", &P::Group, Dv<int32_t>())
                                                      .Field("group_sort", &P::GroupSort, Dv<int32_t>());
    return fields;
}

} // namespace network
