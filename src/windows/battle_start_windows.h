#pragma once

#include "engine/disposable.h"
#include "engine/object.h"
#include "engine/promise.h"
#include "ui/abstract_window.h"

namespace engine {
class Engine;
class Random;
class RichText;
} // namespace engine

namespace player {
class UserData;
}

namespace static_data {
class Monster;
}

namespace ui {
class ButtonText;
}

namespace windows {

// The search for a co-op partner before a battle. OnResult resolves when the wait ends (the battle then closes the
// window once its partner is known) and rejects when the player cancels. The back key does not close it; a player
// in a tutorial cannot cancel.
class LookingForCoopWindow : public ui::AbstractWindow {
public:
    static constexpr float DOTS_INTERVAL = 0.3f;
    static constexpr float SEARCH_MIN = 2.0f;
    static constexpr float SEARCH_MAX = 5.0f;

    // The wait is drawn from random; user is the local player (its tutorial step hides the cancel button).
    static engine::Handle<LookingForCoopWindow> Of(const player::UserData* user, engine::Random& random);
    void Init(const player::UserData* user, float wait);
    void Cancel();

    const engine::Promise<void>& OnResult() const { return m_result; }

protected:
    void OnDestroy() override;

private:
    void ShowDots();

    engine::Promise<void> m_result;
    engine::Disposable m_dots;
    int m_dot_count = 1;
};

// The two players side by side at the start of a battle; it closes itself after a while, not by the back key.
class CoopIntroWindow : public ui::AbstractWindow {
public:
    static constexpr float SHOW_TIME = 3.0f;

    static engine::Handle<CoopIntroWindow> Of(player::UserData* user, player::UserData* coop);
    void Init(player::UserData* user, player::UserData* coop);
};

// The offer of a hunt for a special monster. OnStartHunt resolves when the player starts the hunt; closing the
// window another way leaves it pending.
class HuntingWindow : public ui::AbstractWindow {
public:
    // hunt_duration: the settings' hunt duration in seconds.
    static engine::Handle<HuntingWindow> Of(const static_data::Monster& monster, std::int64_t hunt_duration);
    void Init(const static_data::Monster& monster, std::int64_t hunt_duration);

    const engine::Promise<void>& OnStartHunt() const { return m_start_hunt; }

private:
    engine::Promise<void> m_start_hunt;
};

// The templates of the battle's opening windows and of the hunting offer.
void RegisterBattleStartTemplates(engine::Engine& engine);

} // namespace windows
