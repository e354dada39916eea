/*
 * Builds the purchase call for one unit: the constructor puts the unit id into an IdApiRequest
 * under the "unit_buy" action and hands it to the base operation.
 */
#pragma once

#include "network/base_api_operation.h"
#include "network/operations/id_api_request.h"

#include <cstdint>
#include <memory>

namespace network {

// Buys a unit.
class UnitBuyOperation : public BaseApiOperation<IdApiRequest> {
public:
    static constexpr const char* ACTION = "unit_buy";

    explicit UnitBuyOperation(int32_t unit_id) { SetRequestObject(std::make_shared<IdApiRequest>(ACTION, unit_id)); }
    const char* ClassName() const override { return "UnitBuyOperation"; }
};

} // namespace network
