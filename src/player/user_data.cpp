/*
 * Holds one player's record and spreads each server update over its parts: info, items, units,
 * artifacts and, for the current player, the shop, quests, settings and the like. Init creates the
 * parts and subscribes to the updater; Update must come after it and does nothing before. The
 * updater's event leads back into Update for the matching uid, which is also how the answer to a
 * level-up request reaches this record. Free ends the subscriptions but keeps the parts, and
 * m_alive lets the level-up callbacks notice that the record has been destroyed.
 */
#include "player/user_data.h"

#include "core/event_controller.h"
#include "core/game_logger.h"
#include "core/settings.h"
#include "engine/engine.h"
#include "engine/frame_streams.h"
#include "foundation/game_time.h"
#include "foundation/utf8.h"
#include "network/operations/level_up_operation.h"
#include "network/operations/user_name_operation.h"
#include "network/query_manager.h"
#include "network/server_user.h"
#include "player/game_root.h"
#include "player/mobile_hooks.h"
#include "player/player_context.h"
#include "player/player_windows.h"
#include "player/push_service.h"
#include "player/push_subscriptions.h"
#include "player/server_data_updater.h"
#include "player/tutorial_state.h"
#include "player/user_achievements.h"
#include "player/user_ads.h"
#include "player/user_artifacts.h"
#include "player/user_bank_packs.h"
#include "player/user_daily_quests.h"
#include "player/user_energy.h"
#include "player/user_items.h"
#include "player/user_messages.h"
#include "player/user_offers.h"
#include "player/user_offline_earnings.h"
#include "player/user_pass.h"
#include "player/user_portraits.h"
#include "player/user_road_rewards.h"
#include "player/user_settings.h"
#include "player/user_socket_channels.h"
#include "player/user_sockets.h"
#include "player/user_units.h"
#include "player/user_windows.h"
#include "static_data/game_localization.h"
#include "static_data/item.h"
#include "static_data/player_level.h"
#include "static_data/static_data.h"

#include <charconv>
#include <fmt/format.h>

