/*
 * Lists the owned mythic units with the progress of their recipes, shows the selected one in
 * detail and summons it. Init sorts the units by progress, makes the cards and selects one. A
 * selection, from Init or a tap, goes through OnSelectMythic to DrawMythic, which fills the detail
 * and sets the summon button's lock. Summon then acts on the unit last drawn, kept in m_drawn.
 * Progress is read at those moments and not followed: the card percentages stay as made, and the
 * detail and lock change only with the next drawing.
 */
#include "windows/mythic_units_window.h"

#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "core/game_logger.h"
#include "engine/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "foundation/game_hooks.h"
#include "match/summon_controller.h"
#include "player/user_data.h"
#include "player/user_unit.h"
#include "player/user_units.h"
#include "static_data/unit.h"
#include "ui/button_text.h"
#include "ui/floating_text.h"
#include "ui_views/unit_recipe_view.h"
#include "windows/choice_window_parts.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace windows {

namespace {

constexpr const char* TAG = "[MythicUnitsWindow] ";
constexpr const char* TITLE = "mythic_window_title";
constexpr const char* SUMMON = "summon_button";
constexpr const char* MAX_COUNT_HINT = "units_max_count_hint";
constexpr const char* CARD_PATTERN = "Content/List/Card";
constexpr engine::Vector2 LIST_CARD_SIZE{170.0f, 250.0f};
constexpr engine::Vector2 RECIPE_CARD_SIZE{140.0f, 200.0f};

// How many of a unit the side has on its field, for the recipe's checks.
class SideUnits : public ui_views::IFieldUnits {
public:
    // Keeps a reference, so the object must not outlive the side; DrawMythic makes one just for
    // the length of a call.
    explicit SideUnits(const battle::PlayerComponent& side) : m_side(side) {}
    std::size_t CountUnits(const static_data::Unit& unit) const override { return m_side.GetUnits(unit).size(); }

private:
    const battle::PlayerComponent& m_side;
};

// A fraction where 1.0 is a complete recipe; a missing side counts as 0, which keeps the summon
// locked.
float Progress(const battle::PlayerComponent* side, const static_data::Unit& unit) {
    return side != nullptr ? side->GetMythicUnitProgress(unit) : 0.0f;
}

void BuildListCard(engine::GameObject& card) {
    ui_views::UnitCardMiniView::Parts parts = frames::BuildMiniCard(card, LIST_CARD_SIZE);
    engine::RichText& prc = frames::Label(card, "Prc", {LIST_CARD_SIZE.x, 50.0f}, {0.0f, -LIST_CARD_SIZE.y / 2.0f});
    auto& view = card.AddComponent<UnitMythicInGameView>();
    view.SetParts(parts);
    view.SetPrc(&prc);
}

void BuildRecipeCard(engine::GameObject& card) {
    card.AddComponent<ui_views::UnitCardMiniView>().SetParts(frames::BuildMiniCard(card, RECIPE_CARD_SIZE));
}

void BuildPlus(engine::GameObject& plus) {
    frames::AddRect(plus, {40.0f, 60.0f});
    frames::Label(plus, "Text", {40.0f, 60.0f}).SetText("+");
}

// Makes a row whose layout group places the children, so cards added later need no position of
// their own.
engine::GameObject& Row(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                        engine::Vector2 position) {
    engine::GameObject& row = parent.GetEngine().CreateObject(name, &parent);
    frames::AddRect(row, size, position);
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetSpacing(10.0f);
    layout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    return row;
}

} // namespace

void UnitMythicInGameView::Init(const static_data::Unit* unit, OnSelect on_select) {
    // The base call comes first because Prc reads the unit through Unit(). The text is written
    // once here and does not follow later progress.
    UnitCardMiniView::Init(unit, std::move(on_select));
    if (engine::RichText* prc = m_prc.Get()) {
        prc->SetText(Prc());
    }
}

