/*
 * Picks which lobby lesson may start and keeps two from running together. A start fills m_running
 * and takes a new m_generation; OnSettled frees the slot only when it is given that same number.
 * Reload empties the slot and moves the number on, so a late report from a dropped chain matches
 * nothing. The services are asked anew at each lookup, and an unset one falls back to the lobby's
 * own source or to null.
 */
#include "tutorials/tutor_controller.h"

#include "core/game_logger.h"
#include "hud/hud_controller.h"
#include "hud/lobby/lobby_hooks.h"
#include "player/user_data.h"
#include "tutorials/tutor_first_wave_reward.h"
#include "tutorials/tutor_quests.h"
#include "tutorials/tutor_recruit.h"
#include "tutorials/tutor_shop.h"
#include "tutorials/tutor_units_upgrade.h"

#include <string>

namespace tutorials {

core::Locker* TutorServices::Locker() const {
    hud::HUDController* controller = hud ? hud() : nullptr;
    return controller != nullptr ? controller->Locker() : nullptr;
}

hud::MainScreen* TutorServices::MainScreen() const {
    return main_screen ? main_screen() : hud::CurrentMainScreen();
}

const static_data::StaticData* TutorServices::Static() const {
    return static_data ? static_data() : hud::LobbyStatic();
}

TutorController::TutorController(TutorServices services) : m_services(std::move(services)) {
    m_all.push_back(std::make_unique<TutorFirstWaveReward>(*this));
    m_all.push_back(std::make_unique<TutorUnitsUpgrade>(*this));
    m_all.push_back(std::make_unique<TutorShop>(*this));
    m_all.push_back(std::make_unique<TutorRecruit>(*this));
    m_all.push_back(std::make_unique<TutorQuests>(*this));
}

TutorController::~TutorController() {
    Reload();
}

TutorBase* TutorController::GetNeedTutor() {
    if (m_running != nullptr) {
        return nullptr;
    }
    // The lobby tutorials begin once the scripted battles are over: while the stage is above 0 the next battle
    // follows at once, and a chain started between two of them (by a level gained in the first) would shade the
    // next battle.
    const player::UserData* user = m_services.User();
    if (user != nullptr && user->Tutor() > 0) {
        return nullptr;
    }
    for (const auto& tutor : m_all) {
        if (tutor->NeedTutor()) {
            return tutor.get();
        }
    }
    return nullptr;
}

TutorBase* TutorController::RunNeedTutor() {
    if (m_running != nullptr) {
        core::GameLogger::info(std::string(TAG) + m_running->Name() + " is still running; nothing else starts");
        return nullptr;
    }
    TutorBase* tutor = GetNeedTutor();
    if (tutor == nullptr) {
        return nullptr;
    }
    // Set before Run, because a chain that settles inside Run reports to OnSettled at once;
    // filling the slot afterwards would leave it taken.
    m_running = tutor;
    ++m_generation;
    core::GameLogger::info(std::string(TAG) + "Run " + tutor->Name());
    tutor->Run();
    return tutor;
}

void TutorController::OnSettled(std::uint64_t generation) {
    if (IsCurrentRun(generation)) {
        m_running = nullptr;
    }
}

void TutorController::Reload() {
    // The slot is emptied before the waits are disposed, so a step woken by a disposal already
    // fails IsCurrentRun. If run 1 is dropped here, the number becomes 2 and the next start takes
    // 3.
    m_running = nullptr;
    ++m_generation;
    TutorShop::ClearRunning();
    for (const auto& tutor : m_all) {
        tutor->DisposeWaits();
    }
}

} // namespace tutorials
