/*
 * Chains the start-up steps for mobile into one promise, each step starting only after the one
 * before has resolved. Progress climbs through fixed marks, from 2 after the advert id to 90 after
 * consent, with data parsing filling the stretch from 20 to 60. Session-key checks sit between
 * steps, and a rejection anywhere skips the remaining steps and goes to the single error handler
 * at the end. The step names and server log entries mark how far a start has come.
 */
#include "game/data_loader_mobile.h"

#include "engine/engine.h"
#include "foundation/utils_timing.h"
#include "game/game.h"
#include "game/game_windows.h"
#include "mobile/mobile_platform.h"
#include "player/server_logs.h"

#include <cmath>
#include <memory>
#include <string>

namespace game {

namespace {

// Does nothing when there is no server log, so progress entries are optional and cannot fail a
// load.
void ServerProgress(const std::string& step) {
    if (player::ServerLogs* logs = Game::GetServerLogs()) {
        logs->LoadGameProgress(step);
    }
}

} // namespace

void DataLoaderMobile::CreateServiceProvider(bool relogin) {
    // The mobile platform is added the same way whether or not this is a relogin.
    static_cast<void>(relogin);
    m_game.AddPlatformMobile();
}

engine::Promise<void> DataLoaderMobile::Load(PreloaderScreen* preloader) {
    // shared_from_this yields the base type, hence the cast. It throws std::bad_weak_ptr if no
    // std::shared_ptr owns the loader.
    auto self = std::static_pointer_cast<DataLoaderMobile>(shared_from_this());
    auto advert_id = std::make_shared<std::string>();
    // A separate promise is returned so that a failure is logged before the caller is told of it.
    engine::Promise<void> result;
    engine::Promise<void>::Resolved()
        .Then([self, preloader] {
            self->SetPreloader(preloader);
            self->Begin("CreateBase");
            return self->CreateBase();
        })
        .Then([self] {
            self->Step("CreateBase");
            mobile::IMobilePlatform* mobile = Game::Mobile();
            // Without a platform the id is empty, which RegisterUser then sends as no value.
            return mobile != nullptr ? mobile->GetAdvertisingId() : engine::Promise<std::string>::Resolved({});
        })
        .Then([self, advert_id](const std::string& id) {
            *advert_id = id;
            self->SetProgress(2);
            self->Step("GetAdvertisingId");
            self->Begin("RegisterUser");
            return self->RegisterUser(*advert_id);
        })
        .Then([self] {
            self->Step("RegisterUser");
            self->Begin("GetProfile");
            return self->GetProfile();
        })
        .Then([self] {
            self->Step("GetProfile");
            ServerProgress("init analytics start");
            return self->InitAnalytics();
        })
        .Then([self] {
            self->Step("InitAnalytics");
            return self->CheckSSK();
        })
        .Then([self] {
            self->Begin("GetBackendServer");
            return self->GetBackendServer();
        })
        .Then([self] {
            self->Step("GetBackendServer");
            // Nothing waits for consent here; ConsentPromise is awaited near the end of the chain,
            // so the steps between can proceed meanwhile.
            self->m_game.CheckConsent();
            ServerProgress("init analytics end");
            self->SetProgress(10);
            self->Step("CheckConsent");
            ServerProgress("init texts start");
            return self->InitTexts();
        })
        .Then([self] { return self->CheckSSK(); })
        .Then([self] {
            self->SetProgress(20);
            self->Step("InitTexts");
            return foundation::Utils::NextFrame(1);
        })
        .Then([self] {
            ServerProgress("static start");
            self->Begin("UpdateStaticData");
            return self->UpdateStaticData();
        })
        .Then([self] {
            self->Step("UpdateStaticData");
            // The progress callback holds the loader weakly, so it does not keep it alive;
            // fractions that arrive after the loader is gone are ignored.
            std::weak_ptr<DataLoaderMobile> weak = self;
            self->Begin("GetStaticData");
            return self->GetStaticData([weak](float fraction) {
                if (auto loader = weak.lock()) {
                    // Maps 0..1 onto 20..60, rounding down: 0.5 gives 40, 0.99 gives 59, and 1
                    // gives 60, the mark set once parsing is over.
                    loader->SetProgress(20 + static_cast<int>(std::floor(40.0f * fraction)));
                }
            });
        })
        .Then([] { return foundation::Utils::NextFrame(1); })
        .Then([self] { return self->CheckSSK(); })
        .Then([self] {
            self->SetProgress(60);
            self->Step("GetStaticData");
            ServerProgress("user info start");
            self->Begin("GetUserInfo");
            return self->GetUserInfo();
        })
        .Then([self] { return self->CheckSSK(); })
        .Then([] { return foundation::Utils::NextFrame(1); })
        .Then([self] {
            self->SetProgress(70);
            self->Step("GetUserInfo");
            return self->CheckSSK();
        })
        .Then([self] {
            ServerProgress("init mobile start");
            self->Begin("InitMobilePlatform");
            return self->InitMobilePlatform();
        })
        .Then([] { return foundation::Utils::NextFrame(1); })
        .Then([self] {
            self->Step("InitMobilePlatform");
            mobile::IMobilePlatform* mobile = Game::Mobile();
            if (mobile != nullptr && !mobile->HasPermission(Game::NOTIFICATIONS_PERMISSION)) {
                // The request's outcome is not awaited, so loading continues whatever the player
                // answers.
                mobile->RequestPermission(Game::NOTIFICATIONS_PERMISSION);
            }
            self->Begin("GDPRCheck");
            IGameWindows* windows = Game::GameWindows();
            return windows != nullptr ? windows->GDPRCheck() : engine::Promise<void>::Resolved();
        })
        .Then([self] {
            self->Step("GDPRCheck");
            self->Begin("Consent");
            return self->m_game.ConsentPromise();
        })
        .Then([self] { return self->CheckSSK(); })
        .Then([self] {
            self->SetProgress(90);
            self->Step("Consent");
            ServerProgress("init mobile end");
        })
        .Done([result] { result.Resolve(); },
              [self, result](const engine::Error& error) {
                  // Logged before the rejection, and the original error is passed on so the caller
                  // sees the step's own reason.
                  self->m_game.GetEngine().Log().Emit("[DataLoaderMobile] " + error.ToString(), "",
                                                      engine::LogType::Error);
                  result.Reject(error);
              });
    return result;
}

} // namespace game
