/*
 * Fetches review information from the in-app review service and uses it to launch the rating
 * dialog. ShowRateUs uses information already held or calls PrepareRateUs first, then launches and
 * discards it. The returned promises resolve on failure too, so what matters is whether
 * m_play_review_info is filled. Failures go to the game log; the server log gets only the call and
 * the launch that ended without error.
 */
#include "ui_views/rate_us_controller.h"

#include "core/game_logger.h"
#include "player/server_logs.h"

#include <string>

namespace ui_views {

namespace {

void LogFailure(engine::sdk::ReviewErrorCode code) {
    core::GameLogger::error(std::string("Cant load requestInfo: ") + engine::sdk::ReviewErrorCodeName(code));
}

} // namespace

void RateUsController::SetShowRateUsOnNextWin(bool value) {
    m_show_rate_us_on_next_win = value;
    if (value) {
        PrepareRateUs().Done();
    }
}

engine::Promise<void> RateUsController::PrepareRateUs() {
    engine::Promise<void> done;
    if (m_review == nullptr) {
        done.Resolve();
        return done;
    }
    m_review_manager = m_review->CreateReviewManager();
    if (!m_review_manager) {
        done.Resolve();
        return done;
    }
    // m_alive is owned by the controller alone, so this weak pointer expires with it. Callbacks
    // must test it before touching any member through this.
    std::weak_ptr<char> alive = m_alive;
    m_review_manager->RequestReviewFlow(
        [this, alive, done](std::optional<engine::sdk::ReviewInfo> info, engine::sdk::ReviewErrorCode code) {
            if (!alive.expired()) {
                // A reply without an error code but also without information counts as a failure.
                if (code != engine::sdk::ReviewErrorCode::NoError || !info) {
                    LogFailure(code);
                } else {
                    m_play_review_info = std::move(info);
                }
            }
            // Stands outside the alive check so that whoever waits on the promise goes on even if
            // the controller is gone.
            done.Resolve();
        });
    return done;
}

engine::Promise<void> RateUsController::ShowRateUs() {
    SendLog(CALL_EVENT);
    std::weak_ptr<char> alive = m_alive;
    engine::Promise<void> prepared = m_play_review_info ? engine::Promise<void>::Resolved() : PrepareRateUs();
    return prepared.Then([this, alive]() -> engine::Promise<void> {
        // Preparation may have failed or the controller may have gone in the meantime; the launch
        // is then skipped and the promise still resolves.
        if (alive.expired() || !m_play_review_info || !m_review_manager) {
            return engine::Promise<void>::Resolved();
        }
        engine::sdk::ReviewInfo info = *m_play_review_info;
        engine::Promise<void> launched;
        m_review_manager->LaunchReviewFlow(info, [this, alive, launched](engine::sdk::ReviewErrorCode code) {
            if (!alive.expired()) {
                // The information serves one launch, successful or not; the next ShowRateUs
                // requests it again.
                m_play_review_info.reset();
                if (code != engine::sdk::ReviewErrorCode::NoError) {
                    LogFailure(code);
                } else {
                    SendLog(NO_ERRORS_EVENT);
                }
            }
            launched.Resolve();
        });
        return launched;
    });
}

void RateUsController::SendLog(const char* action) const {
    if (m_server_logs != nullptr) {
        m_server_logs->SendLog(action);
    }
}

} // namespace ui_views
