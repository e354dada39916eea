/*
 * Hires a number of recruits in one call and describes the answer. UnitRecruitOperation wraps the
 * count in a UnitRecruitRequest. The answer is nested: UnitRecruitResponse holds the recruits, and
 * a recruit holds the items it showed. The JsonFields tables tie the members to their JSON keys.
 */
#pragma once

#include "network/base_api_operation.h"
#include "static_data/item_count.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace network {

// The request of "unit_recruit".
class UnitRecruitRequest : public ApiRequest<UnitRecruitRequest> {
public:
    explicit UnitRecruitRequest(int32_t count) : JsonRequest("unit_recruit"), cnt(count) {}

    int32_t cnt = 0;

    static const engine::json::Fields<UnitRecruitRequest>& JsonFields() {
        // The table is built once, on the first call, and shared afterwards. AddFields runs before
        // the own key is added, so cnt comes on top of whatever it contributes.
        static const engine::json::Fields<UnitRecruitRequest> fields = [] {
            engine::json::Fields<UnitRecruitRequest> f;
            AddFields(f);
            // No Dv rule here, unlike the keys of the answer, so cnt is written even when it is 0.
            f.Field("cnt", &UnitRecruitRequest::cnt);
            return f;
        }();
        return fields;
    }
};

// The answer of "unit_recruit": what each recruit turned out to be.
class UnitRecruitResponse : public BaseApiResponse {
public:
    // One item a recruit showed: granted, or shown being lost.
    struct Spawn {
        bool give = false;
        // Can be empty whatever give says, so test it before reading the item.
        std::optional<static_data::ItemCount> item;

        static const engine::json::Fields<Spawn>& JsonFields() {
            static const engine::json::Fields<Spawn> fields =
                engine::json::Fields<Spawn>()
                    .Field("give", &Spawn::give, JsonRules::Dv<bool>())
                    .Field("item", &Spawn::item, JsonRules::Dv<std::optional<static_data::ItemCount>>());
            return fields;
        }
    };
    struct Recruit {
        // An absent list and an empty list are different states; check the optional before looping
        // over it.
        std::optional<std::vector<Spawn>> spawn;
        bool free = false;

        static const engine::json::Fields<Recruit>& JsonFields() {
            static const engine::json::Fields<Recruit> fields =
                engine::json::Fields<Recruit>()
                    .Field("spawn", &Recruit::spawn, JsonRules::Dv<std::optional<std::vector<Spawn>>>())
                    .Field("free", &Recruit::free, JsonRules::Dv<bool>());
            return fields;
        }
    };

    // Empty when the answer carried no list, so a reader must test it first, then the spawn list
    // of the recruit it looks at.
    std::optional<std::vector<Recruit>> recruit;

    static const engine::json::Fields<UnitRecruitResponse>& JsonFields() {
        static const engine::json::Fields<UnitRecruitResponse> fields = [] {
            engine::json::Fields<UnitRecruitResponse> f;
            AddFields(f);
            f.Field("recruit", &UnitRecruitResponse::recruit, JsonRules::Dv<std::optional<std::vector<Recruit>>>());
            return f;
        }();
        return fields;
    }
};

// Hires recruits.
class UnitRecruitOperation : public BaseApiOperation<UnitRecruitRequest, UnitRecruitResponse> {
public:
    using Request = UnitRecruitRequest;
    using Response = UnitRecruitResponse;
    static constexpr const char* ACTION = "unit_recruit";

    explicit UnitRecruitOperation(int32_t count) { SetRequestObject(std::make_shared<UnitRecruitRequest>(count)); }
    const char* ClassName() const override { return "UnitRecruitOperation"; }
};

} // namespace network
