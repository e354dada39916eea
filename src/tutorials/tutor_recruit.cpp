/*
 * Introduces hiring: checks that the player can pay for a hire, then walks from the lobby's
 * recruit button into the recruit window and on to the button there. NeedTutor takes the price
 * from the static data and the amount held from the player's items, and relies on the shop
 * tutorial's saved flag. Run lists the steps in order; the setting written after they settle is
 * what IsCompleted reads, and the quests tutorial depends on it too.
 */
#include "tutorials/tutor_recruit.h"

#include "core/settings.h"
#include "hud/lobby/lobby_buttons.h"
#include "hud/lobby/main_screen.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "player/user_settings.h"
#include "static_data/static_data.h"
#include "tutorials/tutor_controller.h"
#include "tutorials/tutor_shop.h"
#include "ui_views/price_buttons.h"
#include "windows/recruit_window.h"

#include <stdexcept>

namespace tutorials {

namespace {

hud::RecruitButton* RecruitButtonOf(hud::MainScreen& screen) {
    hud::HomeScreen* home = screen.HomeScreen();
    return home != nullptr ? home->RecruitButton() : nullptr;
}

} // namespace

bool TutorRecruit::NeedTutor() const {
    const player::UserData* user = Services().User();
    const static_data::StaticData* data = Services().Static();
    const core::Settings* settings = data != nullptr ? data->Settings() : nullptr;
    // The null tests have to come before the uses below, and user needs its own test because
    // IsCompleted also answers false when there is no user.
    if (InBattle() || IsCompleted() || user == nullptr || user->Items() == nullptr || settings == nullptr ||
        !settings->RecruitCost) {
        return false;
    }
    const auto* shop = Controller().GetTutor<TutorShop>();
    // Holding exactly the price is enough: with a Count of 10, 9 held gives false and 10 gives
    // true.
    return shop != nullptr && shop->IsCompleted() &&
           user->Items()->GetCount(settings->RecruitCost->ItemId, true) >= settings->RecruitCost->Count;
}

bool TutorRecruit::IsCompleted() const {
    const player::UserData* user = Services().User();
    return user != nullptr && user->Settings() != nullptr && user->Settings()->IsRecruitAvailable();
}

void TutorRecruit::Run() {
    BeginRun();
    RunSteps({
                 [this] { return AllClosed(); },
                 [this] {
                     hud::RecruitButton* button = RecruitButtonOf(LobbyScreen());
                     return NewElement(button != nullptr ? &button->GetGameObject() : nullptr,
                                       "tutor_recruit_unlocked");
                 },
                 OpenFeature(&player::UserData::SetRecruitAvailable),
                 [this] { return ToRecruit(); },
                 [this] {
                     return WaitWindowOpen<windows::RecruitWindow>().Then(
                         [this](const engine::Handle<windows::RecruitWindow>&) { return ShowTutorDialog1(); });
                 },
                 [this] { return ShowTutorDialog2(); },
                 [this] {
                     // Asks for the window again because the first wait's handle was not kept and
                     // two dialogs have passed since.
                     return WaitWindowOpen<windows::RecruitWindow>().Then(
                         [this](const engine::Handle<windows::RecruitWindow>& window) {
                             return ShowRecruitButton(window);
                         });
                 },
             })
        .Finally(SettleThen([this] {
            // Read again here, not captured in Run, so the setting goes to the user present when
            // the chain settles; with none, nothing is written.
            player::UserData* user = Services().User();
            if (user != nullptr && user->Settings() != nullptr) {
                user->Settings()->SetRecruitAvailable(true);
            }
        }));
}

engine::Promise<void> TutorRecruit::ToRecruit() {
    return Press(RecruitButtonOf(LobbyScreen()), ARROW_UP);
}

engine::Promise<void> TutorRecruit::ShowTutorDialog1() {
    return Dialog("tutor_recruit_text1");
}

engine::Promise<void> TutorRecruit::ShowTutorDialog2() {
    return Dialog("tutor_recruit_text2");
}

engine::Promise<void> TutorRecruit::ShowRecruitButton(const engine::Handle<windows::RecruitWindow>& window) {
    windows::RecruitWindow* open = window.Get();
    if (open == nullptr) {
        return engine::Promise<void>::Rejected(Fail("the recruit window is gone"));
    }
    return Press(open->RecruitButton(), ARROW_DOWN);
}

} // namespace tutorials
