/*
 * Builds and drives the small parts of the battle HUD: unit and coin counts, bonus badges, drawn
 * artifacts, an alarm badge and the screen stick. A static Build adds the component and makes its
 * child widgets, kept by handle. The battle views then need Init, which follows the current
 * battle; at each change they subscribe to the new battle's values, and those subscriptions end
 * with its playfield. Callbacks capture a handle instead of the view, so a late one does nothing.
 * The alarm and the stick know no battle and answer direct calls and pointer events.
 */
#include "hud/battle/battle_panels.h"

#include "battle/player_component.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/tween_shortcuts.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_geometry.h"
#include "engine/widgets/button.h"
#include "foundation/text_formatting.h"
#include "foundation/util.h"
#include "hud/battle/hud_widgets.h"
#include "match/abilities_controller.h"
#include "player/user_artifact.h"
#include "ui/basic_button.h"
#include "ui_views/artifact_view.h"

#include <cmath>
#include <fmt/format.h>

namespace hud {

// --- UnitsCountView ---

UnitsCountView& UnitsCountView::Build(engine::GameObject& object) {
    auto& view = object.AddComponent<UnitsCountView>();
    view.m_count = engine::Handle<engine::RichText>(&widgets::Label(object, "Count", {200, 50}));
    return view;
}

// Call it after Build: FollowBattle runs OnBattle at once for the current battle. Without a
// playfield holder nothing is followed and the label is never written.
void UnitsCountView::Init(const BattleHudServices& services) {
    if (services.playfield != nullptr) {
        FollowBattle(*this, *services.playfield, &UnitsCountView::OnBattle);
    }
}

void UnitsCountView::OnBattle(battle::PlayfieldView* playfield) {
    // Set before subscribing, because Write reads both numbers through this handle. Between
    // battles it is null and the label keeps its last text.
    m_playfield = engine::Handle<battle::PlayfieldView>(playfield);
    if (playfield == nullptr) {
        return;
    }
    engine::Handle<UnitsCountView> self(this);
    // Either number can change on its own, so both subscriptions lead to the same Write and ignore
    // the value they are given.
    TieToBattle(playfield->Player().UnitsCount().Subscribe([self](const std::int64_t&) {
        if (UnitsCountView* view = self.Get()) {
            view->Write();
        }
    }),
                *playfield);
    TieToBattle(playfield->UnitsMaxCount().Subscribe([self](const int&) {
        if (UnitsCountView* view = self.Get()) {
            view->Write();
        }
    }),
                *playfield);
}

void UnitsCountView::Write() {
    const battle::PlayfieldView* playfield = m_playfield.Get();
    engine::RichText* count = m_count.Get();
    if (playfield != nullptr && count != nullptr) {
        // Both values are read afresh, so 7 units with a limit of 20 give "7/20" whichever of the
        // two changed.
        count->SetText(
            fmt::format("{}/{}", playfield->Player().UnitsCount().Value(), playfield->UnitsMaxCount().Value()));
    }
}

// --- ResourcePanelInGame ---

void ResourcePanelInGame::BuildParts(engine::GameObject& object) {
    // With positions from the centre, the icon spans -115 to -45 and the amount -40 to 120, which
    // leaves a gap of 5 between them.
    icon = engine::Handle<engine::Image>(&widgets::Picture(object, "Icon", {70, 70}, {-80, 0}));
    icon->SetRaycastTarget(false);
    amount = engine::Handle<engine::RichText>(&widgets::Label(object, "Amount", {160, 60}, {40, 0}));
}

void ResourcePanelInGame::Init(const BattleHudServices& services) {
    if (services.playfield != nullptr) {
        FollowBattle(*this, *services.playfield, &ResourcePanelInGame::OnBattle);
    }
    if (Property != nullptr) {
        engine::Handle<ResourcePanelInGame> self(this);
        engine::AddTo(Property->Subscribe([self](const std::int64_t& value) {
            if (ResourcePanelInGame* panel = self.Get()) {
                panel->SetAmount(static_cast<float>(value), true);
            }
        }),
                      *this);
    }
    // Runs last, so an override finds the current battle already handled.
    OnAwake();
}

// Between battles nothing is passed on: the panel keeps its last amount, and the derived panels
// get a real playfield by reference.
void ResourcePanelInGame::OnBattle(battle::PlayfieldView* playfield) {
    if (playfield != nullptr) {
        OnPlayfieldChanged(*playfield);
    }
}

// The derived panels only choose the property; the subscription and the display are shared here. A
// null property ends the call early and leaves the shown amount as it was.
void ResourcePanelInGame::Follow(const engine::ReadOnlyReactiveProperty<std::int64_t>* property,
                                 battle::PlayfieldView& playfield) {
    Property = property;
    if (property == nullptr) {
        return;
    }
    engine::Handle<ResourcePanelInGame> self(this);
    TieToBattle(property->Subscribe([self](const std::int64_t& value) {
        if (ResourcePanelInGame* panel = self.Get()) {
            panel->SetAmount(static_cast<float>(value), true);
        }
    }),
                playfield);
}

// The text is written for any value, the blink is only for growth. If the first value is 5 there
// is no blink; 5 to 8 blinks; 8 to 8 or 8 to 3 does not. A rise during a running blink updates the
// text but starts no second sequence, so two tweens never pull at the same scale.
void ResourcePanelInGame::SetAmount(float count, bool anim) {
    if (engine::RichText* text = amount.Get()) {
        text->SetText(foundation::TextFormatting::ToKiloFormat(count));
    }
    engine::Image* picture = icon.Get();
    if (anim && lastX.has_value() && count > *lastX && !iconBlinkTween.IsActive() && picture != nullptr) {
        engine::Transform& transform = picture->GetTransform();
        iconBlinkTween = GetEngine().Tweens().CreateSequence();
        // The quarter, half and quarter shares add up to iconScaleTime: at 0.5 the icon grows for
        // 0.125, shrinks for 0.25 and returns to 1 in 0.125. Ending at 1 keeps blinks from adding
        // up.
        iconBlinkTween.Append(engine::DoScale(transform, iconScaleMax, 0.25f * iconScaleTime))
            .Append(engine::DoScale(transform, iconScaleMin, 0.5f * iconScaleTime))
            .Append(engine::DoScale(transform, 1.0f, 0.25f * iconScaleTime));
        // Links the sequence to the panel's object, so it does not outlive the icon it scales.
        iconBlinkTween.SetLink(GetGameObject());
    }
    // Stored after the comparison above, which needs the previous value.
    lastX = count;
}

WaveCoinsPanel& WaveCoinsPanel::Build(engine::GameObject& object) {
    auto& panel = object.AddComponent<WaveCoinsPanel>();
    panel.BuildParts(object);
    return panel;
}

void WaveCoinsPanel::OnPlayfieldChanged(battle::PlayfieldView& playfield) {
    Follow(playfield.Player().WaveCoinReactive(), playfield);
}

WaveSpecialConsPanel& WaveSpecialConsPanel::Build(engine::GameObject& object) {
    auto& panel = object.AddComponent<WaveSpecialConsPanel>();
    panel.BuildParts(object);
    return panel;
}

void WaveSpecialConsPanel::OnPlayfieldChanged(battle::PlayfieldView& playfield) {
    Follow(playfield.Player().WaveSpecialCoinReactive(), playfield);
}

// --- SkillInGameIconView ---

SkillInGameIconView& SkillInGameIconView::Build(engine::GameObject& object, const std::string& skill_parameter) {
    auto& view = object.AddComponent<SkillInGameIconView>();
    // This name does three jobs: it picks the bonus in OnBattle, the format in Show, and is the
    // caption on the badge.
    view.m_skill_parameter = skill_parameter;
    // The badge is a child of its own so that Show can hide it while the view's object stays on
    // for the battle.
    engine::GameObject& badge = widgets::Child(object, "Badge", {160, 80});
    badge.AddComponent<engine::Image>().SetRaycastTarget(false);
    view.m_badge = engine::Handle<engine::GameObject>(&badge);
    view.m_parameter = engine::Handle<engine::RichText>(&widgets::Label(badge, "Parameter", {160, 30}, {0, 25}));
    view.m_parameter->SetText(skill_parameter);
    view.m_value = engine::Handle<engine::RichText>(&widgets::Label(badge, "Value", {160, 40}, {0, -15}));
    return view;
}

void SkillInGameIconView::Init(const BattleHudServices& services) {
    if (services.playfield != nullptr) {
        FollowBattle(*this, *services.playfield, &SkillInGameIconView::OnBattle);
    }
}

// Two switches must both be on: OnBattle turns the view's object, Show the badge. Only these two
// objects' own flags are asked, not those of their parents.
bool SkillInGameIconView::IsShown() const {
    const engine::GameObject* badge = m_badge.Get();
    return GetGameObject().ActiveSelf() && badge != nullptr && badge->ActiveSelf();
}

void SkillInGameIconView::OnBattle(battle::PlayfieldView* playfield) {
    // The object goes off between battles. FollowBattle's callback checks only that the view is
    // alive, so the next battle still reaches it and turns it on again.
    GetGameObject().SetActive(playfield != nullptr);
    if (playfield == nullptr) {
        return;
    }
    battle::AbilitiesController& store = playfield->Abilities();
    // The pointer leads into the battle's own store, which is why the subscription below is tied
    // to that playfield.
    const engine::ReactiveProperty<float>* bonus = nullptr;
    if (m_skill_parameter == "Slow") {
        bonus = &store.MonsterSpeedDecrease;
    } else if (m_skill_parameter == "AttackSpeed") {
        bonus = &store.AttackSpeedMultiplayer;
    } else if (m_skill_parameter == "AttackDamage") {
        bonus = &store.AttackMultiplayer;
    } else if (m_skill_parameter == "Defense") {
        bonus = &store.DefenseDecrease;
    } else if (m_skill_parameter == "SpRegen") {
        bonus = &store.ManaRecoveryMult;
    }
    // A name outside the five gets no subscription, so Show never runs for it.
    if (bonus == nullptr) {
        return;
    }
    engine::Handle<SkillInGameIconView> self(this);
    TieToBattle(bonus->Subscribe([self](const float& value) {
        if (SkillInGameIconView* view = self.Get()) {
            view->Show(value);
        }
    }),
                *playfield);
}

void SkillInGameIconView::Show(float value) {
    // "Defense" and "Slow" are amounts with 0 as the value that changes nothing; the others are
    // multipliers, where it is 1. A new name in OnBattle needs its place in this split too, or it
    // is hidden at the wrong value.
    const bool plain = m_skill_parameter == "Defense" || m_skill_parameter == "Slow";
    const bool shown = plain ? value != 0.0f : value != 1.0f;
    if (engine::GameObject* badge = m_badge.Get()) {
        badge->SetActive(shown);
    }
    engine::RichText* text = m_value.Get();
    if (text == nullptr || !shown) {
        return;
    }
    if (plain) {
        text->SetText(fmt::format("{:.0f}", value));
    } else {
        // "{0:0.#}%": at most one decimal, none when it is 0.
        std::string number = fmt::format("{:.1f}", std::fabs(value - 1.0f) * 100.0f);
        // A multiplier of 1.25 gives "25.0" and is cut to "25%", while 1.125 stays "12.5%". The
        // sign is dropped before, so 0.9 shows "10%" just as 1.1 does.
        if (number.size() > 2 && number.compare(number.size() - 2, 2, ".0") == 0) {
            number.resize(number.size() - 2);
        }
        text->SetText(number + "%");
    }
}

// --- ArtifactsPanel ---

ArtifactsPanel& ArtifactsPanel::Build(engine::GameObject& object, engine::GameObject& template_parent,
                                      bool is_current) {
    auto& panel = object.AddComponent<ArtifactsPanel>();
    panel._isCurrent = is_current;
    // The template hangs under its own parent and not under the panel, because OnBattle destroys
    // all the panel's children and would take it along.
    engine::GameObject& view =
        widgets::Child(template_parent, is_current ? "PlayerArtifact" : "CoopArtifact", {90, 90});
    engine::Image& picture = view.AddComponent<engine::Image>();
    auto& engine_button = view.AddComponent<engine::Button>();
    auto& select = view.AddComponent<ui::BasicButton>();
    select.SetButton(&engine_button);
    auto& artifact = view.AddComponent<ui_views::ArtifactView>();
    artifact.SetParts(&picture, &select);
    view.SetActive(false);
    panel.m_template = engine::Handle<ui_views::ArtifactView>(&artifact);
    return panel;
}

void ArtifactsPanel::Init(const BattleHudServices& services) {
    if (services.playfield != nullptr) {
        FollowBattle(*this, *services.playfield, &ArtifactsPanel::OnBattle);
    }
}

void ArtifactsPanel::OnBattle(battle::PlayfieldView* playfield) {
    if (ui_views::ArtifactView* view = m_template.Get()) {
        view->GetGameObject().SetActive(false);
    }
    // Clearing comes before the checks below, so the strip is also emptied when the battle ends.
    foundation::Util::DestroyAllChildren(&GetGameObject());
    // The earlier subscription is dropped before the early return; otherwise the previous battle
    // could go on adding to an emptied strip.
    m_additions.Reset();
    // The event for added artifacts belongs to the match's controller, so with another kind of
    // store the strip stays empty.
    auto* store = playfield != nullptr ? dynamic_cast<match::AbilitiesController*>(&playfield->Abilities()) : nullptr;
    if (store == nullptr) {
        return;
    }
    engine::Handle<ArtifactsPanel> self(this);
    const bool is_current = _isCurrent;
    engine::Disposable additions =
        store->OnArtifactAdded().Subscribe([self, is_current](const match::AbilitiesController::ArtifactAdded& added) {
            ArtifactsPanel* panel = self.Get();
            // Both sides' panels hear each addition; the flag given to Build lets through only
            // this panel's side.
            if (panel != nullptr && added.artifact != nullptr && added.is_current_player == is_current) {
                panel->Add(*added.artifact);
            }
        });
    // The subscription is held twice, here for a change of battle and below for the end of the
    // playfield, and whichever comes first ends it.
    m_additions.Reset(additions);
    TieToBattle(additions, *playfield);
}

void ArtifactsPanel::Add(const player::UserArtifact& artifact) {
    ui_views::ArtifactView* view = m_template.Get();
    if (view == nullptr) {
        return;
    }
    engine::GameObject& template_object = view->GetGameObject();
    template_object.SetActive(true);
    // The children are counted before the new one is made, so artifacts stand at 0, 100, 200 and
    // so on, each 90 wide with a gap of 10.
    engine::GameObject& copy = widgets::Child(GetGameObject(), "Artifact", {90, 90},
                                              {static_cast<float>(GetGameObject().ChildCount()) * 100.0f, 0.0f});
    engine::Image& picture = copy.AddComponent<engine::Image>();
    auto& engine_button = copy.AddComponent<engine::Button>();
    auto& select = copy.AddComponent<ui::BasicButton>();
    select.SetButton(&engine_button);
    auto& shown = copy.AddComponent<ui_views::ArtifactView>();
    shown.SetParts(&picture, &select);
    // The view opens the artifact's information window, which takes the record as the player's.
    shown.Init(const_cast<player::UserArtifact*>(&artifact));
    template_object.SetActive(false);
}

// --- AlarmWithText ---

AlarmWithText& AlarmWithText::Build(engine::GameObject& object) {
    auto& alarm = object.AddComponent<AlarmWithText>();
    alarm.m_alarm_text = engine::Handle<engine::RichText>(&widgets::Label(object, "AlarmText", {60, 40}));
    engine::Image& image = widgets::Picture(object, "AlarmImage", {40, 40});
    image.SetRaycastTarget(false);
    alarm.m_alarm_image = engine::Handle<engine::GameObject>(&image.GetGameObject());
    return alarm;
}

// The label's object is switched on as well as written, so the text shows even if something had
// hidden it.
void AlarmWithText::SetText(const std::string& text) {
    if (engine::GameObject* image = m_alarm_image.Get()) {
        image->SetActive(false);
    }
    if (engine::RichText* label = m_alarm_text.Get()) {
        label->GetGameObject().SetActive(true);
        label->SetText(text);
    }
}

// The label is only blanked here, not switched off, so the picture stands alone.
void AlarmWithText::SetAlarm() {
    if (engine::GameObject* image = m_alarm_image.Get()) {
        image->SetActive(true);
    }
    if (engine::RichText* label = m_alarm_text.Get()) {
        label->SetText("");
    }
}

// --- JoystickView ---

JoystickView& JoystickView::Build(engine::GameObject& object) {
    // The nearly invisible image makes the whole object catch presses; the background and handle
    // let them through, so a press on either still lands on the stick.
    object.AddComponent<engine::Image>().SetColor({1.0f, 1.0f, 1.0f, 0.01f});
    engine::GameObject& background = widgets::Child(object, "Background", {200, 200});
    background.AddComponent<engine::Image>().SetRaycastTarget(false);
    engine::GameObject& handle = widgets::Child(background, "Handle", {80, 80});
    handle.AddComponent<engine::Image>().SetRaycastTarget(false);
    auto& view = object.AddComponent<JoystickView>();
    view.HideHandleWhenInactive = true;
    view.SetParts(background.GetComponent<engine::RectTransform>(), handle.GetComponent<engine::RectTransform>());
    return view;
}

void JoystickView::Start() {
    Joystick::Start();
    // Set after the base Start, so this dead zone is the one in force. The background's resting
    // place is noted here too, before a press can move it.
    DeadZone = DEAD_ZONE;
    if (engine::RectTransform* background = Background()) {
        baseAnchoredPosition = background->AnchoredPosition();
    }
}

void JoystickView::OnPointerDown(engine::PointerEventData& event_data) {
    engine::RectTransform* background = Background();
    engine::RectTransform* parent = background != nullptr ? background->ParentRect() : nullptr;
    if (parent != nullptr) {
        // The press is turned into the parent's coordinates, because the background is placed
        // within its parent. Without a result the background stays where it is.
        const std::optional<engine::Vector2> local = engine::UiGeometry::ScreenToLocalPoint(
            *parent, engine::UiGeometry::CanvasOf(parent->GetGameObject()), event_data.position);
        if (local) {
            background->SetAnchoredPosition(*local);
        }
    }
    // The base class comes second, so that it finds the background already under the press.
    Joystick::OnPointerDown(event_data);
}

void JoystickView::OnDrag(engine::PointerEventData& event_data) {
    Joystick::OnDrag(event_data);
    const engine::Vector2 input = Input();
    // The length of the input counts, not each axis: (0.06, 0.06) is about 0.085 and still a
    // click, (0.08, 0.08) is about 0.113 and a drag. Once set, the flag stays until release, even
    // if the handle comes back to the middle.
    if (std::sqrt(input.x * input.x + input.y * input.y) > DeadZone) {
        isDrag = true;
    }
}

void JoystickView::OnPointerUp(engine::PointerEventData& event_data) {
    Joystick::OnPointerUp(event_data);
    if (!isDrag && _onClick) {
        _onClick();
    }
    // Cleared only after the click test above, and ready for the next press.
    isDrag = false;
    if (engine::RectTransform* background = Background()) {
        background->SetAnchoredPosition(baseAnchoredPosition);
    }
}

} // namespace hud
