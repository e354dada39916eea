#pragma once

#include "core/event_delegate.h"
#include "core/game_events.h"
#include "engine/disposable.h"
#include "engine/promise.h"
#include "engine/reactive_property.h"
#include "engine/subject.h"
#include "player/user_register_data.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace network {
struct ServerUser;
}

namespace static_data {
class Item;
class PlayerLevel;
class StaticData;
} // namespace static_data

namespace player {

class PlayerContext;
class UserAchievements;
class UserAds;
class UserArtifacts;
class UserBankPacks;
class UserDailyQuests;
class UserEnergy;
class UserItems;
class UserMessages;
class UserOffers;
class UserOfflineEarnings;
class UserPass;
class UserPortraits;
class UserRoadRewards;
class UserSettings;
class UserSocketChannels;
class UserSockets;
class UserUnits;
class UserWindows;

// One player's record: the current player (who runs the game) or another player the server described (the co-op
// partner of a battle, a profile shown in a window). It owns the parts that hold the player's items, units,
// artifacts and, for the current player, adverts, shop packs, settings, windows, energy, road rewards, quests, the
// pass, portraits, offline earnings, messages and offers, and it holds the
// values that belong to the player as a whole. Every change arrives in a server answer through the answer
// application (ServerDataUpdater) or, for another player, through Update.
//
// The parts, their timers and subscriptions live exactly as long as the record; asynchronous work (the level-up
// chain) checks that the record is still there before it touches it. Records built from a static data set must be
// freed before that set. Main thread only.
class UserData {
public:
    static constexpr std::string_view DEFAULT_UID = "-1";
    static constexpr int64_t ONLINE_INTERVAL_MS = 60000;

    // The current player's record: loads the registration data (file and preferences). The root makes it the
    // current player (PlayerContext::SetCurrentUser) before Init.
    explicit UserData(PlayerContext& context);
    // Another player's record; nothing is loaded.
    UserData(PlayerContext& context, std::string uid);
    ~UserData();
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    // None for no record or a record without "info"; else a record for the info's uid, initialised and updated.
    static std::unique_ptr<UserData> FromServerUser(PlayerContext& context, const network::ServerUser* user);

    // Builds the parts from the static data of the context (which must be loaded) and starts following the
    // answers for this record's uid.
    void Init();
    // Applies one server user record; absent members leave what is held. Nothing for none.
    void Update(const network::ServerUser* server_data);
    // Loading has completed: resolves Inited (current player), restarts the online tick, runs the OnLoad
    // callbacks and the server commands that waited for the load.
    void OnLoad();
    // Runs once OnLoad has run (at once when it has).
    void AddOnLoad(std::function<void()> callback);
    bool IsOnlineAvailable(bool check_active) const;
    void SendOnline(bool check_active) const { static_cast<void>(IsOnlineAvailable(check_active)); }
    // The level-up check: at most one "user_levelup" request in flight; a check asked for meanwhile runs once more
    // after that answer is applied. An answer that leaves the level where it was is logged and shows no window,
    // and the level is not asked for again until the level or the experience changes.
    engine::Promise<void> CheckLevelUp();
    void SetTester(bool tester);
    void InvokeUpdateUser() { m_updated.OnNext(); }
    // Nothing when already freed, or for the current player without force_current.
    void Free(bool force_current);
    void Dispose() { Free(true); }

    // "uname" with the names, the language and the time-zone offset, with the input lock; applies the answer when
    // asked. The promise always settles: it rejects with the request's error.
    static engine::Promise<void> SaveUserNameAndAvatarRequest(PlayerContext& context, bool need_update_from_response);
    // Batches "uname" with only the language and the time-zone offset.
    static void SaveLocale(PlayerContext& context);
    // Exactly the lower-cased confirmation word of the current language.
    static bool ValidateConfirmString(PlayerContext& context, const std::string& confirm);

