/*
 * Ties the JSON keys of two record types to their members, through one field table per type. Each
 * table is a function-local static, built on the first call and handed out by reference
 * afterwards, so callers share one instance. Every key here is registered as an Opt with
 * SkipIfZero.
 */
#include "static_data/static_user_groups.h"

namespace static_data {

const engine::json::Fields<StaticUserGroupsData>& StaticUserGroupsData::JsonFields() {
    using engine::json::Opt;
    // The Opt type repeats the type of its member, std::optional included, so a change to a
    // member's type has to be made here too. The keys differ from the member names: dev fills
    // Divider and val fills Modulo.
    static const auto fields =
        engine::json::Fields<StaticUserGroupsData>()
            .Field("id", &StaticUserGroupsData::Id, Opt<std::int32_t>().SkipIfZero())
            .Field("#id", &StaticUserGroupsData::ModelId, Opt<std::string>().SkipIfZero())
            .Field("curr_grp", &StaticUserGroupsData::CurrentGroup, Opt<std::optional<std::int32_t>>().SkipIfZero())
            .Field("payer", &StaticUserGroupsData::IsPayer, Opt<std::optional<bool>>().SkipIfZero())
            .Field("min_reg_ver", &StaticUserGroupsData::MinRegisterVersion, Opt<std::string>().SkipIfZero())
            .Field("max_reg_ver", &StaticUserGroupsData::MaxRegisterVersion, Opt<std::string>().SkipIfZero())
            .Field("slevel", &StaticUserGroupsData::StartLevel, Opt<std::optional<std::int32_t>>().SkipIfZero())
            .Field("elevel", &StaticUserGroupsData::EndLevel, Opt<std::optional<std::int32_t>>().SkipIfZero())
            .Field("dev", &StaticUserGroupsData::Divider, Opt<std::optional<std::int32_t>>().SkipIfZero())
            .Field("val", &StaticUserGroupsData::Modulo, Opt<std::optional<std::int32_t>>().SkipIfZero())
            .Field("set_grp", &StaticUserGroupsData::SetGroup, Opt<std::int32_t>().SkipIfZero());
    return fields;
}

const engine::json::Fields<StateOptionSettings>& StateOptionSettings::JsonFields() {
    using engine::json::Opt;
    static const auto fields = engine::json::Fields<StateOptionSettings>().Field(
        "int_interval", &StateOptionSettings::InterstitialInterval, Opt<std::int64_t>().SkipIfZero());
    return fields;
}

} // namespace static_data
