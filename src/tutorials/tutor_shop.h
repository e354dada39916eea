#pragma once

#include "tutorials/tutor_base.h"

namespace windows {
class ArtifactInfoWindow;
}

namespace tutorials {

// Opens the shop, leads through an artifact purchase, then opens the artifacts tab and one owned artifact. Due at
// player level id 2 or above while the player holds an artifact key, until the setting "shop" is set (at step 5).
// IsRunning keeps the artifacts tab locked from Run until the chain has settled.
class TutorShop : public TutorBase {
public:
    static constexpr int MIN_LEVEL_ID = 2;

    using TutorBase::TutorBase;

    bool NeedTutor() const override;
    void Run() override;
    bool IsCompleted() const override;
    const char* Name() const override { return "TutorShop"; }

    static bool IsRunning() { return s_is_running; }
    // A reload drops the chain that ran on the old player.
    static void ClearRunning() { s_is_running = false; }

    engine::Promise<void> ShowTutorDialog();
    engine::Promise<void> ToShopTab();
    // Holds "TutorShop" while the shop scrolls to its artifact group; released however the scroll ends.
    engine::Promise<void> ScrollToArtifactShopPanel();
    // Highlights the artifact group's paid button and resolves when the next claimed-item window that becomes
    // current has closed.
    engine::Promise<void> MineArtifact();
    engine::Promise<void> ToArtifactsTab();
    engine::Promise<void> ShowArtifactsDialog();
    engine::Promise<void> ShowArtifactsDialog2();
    engine::Promise<void> ShowArtifactsDialog3();
    // Presses the first card of an owned artifact; rejects when there is none.
    engine::Promise<void> ToArtifact();
    engine::Promise<void> CloseUnitWindow(const engine::Handle<windows::ArtifactInfoWindow>& window);
    engine::Promise<void> ToMainTab();

private:
    static inline bool s_is_running = false;
};

} // namespace tutorials
