#pragma once

#include "engine/error.h"
#include "engine/json.h"
#include "engine/promise.h"
#include "engine/reactive_property.h"
#include "social/actions/social_actions.h"
#include "social/social_adapter_params.h"
#include "social/social_profile.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace social {

class AbstractSocialAdapter;

using ActionResult = engine::Promise<engine::json::Json>;
using ProfilesPromise = engine::Promise<std::vector<SocialProfile>>;

// A handler of one class of social action.
struct SocialActionHandler {
    // True when the action is of the handled class.
    std::function<bool(const ISocialAction&)> Action;
    std::function<ActionResult(const ISocialAction&)> Handler;

    template <class A> static SocialActionHandler Of(std::function<ActionResult(const A&)> handler) {
        return SocialActionHandler{
            [](const ISocialAction& action) { return dynamic_cast<const A*>(&action) != nullptr; },
            [handler = std::move(handler)](const ISocialAction& action) {
                return handler(dynamic_cast<const A&>(action));
            }};
    }
};

// The base of every adapter: the common interface with a harmless default for each operation, the dispatch of
// social actions to the handlers an adapter registers, and the page's four calls into the game.
//
// Lifetime: Free removes the adapter's page callbacks and marks it freed; routines and completions it started check
// its alive token, so nothing reaches an adapter after Free or after it is destroyed.
class AbstractSocialAdapter {
public:
    static constexpr const char* ABSTRACT_SN = "Abstract";

    // class_name names the adapter in its log tag ("[" + class_name + "] ").
    AbstractSocialAdapter(std::string class_name, std::optional<std::string> sn, SocialAdapterParams parameters);
    virtual ~AbstractSocialAdapter();
    AbstractSocialAdapter(const AbstractSocialAdapter&) = delete;
    AbstractSocialAdapter& operator=(const AbstractSocialAdapter&) = delete;

    virtual std::string TAG() const { return m_tag; }
    virtual std::optional<std::string> AccessToken() const { return std::nullopt; }
    virtual std::string SN() const { return _sn; }
    virtual engine::ReactiveProperty<bool>& IsLoggedIn() { return _isLoggedIn; }
    virtual int MaxCountFriendsFromNetwork() const { return 50; }
    virtual engine::Promise<void> Login() { return engine::Promise<void>::Resolved(); }
    virtual void Logout() {}
    virtual ProfilesPromise GetFriends(int cur_page);
    virtual ProfilesPromise GetAppFriends();
    virtual engine::Promise<SocialProfile> GetProfile();
    virtual const SocialProfile* GetProfileCached() const { return _userProfile.get(); }
    virtual engine::Promise<AbstractSocialAdapter*> ChangeAdapter(const std::string& sn);
    // Throws core::NotImplementedError unless overridden.
    virtual TransactionQueueData ParseTransactionQueue(const engine::json::Json& data);
    virtual ActionResult Invite(const std::string& message, const engine::json::Json& parameters);
    virtual bool IsShareAvailable() const { return false; }
    virtual engine::Promise<void> Share(const std::string& link);
    virtual std::string Locale() const;
    virtual std::string Uid() const;
    virtual std::string AuthKey() const;
    virtual std::string Pm8Uid() const;
    virtual std::string Pm8AuthKey() const;
    virtual bool AppUser() const;
    virtual std::optional<std::string> CommunityURL() const;
    virtual bool IsDirectGames() const;
    virtual bool IsMobile() const { return IsDirectGames(); }
    virtual std::string FlashVarsReferrer() const { return ""; }
    virtual engine::json::Json WallParams() const { return engine::json::Json::object(); }
    // Releases what the adapter holds. Derived adapters call the base last.
    virtual void Free();

    const engine::json::Json& IframeVars() const { return _params.IframeVars; }
    const SocialAdapterParams& Params() const { return _params; }
    void Log(const std::string& text) const;
    void AddActionsHandlers(std::vector<SocialActionHandler> handlers);
    ActionResult Request(const ISocialAction& action);
    ActionResult ReloadPage();
    // One frame later: the init callback with this adapter, then the page's "onAdapterInit".
    void AfterInit();
    bool IsFreed() const { return m_freed; }

    static engine::json::Json ParseWallParams(const std::string& wp);
    // key=value parts split on the separator; an empty object when a part is no pair.
    static engine::json::Json ParsePairs(const std::string& text, char separator);

    // The page callback "getScreenshot": the Base64 text of a PNG of the whole screen, at the end of the frame.
    engine::Promise<std::string> GetScreenshot();

protected:
    // Reads false once the adapter is freed or gone; for work that completes later.
    std::function<bool()> AliveCheck() const;
    // A frame variable's text (strings as they stand, other scalars as their JSON text); none when absent.
    std::optional<std::string> FrameVar(const std::string& key) const;
    // A frame variable read as a bool ("true"/"1" texts too); none when absent.
    std::optional<bool> FrameVarBool(const std::string& key) const;
    // The frame variable "wp" split on "_" into key=value pairs (logged); an empty object without one or when a part
    // is no pair.
    engine::json::Json WallParamsFromFrame() const;
    // Settles a pending promise held in a slot with the "superseded" error before a new one takes its place.
    static void Supersede(std::optional<ActionResult>& slot);
    // A new pending promise in the slot; a pending one there is superseded first.
    static ActionResult Pending(std::optional<ActionResult>& slot);
    // Resolves the slot's promise with the data and clears the slot; nothing when none is pending.
    static void Settle(std::optional<ActionResult>& slot, const engine::json::Json& data);
    // Registers a token the adapter learnt so that logs mask it.
    static void RegisterSecret(const std::string& value);
    // Opens a slot in _actions for a page call answered by "apiCallback"; returns its id.
    int OpenPageCall(const ActionResult& promise);
    // The checked "apiCallback" message {"id": slot, "data": payload}: logs it, ignores a malformed message and an id
    // out of range or answered, rejects the slot with "data is null" when the payload is missing. Otherwise the
    // slot is taken and its promise returned with the payload, for the adapter to settle.
    std::optional<std::pair<ActionResult, engine::json::Json>> TakePageAnswer(const engine::json::Json& data);
    // Registers a page callback owned by this adapter (removed on Free).
    void AddPageCallback(const std::string& name,
                         std::function<std::optional<engine::json::Json>(const engine::json::Json&)> function);
    // A page callback that settles the slot's pending promise with its data and answers nothing.
    void AddSettlingPageCallback(const std::string& name, std::optional<ActionResult>& slot);

    SocialAdapterParams _params;
    engine::ReactiveProperty<bool> _isLoggedIn{false};
    std::vector<ActionResult> _actions;
    std::unique_ptr<SocialProfile> _userProfile;
    std::string _sn = ABSTRACT_SN;

private:
    std::string m_tag;
    std::vector<SocialActionHandler> _snActionsHandlers;
    std::vector<bool> m_answered;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_freed = false;
};

} // namespace social