    UserRegisterData& RegisterData() { return m_register_data; }
    const UserRegisterData& RegisterData() const { return m_register_data; }
    // Null before Init (and for the current-player parts, on another player's record).
    UserItems* Items() const { return m_items.get(); }
    UserUnits* Units() const { return m_units.get(); }
    UserArtifacts* Artifacts() const { return m_artifacts.get(); }
    UserSettings* Settings() const { return m_settings.get(); }
    UserWindows* Windows() const { return m_windows.get(); }
    UserEnergy* Energy() const { return m_energy.get(); }
    UserOfflineEarnings* OfflineEarnings() const { return m_offline_earnings.get(); }
    UserMessages* Messages() const { return m_messages.get(); }
    UserAds* Ads() const { return m_ads.get(); }
    UserBankPacks* BankPacks() const { return m_bank_packs.get(); }
    UserRoadRewards* RoadRewards() const { return m_road_rewards.get(); }
    UserAchievements* Achievements() const { return m_achievements.get(); }
    UserDailyQuests* DailyQuests() const { return m_daily_quests.get(); }
    UserPortraits* Portraits() const { return m_portraits.get(); }
    UserPass* Pass() const { return m_pass.get(); }
    UserOffers* Offers() const { return m_offers.get(); }
    // The current player's push channels and connections (the connections only with a push service).
    UserSocketChannels* SocketChannels() const { return m_socket_channels.get(); }
    UserSockets* Sockets() const { return m_sockets.get(); }

    const engine::ReadOnlyReactiveProperty<const static_data::PlayerLevel*>& Level() const { return m_level; }
    const engine::ReadOnlyReactiveProperty<int32_t>& MaxWaveId() const { return m_max_wave_id; }
    const engine::ReadOnlyReactiveProperty<int32_t>& WaveRoadRewardedLevel() const { return m_wave_road_level; }
    const engine::ReadOnlyReactiveProperty<int32_t>& AvatarId() const { return m_avatar_id; }
    const engine::ReadOnlyReactiveProperty<const static_data::Item*>& AvatarItem() const { return m_avatar_item; }
    const engine::ReadOnlyReactiveProperty<int32_t>& FrameId() const { return m_frame_id; }
    const engine::ReadOnlyReactiveProperty<const static_data::Item*>& FrameItem() const { return m_frame_item; }
    // Lobby features; once true they stay true.
    const engine::ReadOnlyReactiveProperty<bool>& IsShopAvailable() const { return m_is_shop_available; }
    const engine::ReadOnlyReactiveProperty<bool>& IsArtifactsAvailable() const { return m_is_artifacts_available; }
    const engine::ReadOnlyReactiveProperty<bool>& IsUnitsAvailable() const { return m_is_units_available; }
    const engine::ReadOnlyReactiveProperty<bool>& IsQuestsAvailable() const { return m_is_quests_available; }
    const engine::ReadOnlyReactiveProperty<bool>& IsRecruitAvailable() const { return m_is_recruit_available; }
    // The lobby tutorials open each feature as they present it.
    void SetShopAvailable(bool value) { m_is_shop_available.SetValue(value); }
    void SetArtifactsAvailable(bool value) { m_is_artifacts_available.SetValue(value); }
    void SetUnitsAvailable(bool value) { m_is_units_available.SetValue(value); }
    void SetQuestsAvailable(bool value) { m_is_quests_available.SetValue(value); }
    void SetRecruitAvailable(bool value) { m_is_recruit_available.SetValue(value); }
    const engine::ReadOnlyReactiveProperty<std::string>& Nick() const { return m_nick; }

    void SetFirstName(std::optional<std::string> name) { m_first_name = std::move(name); }
    void SetLastName(std::optional<std::string> name) { m_last_name = std::move(name); }
    const std::optional<std::string>& LastName() const { return m_last_name; }
    bool WasRegisterFromServer() const { return m_was_register_from_server; }
    int64_t RegisterTime() const { return m_register_time; }
    const std::optional<std::string>& RegisterVersion() const { return m_register_version; }
    bool IsTester() const { return m_is_tester; }
    int32_t NormalWaveClear() const { return m_normal_wave_clear; }
    int32_t Tutor() const { return m_tutor; }
    bool CrashLog() const { return m_crash_log; }
    engine::Promise<void> Inited() const { return m_inited; }
    const engine::Subject<engine::Unit>& Updated() const { return m_updated; }
    bool IsDisposed() const { return m_is_disposed; }

