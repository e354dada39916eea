#pragma once

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/fake_http_client.h"
#include "engine/game_object.h"
#include "engine/prefs.h"
#include "engine/sdk/fake_hosting_page.h"
#include "engine/sdk/fake_protected_storage.h"
#include "engine/sdk/fake_sign_in.h"
#include "engine/sdk/fake_vk_login.h"
#include "engine/sdk/screen_capture.h"
#include "engine/sdk/windows_store_sign_in.h"
#include "social/adapters/mobile_adapter.h"
#include "social/adapters/wnds_adapter.h"
#include "social/social_network.h"
#include "social/web/external_interface.h"
#include "social/web/vk_api.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace social_test {

// A headless engine with a manual clock, a scripted HTTP client, a temp folder for prefs, the recording SDK fakes on
// the page bridge, and the engine's log captured. Resets the class-wide social state before and after.
class SocialTest : public ::testing::Test {
protected:
    SocialTest() {
        engine.Log().SetEcho(false);
        auto clock = std::make_unique<engine::ManualClock>(1700000000000LL, 0);
        clock_ptr = clock.get();
        engine.SetClock(std::move(clock));
        m_log = engine.Log().Subscribe([this](const std::string& message, const std::string&, engine::LogType type) {
            logs.push_back(message);
            types.push_back(type);
        });
        root = std::filesystem::temp_directory_path() /
               ("social_" + std::to_string(std::random_device{}()) + "_" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        engine.SetFileRoot(root);
        auto fake = std::make_unique<engine::FakeHttpClient>();
        http = fake.get();
        engine.SetHttpClient(std::move(fake));
        ResetClassWide();
        social::ExternalInterface::SetPage(&page);
        sdk.page = &page;
        sdk.screen = &screen;
        sdk.vk_login = &vk_login;
        sdk.vk_tokens = &vk_tokens;
        sdk.google = &google;
        sdk.apple = &apple;
        sdk.windows_sign_in = &windows_sign_in;
        sdk.protected_storage = &protected_storage;
    }
    ~SocialTest() override {
        ResetClassWide();
        social::ExternalInterface::SetPage(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    static void ResetClassWide() {
        social::ExternalInterface::ClearCallbacks();
        social::SocialNetwork::SetNetwork(social::SocialNetwork::AND_RU);
        social::MobileAdapter::IS_LOGGED().SetValue(false);
        social::WNDSAdapter::IS_LOGGED().SetValue(false);
        social::VkApi::SetCurrentToken({});
    }

    social::SocialAdapterParams Params(engine::json::Json vars = engine::json::Json::object()) {
        social::SocialAdapterParams params;
        params.IframeVars = std::move(vars);
        params.Sdk = sdk;
        params.InitCallback = [this](social::AbstractSocialAdapter* adapter) { inits.push_back(adapter); };
        return params;
    }

    engine::Prefs& Prefs() { return *engine.PlayerPrefs(); }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(1.0 / 60.0);
        }
    }

    int CountLogs(const std::string& text) const {
        return static_cast<int>(std::count_if(logs.begin(), logs.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    // A VK token valid for a day from now.
    social::VKToken ValidToken(std::string user_id = "777") const {
        return social::VKToken{"vk-token-abcdef", 86400, std::move(user_id), clock_ptr->UtcNowMs(), std::nullopt};
    }

    engine::Engine engine;
    engine::ManualClock* clock_ptr = nullptr;
    engine::FakeHttpClient* http = nullptr;
    std::filesystem::path root;
    std::vector<std::string> logs;
    std::vector<engine::LogType> types;
    engine::sdk::FakeHostingPage page;
    engine::sdk::FakeScreenCapture screen;
    engine::sdk::FakeVkLoginBridge vk_login;
    engine::sdk::FakeVkTokenStore vk_tokens;
    engine::sdk::FakeGoogleSignIn google;
    engine::sdk::FakeAppleSignIn apple;
    engine::sdk::FakeWindowsStoreSignIn windows_sign_in;
    engine::sdk::FakeProtectedStorage protected_storage;
    social::SocialSdk sdk;
    std::vector<social::AbstractSocialAdapter*> inits;
    int m_log = 0;
};

} // namespace social_test
