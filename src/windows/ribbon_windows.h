#pragma once

#include "engine/disposable.h"
#include "engine/object.h"
#include "ui/abstract_window.h"

#include <optional>
#include <string>
#include <string_view>

namespace battle {
class PlayfieldView;
}

namespace engine {
class Engine;
class GameObject;
class RichText;
} // namespace engine

namespace static_data {
class ItemCount;
class Unit;
class Wave;
} // namespace static_data

namespace windows {

// A short banner over the battle: it opens over the other windows without closing them (the window under it fades
// out until it goes) and closes itself after its delay of game time.
class RibbonWindow : public ui::AbstractWindow {
public:
    static constexpr const char* VERY_FRONT_LAYER = "VeryFront";
    static constexpr float MONSTER_VIEW_SCALE = 200.0f;

    // Seconds of game time the ribbon stays.
    virtual float CloseDelay() const { return 1.0f; }
    // Starts the wait that closes the ribbon; it ends with the ribbon. The window under it was already minimised by
    // the opening, and the ribbon is on top by now, so there is nothing more to minimise here.
    virtual void Init();

    // The ribbon's label of that name; null when its template has none.
    engine::RichText* Text(std::string_view name) const;

protected:
    void SetText(std::string_view name, const std::string& text) const;
    // The wave's monster (its boss in a boss wave) in the "MonsterContainer", in front of everything.
    void ShowMonsterView(const static_data::Wave& wave);
    void OnDestroy() override;

    // Live texts; they end with the ribbon.
    engine::CompositeDisposable m_live;

private:
    bool m_waiting = false;
};

class RibbonNewWaveWindow : public RibbonWindow {
public:
    using RibbonWindow::Init;
    static engine::Handle<RibbonNewWaveWindow> Of(const static_data::Wave& wave);
    void Init(const static_data::Wave& wave);

protected:
    void OnShowPlaySound() override;
};

class RibbonBossWaveWindow : public RibbonWindow {
public:
    using RibbonWindow::Init;
    static engine::Handle<RibbonBossWaveWindow> Of(const static_data::Wave& wave);
    float CloseDelay() const override { return 3.0f; }
    void Init(const static_data::Wave& wave);
};

// Follows the time left of the battle's current wave while it is shown.
class RibbonHurryUpWindow : public RibbonWindow {
public:
    using RibbonWindow::Init;
    static engine::Handle<RibbonHurryUpWindow> Of(battle::PlayfieldView* playfield);
    float CloseDelay() const override { return 3.0f; }
    void Init(battle::PlayfieldView* playfield);

protected:
    void OnShowPlaySound() override;
};

// Follows the battle's living monsters against its limit while it is shown.
class RibbonManyMonstersWindow : public RibbonWindow {
public:
    using RibbonWindow::Init;
    static engine::Handle<RibbonManyMonstersWindow> Of(battle::PlayfieldView* playfield);
    float CloseDelay() const override { return 3.0f; }
    void Init(battle::PlayfieldView* playfield);

protected:
    void OnShowPlaySound() override;
};

class RibbonBossClearWindow : public RibbonWindow {
public:
    using RibbonWindow::Init;
    // fast_kill_reward: what a fast kill earns (the settings' boss fast-clear reward), shown only for a fast kill.
    static engine::Handle<RibbonBossClearWindow> Of(const static_data::Wave& wave, bool fast_kill,
                                                    const std::optional<static_data::ItemCount>& fast_kill_reward);
    float CloseDelay() const override { return 2.0f; }
    void Init(const static_data::Wave& wave, bool fast_kill,
              const std::optional<static_data::ItemCount>& fast_kill_reward);

protected:
    void OnShowPlaySound() override;
};

class RibbonGameOverByBossWindow : public RibbonWindow {
public:
    using RibbonWindow::Init;
    static engine::Handle<RibbonGameOverByBossWindow> Of(const static_data::Wave& wave);
    float CloseDelay() const override { return 2.0f; }
    void Init(const static_data::Wave& wave);
};

class RibbonUnitSummonWindow : public RibbonWindow {
public:
    using RibbonWindow::Init;
    // chance: the unit type's share of the summon odds, in percent.
    static engine::Handle<RibbonUnitSummonWindow> Of(const static_data::Unit& unit, float chance);
    float CloseDelay() const override { return 3.0f; }
    void Init(const static_data::Unit& unit, float chance);
};

class RibbonSummonMythicWindow : public RibbonWindow {
public:
    using RibbonWindow::Init;
    static engine::Handle<RibbonSummonMythicWindow> Of(const static_data::Unit& unit);
    float CloseDelay() const override { return 3.0f; }
    void Init(const static_data::Unit& unit);
};

// The templates of the eight ribbons, at their classes' paths (paths the engine has already are kept).
void RegisterRibbonTemplates(engine::Engine& engine);

} // namespace windows