    std::string Uid() const;
    bool IsCurrent() const;
    bool IsDefaultUid() const { return Uid() == DEFAULT_UID; }
    std::string FirstDefaultName() const { return "Player " + Uid(); }
    std::string SecondDefaultName() const { return "Player_" + Uid(); }
    std::string DefaultFreeName() const;
    std::string FirstName() const;
    bool IsDefaultName() const { return !m_first_name || m_first_name->empty(); }
    std::string Name() const;
    std::string FullName() const;
    bool CanChangeNameForFree() const { return m_nick.Value() == FirstDefaultName(); }
    int64_t LastWasOnline() const;
    int32_t DefaultAvatarId() const;
    int32_t DefaultFrameId() const;
    bool IsFake() const;
    int32_t Group() const { return 0; }

private:
    void OnServerDataUpdate(std::string_view uid, const network::ServerUser* user);
    void UpdateInfo(const network::ServerUser& server_data);
    void UpdateCurrentOnly(const network::ServerUser& server_data);
    void UpdateAvailability();
    engine::Promise<void> RunLevelUp();
    const static_data::StaticData& Static() const;
    int32_t FirstItemIdOfType(std::string_view type) const;
    const static_data::Item* ItemOfType(std::string_view type, int32_t id) const;

    PlayerContext& m_context;
    UserRegisterData m_register_data;
    const static_data::StaticData* m_static = nullptr;

    std::unique_ptr<UserItems> m_items;
    std::unique_ptr<UserUnits> m_units;
    std::unique_ptr<UserArtifacts> m_artifacts;
    std::unique_ptr<UserSettings> m_settings;
    std::unique_ptr<UserWindows> m_windows;
    std::unique_ptr<UserEnergy> m_energy;
    std::unique_ptr<UserOfflineEarnings> m_offline_earnings;
    std::unique_ptr<UserMessages> m_messages;
    // Declared after the items, whose counts they follow, so they end first.
    std::unique_ptr<UserAds> m_ads;
    std::unique_ptr<UserBankPacks> m_bank_packs;
    std::unique_ptr<UserRoadRewards> m_road_rewards;
    std::unique_ptr<UserAchievements> m_achievements;
    std::unique_ptr<UserDailyQuests> m_daily_quests;
    std::unique_ptr<UserPortraits> m_portraits;
    std::unique_ptr<UserPass> m_pass;
    std::unique_ptr<UserOffers> m_offers;
    std::unique_ptr<UserSocketChannels> m_socket_channels;
    std::unique_ptr<UserSockets> m_sockets;

    engine::ReactiveProperty<const static_data::PlayerLevel*> m_level{nullptr};
    engine::ReactiveProperty<int32_t> m_max_wave_id{0};
    engine::ReactiveProperty<int32_t> m_wave_road_level{0};
    engine::ReactiveProperty<int32_t> m_avatar_id{-1};
    engine::ReactiveProperty<const static_data::Item*> m_avatar_item{nullptr};
    engine::ReactiveProperty<int32_t> m_frame_id{-1};
    engine::ReactiveProperty<const static_data::Item*> m_frame_item{nullptr};
    engine::ReactiveProperty<bool> m_is_shop_available{false};
    engine::ReactiveProperty<bool> m_is_artifacts_available{false};
    engine::ReactiveProperty<bool> m_is_units_available{false};
    engine::ReactiveProperty<bool> m_is_quests_available{false};
    engine::ReactiveProperty<bool> m_is_recruit_available{false};
    engine::ReactiveProperty<std::string> m_nick{std::string()};

    std::optional<std::string> m_first_name;
    std::optional<std::string> m_last_name;
    bool m_was_register_from_server = false;
    int64_t m_register_time = 0;
    std::optional<std::string> m_register_version;
    bool m_is_tester = false;
    int32_t m_normal_wave_clear = 0;
    int32_t m_tutor = 0;
    int64_t m_last_was_online = 0;
    bool m_crash_log = true;

    engine::Promise<void> m_inited;
    bool m_loaded = false;
    engine::Subject<engine::Unit> m_updated;
    std::vector<std::function<void()>> m_on_load;
    bool m_is_disposed = false;

    bool m_level_up_in_flight = false;
    // The level and experience of a level-up the server answered without a new level.
    struct RefusedLevelUp {
        int32_t level = 0;
        float exp = 0.0f;
    };
    std::optional<RefusedLevelUp> m_refused_level_up;

    engine::ScopedDisposable m_online_sub;
    engine::ScopedDisposable m_updated_user_sub;
    core::EventDelegate<core::GameEvents::DeleteDataOnGameReload> m_reload_listener;
    bool m_reload_listener_added = false;
    // Read by asynchronous continuations: expired once the record is gone.
    std::shared_ptr<UserData*> m_alive;
};

} // namespace player
