/*
 * Builds the "frndinfo" call for one friend. The uid is moved from the operation into a shared
 * GetFriendInfoRequest and sent under "fid", while the answer type is the plain BaseApiResponse,
 * with no profile members of its own.
 */
#pragma once

#include "network/base_api_operation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace network {

// The request of "frndinfo".
class GetFriendInfoRequest : public ApiRequest<GetFriendInfoRequest> {
public:
    // The uid is taken as it comes; an empty string is not rejected here.
    explicit GetFriendInfoRequest(std::string friend_uid) : JsonRequest(ACTION_WORD) { fid = std::move(friend_uid); }

    static constexpr const char* ACTION_WORD = "frndinfo";

    std::string fid;

    static const engine::json::Fields<GetFriendInfoRequest>& JsonFields() {
        static const engine::json::Fields<GetFriendInfoRequest> fields = [] {
            engine::json::Fields<GetFriendInfoRequest> f;
            // Adds the inherited fields first, then the single own key.
            AddFields(f);
            f.Field("fid", &GetFriendInfoRequest::fid);
            return f;
        }();
        return fields;
    }
};

// Asks for a friend's profile; no part of the game sends it.
class GetFriendInfoOperation : public BaseApiOperation<GetFriendInfoRequest, BaseApiResponse> {
public:
    using Request = GetFriendInfoRequest;
    // Must match GetFriendInfoRequest::ACTION_WORD, the literal that the request is really built
    // with.
    static constexpr const char* ACTION = "frndinfo";

    explicit GetFriendInfoOperation(std::string friend_uid) {
        auto request = std::make_shared<GetFriendInfoRequest>(std::move(friend_uid));
        SetRequestObject(std::move(request));
    }
    const char* ClassName() const override { return "GetFriendInfoOperation"; }
};

} // namespace network
