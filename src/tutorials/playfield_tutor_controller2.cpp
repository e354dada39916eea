/*
 * Runs a two-step lesson that counts Legend units. Step 1 hides the Rare and Epic buy buttons,
 * fixes some of the draws and recounts after each summon; the recount writes the task line and, at
 * three, enters step 2, which removes the hands and brings the buttons back. The showing of the
 * task line starts ShowSummonButton, whose window finishes later, so its continuation checks the
 * step again. CleanUp repeats part of step 2's undoing for a lesson left early.
 */
#include "tutorials/playfield_tutor_controller2.h"

#include "battle/player_component.h"
#include "battle/unit_view_base.h"
#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "foundation/game_hooks.h"
#include "hud/battle/in_game_content.h"
#include "hud/battle/summon_panel_view.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"
#include "tutorials/tutor_hand_anim.h"
#include "tutorials/tutor_new_element_window.h"
#include "tutorials/tutor_task_view.h"

#include <string>

namespace tutorials {

// Stored before entry because EnterStep1 can reach step 2 within the same call, when the recount
// at its end already finds three Legend units.
void PlayfieldTutorController2::SetTutorStep(int val) {
    m_tutor_step = val;
    if (val == STEP_1) {
        EnterStep1();
    } else if (val == STEP_2) {
        EnterStep2();
    }
}

void PlayfieldTutorController2::EnterStep1() {
    battle::PlayerComponent* side = Side();
    if (side == nullptr) {
        return;
    }
    engine::Handle<PlayfieldTutorController2> self(this);
    Track(side->OnUnitSummonedEvent().Subscribe([self](battle::UnitViewBase* const&) {
        PlayfieldTutorController2* tutor = self.Get();
        // Summons after step 1 are ignored; a recount that still finds three would otherwise enter
        // step 2 again each time.
        if (tutor != nullptr && tutor->m_tutor_step == STEP_1) {
            tutor->UpdateCurrentTaskText();
        }
    }));
    side->AddWaveSpecialCoins(static_cast<float>(START_SPECIAL_COINS));
    SetButtonsActive(false);
    LockSummonRareAndEpic(true);
    TutorTaskView* task = TutorTaskView::Of("");
    // The handle must be set before UpdateCurrentTaskText runs at the end of this method, since
    // that call writes the count into the view through it.
    m_current_task_view = engine::Handle<TutorTaskView>(task);
    if (task != nullptr) {
        task->OnShow().Then([self] {
            if (PlayfieldTutorController2* tutor = self.Get()) {
                tutor->ShowSummonButton();
            }
        });
    }
    // The null entries hold the places of draws 1, 3, 4, 6 and 7, so that the named units land on
    // 2, 5 and 8.
    SetSummonScript({nullptr, "unit_45", nullptr, nullptr, "unit_44", nullptr, nullptr, "unit_47"});
    UpdateCurrentTaskText();
}

void PlayfieldTutorController2::EnterStep2() {
    CompleteTaskLine(m_current_task_view.Get());
    TutorHandAnim::Clear();
    DestroyLegendButtonHand();
    LockSummonRareAndEpic(false);
}

void PlayfieldTutorController2::LockSummonRareAndEpic(bool locked) {
    hud::InGameContent* content = Hud();
    hud::SummonPanelView* panel = content != nullptr ? content->SummonPanel() : nullptr;
    if (panel == nullptr) {
        return;
    }
    for (hud::SummonItemView* item : {panel->RareItem(), panel->EpicItem()}) {
        if (item != nullptr && item->BuyButton() != nullptr) {
            item->BuyButton()->GetGameObject().SetActive(!locked);
        }
    }
}

void PlayfieldTutorController2::UpdateCurrentTaskText() {
    battle::PlayerComponent* side = Side();
    if (side == nullptr) {
        return;
    }
    // The side is counted anew each time instead of adding one per summon, so m_legendary_summoned
    // is the number standing there now and can also fall. With two Legend units the text gets 2
    // and 3; one more makes 3 >= 3 and ends the step.
    int legends = 0;
    for (battle::UnitViewBase* unit : side->GetAllUnits()) {
        const static_data::Unit* data = unit->StaticUnit();
        const static_data::UnitType* type = data != nullptr ? data->GetUnitType() : nullptr;
        legends += type != nullptr && type->ModelId == static_data::UnitType::LEGEND ? 1 : 0;
    }
    m_legendary_summoned = legends;
    if (TutorTaskView* task = m_current_task_view.Get()) {
        task->SetText(foundation::Localize(
            "tutor_text_3", {std::to_string(m_legendary_summoned), std::to_string(NEED_LEGEND_UNITS)}));
    }
    // A merge can add a Legend unit between two summons, so the count may pass three without stopping on it.
    if (m_legendary_summoned >= NEED_LEGEND_UNITS) {
        SetTutorStep(STEP_2);
    }
}

void PlayfieldTutorController2::ShowSummonButton() {
    hud::InGameContent* content = Hud();
    ui::ButtonText* button = content != nullptr ? content->SummonByTypeButton() : nullptr;
    if (button == nullptr) {
        core::GameLogger::warning(std::string(TAG) + "No gamble panel button to present");
        return;
    }
    engine::Handle<PlayfieldTutorController2> self(this);
    engine::Handle<ui::ButtonText> handle(button);
    TutorNewElementWindow::Of(&button->GetGameObject(), NEW_ELEMENT_SCALE,
                              foundation::Localize("lucky_summon_unlocked"), NEW_ELEMENT_TIME)
        .Then([self, handle] {
            PlayfieldTutorController2* tutor = self.Get();
            ui::ButtonText* summons = handle.Get();
            if (tutor == nullptr || summons == nullptr) {
                return;
            }
            // Shown before the step check, since the button must appear even when three Legend
            // units were won while the window was up.
            summons->GetGameObject().SetActive(true);
            // The hands point the way to the first Legend units; once three are won they would linger.
            if (tutor->m_tutor_step != STEP_1) {
                return;
            }
            if (TutorHandAnim* hand = TutorHandAnim::Of(&summons->GetGameObject(), true)) {
                hand->SetRotation(TutorHandAnim::Rotation::UP);
            }
            hud::InGameContent* hud = tutor->Hud();
            hud::SummonPanelView* panel = hud != nullptr ? hud->SummonPanel() : nullptr;
            hud::SummonItemView* legend = panel != nullptr ? panel->LegendItem() : nullptr;
            if (legend != nullptr && legend->BuyButton() != nullptr) {
                TutorHandAnim* second = TutorHandAnim::Of(&legend->BuyButton()->GetGameObject(), false);
                if (second != nullptr) {
                    second->SetRotation(TutorHandAnim::Rotation::UP);
                }
                // Kept so that this hand can be destroyed by itself later. If no hand was made,
                // the handle is empty and DestroyLegendButtonHand finds nothing to destroy.
                tutor->m_legend_button_hand = engine::Handle<TutorHandAnim>(second);
            }
        });
}

TutorHandAnim* PlayfieldTutorController2::LegendButtonHand() const { return m_legend_button_hand.Get(); }

// Called on entering step 2 and again from CleanUp; the reset handle makes the second call do
// nothing.
void PlayfieldTutorController2::DestroyLegendButtonHand() {
    if (TutorHandAnim* hand = m_legend_button_hand.Get()) {
        GetEngine().Destroy(hand->GetGameObject());
    }
    m_legend_button_hand.Reset();
}

// Left during step 1, the lesson would otherwise keep the Rare and Epic buttons hidden. After step
// 2 the last two calls find their work already done.
void PlayfieldTutorController2::CleanUp() {
    PlayfieldTutorControllerBase::CleanUp();
    DestroyLegendButtonHand();
    LockSummonRareAndEpic(false);
}

} // namespace tutorials
