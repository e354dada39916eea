/*
 * Fakes for the interfaces a player context calls out to. Their overrides record the call in
 * public counters and lists, or return public flags that a test sets beforehand. Nothing is
 * displayed or sent, so a test runs the player code and then reads what was recorded.
 */
#pragma once

#include "network/base_api_response.h"
#include "player/game_root.h"
#include "player/mobile_hooks.h"
#include "player/player_windows.h"
#include "player/push_subscriptions.h"
#include "player/tutorial_state.h"

#include <string>
#include <utility>
#include <vector>

namespace player_test {

// Starts as active but not loaded, the state before start-up has finished. A test that needs the
// loaded state sets the flag itself.
class FakeRoot : public player::IGameRoot {
public:
    void OnVersionError() override { ++version_errors; }
    void OnSskError() override { ++ssk_errors; }
    // Each pair keeps the argument order: new_session_key first, force second.
    void Reload(bool new_session_key, bool force) override { reloads.emplace_back(new_session_key, force); }
    void ShowClaimed(const std::vector<static_data::ItemCount>& items) override { claimed.push_back(items); }
    bool IsLoaded() const override { return loaded; }
    bool IsSskError() const override { return ssk_error; }
    bool IsActive() const override { return active; }

    bool loaded = false;
    bool ssk_error = false;
    bool active = true;
    int version_errors = 0;
    int ssk_errors = 0;
    std::vector<std::pair<bool, bool>> reloads;
    std::vector<std::vector<static_data::ItemCount>> claimed;
};

class FakeWindows : public player::IPlayerWindows {
public:
    void ShowInfo(const std::string& title, const std::string& text) override { infos.emplace_back(title, text); }
    void ShowLevelUp(const std::vector<static_data::ItemCount>& drop, int32_t level_id) override {
        // Keeps the number of entries in the drop, not the item amounts: two entries of 50 items
        // each are recorded as 2.
        level_ups.emplace_back(drop.size(), level_id);
    }
    void CloseAllScreens() override { calls.push_back("close_all"); }
    void OpenBuyEnergy() override { calls.push_back("buy_energy"); }
    void SelectShopTab() override { calls.push_back("shop_tab"); }
    // Stores the address, not a copy, so the pointer is usable only while the offer exists.
    void OpenOfferFirstPay(player::UserOfferFirstPay& offer) override { offers.push_back(&offer); }

    std::vector<std::pair<std::string, std::string>> infos;
    // (number of dropped items, new level)
    std::vector<std::pair<std::size_t, int32_t>> level_ups;
    // The three screen calls share one list, which also preserves the order between them.
    std::vector<std::string> calls;
    std::vector<player::UserOfferFirstPay*> offers;
};

class FakeTutorials : public player::ITutorialState {
public:
    bool IsUnitsUpgradeTutorialCompleted() const override { return units_done; }
    bool IsShopTutorialCompleted() const override { return shop_done; }
    bool IsShopTutorialRunning() const override { return shop_running; }
    void OnLevelUp() override { ++level_ups; }

    bool units_done = false;
    bool shop_done = false;
    bool shop_running = false;
    int level_ups = 0;
};

class FakeMobile : public player::IMobileHooks {
public:
    // Only the fact of the call is counted; the answer passed in is not kept.
    void UpdateAdvertProfile(const network::BaseApiResponse&) override { ++profiles; }
    void UpdateInstallRef(const std::string& referrer) override { referrers.push_back(referrer); }
    void UpdateAdvertSegment(const engine::json::Json& segment) override { segments.push_back(segment); }

    int profiles = 0;
    std::vector<std::string> referrers;
    std::vector<engine::json::Json> segments;
};

class FakePush : public player::IPushSubscriptions {
public:
    void StartDelaySubscribing() override { calls.push_back("start"); }
    void StopDelaySubscribing() override { calls.push_back("stop"); }
    void Subscribe(const network::OrderedMap<network::ServerSocketChannel>& channels) override {
        // Records how many channels came, not their names: two channels give "subscribe 2".
        // Sharing the list with start and stop lets a test check the sequence.
        calls.push_back("subscribe " + std::to_string(channels.Size()));
    }
    std::vector<std::string> calls;
};

} // namespace player_test
