/*
 * Builds and runs the window that pauses a battle. Of stores the battle and the exit callback on
 * the window before Init runs, because Init reads the battle to take the pause hold, show the wave
 * number and fill both unit lists. The hold lasts from Init to OnClose. Leaving goes through a
 * question window, and the exit callback runs only from its exit button. RegisterTemplate creates
 * the objects under the names that Init and the list getters later look up by path, so the two
 * must change together.
 */
#include "windows/pause_window.h"

#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/unit_view_base.h"
#include "battle/wave_controller.h"
#include "core/button_prefab.h"
#include "engine/game_object.h"
#include "foundation/game_hooks.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"
#include "ui/button_text.h"
#include "windows/choice_window_parts.h"
#include "windows/info_window.h"
#include "windows/units_list_view.h"
#include "windows/window_frames.h"
#include "windows/window_kit.h"

#include <algorithm>

namespace windows {

namespace {

// Shared by the row height, the hidden pattern card and the registered card template, so copies
// come out the same size as the pattern.
constexpr engine::Vector2 CARD_SIZE{120.0f, 120.0f};

// The rank is the position of the unit type's ModelId in UnitType::Range, so the third entry gives
// 2. A unit without a type, or with a ModelId not in the range, gets -1 and sorts after all ranked
// units.
int RarityRank(const static_data::Unit& unit) {
    const static_data::UnitType* type = unit.GetUnitType();
    if (type == nullptr) {
        return -1;
    }
    const auto& range = static_data::UnitType::Range;
    const auto it = std::find(range.begin(), range.end(), type->ModelId);
    return it != range.end() ? static_cast<int>(it - range.begin()) : -1;
}

UnitsListView* ListAt(const engine::GameObject& root, const char* path) {
    engine::GameObject* found = root.Find(path);
    return found != nullptr ? found->GetComponent<UnitsListView>() : nullptr;
}

// The card in the row is only a pattern and stays inactive; the list gets it together with the
// name of the template for the real cards.
void BuildUnitRow(engine::GameObject& content, const char* name, engine::Vector2 position) {
    engine::GameObject& row = content.GetEngine().CreateObject(name, &content);
    frames::AddRect(row, {820.0f, CARD_SIZE.y}, position);
    engine::GameObject& card = content.GetEngine().CreateObject("UnitCard", &row);
    frames::AddRect(card, CARD_SIZE);
    card.AddComponent<ui_views::UnitCardMiniView>().SetParts(frames::BuildMiniCard(card, CARD_SIZE));
    card.SetActive(false);
    row.AddComponent<UnitsListView>().SetParts({&card, PauseWindow::UNIT_CARD_TEMPLATE});
}

} // namespace

// The battle is kept as a handle, not a raw pointer, so the window can find out that it is gone.
// The lambda is not mutable, so on_exit is copied into the window rather than moved.
engine::Handle<PauseWindow> PauseWindow::Of(battle::PlayfieldView* playfield, std::function<void()> on_exit) {
    engine::Handle<battle::PlayfieldView> battle(playfield);
    return windows::Of<PauseWindow>(false, true, [battle, on_exit = std::move(on_exit)](PauseWindow& window) {
        window.m_playfield = battle;
        window.m_on_exit = on_exit;
        window.Init();
    });
}

void PauseWindow::Init() {
    SettingsWindow::Init();
    battle::PlayfieldView* playfield = m_playfield.Get();
    m_pause.Hold(playfield, ClassName());
    const engine::GameObject& root = GetGameObject();
    frames::SetLabelAt(root, "Content/Title", foundation::Localize(TITLE));
    // Without a battle, or with no current wave, the label falls back to "0".
    const static_data::Wave* wave = playfield != nullptr ? playfield->Wave().CurrentWave().Value() : nullptr;
    frames::SetLabelAt(root, "Content/WaveNumber",
                       foundation::Localize(WAVE_NUMBER, {wave != nullptr ? std::to_string(wave->Number()) : "0"}));
    frames::SetLabelAt(root, "Content/PlayerUnitsTitle", foundation::Localize(PLAYER_UNITS));
    frames::SetLabelAt(root, "Content/BotUnitsTitle", foundation::Localize(BOT_UNITS));
    if (playfield != nullptr) {
        if (UnitsListView* list = PlayerUnits()) {
            list->Init(SortedUnits(playfield->Player()), {});
        }
        if (UnitsListView* list = BotUnits()) {
            list->Init(SortedUnits(playfield->Bot()), {});
        }
    }
    // The button callbacks capture a handle instead of this, so a click that arrives after the
    // window is gone does nothing.
    engine::Handle<PauseWindow> self(this);
    if (ui::ButtonText* resume = frames::ButtonAt(root, "Content/BtnResume")) {
        resume->SetText(foundation::Localize(RESUME));
        resume->SetOnClick([self] {
            if (PauseWindow* window = self.Get()) {
                window->Close();
            }
        });
    }
    if (ui::ButtonText* home = frames::ButtonAt(root, "Content/BtnHome")) {
        home->SetOnClick([self] {
            if (PauseWindow* window = self.Get()) {
                window->OnHome();
            }
        });
    }
}

// If the question window is refused, nothing happens and the battle stays paused. The resume
// answer carries no action of its own.
void PauseWindow::OnHome() {
    engine::Handle<InfoWindow> question =
        InfoWindow::Of(foundation::Localize(EXIT_TITLE), foundation::Localize(EXIT_TEXT), true, false, false, false);
    if (!question) {
        return;
    }
    // Copied out of the window so that the answer does not depend on the pause window still
    // existing.
    std::function<void()> on_exit = m_on_exit;
    question->AddButton(core::ButtonPrefab::GreenSquareButtonWithText, foundation::Localize(RESUME))
        .AddButton(core::ButtonPrefab::RedSquareButtonWithText, foundation::Localize(EXIT), nullptr,
                   [on_exit] {
                       if (on_exit) {
                           on_exit();
                       }
                   })
        .FinishAddingButtons();
}

// Null units and units without static data are skipped; several units of one kind each keep their
// own entry. For example, ranks 2, 0, 2 with ids 7, 3, 5 come out as ids 5, 7, 3.
std::vector<const static_data::Unit*> PauseWindow::SortedUnits(const battle::PlayerComponent& side) {
    std::vector<const static_data::Unit*> units;
    for (const battle::UnitViewBase* unit : side.GetAllUnits()) {
        if (unit != nullptr && unit->StaticUnit() != nullptr) {
            units.push_back(unit->StaticUnit());
        }
    }
    std::stable_sort(units.begin(), units.end(), [](const static_data::Unit* a, const static_data::Unit* b) {
        const int rank_a = RarityRank(*a);
        const int rank_b = RarityRank(*b);
        return rank_a != rank_b ? rank_a > rank_b : a->Id < b->Id;
    });
    return units;
}

UnitsListView* PauseWindow::PlayerUnits() const {
    return ListAt(GetGameObject(), "Content/PlayerUnits");
}

UnitsListView* PauseWindow::BotUnits() const {
    return ListAt(GetGameObject(), "Content/BotUnits");
}

void PauseWindow::OnClose() {
    // Gives back the hold taken in Init before the settings window does its own closing.
    m_pause.Release();
    SettingsWindow::OnClose();
}

void PauseWindow::RegisterTemplate(engine::Engine& engine) {
    // The check lets this be called again without registering the card template twice.
    if (!engine.HasTemplate(UNIT_CARD_TEMPLATE)) {
        engine.RegisterTemplate(UNIT_CARD_TEMPLATE, [](engine::GameObject& card) {
            frames::AddRect(card, CARD_SIZE);
            card.AddComponent<ui_views::UnitCardMiniView>().SetParts(frames::BuildMiniCard(card, CARD_SIZE));
        });
    }
    frames::RegisterWindowTemplate<PauseWindow>(engine, [](engine::GameObject& root) {
        engine::GameObject& content = *frames::MakePopup(root, {900.0f, 1300.0f}).content;
        BuildSettingsContent(content);
        frames::Label(content, "WaveNumber", {600.0f, 60.0f}, {0.0f, 300.0f});
        frames::Label(content, "PlayerUnitsTitle", {600.0f, 50.0f}, {0.0f, 220.0f});
        // The row's name becomes the last part of the path that PlayerUnits looks up,
        // "Content/PlayerUnits"; the same goes for "BotUnits" below.
        BuildUnitRow(content, "PlayerUnits", {0.0f, 120.0f});
        frames::Label(content, "BotUnitsTitle", {600.0f, 50.0f}, {0.0f, 0.0f});
        BuildUnitRow(content, "BotUnits", {0.0f, -100.0f});
        frames::TextButton(content, "BtnResume", {-200.0f, -320.0f});
        frames::TextButton(content, "BtnHome", {200.0f, -320.0f});
        root.AddComponent<PauseWindow>();
    });
}

} // namespace windows
