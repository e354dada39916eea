#pragma once

#include "engine/promise.h"
#include "engine/subject.h"
#include "network/server_data_updater.h"
#include "static_data/item_count.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace network {
class BaseApiResponse;
struct ServerUser;
} // namespace network

namespace player {

class PlayerContext;

// The single entry through which server answers reach the player records. It checks the answer's version and
// session key, hands every server user record to the record of that player (UpdatedUser) and handles the
// answer-level keys ("show_adv", "tester", "profiles", "message", "message_key"). One per process (PlayerContext owns it).
//
// Where an answer came from matters for one command: "/forcechangeuid" is honoured only in answers to the client's
// own requests (Update), never in pushes (UpdateFromPush). A uid change ordered before loading has completed runs
// once it has (RunDeferredCommands, from the current player's OnLoad).
class ServerDataUpdater : public network::IServerDataUpdater {
public:
    enum class AnswerSource { OwnRequest, Push };

    struct UserUpdate {
        std::string_view uid;
        // May be null.
        const network::ServerUser* user = nullptr;
    };

    static constexpr std::string_view FORCE_CHANGE_UID = "forcechangeuid";
    static constexpr std::string_view INSTALL_REF = "installref";
    static constexpr std::string_view ATTENTION_KEY = "attention";

    explicit ServerDataUpdater(PlayerContext& context) : m_context(context) {}
    ServerDataUpdater(const ServerDataUpdater&) = delete;
    ServerDataUpdater& operator=(const ServerDataUpdater&) = delete;

    // An answer to one of the client's own requests (operations, the batch, the start-up chain).
    void Update(const network::BaseApiResponse& response) override { Update(response, AnswerSource::OwnRequest); }
    // An answer pushed by the server.
    void UpdateFromPush(const network::BaseApiResponse& response) { Update(response, AnswerSource::Push); }
    void Update(const network::BaseApiResponse& response, AnswerSource source);

    // Raised for every server user record of an answer, with its uid; every record follows its own uid.
    const engine::Subject<UserUpdate>& UpdatedUser() const { return m_updated_user; }

    // Confirmed store payments: shows the items as claimed rewards; nothing for none or an empty list.
    void OnPayment(const std::vector<static_data::ItemCount>* drop);
    // No payment lock is ever held, so it resolves at once.
    engine::Promise<void> WaitToUnlockPayment() { return engine::Promise<void>::Resolved(); }

    // "message" and "message_key" of an answer.
    void CheckServerMessages(const network::BaseApiResponse& response, AnswerSource source);
    // Runs a uid change that waited for the load (the current player's OnLoad calls it).
    void RunDeferredCommands();
    bool HasDeferredUidChange() const { return m_deferred_uid_change.has_value(); }

private:
    bool VersionAccepted(const network::BaseApiResponse& response);
    bool SessionKeyAccepted(const network::BaseApiResponse& response);
    void ApplyUsers(const network::BaseApiResponse& response);
    void RaiseUpdatedUser(const std::string& uid, const network::ServerUser& record);
    void OnForceChangeUid(const std::string& uid, const std::string& auth_key, bool loaded);
    bool IsLoaded() const;

    PlayerContext& m_context;
    engine::Subject<UserUpdate> m_updated_user;
    // uid, auth key
    std::optional<std::pair<std::string, std::string>> m_deferred_uid_change;
};

} // namespace player
