#pragma once

#include "network/base_api_operation.h"

#include <memory>

namespace network {

// Asks the server to raise the player's level.
class LevelUpOperation : public BaseApiOperation<> {
public:
    static constexpr const char* ACTION = "user_levelup";

    LevelUpOperation() { SetRequestObject(std::make_shared<BaseApiRequest>(ACTION)); }
    const char* ClassName() const override { return "LevelUpOperation"; }
};

} // namespace network
