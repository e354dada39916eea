/*
 * Decides when the quests feature is introduced to the player and runs the scripted steps that do
 * it. NeedTutor depends on two saved flags: this tutorial's own and, through the controller, the
 * recruit tutorial's. Run hands RunSteps an ordered list of promise-returning steps, and the
 * closing handler writes the setting that IsCompleted reads.
 */
#include "tutorials/tutor_quests.h"

#include "hud/lobby/lobby_buttons.h"
#include "hud/lobby/main_screen.h"
#include "player/user_data.h"
#include "player/user_settings.h"
#include "tutorials/tutor_controller.h"
#include "tutorials/tutor_recruit.h"
#include "windows/quests_window.h"

namespace tutorials {

namespace {

hud::QuestsButton* QuestsButtonOf(hud::MainScreen& screen) {
    hud::HomeScreen* home = screen.HomeScreen();
    return home != nullptr ? home->QuestsButton() : nullptr;
}

} // namespace

bool TutorQuests::NeedTutor() const {
    if (InBattle() || IsCompleted()) {
        return false;
    }
    // With no user loaded both tutorials read as not completed, so it is this check on the recruit
    // one that makes the answer false.
    const auto* recruit = Controller().GetTutor<TutorRecruit>();
    return recruit != nullptr && recruit->IsCompleted();
}

bool TutorQuests::IsCompleted() const {
    const player::UserData* user = Services().User();
    return user != nullptr && user->Settings() != nullptr && user->Settings()->IsQuestsAvailable();
}

void TutorQuests::Run() {
    BeginRun();
    RunSteps({
                 [this] { return AllClosed(); },
                 [this] {
                     // Looked up when the step runs, not when Run builds the list, so the button
                     // of the lobby as it is by then is used.
                     hud::QuestsButton* button = QuestsButtonOf(LobbyScreen());
                     return NewElement(button != nullptr ? &button->GetGameObject() : nullptr,
                                       "tutor_quests_unlocked");
                 },
                 OpenFeature(&player::UserData::SetQuestsAvailable),
                 [this] { return ToQuests(); },
                 [this] {
                     return WaitWindowOpen<windows::QuestsWindow>().Then(
                         [this](const engine::Handle<windows::QuestsWindow>&) { return ShowTutorDialog(); });
                 },
             })
        .Finally(SettleThen([this] {
            player::UserData* user = Services().User();
            if (user != nullptr && user->Settings() != nullptr) {
                user->Settings()->SetQuestsAvailable(true);
            }
        }));
}

engine::Promise<void> TutorQuests::ToQuests() {
    return Press(QuestsButtonOf(LobbyScreen()), ARROW_UP);
}

engine::Promise<void> TutorQuests::ShowTutorDialog() {
    return Dialog("tutor_quests_text");
}

} // namespace tutorials
