#pragma once

#include "tutorials/tutor_base.h"

namespace tutorials {

// Leads the player through the first two claims of the wave road. Due while the first claimable road reward is at a
// wave of at most 20 (also after it was done once), unless the map holds that reward's claim back after a refused
// claim; done once the second reward of the road is collected. When its chain settles, the next tutorial due starts.
class TutorFirstWaveReward : public TutorBase {
public:
    static constexpr int MAX_WAVE_NUMBER = 20;
    static constexpr float ARROW_ROTATION = 180.0f;
    static constexpr float MASK_EXTRA_WIDTH = 20.0f;
    static constexpr float MASK_EXTRA_HEIGHT = 40.0f;

    using TutorBase::TutorBase;

    bool NeedTutor() const override;
    void Run() override;
    bool IsCompleted() const override;
    const char* Name() const override { return "TutorFirstWaveReward"; }

    // The road's claimable reward highlighted on the map, until its claim was paid and the marker moved on. Rejects
    // without a claimable reward, without the overlay, or when the server refuses the claim (the input lock taken
    // at the press is released on every one of these roads).
    engine::Promise<void> GetReward();

private:
    // The lobby's road shows the claimable reward with its claim button hidden (a claim the server refused, until
    // the road changes): nothing could be pressed there.
    bool ClaimHeldBack() const;
};

} // namespace tutorials
