#pragma once

#include "engine/component.h"
#include "engine/promise.h"
#include "engine/sdk/in_app_review.h"

#include <memory>
#include <optional>

namespace player {
class ServerLogs;
}

namespace ui_views {

// Asks the store's in-app review service for its rating dialog. The review information is fetched ahead so the
// dialog can open at once; each request and its outcome go to the server's event log.
class RateUsController : public engine::Component {
public:
    static constexpr const char* CALL_EVENT = "RateUs: call";
    static constexpr const char* NO_ERRORS_EVENT = "RateUs: Android, no errors";

    // Neither is owned; both may be null (no review service: nothing is asked; no event log: nothing is sent).
    void SetReview(engine::sdk::IInAppReview* review) { m_review = review; }
    void SetServerLogs(player::ServerLogs* logs) { m_server_logs = logs; }

    bool ShowRateUsOnNextWin() const { return m_show_rate_us_on_next_win; }
    void SetShowRateUsOnNextWin(bool value);
    bool LevelCondition() const { return true; }
    bool HasReviewInfo() const { return m_play_review_info.has_value(); }

    engine::Promise<void> PrepareRateUs();
    engine::Promise<void> ShowRateUs();

private:
    void SendLog(const char* action) const;

    engine::sdk::IInAppReview* m_review = nullptr;
    player::ServerLogs* m_server_logs = nullptr;
    bool m_show_rate_us_on_next_win = false;
    std::unique_ptr<engine::sdk::IReviewManager> m_review_manager;
    std::optional<engine::sdk::ReviewInfo> m_play_review_info;
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};

} // namespace ui_views
