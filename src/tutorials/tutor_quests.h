#pragma once

#include "tutorials/tutor_base.h"

namespace tutorials {

// Opens the quests button and the quests window. Due once the recruit tutorial is done, until the setting "quests"
// is set (when the chain settles, also after a failure).
class TutorQuests : public TutorBase {
public:
    using TutorBase::TutorBase;

    bool NeedTutor() const override;
    void Run() override;
    bool IsCompleted() const override;
    const char* Name() const override { return "TutorQuests"; }

    engine::Promise<void> ToQuests();
    engine::Promise<void> ShowTutorDialog();
};

} // namespace tutorials
