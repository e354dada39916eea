#pragma once

#include "engine/json.h"
#include "network/backend_settings_target.h"
#include "network/base_api_response.h"
#include "network/busy_indicator.h"
#include "network/error_windows.h"
#include "network/server_data_updater.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace network::testing {

class FakeLoader : public IBusyIndicator {
public:
    void Show() override { ++shows; }
    // The argument is ignored; tests compare the two counters to see that each show was matched by
    // a hide.
    void Hide(bool) override { ++hides; }
    int shows = 0;
    int hides = 0;
};

class FakeErrorWindows : public IErrorWindows {
public:
    // One recorded window of either kind. With no_connection set, key and message stay empty, and
    // on_close waits until a test calls it.
    struct Shown {
        bool no_connection = false;
        std::string key;
        std::string message;
        engine::json::Json log_params;
        std::function<void()> on_close;
    };

    void HolderSetTopOrder() override { ++top_orders; }
    void HolderSetBaseOrder() override { ++base_orders; }
    void ShowNoConnection(std::function<void()> on_close, const engine::json::Json& log_params) override {
        shown.push_back({true, "", "", log_params, std::move(on_close)});
    }
    void ShowError(const std::string& key, const std::string& message, std::function<void()> on_close,
                   const engine::json::Json& log_params) override {
        shown.push_back({false, key, message, log_params, std::move(on_close)});
    }
    void RemoveAllNewWindowsCreationAvailableLocks(const std::string& key) override { removed_locks.push_back(key); }

    // Presses the button of the latest window.
    void CloseLatest() {
        // The callback is copied out first because it may open another window. That would grow the
        // vector and could move the very function being run. The entry stays in the list, and at
        // least one window must have been shown.
        auto on_close = shown.back().on_close;
        on_close();
    }

    std::vector<Shown> shown;
    std::vector<std::string> removed_locks;
    int top_orders = 0;
    int base_orders = 0;
};

class FakeDataUpdater : public IServerDataUpdater {
public:
    // Stores the response as JSON at the moment of the call, so a test can check the content
    // without keeping the response alive.
    void Update(const BaseApiResponse& response) override { updates.push_back(engine::json::Write(response)); }
    std::vector<engine::json::Json> updates;
};

class FakeBackendTarget : public IBackendSettingsTarget {
public:
    void InitLogger(int max_crash, const std::optional<std::string>& url) override {
        // The count tells "never called" from "called without a URL", since crash_url is empty in
        // both cases.
        ++logger_inits;
        max_crash_for_session = max_crash;
        crash_url = url;
    }
    void SetCrashLogDelay(int seconds) override { crash_log_delay = seconds; }
    void SetTargetFrameRate(int fps) override { frame_rate = fps; }
    void SetShowConsent(bool show) override { consent = show; }
    void SetTestSuite(bool enabled) override { test_suite = enabled; }
    void SetPingInterval(int seconds) override { ping_interval = seconds; }
    void StartPushChannels(const WebSocketSettings& settings) override { push_host = settings.host; }

    int logger_inits = 0;
    int max_crash_for_session = 0;
    std::optional<std::string> crash_url;
    // An empty optional means the setter was never called, which a plain 0 or false could not
    // express.
    std::optional<int> crash_log_delay;
    std::optional<int> frame_rate;
    std::optional<bool> consent;
    std::optional<bool> test_suite;
    std::optional<int> ping_interval;
    std::optional<std::string> push_host;
};

} // namespace network::testing
