#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/object.h"
#include "engine/reactive_property.h"
#include "engine/tween.h"
#include "engine/widgets/image.h"
#include "engine/widgets/joystick.h"
#include "engine/widgets/rich_text.h"
#include "hud/battle/battle_hud_services.h"
#include "ui_views/artifact_view.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace player {
class UserArtifact;
}

namespace hud {

// The player's units on the field against the battle's limit, "{units}/{limit}".
class UnitsCountView : public engine::Component {
public:
    static UnitsCountView& Build(engine::GameObject& object);
    void Init(const BattleHudServices& services);
    engine::RichText* Count() const { return m_count.Get(); }

private:
    void OnBattle(battle::PlayfieldView* playfield);
    void Write();

    engine::Handle<engine::RichText> m_count;
    engine::Handle<battle::PlayfieldView> m_playfield;
};

// A count of the battle that the HUD shows with a blink of its icon whenever it grows (never for the first value).
class ResourcePanelInGame : public engine::Component {
public:
    float iconScaleMax = 1.2f;
    float iconScaleMin = 0.8f;
    float iconScaleTime = 0.5f;

    void Init(const BattleHudServices& services);
    virtual void OnPlayfieldChanged(battle::PlayfieldView& playfield) = 0;
    virtual void SetAmount(float count, bool anim);
    virtual void OnAwake() {}

    engine::RichText* Amount() const { return amount.Get(); }
    engine::Image* Icon() const { return icon.Get(); }
    const std::optional<float>& LastX() const { return lastX; }
    bool IsBlinking() const { return iconBlinkTween.IsActive(); }

protected:
    // Builds the amount and icon on the object.
    void BuildParts(engine::GameObject& object);
    // Shows the property's values from now on, as long as the battle lasts.
    void Follow(const engine::ReadOnlyReactiveProperty<std::int64_t>* property, battle::PlayfieldView& playfield);

    engine::Handle<engine::RichText> amount;
    engine::Handle<engine::Image> icon;
    const engine::ReadOnlyReactiveProperty<std::int64_t>* Property = nullptr;
    std::optional<float> lastX;
    engine::Sequence iconBlinkTween;

private:
    void OnBattle(battle::PlayfieldView* playfield);
};

// The player side's wave coins.
class WaveCoinsPanel : public ResourcePanelInGame {
public:
    static WaveCoinsPanel& Build(engine::GameObject& object);
    void OnPlayfieldChanged(battle::PlayfieldView& playfield) override;
};

// The player side's special wave coins.
class WaveSpecialConsPanel : public ResourcePanelInGame {
public:
    static WaveSpecialConsPanel& Build(engine::GameObject& object);
    void OnPlayfieldChanged(battle::PlayfieldView& playfield) override;
};

// One bonus of the battle's modifier store, shown while it changes anything: "Slow" and "Defense" as the value,
// "AttackSpeed", "AttackDamage" and "SpRegen" as the percent the multiplier differs from 1.
class SkillInGameIconView : public engine::Component {
public:
    static SkillInGameIconView& Build(engine::GameObject& object, const std::string& skill_parameter);
    void Init(const BattleHudServices& services);
    engine::RichText* Value() const { return m_value.Get(); }
    // Whether the bonus shows (its badge's object), as opposed to the view's own object that follows the battle.
    bool IsShown() const;

private:
    void OnBattle(battle::PlayfieldView* playfield);
    void Show(float value);

    std::string m_skill_parameter;
    engine::Handle<engine::RichText> m_parameter;
    engine::Handle<engine::RichText> m_value;
    engine::Handle<engine::GameObject> m_badge;
};

// The artifacts one side draws in the battle, from the moment the battle became current.
class ArtifactsPanel : public engine::Component {
public:
    static ArtifactsPanel& Build(engine::GameObject& object, engine::GameObject& template_parent, bool is_current);
    void Init(const BattleHudServices& services);
    ui_views::ArtifactView* Template() const { return m_template.Get(); }

private:
    void OnBattle(battle::PlayfieldView* playfield);
    void Add(const player::UserArtifact& artifact);

    bool _isCurrent = true;
    engine::Handle<ui_views::ArtifactView> m_template;
    engine::ScopedDisposable m_additions;
};

// A warning badge with a text: either the text or the alarm picture.
class AlarmWithText : public engine::Component {
public:
    static AlarmWithText& Build(engine::GameObject& object);
    void SetText(const std::string& text);
    void SetAlarm();
    engine::RichText* AlarmText() const { return m_alarm_text.Get(); }
    engine::GameObject* AlarmImage() const { return m_alarm_image.Get(); }

private:
    engine::Handle<engine::RichText> m_alarm_text;
    engine::Handle<engine::GameObject> m_alarm_image;
};

// The screen stick of the battle HUD: the background follows the press, and a release that did not drag the handle
// past the dead zone is a click.
class JoystickView : public engine::Joystick {
public:
    static constexpr float DEAD_ZONE = 0.1f;
    float floatingHandleRange = 3.0f;

    static JoystickView& Build(engine::GameObject& object);
    void SetOnButtonClick(std::function<void()> action) { _onClick = std::move(action); }
    bool IsDrag() const { return isDrag; }

    void OnPointerDown(engine::PointerEventData& event_data) override;
    void OnDrag(engine::PointerEventData& event_data) override;
    void OnPointerUp(engine::PointerEventData& event_data) override;

protected:
    void Start() override;

private:
    std::function<void()> _onClick;
    bool isDrag = false;
    engine::Vector2 baseAnchoredPosition{0.0f, 0.0f};
    engine::Vector2 baseHanglePosition{0.0f, 0.0f};
};

} // namespace hud
