#pragma once

#include "battle/playfield_holder.h"
#include "battle/playfield_view.h"
#include "engine/component.h"
#include "engine/dispose_on_destroy.h"
#include "engine/math_types.h"
#include "engine/object.h"

#include <functional>

namespace engine {
class Engine;
}

namespace player {
class PlayerContext;
class UserUnit;
} // namespace player

namespace ui {
class AbstractWindow;
}

namespace core {
class Settings;
}

namespace static_data {
class StaticData;
}

namespace hud {

// Opens the windows the battle HUD's buttons lead to: each answers the window, or null when none opened.
class IBattleWindowOpeners {
public:
    virtual ~IBattleWindowOpeners() = default;
    virtual ui::AbstractWindow* MissionsWindow() = 0;
    virtual ui::AbstractWindow* PauseWindow() = 0;
    // With a unit to show first, or none.
    virtual ui::AbstractWindow* MythicUnitsWindow(player::UserUnit* unit) = 0;
};

// What the battle HUD's views follow and use. Each may be null: a view then does without it.
struct BattleHudServices {
    // The player's state, the static data and settings of the load, the sound and the game clock.
    player::PlayerContext* player = nullptr;
    // The current battle.
    const battle::PlayfieldHolder* playfield = nullptr;
    IBattleWindowOpeners* windows = nullptr;

    const static_data::StaticData* Static() const;
    const core::Settings* Settings() const;
};

// Calls (view.*on_battle)(playfield) with the current battle at once and on every change (null between battles, and
// for a playfield not bound to a battle yet), for as long as the view lives.
template <class T>
void FollowBattle(T& view, const battle::PlayfieldHolder& holder, void (T::*on_battle)(battle::PlayfieldView*)) {
    engine::Handle<T> self(&view);
    engine::AddTo(holder.Current().Subscribe([self, on_battle](const engine::Handle<battle::PlayfieldView>& current) {
        if (T* alive = self.Get()) {
            battle::PlayfieldView* playfield = current.Get();
            (alive->*on_battle)(playfield != nullptr && playfield->IsBound() ? playfield : nullptr);
        }
    }),
                  view);
}

// Ties a per-battle subscription to the battle's playfield: it ends with the battle.
inline void TieToBattle(engine::Disposable disposable, battle::PlayfieldView& playfield) {
    engine::AddTo(std::move(disposable), playfield.GetGameObject());
}

} // namespace hud

namespace hud {

// The game's shared green of texts (the scene's shared templates record, its default without one).
engine::Color GreenTextColor(const engine::Engine& engine);

} // namespace hud
