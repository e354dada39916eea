#pragma once

#include "tutorials/tutor_base.h"

namespace windows {
class RecruitWindow;
}

namespace tutorials {

// Opens the recruit button and leads through one hire. Due once the shop tutorial is done while the player holds
// the recruit price, until the setting "recruit" is set (when the chain settles, also after a failure).
class TutorRecruit : public TutorBase {
public:
    using TutorBase::TutorBase;

    bool NeedTutor() const override;
    void Run() override;
    bool IsCompleted() const override;
    const char* Name() const override { return "TutorRecruit"; }

    engine::Promise<void> ToRecruit();
    engine::Promise<void> ShowTutorDialog1();
    engine::Promise<void> ShowTutorDialog2();
    engine::Promise<void> ShowRecruitButton(const engine::Handle<windows::RecruitWindow>& window);
};

} // namespace tutorials