namespace player {

namespace {

constexpr const char* RELOAD_LISTENER_TAG = "UserData.RemoveSubscribeOnReload";

// A text that is none or empty counts as not sent, so callers keep the value they hold.
bool NotEmpty(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// Lower case for the scripts the confirmation words use (Latin, Latin-1, Greek, Cyrillic).
char32_t ToLower(char32_t c) {
    // In these ranges the small letter sits 0x20 above the capital: U+0410 becomes U+0430. The two
    // exceptions are the multiplication sign and an unassigned Greek code point.
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        // This Cyrillic block has its small letters 0x50 higher: U+0401 becomes U+0451.
        return c + 0x50;
    }
    return c;
}

std::string LowerCase(std::string_view text) {
    std::string out;
    for (char32_t c : foundation::Utf8::Decode(text)) {
        foundation::Utf8::Append(out, ToLower(c));
    }
    return out;
}

// Settles `result` like `chain`, after `then` ran in either case.
engine::Promise<void> SettleAfter(const engine::Promise<void>& chain, std::function<void()> then) {
    // The result settles after `then` has returned, so whoever waits on it sees the effects of
    // `then`.
    engine::Promise<void> result;
    chain.Done(
        [result, then] {
            then();
            result.Resolve();
        },
        [result, then](const engine::Error& error) {
            then();
            result.Reject(error);
        });
    return result;
}

} // namespace

// The reload listener calls Free with force, because a plain Free refuses to touch the current
// player.
UserData::UserData(PlayerContext& context)
    : m_context(context), m_register_data(*this, context, std::nullopt),
      m_reload_listener(this, RELOAD_LISTENER_TAG, [this](const auto&) { Free(true); }),
      m_alive(std::make_shared<UserData*>(this)) {
    m_register_data.InitCurrent();
}

UserData::UserData(PlayerContext& context, std::string uid)
    : m_context(context), m_register_data(*this, context, std::move(uid)),
      m_reload_listener(this, RELOAD_LISTENER_TAG, [this](const auto&) { Free(true); }),
      m_alive(std::make_shared<UserData*>(this)) {}

UserData::~UserData() {
    // Goes first, so that a level-up answer arriving from here on finds no record.
    m_alive.reset();
    if (m_reload_listener_added) {
        core::EventController::RemoveListener(m_reload_listener);
    }
    // Without this the context would keep pointing at a destroyed record.
    if (m_context.CurrentUser() == this) {
        m_context.SetCurrentUser(nullptr);
    }
}

// Builds a complete record from server data. The Info part is required because it carries the uid;
// a missing uid inside it becomes an empty string. Init has to run before Update, which returns
// early while the static data are not set.
std::unique_ptr<UserData> UserData::FromServerUser(PlayerContext& context, const network::ServerUser* user) {
    if (user == nullptr || !user->Info) {
        return nullptr;
    }
    auto record = std::make_unique<UserData>(context, user->Info->Uid.value_or(""));
    record->Init();
    record->Update(user);
    return record;
}

// Dereferences without a check, so it may be called only after Init has stored the static data.
// Methods that can run earlier test m_static first.
const static_data::StaticData& UserData::Static() const {
    return *m_static;
}

void UserData::Init() {
    m_static = m_context.Static();
    if (m_static == nullptr) {
        throw std::logic_error("[UserData] Init needs the static data to be loaded");
    }
    m_is_disposed = false;
    // A starting value: the level stays at 1 until an info part brings another one.
    m_level.SetValue(Static().PlayerLevels().Get(1));
    // The context must already name this record as its current player when Init runs. Otherwise
    // these parts stay null, and the null checks in Update and UpdateCurrentOnly skip them.
    if (IsCurrent()) {
        m_ads = std::make_unique<UserAds>(m_context);
        m_bank_packs = std::make_unique<UserBankPacks>(m_context);
        m_settings = std::make_unique<UserSettings>(m_context);
        m_windows = std::make_unique<UserWindows>(m_context);
        m_energy = std::make_unique<UserEnergy>(m_context);
        m_road_rewards = std::make_unique<UserRoadRewards>(*this, m_context);
        m_achievements = std::make_unique<UserAchievements>(m_context);
        m_daily_quests = std::make_unique<UserDailyQuests>(*this, m_context);
        m_portraits = std::make_unique<UserPortraits>();
        m_pass = std::make_unique<UserPass>(*this, m_context);
        m_offline_earnings = std::make_unique<UserOfflineEarnings>();
        m_messages = std::make_unique<UserMessages>(m_context);
        m_offers = std::make_unique<UserOffers>(m_context);
        // The channels survive a repeated Init, unlike the parts above, which are created anew.
        if (!m_socket_channels) {
            m_socket_channels = std::make_unique<UserSocketChannels>(*this);
        }
        // The sockets are replaced once Free has disposed of them. Without a push service there
        // are none.
        if ((!m_sockets || m_sockets->IsDisposed()) && m_context.Push() != nullptr) {
            m_sockets = std::make_unique<UserSockets>(m_context, *m_context.Push());
        }
    }
    m_items = std::make_unique<UserItems>(*this, m_context, Static());
    m_units = std::make_unique<UserUnits>(m_context, Static());
    m_artifacts = std::make_unique<UserArtifacts>(m_context, Static());
    // Comes after the items, units and artifacts, so that they exist by the time the pass, which
    // holds a reference to this record, is initialized.
    if (m_pass) {
        m_pass->Initialize();
    }

    // The event is raised for updates of different players, and OnServerDataUpdate picks out its
    // own by uid.
    m_updated_user_sub.Reset(m_context.Updater().UpdatedUser().Subscribe(
        [this](const ServerDataUpdater::UserUpdate& update) { OnServerDataUpdate(update.uid, update.user); }));
    // The flag keeps a repeated Init from adding the listener twice, and tells Free and the
    // destructor whether there is one to remove.
    if (!m_reload_listener_added && engine::Engine::Current() != nullptr) {
        core::EventController::AddListenerOnce(m_reload_listener);
        m_reload_listener_added = true;
    }
}

void UserData::OnServerDataUpdate(std::string_view uid, const network::ServerUser* user) {
    if (uid == Uid()) {
        Update(user);
    }
}

void UserData::Update(const network::ServerUser* server_data) {
    if (server_data == nullptr || m_static == nullptr) {
        return;
    }
    if (server_data->Info) {
        UpdateInfo(*server_data);
    }
    if (server_data->RegisterTime != 0) {
        m_register_time = server_data->RegisterTime;
    }
    if (NotEmpty(server_data->RegisterVersion)) {
        m_register_version = server_data->RegisterVersion;
    }
    // The items go before the daily quests, whose step progress is computed from the quest points
    // held here.
    m_items->Update(server_data->Items, server_data->ItemsDelta);
    if (m_ads) {
        m_ads->Update(server_data->Ads);
    }
    if (m_settings) {
        m_settings->Update(server_data->Settings);
    }
    m_units->Update(server_data->Units);
    m_artifacts->Update(server_data->Artifacts);
    if (m_achievements) {
        m_achievements->Update(server_data->Achievements);
    }
    if (m_daily_quests) {
        m_daily_quests->Update(server_data->DailyQuestsData);
    }
    if (m_pass) {
        m_pass->Update(server_data->Pass);
    }
    if (m_offline_earnings) {
        // Malformed offline earnings are logged and dropped here, so the current player's parts
        // and the update event below still get their turn.
        try {
            m_offline_earnings->Update(OfflineEarnings::Read(server_data->OfflineEarnings, m_static));
        } catch (const engine::json::JsonError& e) {
            core::GameLogger::error(std::string("[UserData] offline earnings not applied: ") + e.what());
        }
    }
    if (IsCurrent()) {
        UpdateCurrentOnly(*server_data);
    }
    // Raised last, so that listeners find all parts already updated.
    m_updated.OnNext();
}

// Fields that the server left out keep their held value. The caller has checked that the info part
// is present.
void UserData::UpdateInfo(const network::ServerUser& server_data) {
    const network::ServerUserInfo& info = *server_data.Info;
    if (info.Register) {
        m_was_register_from_server = *info.Register;
    }
    if (NotEmpty(info.FirstName)) {
        m_first_name = info.FirstName;
    }
    if (NotEmpty(info.LastName)) {
        m_last_name = info.LastName;
    }
    // A nick from the server wins. The default name is filled in only while the held nick is
    // empty, so a partial record does not overwrite a real nick.
    if (NotEmpty(info.Nick)) {
        m_nick.SetValue(*info.Nick);
    } else if (m_nick.Value().empty()) {
        m_nick.SetValue(DefaultFreeName());
    }
    if (info.Level) {
        // An id the table lacks is reported by the collection; the level held stays.
        if (const static_data::PlayerLevel* level = Static().PlayerLevels().Get(*info.Level)) {
            m_level.SetValue(level);
        }
    }
    if (info.LastWasOnline) {
        m_last_was_online = *info.LastWasOnline;
    }
    if (m_energy) {
        m_energy->Update(info);
    }
    if (info.MaxWave) {
        m_max_wave_id.SetValue(*info.MaxWave);
    }
    if (info.WaveRoadRewardedLevel) {
        m_wave_road_level.SetValue(*info.WaveRoadRewardedLevel);
    }
    // Without an id from the server DefaultAvatarId returns the held one unless that is -1: a held
    // 12 stays 12. The item is looked up from the new id, so the id has to be set first. The frame
    // below works the same way.
    m_avatar_id.SetValue(info.AvatarId ? *info.AvatarId : DefaultAvatarId());
    m_avatar_item.SetValue(ItemOfType(static_data::ItemType::AVATAR, m_avatar_id.Value()));
    m_frame_id.SetValue(info.FrameId ? *info.FrameId : DefaultFrameId());
    m_frame_item.SetValue(ItemOfType(static_data::ItemType::FRAME, m_frame_id.Value()));
    if (info.NormalWaveClear) {
        m_normal_wave_clear = *info.NormalWaveClear;
    }
    if (info.Tutor) {
        m_tutor = *info.Tutor;
    }
}

void UserData::UpdateCurrentOnly(const network::ServerUser& server_data) {
    if (server_data.SocketChannels) {
        if (IPushSubscriptions* push = m_context.PushSubscriptions()) {
            push->Subscribe(*server_data.SocketChannels);
        }
    }
    if (server_data.Tester) {
        SetTester(*server_data.Tester);
    }
    if (m_ads) {
        m_ads->UpdateSettings(server_data.AdvertisingPartners);
    }
    if (m_bank_packs) {
        m_bank_packs->Update(server_data.BankPacks, server_data.BankData);
    }
    if (m_portraits) {
        m_portraits->Update(server_data.Portraits ? server_data.Portraits->Portraits : std::nullopt);
    }
    if (m_offers) {
        m_offers->Update(server_data.Offers);
    }
    // Needs the settings that Update has already applied, since the quest and recruit flags are
    // read from them.
    UpdateAvailability();
    if (m_messages) {
        m_messages->Update(server_data.ServerMessages);
    }
    if (server_data.IronSourceSegment && !server_data.IronSourceSegment->is_null()) {
        if (IMobileHooks* mobile = m_context.Mobile()) {
            mobile->UpdateAdvertSegment(*server_data.IronSourceSegment);
        }
    }
}

// Each flag is tested while it is still false and stays true once set, so a feature that has been
// opened does not close again here. Missing tutorials or settings leave it false until a later
// update.
void UserData::UpdateAvailability() {
    const ITutorialState* tutorials = m_context.Tutorials();
    if (!m_is_units_available.Value()) {
        m_is_units_available.SetValue(tutorials != nullptr && tutorials->IsUnitsUpgradeTutorialCompleted());
    }
    if (!m_is_shop_available.Value()) {
        m_is_shop_available.SetValue(tutorials != nullptr && tutorials->IsShopTutorialCompleted());
    }
    if (!m_is_artifacts_available.Value()) {
        // Artifacts ask for more than the shop does: the shop tutorial must be completed and must
        // no longer be running.
        m_is_artifacts_available.SetValue(tutorials != nullptr && !tutorials->IsShopTutorialRunning() &&
                                          tutorials->IsShopTutorialCompleted());
    }
    if (!m_is_quests_available.Value()) {
        m_is_quests_available.SetValue(m_settings != nullptr && m_settings->IsQuestsAvailable());
    }
    if (!m_is_recruit_available.Value()) {
        m_is_recruit_available.SetValue(m_settings != nullptr && m_settings->IsRecruitAvailable());
    }
}

void UserData::OnLoad() {
    const bool current = IsCurrent();
    // The check lets OnLoad run more than once without settling the promise a second time.
    if (current && m_inited.IsPending()) {
        m_inited.Resolve();
    }
    m_online_sub.Reset(m_context.SubscribeTimer([this] { SendOnline(true); }, ONLINE_INTERVAL_MS));
    // Set before the callbacks run, so that a callback which calls AddOnLoad has its own callback
    // run at once instead of being added to a list that is already drained.
    m_loaded = true;
    // Moved out first, so that nothing a callback does can change the list while it is being
    // walked.
    std::vector<std::function<void()>> callbacks = std::move(m_on_load);
    m_on_load.clear();
    for (auto& callback : callbacks) {
        callback();
    }
    // Deferred commands wait until the load callbacks have finished.
    if (current) {
        m_context.Updater().RunDeferredCommands();
    }
}

void UserData::AddOnLoad(std::function<void()> callback) {
    if (!callback) {
        return;
    }
    if (m_loaded) {
        callback();
        return;
    }
    m_on_load.push_back(std::move(callback));
}

// Without a game root there is nothing to say no, so the answer is yes. A reported error refuses
// in either mode, an inactive game only when check_active is set.
bool UserData::IsOnlineAvailable(bool check_active) const {
    const IGameRoot* root = m_context.Root();
    if (root == nullptr) {
        return true;
    }
    if (root->IsSskError()) {
        return false;
    }
    return !(check_active && !root->IsActive());
}

// Sends one request per level and is called again after each one gained, so experience enough for
// three levels leads to three requests in a row. When there is nothing to ask for, the promise
// returned is already resolved.
engine::Promise<void> UserData::CheckLevelUp() {
    if (m_level_up_in_flight) {
        // The check after that answer covers this one.
        return engine::Promise<void>::Resolved();
    }
    const static_data::PlayerLevel* level = m_level.Value();
    // The last level has no next one, so it ends the chain here.
    if (level == nullptr || m_items == nullptr || !level->ExpToNext || level->NextLevel() == nullptr) {
        return engine::Promise<void>::Resolved();
    }
    const float exp = m_items->Exp();
    if (exp < static_cast<float>(level->ExpToNext->Count)) {
        return engine::Promise<void>::Resolved();
    }
    // After a refusal at level 7 with 500 experience the same pair is not asked again; a change of
    // either number allows a new try.
    if (m_refused_level_up && m_refused_level_up->level == level->Id && m_refused_level_up->exp == exp) {
        return engine::Promise<void>::Resolved();
    }
    m_refused_level_up.reset();
    if (m_context.Queries() == nullptr) {
        return engine::Promise<void>::Resolved();
    }
    return RunLevelUp();
}

engine::Promise<void> UserData::RunLevelUp() {
    m_level_up_in_flight = true;
    // Kept from before the request, because applying the answer may already have moved m_level.
    const int32_t asked_at = m_level.Value() != nullptr ? m_level.Value()->Id : 0;
    // The callbacks reach the context through this reference and not through the record, which may
    // be destroyed while the request runs. The context must outlive the request.
    PlayerContext& context = m_context;
    std::weak_ptr<UserData*> alive = m_alive;
    auto self_of = [alive]() -> UserData* {
        const auto locked = alive.lock();
        return locked ? *locked : nullptr;
    };
    engine::Promise<void> chain =
        context.Queries()
            ->RequestPromise(std::make_shared<network::LevelUpOperation>())
            .Then(
                [&context, self_of, asked_at](const std::shared_ptr<const network::BaseApiResponse>& answer) {
                    // The answer is applied even if the record is gone. The record is looked up
                    // afterwards, because applying can itself change or destroy it.
                    context.Updater().Update(*answer);
                    UserData* self = self_of();
                    if (self == nullptr || self->m_is_disposed) {
                        return engine::Promise<void>::Resolved();
                    }
                    // Cleared before CheckLevelUp is called below, which would otherwise return at
                    // once and end the chain.
                    self->m_level_up_in_flight = false;
                    const auto* level = self->m_level.Value();
                    const int32_t before = asked_at;
                    const int32_t after = level != nullptr ? level->Id : 0;
                    // Asked at level 5 and still at 5 means that the server did not grant it.
                    // Remembering level and experience stops the next check from sending the same
                    // request again.
                    if (after <= before) {
                        core::GameLogger::warning(
                            fmt::format("[UserData] level up answered without a new level (level {} before, {} after)",
                                        before, after));
                        self->m_refused_level_up =
                            RefusedLevelUp{after, self->m_items != nullptr ? self->m_items->Exp() : 0.0f};
                        return engine::Promise<void>::Resolved();
                    }
                    if (IPlayerWindows* windows = context.Windows()) {
                        windows->ShowLevelUp(answer->GetDrop().value_or(std::vector<static_data::ItemCount>()), after);
                    }
                    // The returned promise becomes part of this chain, so the caller waits until
                    // the further levels are done as well.
                    return self->CheckLevelUp();
                },
                [self_of](const engine::Error& error) {
                    if (UserData* self = self_of()) {
                        self->m_level_up_in_flight = false;
                    }
                    core::GameLogger::warning("[UserData] level up failed: " + error.ToString());
                    // Passing the error on makes the caller's promise reject too; returning
                    // normally would turn the failure into a success.
                    return engine::Promise<void>::Rejected(error);
                });
    // The tutorials are told after a refusal or a failure too. Each request has its own wrapper,
    // so two levels gained in a row cause at least two calls, the inner one first.
    return SettleAfter(chain, [&context] {
        if (ITutorialState* tutorials = context.Tutorials()) {
            tutorials->OnLevelUp();
        }
    });
}

void UserData::SetTester(bool tester) {
    if (tester == m_is_tester) {
        return;
    }
    m_is_tester = tester;
    core::GameLogger::info(std::string("TESTER = ") + (tester ? "True" : "False"));
}

// Does nothing on a second call, or for the current player unless forced. The parts are stopped
// but not destroyed, so they can still be read, and a later Init clears the flag and sets the
// record up again.
void UserData::Free(bool force_current) {
    if (m_is_disposed || (IsCurrent() && !force_current)) {
        return;
    }
    m_is_disposed = true;
    if (m_settings) {
        m_settings->Clear();
    }
    if (m_sockets) {
        m_sockets->Dispose();
    }
    if (m_pass) {
        m_pass->Dispose();
    }
    if (m_daily_quests) {
        m_daily_quests->Dispose();
    }
    // From here on server updates and the online timer no longer reach this record.
    m_updated_user_sub.Reset();
    m_online_sub.Reset();
    if (m_reload_listener_added) {
        core::EventController::RemoveListener(m_reload_listener);
        m_reload_listener_added = false;
    }
}

// Sends the current player's names with locale and time zone. The promise rejects at once without
// a player or a request service. The answer is applied only when asked for, and the context must
// live until it arrives.
engine::Promise<void> UserData::SaveUserNameAndAvatarRequest(PlayerContext& context, bool need_update_from_response) {
    UserData* user = context.CurrentUser();
    network::QueryManager* queries = context.Queries();
    if (user == nullptr || queries == nullptr) {
        return engine::Promise<void>::Rejected(engine::Error("Player", "[UserData] no player or request service"));
    }
    auto request = std::make_shared<network::UserNameRequest>();
    request->fn = user->FirstName();
    request->ln = user->LastName();
    request->lang = static_data::GameLocalization::Locale();
    request->tz = context.TimeZoneOffset();
    return queries->RequestPromise(std::make_shared<network::UserNameOperation>(std::move(request)))
        .Then([&context, need_update_from_response](const std::shared_ptr<const network::BaseApiResponse>& answer) {
            if (need_update_from_response) {
                context.Updater().Update(*answer);
            }
        });
}

// Leaves the names out of the request and returns nothing, so the caller does not learn how it
// ended. Without a request service nothing is sent.
void UserData::SaveLocale(PlayerContext& context) {
    network::QueryManager* queries = context.Queries();
    if (queries == nullptr) {
        return;
    }
    auto request = std::make_shared<network::UserNameRequest>();
    request->lang = static_data::GameLocalization::Locale();
    request->tz = context.TimeZoneOffset();
    queries->MultiRequest(std::make_shared<network::UserNameOperation>(std::move(request)));
}

bool UserData::ValidateConfirmString(PlayerContext& context, const std::string& confirm) {
    const static_data::StaticData* data = context.Static();
    const core::Settings* settings = data != nullptr ? data->Settings() : nullptr;
    // Default settings stand in while the static data are not loaded, so there is a word to
    // compare with even then.
    const core::Settings defaults;
    const std::string word = (settings != nullptr ? *settings : defaults)
                                 .GetDeleteConfirmStringForLang(static_data::GameLocalization::Locale());
    // Only the expected word is put in lower case, not the typed text: for the word "DELETE",
    // "delete" matches and "Delete" does not. Callers have to pass lower case.
    return confirm == LowerCase(word);
}

std::string UserData::Uid() const {
    return m_register_data.Uid().value_or(std::string(DEFAULT_UID));
}

bool UserData::IsCurrent() const {
    return m_context.CurrentUser() == this;
}

std::string UserData::DefaultFreeName() const {
    const std::string uid = Uid();
    return uid.empty() || uid == DEFAULT_UID ? FirstDefaultName() : SecondDefaultName();
}

std::string UserData::FirstName() const {
    // The dereference relies on IsDefaultName being true whenever no first name is held.
    return IsDefaultName() ? DefaultFreeName() : *m_first_name;
}

std::string UserData::Name() const {
    const std::string first = FirstName();
    return first.empty() ? m_last_name.value_or("") : first;
}

std::string UserData::FullName() const {
    const std::string first = FirstName();
    return NotEmpty(m_last_name) ? first + " " + *m_last_name : first;
}

int64_t UserData::LastWasOnline() const {
    // The current player counts as online now, whatever time the server sent.
    return IsCurrent() ? m_context.Now() : m_last_was_online;
}

// Takes the first match in the collection's own order. The result is -1 when no item has the type
// or the static data are not set, the same value the default id methods treat as no id.
int32_t UserData::FirstItemIdOfType(std::string_view type) const {
    if (m_static == nullptr) {
        return -1;
    }
    for (const auto& [id, item] : Static().Items().All()) {
        if (item.Type == type) {
            return item.Id;
        }
    }
    return -1;
}

const static_data::Item* UserData::ItemOfType(std::string_view type, int32_t id) const {
    if (m_static == nullptr) {
        return nullptr;
    }
    const static_data::Item* item = Static().Items().Get(id, false);
    // An id that exists but belongs to another type gives null, so a frame's id cannot end up as
    // an avatar.
    return item != nullptr && item->Type == type ? item : nullptr;
}

int32_t UserData::DefaultAvatarId() const {
    return m_avatar_id.Value() != -1 ? m_avatar_id.Value() : FirstItemIdOfType(static_data::ItemType::AVATAR);
}

int32_t UserData::DefaultFrameId() const {
    return m_frame_id.Value() != -1 ? m_frame_id.Value() : FirstItemIdOfType(static_data::ItemType::FRAME);
}

// True for a uid that is a negative whole number: "-15" is one, while "15", "-15a" and an empty
// uid are not. Comparing the end pointer refuses trailing characters, and a number too large for
// 32 bits fails through the error code.
bool UserData::IsFake() const {
    const std::string uid = Uid();
    int32_t value = 0;
    auto [end, ec] = std::from_chars(uid.data(), uid.data() + uid.size(), value);
    return ec == std::errc() && end == uid.data() + uid.size() && value < 0;
}

} // namespace player
