/*
 * Sets nick, avatar and frame together with the "user_set" action. The values travel as one
 * UserSet, which UserSetRequest nests under the key "vars" beside the keys of the base request.
 * Both constructors of the operation end in the same record.
 */
#pragma once

#include "network/base_api_operation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace network {

// The player's nick, avatar and frame; every key is written, an absent one as null.
struct UserSet {
    std::string nick;
    // An empty optional does not mean "leave unchanged" in the JSON: the key is still written, as
    // null.
    std::optional<int32_t> avatar;
    std::optional<int32_t> frame;

    static const engine::json::Fields<UserSet>& JsonFields() {
        // No key has the Dv rule. With a nick and neither id set, the object still has three keys,
        // two of them null.
        static const engine::json::Fields<UserSet> fields = engine::json::Fields<UserSet>()
                                                                .Field("nick", &UserSet::nick)
                                                                .Field("avatar", &UserSet::avatar)
                                                                .Field("frame", &UserSet::frame);
        return fields;
    }
};

// The request of "user_set".
class UserSetRequest : public ApiRequest<UserSetRequest> {
public:
    explicit UserSetRequest(UserSet values) : JsonRequest("user_set"), vars(std::move(values)) {}

    UserSet vars;

    static const engine::json::Fields<UserSetRequest>& JsonFields() {
        static const engine::json::Fields<UserSetRequest> fields = [] {
            engine::json::Fields<UserSetRequest> f;
            AddFields(f);
            // The player's values sit one level down, inside "vars", and not among the top-level
            // keys.
            f.Field("vars", &UserSetRequest::vars);
            return f;
        }();
        return fields;
    }
};

// Sets the player's nick, avatar and frame.
class UserSetOperation : public BaseApiOperation<UserSetRequest> {
public:
    using Request = UserSetRequest;
    static constexpr const char* ACTION = "user_set";

    explicit UserSetOperation(UserSet values) { SetRequestObject(std::make_shared<UserSetRequest>(std::move(values))); }
    // Delegates to the constructor above. The braces fill UserSet in declaration order, so nick,
    // avatar and frame must keep that order there.
    UserSetOperation(std::string nick, std::optional<int32_t> avatar_id, std::optional<int32_t> frame_id)
        : UserSetOperation(UserSet{std::move(nick), avatar_id, frame_id}) {}
    const char* ClassName() const override { return "UserSetOperation"; }
};

} // namespace network
