#pragma once

#include "engine/disposable.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/promise.h"
#include "engine/reactive_property.h"
#include "network/operations/unit_recruit_operation.h"
#include "static_data/item_count.h"
#include "ui/abstract_window.h"
#include "ui/scrollable_container.h"
#include "ui/text_hint.h"
#include "ui_views/price_buttons.h"
#include "windows/path_point.h"
#include "windows/recruit_scene_views.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class RichText;
}

namespace static_data {
class Recruit;
}

namespace ui {
class BasicButton;
}

namespace windows {

enum class RecruitState : std::int32_t {
    BeforePaidRecruiting = 0,
    DuringPaidRecruiting = 1,
    AfterPaidRecruiting = 2,
    BeforeFreeRecruiting = 3,
    DuringFreeRecruiting = 4,
    AfterFreeRecruiting = 5,
};

// The recruit scene: the player spends scrolls on one or ten recruits; the server's answer is played out as figures
// walking to the horse, the ones not granted thrown away by a guard, the granted ones boarding and listed. A free
// recruit waits for its button. The window closes only between paid recruits, and its close flies everything won.
class RecruitWindow : public ui::AbstractWindow {
public:
    static constexpr const char* TITLE = "recruit_title";
    static constexpr const char* FREE = "free";
    static constexpr const char* FREE_BUTTON = "recruit_free_btn";
    static constexpr const char* BUTTON = "recruit_button";
    static constexpr const char* PHRASE_FREE = "recruit_phrase_free";
    static constexpr const char* PHRASE_UNLUCKY = "recruit_phrase_unlucky_{0}";
    static constexpr const char* PHRASE_LUCKY = "recruit_phrase_lucky_{0}";
    static constexpr const char* NO_RECORD = "n/a";
    static constexpr const char* FIGURE_TEMPLATE = "Windows/RecruitWindow/UnitView";
    static constexpr const char* MINI_CARD_TEMPLATE = "Windows/RecruitWindow/MiniCardCount";
    static constexpr const char* UNIT_CARD_TEMPLATE = "Windows/RecruitWindow/UnitCard";
    static constexpr const char* REWARD_TEMPLATE = "Windows/RecruitWindow/Reward";

    float _delayBetweenRecruits = 0.5f;
    float _spawnDelay = 0.25f;

    struct Parts {
        ui::BasicButton* close = nullptr;
        ui_views::ButtonTextIcon* free = nullptr;
        ui_views::ButtonTextIcon* buy = nullptr;
        ui_views::ButtonTextIcon* buy10 = nullptr;
        engine::RichText* title = nullptr;
        engine::RichText* recruit_count = nullptr;
        // The hidden figure whose parent the walking copies go under.
        UnitUIView* unit_view = nullptr;
        std::vector<PathPoint*> path;
        std::vector<ObstacleView*> obstacles;
        ui::TextHint* dialogue_hint = nullptr;
        engine::GameObject* king_head = nullptr;
        HorseView* horse = nullptr;
        FireworkView* firework = nullptr;
        ui::ScrollableContainer* won = nullptr;
    };
    void SetParts(const Parts& parts);

    // Null when the window service refused it.
    static engine::Handle<RecruitWindow> Of();
    void Init();

    // The recruit-one button (the recruit tutorial points at it).
    ui_views::ButtonTextIcon* RecruitButton() const { return m_buy.Get(); }
    ui_views::ButtonTextIcon* RecruitTenButton() const { return m_buy10.Get(); }
    ui_views::ButtonTextIcon* FreeButton() const { return m_free.Get(); }
    ui::BasicButton* CloseButton() const { return m_close.Get(); }

    // Count 1 or 10; nothing when the player cannot pay.
    void BuyRecruits(std::int32_t count);
    static bool CanUserBuyRecruits(std::int32_t amount);
    engine::Promise<void> ShowNextRecruit();
    // Takes the server's answer to a recruit request as the request's continuation does: its grants are kept for
    // the close, its recruits queued and shown.
    void ShowAnswer(const network::UnitRecruitResponse& answer);