// Rounds where the detail cuts: a progress of 0.996 reads 100% on the card but 99% in the detail,
// with the summon still locked. Without a unit or a side it reads 0%.
std::string UnitMythicInGameView::Prc() const {
    const static_data::Unit* unit = Unit();
    // The default rounding mode rounds halves to the even neighbour: 12.5 shows 12.
    const float value = unit != nullptr ? Progress(m_side, *unit) * 100.0f : 0.0f;
    return fmt::format("{}%", static_cast<int>(std::nearbyint(value)));
}

engine::Handle<MythicUnitsWindow> MythicUnitsWindow::Of(battle::PlayfieldView* playfield,
                                                        const static_data::Unit* select_unit) {
    // The arguments are captured by reference, so the callback is valid only while this call runs.
    return windows::Of<MythicUnitsWindow>(false, true,
                                          [&](MythicUnitsWindow& window) { window.Init(playfield, select_unit); });
}

ui::ButtonText* MythicUnitsWindow::ButtonSummon() const {
    return frames::ButtonAt(GetGameObject(), "Content/Summon");
}

engine::RectTransform* MythicUnitsWindow::ResultUnitRect() const {
    engine::GameObject* found = GetGameObject().Find("Content/Result");
    return found != nullptr ? found->GetComponent<engine::RectTransform>() : nullptr;
}

ui_views::UnitRecipeView* MythicUnitsWindow::Recipe() const {
    engine::GameObject* found = GetGameObject().Find("Content/Recipe");
    return found != nullptr ? found->GetComponent<ui_views::UnitRecipeView>() : nullptr;
}

std::vector<UnitMythicInGameView*> MythicUnitsWindow::Cards() const {
    std::vector<UnitMythicInGameView*> cards;
    for (const engine::Handle<UnitMythicInGameView>& card : m_mythic_units) {
        cards.push_back(card.Get());
    }
    return cards;
}

// Empty until a unit is drawn, since Init clears the label.
std::string MythicUnitsWindow::DetailPrc() const {
    engine::RichText* prc = frames::LabelAt(GetGameObject(), "Content/Prc");
    return prc != nullptr ? prc->Text() : std::string();
}

