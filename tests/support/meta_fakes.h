/*
 * Fakes the advert, reward-flight and quest-panel interfaces that player code calls, so that tests
 * can set what the code reads and check what it did. State sits in public fields: a test writes
 * the inputs, the overrides return them, and calls coming in are appended to lists or overwrite a
 * last-seen value. Nothing finishes by itself: an advert show stays open and a banner stays
 * loading until the test calls the method that ends it. Reactive values and subjects are returned
 * by reference, so code that subscribed to them follows later changes made by the test.
 */
#pragma once

#include "engine/reactive_property.h"
#include "engine/subject.h"
#include "network/server_ad.h"
#include "player/advertising.h"
#include "player/drop_flights.h"
#include "player/quest_panels.h"
#include "player/user_ads.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace player_test {

// One advert partner whose states a test sets; its show calls are recorded and their callbacks kept for the test
// to call.
class FakeAdPartner : public player::IAdvertisingPartner {
public:
    bool Inited() const override { return inited; }
    float LoadingDislineTimeout() const override { return disline_timeout; }
    const engine::ReadOnlyReactiveProperty<bool>& IsRewardLoadedReactive() const override { return reward_loaded; }
    const engine::ReadOnlyReactiveProperty<bool>& IsRewardedInterstitialLoadedReactive() const override {
        return rewarded_interstitial_loaded;
    }
    const engine::ReadOnlyReactiveProperty<bool>& IsInterstitialLoadedReactive() const override {
        return interstitial_loaded;
    }
    const engine::ReadOnlyReactiveProperty<bool>& IsOfferwallLoadedReactive() const override {
        return offerwall_loaded;
    }
    // The possible flags are plain values, separate from the loaded ones: setting one notifies
    // nobody and does not make an advert loaded.
    bool IsRewardPossible() const override { return reward_possible; }
    bool IsRewardedInterstitialPossible() const override { return rewarded_interstitial_possible; }
    bool IsAppOpenPossible() const override { return app_open_possible; }
    bool IsBannerPossible() const override { return banner_possible; }
    bool IsNativeBannerPosible() const override { return native_banner_possible; }

    void ShowInterstitial(int32_t ad_point, std::function<void(const player::AdvertParams&)> on_complete,
                          std::function<void()> on_fail) override {
        // Recorded whatever the loaded state is, unlike ShowRewardAd. The fail callback goes into
        // closes, so CloseOldest ends an interstitial by reporting failure.
        shows.push_back("interstitial " + std::to_string(ad_point));
        completes.push_back(std::move(on_complete));
        closes.push_back(std::move(on_fail));
    }
    bool ShowRewardAd(int32_t ad_point, std::function<void(const player::AdvertParams&)> on_complete,
                      std::function<void()> on_close) override {
        // A refused show leaves no trace: it is not recorded and its callbacks are dropped. No
        // method here changes showing, so a test sets it to imitate an advert already on screen.
        if (!reward_loaded.Value() || showing) {
            return false;
        }
        shows.push_back("reward " + std::to_string(ad_point));
        completes.push_back(std::move(on_complete));
        closes.push_back(std::move(on_close));
        return true;
    }
    void ShowOfferwallAd(std::function<void(const player::AdvertParams&)> on_complete,
                         std::function<void()> on_close) override {
        shows.push_back("offerwall");
        completes.push_back(std::move(on_complete));
        closes.push_back(std::move(on_close));
    }

    const engine::ReadOnlyReactiveProperty<bool>& IsBannerLoadedReactive() const override { return banner_loaded; }
    const engine::ReadOnlyReactiveProperty<player::AdLoadState>& BannerStateReactive() const override {
        return banner_state;
    }
    bool BannerWasDestroyed() const override { return banner_was_destroyed; }
    void LoadBannerAd(int ad_size, int position) override {
        // Size 2 at position 1 is recorded as "load 2 1". The state then stays LOADING until the
        // test calls FinishBannerLoad.
        banner_calls.push_back("load " + std::to_string(ad_size) + " " + std::to_string(position));
        // Cleared before the state changes, so an observer run by SetValue already reads the new
        // flag.
        banner_was_destroyed = false;
        banner_state.SetValue(player::AdLoadState::LOADING);
    }
    void BannerShow() override { banner_calls.emplace_back("show"); }
    void BannerHide() override { banner_calls.emplace_back("hide"); }
    void BannerDestroy() override {
        // Puts the banner fields back to their starting values; the recorded calls are kept.
        banner_calls.emplace_back("destroy");
        banner_was_destroyed = true;
        banner_loaded.SetValue(false);
        banner_state.SetValue(player::AdLoadState::NONE);
    }
    // The network's answer to a banner load.
    void FinishBannerLoad(bool loaded) {
        // The state is set first, so whoever reacts to banner_loaded already finds LOADED or
        // FAILED in banner_state. A failed load sets banner_loaded to false.
        banner_state.SetValue(loaded ? player::AdLoadState::LOADED : player::AdLoadState::FAILED);
        banner_loaded.SetValue(loaded);
    }