    RecruitState State() const { return m_state.Value(); }
    const engine::ReactiveProperty<RecruitState>& StateProperty() const { return m_state; }
    std::int32_t CollectedUnitCount() const { return m_collected_unit_count.Value(); }
    std::int32_t FreeRecruitsInRowCount() const { return m_free_recruits_in_row_count.Value(); }
    std::int32_t ActiveUnitCount() const { return m_active_unit_count; }
    const std::vector<static_data::ItemCount>& ClaimedItems() const { return m_claimed_items; }
    std::string RecruitCountText() const;
    // The speech hint's text while it shows; empty when hidden.
    std::string HintText() const;
    // The won list's entries, in order.
    std::vector<engine::GameObject*> WonEntries() const;
    // The obstacle standing now; null while all are hidden.
    ObstacleView* ActiveObstacle() const;
    FireworkView* Firework() const { return m_firework.Get(); }

    static void RegisterTemplate(engine::Engine& engine);
    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnClose() override;
    void OnDestroy() override;

private:
    using Recruit = network::UnitRecruitResponse::Recruit;
    using Spawn = network::UnitRecruitResponse::Spawn;

    std::string NeededCountText() const;
    void SetUpBuyButton(ui_views::ButtonTextIcon* button, const static_data::ItemCount& cost, std::int32_t count);
    engine::Promise<void> ShowRecruit(const Recruit& recruit);
    engine::Promise<void> SpawnFigures(const std::vector<Spawn>& spawns);
    void StartWalking(std::size_t next);
    void FigureGone();
    void UnitCollected(const static_data::ItemCount& item_count);
    void AddUnit(const static_data::ItemCount& item_count);
    void AddReward(const static_data::ItemCount& item_count);
    void ChooseRandomObstacle();
    void HideObstacles();
    void UpdateRecruitCountTxt();
    void StateUpdated(RecruitState state);
    void ShowHint(const std::string& text);
    void After(float seconds, std::function<void(RecruitWindow&)> action);
    std::vector<PathPoint*> Path() const;

    engine::Handle<ui::BasicButton> m_close;
    engine::Handle<ui_views::ButtonTextIcon> m_free;
    engine::Handle<ui_views::ButtonTextIcon> m_buy;
    engine::Handle<ui_views::ButtonTextIcon> m_buy10;
    engine::Handle<engine::RichText> m_title;
    engine::Handle<engine::RichText> m_recruit_count;
    engine::Handle<UnitUIView> m_unit_view;
    std::vector<engine::Handle<PathPoint>> m_path;
    std::vector<engine::Handle<ObstacleView>> m_obstacles;
    engine::Handle<ui::TextHint> m_dialogue_hint;
    engine::Handle<engine::GameObject> m_king_head;
    engine::Handle<HorseView> m_horse;
    engine::Handle<FireworkView> m_firework;
    engine::Handle<ui::ScrollableContainer> m_won;

    engine::ReactiveProperty<RecruitState> m_state{RecruitState::BeforePaidRecruiting};
    engine::ReactiveProperty<std::int32_t> m_collected_unit_count{0};
    engine::ReactiveProperty<std::int32_t> m_free_recruits_in_row_count{0};
    // The static recruit record whose count the next free recruit needs; none past the table's end.
    engine::ReactiveProperty<const static_data::Recruit*> m_current_recruit_data{nullptr};
    std::int32_t m_active_unit_count = 0;
    std::deque<Recruit> m_recruits_queue;
    std::vector<static_data::ItemCount> m_claimed_items;
    std::optional<Recruit> m_current_recruit;
    // The figures of the recruit being shown, started one after another, and its end.
    std::vector<engine::Handle<UnitUIView>> m_walking;
    engine::Promise<void> m_spawned;
    bool m_all_started = false;
    engine::CompositeDisposable m_subscriptions;
};

} // namespace windows