// Prepares the button and labels first, then leaves early when the battle or the list row is
// missing, which gives a window without cards. The button can still be pressed then, but Summon
// does nothing while no unit is drawn.
void MythicUnitsWindow::Init(battle::PlayfieldView* playfield, const static_data::Unit* select_unit) {
    m_playfield = engine::Handle<battle::PlayfieldView>(playfield);
    engine::GameObject& root = GetGameObject();
    if (ui::ButtonText* summon = ButtonSummon()) {
        summon->SetText(foundation::Localize(SUMMON));
        engine::Handle<MythicUnitsWindow> self(this);
        summon->SetOnClick([self] {
            if (MythicUnitsWindow* window = self.Get()) {
                window->Summon();
            }
        });
    }
    frames::SetLabelAt(root, "Content/Title", foundation::Localize(TITLE));
    frames::SetLabelAt(root, "Content/Prc", "");
    if (playfield == nullptr) {
        core::GameLogger::error(std::string(TAG) + "The window needs a running battle");
        return;
    }
    const battle::PlayerComponent& side = playfield->Player();
    const player::UserData* user = side.User();
    std::vector<const static_data::Unit*> units;
    // A missing user or missing units give an empty list, not an error.
    if (user != nullptr && user->Units() != nullptr) {
        for (const player::UserUnit* owned : user->Units()->AllMythicOwned()) {
            units.push_back(&owned->Data());
        }
    }
    // The sort is stable, so units with equal progress keep their owned order: 0.5, 1.0, 0.5
    // becomes 1.0 followed by the two halves as they stood.
    std::stable_sort(units.begin(), units.end(), [&side](const static_data::Unit* a, const static_data::Unit* b) {
        return Progress(&side, *a) > Progress(&side, *b);
    });
    engine::GameObject* pattern = root.Find(CARD_PATTERN);
    if (pattern == nullptr || pattern->Parent() == nullptr) {
        core::GameLogger::error(std::string(TAG) + "No list row");
        return;
    }
    engine::Handle<MythicUnitsWindow> self(this);
    // The callback gets the base card type, so the cast recovers the mythic card; the handle makes
    // a tap after the window is gone do nothing.
    auto on_select = [self](ui_views::UnitCardMiniView& card) {
        MythicUnitsWindow* window = self.Get();
        if (auto* mythic = dynamic_cast<UnitMythicInGameView*>(&card); window != nullptr && mythic != nullptr) {
            window->OnSelectMythic(*mythic);
        }
    };
    // The pattern only marks the place in the list: the cards come from the template and become
    // its siblings, and the pattern ends hidden so it is not seen as an extra card.
    pattern->SetActive(true);
    for (const static_data::Unit* unit : units) {
        engine::GameObject* object = GetEngine().Instantiate(CARD_TEMPLATE, pattern->Parent());
        auto* card = object != nullptr ? object->GetComponent<UnitMythicInGameView>() : nullptr;
        if (card == nullptr) {
            core::GameLogger::error(std::string(TAG) + "No card template " + CARD_TEMPLATE);
            continue;
        }
        // Set before Init, which already computes the percentage; without a side the card would
        // read 0%.
        card->SetSide(&side);
        card->Init(unit, on_select);
        m_mythic_units.emplace_back(card);
    }
    pattern->SetActive(false);
    if (m_mythic_units.empty()) {
        return;
    }
    // Picks the first live card, or the one for select_unit if given. If that unit has no card,
    // nothing is selected: the detail percentage stays blank and m_drawn stays null.
    for (const engine::Handle<UnitMythicInGameView>& handle : m_mythic_units) {
        UnitMythicInGameView* card = handle.Get();
        if (card != nullptr && (select_unit == nullptr || card->Unit() == select_unit)) {
            OnSelectMythic(*card);
            return;
        }
    }
}

// Compares addresses, so no card but the given one ends checked. A card without a unit is still
// checked, but the detail keeps what it showed.
void MythicUnitsWindow::OnSelectMythic(UnitMythicInGameView& card) {
    for (const engine::Handle<UnitMythicInGameView>& handle : m_mythic_units) {
        if (UnitMythicInGameView* other = handle.Get()) {
            other->SetChecked(other == &card);
        }
    }
    if (card.Unit() != nullptr) {
        DrawMythic(*card.Unit());
    }
}

void MythicUnitsWindow::DrawMythic(const static_data::Unit& unit) {
    m_drawn = &unit;
    engine::GameObject& root = GetGameObject();
    if (engine::GameObject* selected = root.Find("Content/Selected")) {
        if (auto* card = selected->GetComponent<ui_views::UnitCardMiniView>()) {
            card->Init(&unit, ui_views::UnitCardMiniView::OnSelect{});
        }
    }
    // Once the battle view is gone the unit is still drawn, with progress 0 and the summon locked.
    battle::PlayfieldView* playfield = m_playfield.Get();
    const battle::PlayerComponent* side = playfield != nullptr ? &playfield->Player() : nullptr;
    if (ui_views::UnitRecipeView* recipe = Recipe()) {
        // The recipe is filled before its checks are updated, so the checks apply to the new unit.
        recipe->Init(&unit);
        if (side != nullptr) {
            recipe->UpdateCheckersByPlayer(SideUnits(*side));
        }
    }
    // The detail cuts to whole percent, so an almost complete recipe never reads 100.
    const int prc = static_cast<int>(Progress(side, unit) * 100.0f);
    frames::SetLabelAt(root, "Content/Prc", fmt::format("{}%", prc));
    if (ui::ButtonText* summon = ButtonSummon()) {
        // The lock follows the cut value: 0.999 gives 99 and stays locked, 1.0 gives 100 and
        // unlocks.
        summon->SetLocked(prc < 100);
    }
}