    // Ends the oldest open show: its close (or fail) callback.
    void CloseOldest() {
        // Needs at least one open show. The callback is moved out and both entries are erased
        // before it runs, so it may start another show without upsetting the lists. The matching
        // complete callback is dropped without being called; a test that wants the reward calls
        // completes.front() first.
        auto close = std::move(closes.front());
        closes.erase(closes.begin());
        completes.erase(completes.begin());
        close();
    }

    // By default the partner is initialised but has nothing loaded and nothing possible, so a test
    // switches on just what it needs.
    bool inited = true;
    float disline_timeout = 600.0f;
    engine::ReactiveProperty<bool> reward_loaded{false};
    engine::ReactiveProperty<bool> rewarded_interstitial_loaded{false};
    engine::ReactiveProperty<bool> interstitial_loaded{false};
    engine::ReactiveProperty<bool> offerwall_loaded{false};
    bool reward_possible = false;
    bool rewarded_interstitial_possible = false;
    bool app_open_possible = false;
    bool banner_possible = false;
    bool native_banner_possible = false;
    bool showing = false;
    engine::ReactiveProperty<bool> banner_loaded{false};
    engine::ReactiveProperty<player::AdLoadState> banner_state{player::AdLoadState::NONE};
    // Starts true because no banner exists until the first LoadBannerAd.
    bool banner_was_destroyed = true;
    std::vector<std::string> banner_calls;
    // Grows with each accepted show and is never trimmed, so its indexes stop matching completes
    // and closes after the first CloseOldest. With two shows and one closed, shows has 2 entries
    // and closes has 1.
    std::vector<std::string> shows;
    // Runs parallel to closes: the same index belongs to the same show, so entries must be added
    // and removed in both together.
    std::vector<std::function<void(const player::AdvertParams&)>> completes;
    std::vector<std::function<void()>> closes;
};

// The advertising service with the partners a test adds; records the settings it is handed and the rewards asked.
class FakeAdvertising : public player::IAdvertising {
public:
    player::IAdvertisingPartner* Partner(std::string_view name) const override {
        // The map is keyed by std::string with the default ordering, which cannot search by
        // string_view, hence the temporary. An unknown name gives null.
        auto it = partners.find(std::string(name));
        return it != partners.end() ? it->second.get() : nullptr;
    }
    void UpdatePartner(const std::string& name, const std::map<std::string, std::string>& settings) override {
        // Only recorded: the settings do not reach the partner, and an unknown name does not
        // create one.
        updated.emplace_back(name, settings);
    }
    int32_t StartAdvTime() const override { return start_time; }
    void GetStandardReward(int32_t point_type, const std::function<void()>&, bool,
                           const player::AdvertParams&) override {
        // Only the point type is kept. The callback is never called, so code waiting for the
        // reward stays waiting.
        rewards.push_back(point_type);
    }
    void ShowAdPoint(int32_t advert_id, std::function<void(const network::AdOptions&)>,
                     std::function<void()>) override {
        // Neither callback is kept or called; a test sees just the advert id.
        shown_points.push_back(advert_id);
    }

    // Adding a name again destroys the earlier partner, so references to that one become invalid.
    // Adding other names leaves references intact, as each partner has its own allocation.
    FakeAdPartner& Add(const std::string& name) {
        auto& slot = partners[name];
        slot = std::make_unique<FakeAdPartner>();
        return *slot;
    }

    std::map<std::string, std::unique_ptr<FakeAdPartner>> partners;
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> updated;
    std::vector<int32_t> rewards;
    std::vector<int32_t> shown_points;
    int32_t start_time = 0;
};

// The reward flights, recorded.
class FakeDropFlights : public player::IDropFlights {
public:
    // One entry per call, not per item. DropItems has no target, so its flights keep a default to;
    // DropItem is stored as a list of one item.
    struct Flight {
        std::vector<static_data::ItemCount> items;
        engine::Vector3 from;
        engine::Vector3 to;
        bool need_up = false;
    };
    void DropItems(const std::vector<static_data::ItemCount>& items, engine::Vector3 from, bool need_up,
                   bool) override {
        flights.push_back({items, from, {}, need_up});
    }
    void DropItem(const static_data::ItemCount& item, engine::Vector3 from, engine::Vector3 to, bool need_up, bool,
                  bool) override {
        flights.push_back({{item}, from, to, need_up});
    }
    std::vector<Flight> flights;
};

