/*
 * Gives lobby tutorials their chain of steps and the steps they have in common. BeginRun notes the
 * controller's run number, RunSteps plays the steps in order and tests that number before each,
 * and SettleThen reports the end to the controller. A step that cannot do its work rejects or
 * throws, which skips the steps after it. The callbacks capture this, so a tutorial has to outlive
 * the chains it starts.
 */
#include "tutorials/tutor_base.h"

#include "core/game_logger.h"
#include "core/locker.h"
#include "foundation/utils_text.h"
#include "player/user_data.h"
#include "tutorials/tutor_controller.h"
#include "tutorials/tutor_dialog.h"
#include "tutorials/tutor_new_element_window.h"
#include "tutorials/universal_tutor_screen.h"
#include "ui/basic_button.h"

#include <stdexcept>
#include <utility>

namespace tutorials {

TutorBase::TutorBase(TutorController& controller) : m_controller(controller) {}

TutorBase::~TutorBase() {
    m_waits.Dispose();
}

const TutorServices& TutorBase::Services() const {
    return m_controller.Services();
}

bool TutorBase::InBattle() const {
    // An unset in_battle service counts as not being in a battle.
    return Services().in_battle && Services().in_battle();
}

ui::WindowsController* TutorBase::WindowsService() const {
    return Services().windows ? Services().windows() : nullptr;
}

hud::MainScreen& TutorBase::LobbyScreen() const {
    hud::MainScreen* screen = Services().MainScreen();
    if (screen == nullptr) {
        // Meant to be called from inside a step, where Guarded turns the exception into a
        // rejection; elsewhere it reaches the caller.
        throw std::runtime_error("no lobby main screen");
    }
    return *screen;
}

void TutorBase::BeginRun() {
    // Must come before the chain is built: steps guarded with an old number would be rejected.
    // Waits left from the previous chain go first, so they cannot answer into the new one.
    m_waits.Clear();
    m_generation = m_controller.RunGeneration();
}

engine::Promise<void> TutorBase::Guarded(const std::function<engine::Promise<void>()>& step) const {
    // The test is made when the step is about to start. A step already under way is not
    // interrupted by a reload; the one after it is refused.
    if (!m_controller.IsCurrentRun(m_generation)) {
        return engine::Promise<void>::Rejected(engine::Error(Name(), "the chain was dropped by a reload"));
    }
    // A step that throws rejects the chain like one that rejects.
    return engine::Promise<void>::Resolved().Then(step);
}

engine::Promise<void> TutorBase::RunSteps(std::vector<Step> steps) const {
    // The steps run after this method has returned, so the callbacks share ownership of the list,
    // and each keeps its own index into it.
    auto list = std::make_shared<std::vector<Step>>(std::move(steps));
    engine::Promise<void> chain = engine::Promise<void>::Resolved();
    for (std::size_t i = 0; i < list->size(); ++i) {
        chain = chain.Then([this, list, i] { return Guarded((*list)[i]); });
    }
    // Of three steps where the second rejects, the third is skipped and the error ends up here.
    // Because this handler returns normally, the resulting promise resolves. An empty list
    // resolves as well.
    return chain.Catch([this](const engine::Error& error) {
        core::GameLogger::warning("[" + std::string(Name()) + "] the chain stopped: " +
                                  (error.IsEmpty() ? std::string("rejected") : error.ToString()));
    });
}

bool TutorBase::IsCurrent() const {
    return m_controller.IsCurrentRun(m_generation);
}

void TutorBase::Settle() const {
    m_controller.OnSettled(m_generation);
}

std::function<void()> TutorBase::SettleThen(std::function<void()> final_action) const {
    return [this, final_action = std::move(final_action)] {
        // Read before Settle, because settling may let the controller move on, after which this
        // chain could no longer count as current. Settle is called for a dropped chain too, with
        // its own number, but the final action is not.
        const bool current = IsCurrent();
        Settle();
        if (current && final_action) {
            final_action();
        }
    };
}

TutorBase::Step TutorBase::OpenFeature(void (player::UserData::*set_available)(bool)) const {
    return [this, set_available] {
        // The user is looked up when the step runs, not when the chain is built. With no user
        // nothing is opened, yet the step resolves and the chain goes on.
        if (player::UserData* user = Services().User()) {
            (user->*set_available)(true);
        }
        return engine::Promise<void>::Resolved();
    };
}

engine::Error TutorBase::Fail(const std::string& what) const {
    return engine::Error(Name(), what);
}

engine::Promise<void> TutorBase::AllClosed() const {
    ui::WindowsController* windows = WindowsService();
    if (windows == nullptr) {
        return engine::Promise<void>::Rejected(Fail("no window service"));
    }
    return windows->WhenAllClosed();
}

engine::Promise<void> TutorBase::Dialog(std::string_view key) const {
    TutorDialog* dialog = TutorDialog::Of(foundation::Utils::Localize(key));
    if (dialog == nullptr) {
        return engine::Promise<void>::Rejected(Fail("no tutorial dialog for \"" + std::string(key) + "\""));
    }
    return dialog->OnClose();
}

engine::Promise<void> TutorBase::NewElement(engine::GameObject* element, std::string_view key) const {
    if (element == nullptr) {
        return engine::Promise<void>::Rejected(Fail("no element to present for \"" + std::string(key) + "\""));
    }
    return TutorNewElementWindow::Of(element, NEW_ELEMENT_SCALE, foundation::Utils::Localize(key), NEW_ELEMENT_TIME);
}

engine::Promise<void> TutorBase::Press(ui::BasicButton* button, float arrow_rotation) const {
    if (button == nullptr) {
        return engine::Promise<void>::Rejected(Fail("no button to press"));
    }
    return UniversalTutorScreen::SetupButton(button, arrow_rotation);
}

engine::Promise<void> TutorBase::HoldDuring(const std::string& lock_key,
                                            const std::function<engine::Promise<void>()>& scroll) const {
    // The lock is taken before the scroll is started, so there is no moment in which the player
    // can interfere with it. Without a locker the scroll runs all the same.
    if (core::Locker* locker = Services().Locker()) {
        locker->Lock(lock_key);
    }
    auto release = [this, lock_key] {
        // The locker is fetched again instead of being captured, since the one that was locked may
        // be gone when the scroll ends.
        if (core::Locker* locker = Services().Locker()) {
            locker->Unlock(lock_key);
        }
    };
    // Starting from a resolved promise turns a throw in the scroll into a rejection, so it too
    // reaches the handler that unlocks.
    return engine::Promise<void>::Resolved().Then(scroll).Then(
        [release] {
            release();
            return engine::Promise<void>::Resolved();
        },
        [release](const engine::Error& error) {
            release();
            // The error is passed on after the release; swallowing it here would let the chain
            // continue as if the scroll had worked.
            return engine::Promise<void>::Rejected(error);
        });
}

} // namespace tutorials
