/*
 * Introduces the shop and then the artifacts tab in one chain: it opens the shop tab, highlights
 * an artifact purchase, waits for the window that shows the claimed item to close, and goes on to
 * an owned artifact's card, its window and back to the main tab. Progress is kept in two places.
 * The saved shop setting, written partway through the chain, decides whether the tutorial is
 * completed, while a static flag covers the time from Run until the chain settles.
 */
#include "tutorials/tutor_shop.h"

#include "core/game_logger.h"
#include "core/locker.h"
#include "hud/lobby/main_screen.h"
#include "hud/lobby/shop_screen.h"
#include "player/user_artifact.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "player/user_settings.h"
#include "static_data/items.h"
#include "static_data/player_level.h"
#include "static_data/static_data.h"
#include "tutorials/tutor_controller.h"
#include "ui_views/artifact_view.h"
#include "ui_views/price_buttons.h"
#include "windows/artifact_info_window.h"
#include "windows/bank_views.h"
#include "windows/claimed_windows.h"

#include <memory>
#include <stdexcept>

namespace tutorials {

bool TutorShop::NeedTutor() const {
    const player::UserData* user = Services().User();
    const static_data::StaticData* data = Services().Static();
    if (InBattle() || IsCompleted() || user == nullptr || data == nullptr || user->Items() == nullptr) {
        return false;
    }
    const static_data::PlayerLevel* level = user->Level().Value();
    const static_data::Item* key = data->Items().ArtifactKey();
    // Both thresholds are inclusive: level id 2 with one key is due, while level id 1 with five
    // keys or level id 2 with none is not. The level and the key can each be null, and either one
    // then gives false.
    return level != nullptr && level->Id >= MIN_LEVEL_ID && key != nullptr && user->Items()->GetCount(key, true) > 0;
}

bool TutorShop::IsCompleted() const {
    const player::UserData* user = Services().User();
    return user != nullptr && user->Settings() != nullptr && user->Settings()->IsShopAvailable();
}

void TutorShop::Run() {
    BeginRun();
    // Static, so IsRunning answers without an instance; the Finally handler below clears it on
    // success and failure alike.
    s_is_running = true;
    // Shared by two of the last steps: one stores the handle it waited for, the next reads it. The
    // lambdas hold copies of the pointer, so both see the same handle.
    auto window = std::make_shared<engine::Handle<windows::ArtifactInfoWindow>>();
    RunSteps({
                 [this] { return AllClosed(); },
                 [this] { return ShowTutorDialog(); },
                 [this] {
                     hud::MainScreen& screen = LobbyScreen();
                     return NewElement(screen.TabShop() != nullptr ? &screen.TabShop()->GetGameObject() : nullptr,
                                       "tutor_shop_unlocked");
                 },
                 [this] {
                     if (player::UserData* user = Services().User()) {
                         if (user->Settings() != nullptr) {
                             // IsCompleted turns true here, in the fourth step, not at the end. A
                             // failure in the first three steps can leave the tutorial due again;
                             // a later one does not. From here on TutorRecruit::NeedTutor may also
                             // turn true while this chain is still running.
                             user->Settings()->SetShopAvailable(true);
                         }
                         user->SetShopAvailable(true);
                     }
                     return engine::Promise<void>::Resolved();
                 },
                 [this] { return ToShopTab(); },
                 [this] { return ScrollToArtifactShopPanel(); },
                 [this] { return MineArtifact(); },
                 [this] { return AllClosed(); },
                 [this] {
                     hud::MainScreen& screen = LobbyScreen();
                     return NewElement(screen.TabArtifacts() != nullptr ? &screen.TabArtifacts()->GetGameObject()
                                                                        : nullptr,
                                       "tutor_artifacts_unlocked");
                 },
                 OpenFeature(&player::UserData::SetArtifactsAvailable),
                 [this] { return ToArtifactsTab(); },
                 [this] { return ShowArtifactsDialog(); },
                 [this] { return ShowArtifactsDialog2(); },
                 [this] { return ToArtifact(); },
                 [this] {
                     return WaitWindowOpen<windows::ArtifactInfoWindow>().Then(
                         [](const engine::Handle<windows::ArtifactInfoWindow>&) {});
                 },
                 [this] { return ShowArtifactsDialog3(); },
                 [this, window] {
                     return WaitWindowOpen<windows::ArtifactInfoWindow>().Then(
                         [window](const engine::Handle<windows::ArtifactInfoWindow>& open) { *window = open; });
                 },
                 [this, window] { return CloseUnitWindow(*window); },
                 [this] { return ToMainTab(); },
             })
        .Finally(SettleThen([] { s_is_running = false; }));
}

engine::Promise<void> TutorShop::ShowTutorDialog() {
    return Dialog("tutor_shop_text");
}

engine::Promise<void> TutorShop::ToShopTab() {
    return Press(LobbyScreen().TabShop(), ARROW_DOWN);
}

engine::Promise<void> TutorShop::ScrollToArtifactShopPanel() {
    return HoldDuring(std::string(core::Locker::TUTOR_SHOP), [this] {
        hud::ShopScreen* shop = LobbyScreen().ShopScreen();
        if (shop == nullptr) {
            // Thrown from the callback, where MineArtifact returns a rejected promise for a
            // missing part. On the normal path the callback returns the scroll's promise, so the
            // hold can span the whole scroll.
            throw std::runtime_error("no shop page");
        }
        return shop->ScrollToGroup<windows::BankArtifactGroupView>();
    });
}

engine::Promise<void> TutorShop::MineArtifact() {
    hud::ShopScreen* shop = LobbyScreen().ShopScreen();
    auto* group = shop != nullptr ? dynamic_cast<windows::BankTwoOffersGroup*>(shop->ArtifactGroupView()) : nullptr;
    windows::BankItemView* money = group != nullptr ? group->MoneyBtn() : nullptr;
    if (money == nullptr || money->Button() == nullptr) {
        return engine::Promise<void>::Rejected(Fail("no paid button in the shop's artifact group"));
    }
    ui::WindowsController* windows = WindowsService();
    if (windows == nullptr) {
        return engine::Promise<void>::Rejected(Fail("no window service"));
    }
    // The press itself is not waited for: the purchase's claimed-item window ends the step.
    Press(money->Button(), ARROW_DOWN).Catch([this](const engine::Error& error) {
        // A failed highlight is only logged; the step goes on waiting for the claimed-item window.
        core::GameLogger::warning(std::string("[") + Name() + "] the buy highlight failed: " + error.ToString());
    });
    engine::Promise<void> closed;
    auto subscription = std::make_shared<engine::Disposable>();
    // Stays true until Subscribe has returned. A window passed to the callback during that call is
    // skipped, so a claimed-item window already open does not end the step; the early return also
    // keeps the callback from touching *subscription before it has been assigned.
    auto first = std::make_shared<bool>(true);
    *subscription = windows->CurrentScreen().Subscribe(
        [closed, subscription, first](const engine::Handle<ui::AbstractWindow>& current) {
            // Only a window that becomes current from now on counts.
            if (*first) {
                return;
            }
            if (auto* claimed = dynamic_cast<windows::ClaimedOneWindow*>(current.Get())) {
                // Disposed at the first claimed-item window, so later ones cannot affect the step;
                // any other window leaves the subscription in place.
                subscription->Dispose();
                claimed->ClosePromise().Then([closed] { closed.Resolve(); });
            }
        });
    *first = false;
    KeepWait(*subscription);
    return closed;
}

engine::Promise<void> TutorShop::ToArtifactsTab() {
    return Press(LobbyScreen().TabArtifacts(), ARROW_DOWN);
}

engine::Promise<void> TutorShop::ShowArtifactsDialog() {
    return Dialog("tutor_artifacts_text");
}

engine::Promise<void> TutorShop::ShowArtifactsDialog2() {
    return Dialog("tutor_artifacts_text2");
}

engine::Promise<void> TutorShop::ShowArtifactsDialog3() {
    return Dialog("tutor_artifacts_text3");
}

engine::Promise<void> TutorShop::ToArtifact() {
    hud::ArtifactsScreen* artifacts = LobbyScreen().ArtifactsScreen();
    if (artifacts != nullptr) {
        for (const auto& view : artifacts->Artifacts()) {
            ui_views::ArtifactView* card = view.Get();
            // Takes the first usable card in list order: given an unowned card, an owned one
            // without a button and an owned one with a button, the third is pressed. Views that
            // are gone read as null and are passed over.
            if (card != nullptr && card->Artifact() != nullptr && card->Artifact()->IsOwned() &&
                card->Button() != nullptr) {
                return Press(card->Button(), ARROW_DOWN);
            }
        }
    }
    return engine::Promise<void>::Rejected(Fail("no card of an owned artifact on the artifacts page"));
}

engine::Promise<void> TutorShop::CloseUnitWindow(const engine::Handle<windows::ArtifactInfoWindow>& window) {
    windows::ArtifactInfoWindow* open = window.Get();
    if (open == nullptr) {
        return engine::Promise<void>::Rejected(Fail("the artifact window is gone"));
    }
    return Press(open->BtnClose(), ARROW_UP);
}

engine::Promise<void> TutorShop::ToMainTab() {
    return Press(LobbyScreen().TabMain(), ARROW_DOWN);
}

} // namespace tutorials