class FakeQuestView : public player::IQuestView {
public:
    engine::Vector3 GetRewardWorldPosition() const override { return position; }
    engine::Vector3 position;
};

// The daily-quest panel, recording what its controller draws.
class FakeDailyPanel : public player::IDailyQuestsPanel {
public:
    void Construct() override { calls.push_back("construct"); }
    void Initialize() override { calls.push_back("initialize"); }
    void Dispose() override { calls.push_back("dispose"); }
    bool IsOpen() const override { return open; }
    const engine::Subject<engine::Unit>& Opened() const override { return opened; }
    void SetQuestPointCount(int64_t count) override { quest_points = count; }
    void SetStepProgress(float progress) override { step_progress = progress; }
    void UpdateTimer(int64_t time_remaining) override { timer = time_remaining; }
    void PopulateSteps(const std::vector<player::UserDailyStep>& steps) override { step_count = steps.size(); }
    // Keeps the number of dailies, not the dailies themselves, so nothing here points at them
    // later. quest_count is that of the last call, while populated counts the calls.
    void PopulateQuests(const std::vector<std::unique_ptr<player::UserDaily>>& dailies) override {
        ++populated;
        quest_count = dailies.size();
    }
    player::IQuestView* GetQuestView(int32_t daily_id) override {
        // The pointer leads into the map and stays valid until that entry is erased, even as other
        // views are added. An id the test gave no view yields null.
        auto it = views.find(daily_id);
        return it != views.end() ? &it->second : nullptr;
    }
    engine::Vector3 StarPosition() const override { return star; }
    void AnimateStar() override { calls.push_back("star"); }
    const engine::Subject<int32_t>& QuestCollectButtonClicked() const override { return quest_clicked; }
    const engine::Subject<int32_t>& StepCollectButtonClicked() const override { return step_clicked; }

    bool open = true;
    engine::Subject<engine::Unit> opened;
    engine::Subject<int32_t> quest_clicked;
    engine::Subject<int32_t> step_clicked;
    std::map<int32_t, FakeQuestView> views;
    engine::Vector3 star{5.0f, 6.0f, 0.0f};
    // Lifecycle calls and star animations share one list, so a test can check their order against
    // each other.
    std::vector<std::string> calls;
    // The -1 here and in the next two fields means that nothing was drawn yet, which keeps a drawn
    // 0 distinguishable.
    int64_t quest_points = -1;
    float step_progress = -1.0f;
    int64_t timer = -1;
    std::size_t step_count = 0;
    std::size_t quest_count = 0;
    int populated = 0;
};

// Open at all times and deaf to lifecycle calls; it keeps just how often it was populated and the
// size of the last list.
class FakeAchievementsPanel : public player::IAchievementsPanel {
public:
    void Construct() override {}
    void Initialize() override {}
    void Dispose() override {}
    bool IsOpen() const override { return true; }
    const engine::Subject<engine::Unit>& Opened() const override { return opened; }
    void PopulateAchievements(const std::vector<std::unique_ptr<player::UserAchievement>>& list) override {
        ++populated;
        count = list.size();
    }
    const engine::Subject<int32_t>& AchievementCollectButtonClicked() const override { return clicked; }

    engine::Subject<engine::Unit> opened;
    engine::Subject<int32_t> clicked;
    int populated = 0;
    std::size_t count = 0;
};

// Makes a rewarded advert showable at the advert point: the partner can show one and has one loaded, and the
// player's advert record of the point names the partner (at its own point 71).
inline void OfferRewardedAdvert(FakeAdPartner& partner, const std::string& partner_name, player::UserAds& ads,
                                int32_t point) {
    // ShowRewardAd checks reward_loaded and not reward_possible; the latter is for code that asks
    // the partner before showing.
    partner.reward_possible = true;
    partner.reward_loaded.SetValue(true);
    network::ServerAd ad;
    ad.AdvertType = network::ServerAd::REWARD;
    network::ServerAdPartner record;
    record.PointId = 71;
    record.Name = partner_name;
    record.Available = true;
    ad.Partners = std::vector<network::ServerAdPartner>{record};
    // The update holds a single entry, keyed by the point, whose only partner record is the one
    // built above.
    ads.Update(std::map<int32_t, network::ServerAd>{{point, ad}});
}

} // namespace player_test
