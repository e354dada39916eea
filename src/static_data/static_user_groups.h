#pragma once

#include "engine/json_fields.h"
#include "static_data/static_collection_item.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace static_data {

// A rule that sorts players into data groups (not read by the loading).
class StaticUserGroupsData : public StaticCollectionItemCode {
public:
    std::optional<std::int32_t> CurrentGroup;
    std::optional<bool> IsPayer;
    std::string MinRegisterVersion;
    std::string MaxRegisterVersion;
    std::optional<std::int32_t> StartLevel;
    std::optional<std::int32_t> EndLevel;
    std::optional<std::int32_t> Divider;
    std::optional<std::int32_t> Modulo;
    std::int32_t SetGroup = 0;

    static const engine::json::Fields<StaticUserGroupsData>& JsonFields();
};

class StaticUserGroups {
public:
    static constexpr std::string_view FILE_NAME = "user_group";

    std::map<std::int32_t, StaticUserGroupsData> Groups;

    // No rule picks a group yet: next is 1 and the answer false.
    bool TryGetNextGroup(std::int32_t& next) const {
        next = 1;
        return false;
    }
};

class StateOptionSettings {
public:
    std::int64_t InterstitialInterval = 0;

    static const engine::json::Fields<StateOptionSettings>& JsonFields();
};

} // namespace static_data
