/*
 * Builds the "unlink" call with two optional texts, a confirmation word and an advertising id. The
 * operation moves both into a shared DeleteProfileRequest, and the answer comes back as a
 * DeleteProfileResponse with a success flag.
 */
#pragma once

#include "network/base_api_operation.h"

#include <memory>
#include <optional>
#include <string>

namespace network {

// The request of "unlink".
class DeleteProfileRequest : public ApiRequest<DeleteProfileRequest> {
public:
    // The action word is a literal here and again in DeleteProfileOperation::ACTION, so a change
    // must be made in both places.
    DeleteProfileRequest(std::optional<std::string> confirm_word, std::optional<std::string> advertising_id)
        : JsonRequest("unlink"), confirm(std::move(confirm_word)), advert_id(std::move(advertising_id)) {}

    std::optional<std::string> confirm;
    // A text here, whereas the "advert_id" of CollectOfflineRewardRequest is a number; the two
    // share just the key.
    std::optional<std::string> advert_id;

    static const engine::json::Fields<DeleteProfileRequest>& JsonFields() {
        using JsonRules::Dv;
        static const engine::json::Fields<DeleteProfileRequest> fields = [] {
            engine::json::Fields<DeleteProfileRequest> f;
            AddFields(f);
            // Both optionals carry a Dv rule typed exactly like the member; a member whose type
            // changes needs its rule changed too.
            f.Field("confirm", &DeleteProfileRequest::confirm, Dv<std::optional<std::string>>())
                .Field("advert_id", &DeleteProfileRequest::advert_id, Dv<std::optional<std::string>>());
            return f;
        }();
        return fields;
    }
};

// The answer of "unlink".
class DeleteProfileResponse : public BaseApiResponse {
public:
    // Starts as false, so an answer that never sets it is not taken for a completed deletion.
    bool success = false;

    static const engine::json::Fields<DeleteProfileResponse>& JsonFields() {
        static const engine::json::Fields<DeleteProfileResponse> fields = [] {
            engine::json::Fields<DeleteProfileResponse> f;
            AddFields(f);
            f.Field("success", &DeleteProfileResponse::success);
            return f;
        }();
        return fields;
    }
};

// Deletes the player's profile; no part of the game sends it.
class DeleteProfileOperation : public BaseApiOperation<DeleteProfileRequest, DeleteProfileResponse> {
public:
    using Request = DeleteProfileRequest;
    using Response = DeleteProfileResponse;
    static constexpr const char* ACTION = "unlink";

    // Either argument may be nullopt, but neither has a default, so callers must state both.
    DeleteProfileOperation(std::optional<std::string> confirm, std::optional<std::string> advert_id) {
        SetRequestObject(std::make_shared<DeleteProfileRequest>(std::move(confirm), std::move(advert_id)));
    }
    const char* ClassName() const override { return "DeleteProfileOperation"; }
};

} // namespace network
