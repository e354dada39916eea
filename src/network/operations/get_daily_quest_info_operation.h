/*
 * Sends the "daily_quests_info" action in a plain BaseApiRequest with no keys of its own, so the
 * constructor needs no arguments.
 */
#pragma once

#include "network/base_api_operation.h"

#include <memory>

namespace network {

// Asks for new daily quests.
class GetDailyQuestInfoOperation : public BaseApiOperation<> {
public:
    static constexpr const char* ACTION = "daily_quests_info";

    GetDailyQuestInfoOperation() { SetRequestObject(std::make_shared<BaseApiRequest>(ACTION)); }
    const char* ClassName() const override { return "GetDailyQuestInfoOperation"; }
};

} // namespace network