// Does nothing without a drawn unit or a summon controller, or while the button is locked; a
// missing button does not block it. A non-null result closes the window, while null leaves it open
// and floats a hint at the button.
void MythicUnitsWindow::Summon() {
    battle::PlayfieldView* playfield = m_playfield.Get();
    auto* summon = playfield != nullptr ? playfield->Player().GetGameObject().GetComponent<match::SummonController>()
                                        : nullptr;
    ui::ButtonText* button = ButtonSummon();
    if (m_drawn == nullptr || summon == nullptr || (button != nullptr && button->Locked())) {
        return;
    }
    if (summon->SummonMythic(*m_drawn) != nullptr) {
        Close();
    } else if (button != nullptr) {
        ui::FloatingText::SpawnFloatingText(button->GetTransform().Position(), foundation::Localize(MAX_COUNT_HINT));
    }
}

void RegisterMythicUnitsTemplates(engine::Engine& engine) {
    // The three builders share one signature, which lets them sit in one list as function
    // pointers. A path that is already registered is skipped, so a repeated call does not register
    // it again.
    for (auto [path, build] : {std::pair{MythicUnitsWindow::CARD_TEMPLATE, &BuildListCard},
                               std::pair{MythicUnitsWindow::RECIPE_CARD_TEMPLATE, &BuildRecipeCard},
                               std::pair{MythicUnitsWindow::PLUS_TEMPLATE, &BuildPlus}}) {
        if (!engine.HasTemplate(path)) {
            engine.RegisterTemplate(path, build);
        }
    }
    frames::RegisterWindowTemplate<MythicUnitsWindow>(engine, [](engine::GameObject& root) {
        engine::Engine& engine_ref = root.GetEngine();
        engine::GameObject& content = *frames::MakePopup(root, {1000.0f, 1500.0f}).content;
        frames::Label(content, "Title", {900.0f, 100.0f}, {0.0f, 660.0f});
        // Five cards of 170 with four gaps of 10 take 890 of the 960 width; a sixth would need
        // 1070.
        engine::GameObject& list = Row(content, "List", {960.0f, 300.0f}, {0.0f, 430.0f});
        BuildListCard(engine_ref.CreateObject("Card", &list));
        engine::GameObject& selected = engine_ref.CreateObject("Selected", &content);
        BuildRecipeCard(selected);
        selected.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 140.0f});
        engine::GameObject& result = engine_ref.CreateObject("Result", &content);
        // Has the size and position of the selected card, so ResultUnitRect gives that area
        // without touching the card itself.
        frames::AddRect(result, RECIPE_CARD_SIZE, {0.0f, 140.0f});
        frames::Label(content, "Prc", {300.0f, 70.0f}, {0.0f, -10.0f});
        engine::GameObject& recipe_object = engine_ref.CreateObject("Recipe", &content);
        frames::AddRect(recipe_object, {960.0f, 300.0f}, {0.0f, -230.0f});
        engine::RichText& recipe_title = frames::Label(recipe_object, "Title", {900.0f, 60.0f}, {0.0f, 120.0f});
        engine::GameObject& recipe_row = Row(recipe_object, "Row", {960.0f, 220.0f}, {0.0f, -30.0f});
        engine::RichText& desc = frames::Label(recipe_object, "Desc", {900.0f, 60.0f}, {0.0f, -30.0f});
        // Shares the row's position, so it starts hidden to keep the two from overlapping.
        desc.GetGameObject().SetActive(false);
        ui_views::UnitRecipeView::Parts parts;
        parts.row = &recipe_row;
        parts.card_prefab = MythicUnitsWindow::RECIPE_CARD_TEMPLATE;
        parts.plus_prefab = MythicUnitsWindow::PLUS_TEMPLATE;
        parts.common_unit_desc = &desc;
        parts.title = &recipe_title;
        recipe_object.AddComponent<ui_views::UnitRecipeView>().SetParts(parts);
        frames::TextButton(content, "Summon", {0.0f, -560.0f});
        root.AddComponent<MythicUnitsWindow>();
    });
}

} // namespace windows
