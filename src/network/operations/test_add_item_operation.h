/*
 * Builds a request that names an item and an amount. Both numbers pass from the operation's
 * constructor to the request's constructor in the same order, and JsonFields writes them under
 * short keys.
 */
#pragma once

#include "network/base_api_operation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace network {

// The request of "test_get".
class TestAddItemRequest : public ApiRequest<TestAddItemRequest> {
public:
    // Both parameters are int32_t, so a swapped pair compiles and asks for something else: (12, 3)
    // gives "id":12 and "cnt":3, that is three of item 12. Neither value is checked here.
    TestAddItemRequest(int32_t item_id, int32_t count) : JsonRequest(ACTION_WORD) {
        id = item_id;
        cnt = count;
    }

    static constexpr const char* ACTION_WORD = "test_get";

    int32_t id = 0;
    int32_t cnt = 0;

    static const engine::json::Fields<TestAddItemRequest>& JsonFields() {
        static const engine::json::Fields<TestAddItemRequest> fields = [] {
            engine::json::Fields<TestAddItemRequest> f;
            AddFields(f);
            f.Field("id", &TestAddItemRequest::id);
            f.Field("cnt", &TestAddItemRequest::cnt);
            return f;
        }();
        return fields;
    }
};

// Adds items on a test server; no part of the game sends it.
class TestAddItemOperation : public BaseApiOperation<TestAddItemRequest, BaseApiResponse> {
public:
    using Request = TestAddItemRequest;
    static constexpr const char* ACTION = "test_get";

    TestAddItemOperation(int32_t item_id, int32_t count) {
        auto request = std::make_shared<TestAddItemRequest>(item_id, count);
        // Hands the finished request to the base; any change to it has to be made before this
        // line.
        SetRequestObject(std::move(request));
    }
    const char* ClassName() const override { return "TestAddItemOperation"; }
};

} // namespace network
