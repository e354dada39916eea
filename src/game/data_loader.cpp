/*
 * Carries out the single steps of a start-up: creating services, registering the device, fetching
 * the profile, updating and parsing data files, and loading the player. The steps share the root's
 * services and hand results on through them, not through return values: RegisterUser stores the
 * device registration that GetProfile sends, and GetStaticData loads the data whose versions
 * GetUserInfo reports. A step that finds a required service absent rejects at once. Continuations
 * that need the loader hold a shared pointer to it, so it has to be owned by a std::shared_ptr
 * before they run.
 */
#include "game/data_loader.h"

#include "core/game_consts.h"
#include "core/game_logger.h"
#include "engine/engine.h"
#include "foundation/utils_timing.h"
#include "game/answer_application.h"
#include "game/game.h"
#include "game/game_backend_settings.h"
#include "game/game_request_context.h"
#include "mobile/mobile_platform.h"
#include "game/preloader_screen.h"
#include "social/social_network.h"
#include "network/backend_server_step.h"
#include "network/game_network.h"
#include "network/operations/get_profile_operation.h"
#include "network/operations/register_operation.h"
#include "network/operations/user_info_operation.h"
#include "network/query_manager.h"
#include "network/static_data_requests.h"
#include "player/player_context.h"
#include "player/server_data_updater.h"
#include "player/user_data.h"
#include "player/user_register_data.h"
#include "static_data/file_resources_loader.h"
#include "static_data/game_localization.h"
#include "static_data/static_data.h"
#include "static_data/static_data_file_name.h"
#include "static_data/static_data_parser.h"
#include "static_data/static_data_updater.h"

namespace game {

using core::GameLogger;

DataLoader::DataLoader(Game& game, bool is_reload, bool need_change_ssk)
    : m_game(game), m_is_reload(is_reload), m_need_change_ssk(need_change_ssk) {}

// Kept as a Handle rather than a bare pointer; code that uses the screen fetches it anew each time
// and tests for null, so loading goes on without one.
void DataLoader::SetPreloader(PreloaderScreen* preloader) {
    m_preloader = engine::Handle<PreloaderScreen>(preloader);
}

PreloaderScreen* DataLoader::Preloader() const {
    return m_preloader.Get();
}

void DataLoader::SetProgress(int progress) {
    // Stored even when there is no preloader, because Step reports this number to the root.
    m_progress = progress;
    if (PreloaderScreen* preloader = m_preloader.Get()) {
        preloader->SetProgress(progress);
    }
}

// Reports the progress as it stands now, so a step that raises the progress must call SetProgress
// first or it is reported with the old value.
void DataLoader::Step(const std::string& name) {
    m_game.ReportStep(m_progress, name);
}

// Errors raised by the loader itself carry ERROR_KIND; errors from failed requests are passed on
// unchanged and keep their own kind.
engine::Error DataLoader::Failure(const std::string& message) {
    return engine::Error(ERROR_KIND, message);
}

// Everything except the social network's start is done by the time this returns; the returned
// promise stands for that start alone. The network is created first, and the per-load services are
// replaced before CreateServiceProvider runs.
engine::Promise<void> DataLoader::CreateBase() {
    m_game.CreateNetworkIfNeeded();
    GameLogger::debug("GameNetwork");
    m_game.m_consts = std::make_unique<core::GameConsts>();
    GameLogger::debug("GameConsts");
    engine::Promise<void> social = InitSocialNetwork();
    m_game.ReplacePerLoadServices();
    GameLogger::debug("StaticData");
    GameLogger::debug("UserData");
    GameLogger::debug("GameLocalization");
    // The flag is inverted: a load that needs a new session key passes relogin as false.
    CreateServiceProvider(!m_need_change_ssk);
    return social;
}

engine::Promise<void> DataLoader::InitSocialNetwork() {
    // The callback captures a copy of this promise, and both copies refer to the same pending
    // result, so resolving the captured one releases whoever waits on the returned one.
    engine::Promise<void> ready;
    ISocialNetwork* social = Game::Social();
    if (social == nullptr) {
        // Having no social network is not a failure; the step is then complete at once.
        ready.Resolve();
    } else {
        social->Init(static_data::GameLocalization::Locale(), [ready] { foundation::Utils::ResolveOnce(ready); });
    }
    GameLogger::debug("Social");
    return ready;
}

engine::Promise<void> DataLoader::RegisterUser(const std::string& advert_id) {
    player::UserData* user = m_game.m_user.get();
    network::QueryManager* queries = Game::QueryManager();
    if (user == nullptr || queries == nullptr) {
        return engine::Promise<void>::Rejected(Failure("RegisterUser: no player record or request service"));
    }
    const std::optional<std::string>& muid = user->RegisterData().MobileUid();
    // A device that already has a non-empty muid skips the request. The uid can be shown right
    // away here, whereas after a new registration it is shown once GetProfile has received it.
    if (muid && !muid->empty()) {
        if (PreloaderScreen* preloader = Preloader()) {
            preloader->SetUID(user->Uid());
        }
        return engine::Promise<void>::Resolved();
    }
    ISocialNetwork* social = Game::Social();
    auto operation = std::make_shared<network::RegisterOperation>(
        social != nullptr ? social->NetworkCode() : std::string(),
        advert_id.empty() ? std::nullopt : std::optional<std::string>(advert_id));
    // The captured shared pointer keeps the loader alive until the answer arrives.
    auto self = shared_from_this();
    return queries->RequestPromise(operation, true)
        .Then(
            [self](const std::shared_ptr<const network::RegisterResponse>& answer) {
                // Both the muid and its key are needed, and an empty string counts as missing.
                // Checking them before Register keeps an incomplete answer from leaving half a
                // registration behind.
                if (!answer->muid || answer->muid->empty() || !answer->mauth_key || answer->mauth_key->empty()) {
                    GameLogger::error("Register User Error: the answer has no device registration");
                    return engine::Promise<void>::Rejected(Failure("Register User Error: no muid in the answer"));
                }
                // The player record is fetched again instead of capturing the earlier pointer,
                // since the root may have dropped or replaced it while the request was under way.
                player::UserData* current = self->m_game.m_user.get();
                if (current == nullptr) {
                    return engine::Promise<void>::Rejected(Failure("Register User Error: the player record is gone"));
                }
                GameLogger::debug("Register User " + *answer->muid);
                current->RegisterData().Register(*answer->muid, *answer->mauth_key, answer->gdpr);
                return engine::Promise<void>::Resolved();
            },
            [](const engine::Error& error) {
                GameLogger::debug("Register User Error");
                return engine::Promise<void>::Rejected(error);
            });
}

engine::Promise<void> DataLoader::GetProfile() {
    player::UserData* user = m_game.m_user.get();
    network::QueryManager* queries = Game::QueryManager();
    if (user == nullptr || queries == nullptr) {
        return engine::Promise<void>::Rejected(Failure("GetProfile: no player record or request service"));
    }
    ISocialNetwork* social = Game::Social();
    const player::UserRegisterData& registration = user->RegisterData();
    // Identifies the device by the muid and key that RegisterUser stored, which is why that step
    // comes first. A missing value is sent as an empty string.
    auto operation = std::make_shared<network::GetProfileOperation>(
        social != nullptr ? social->NetworkCode() : std::string(), registration.MobileUid().value_or(""),
        registration.MobileAuthKey().value_or(""));
    auto self = shared_from_this();
    return queries->RequestPromise(operation, true)
        .Then(
            [self](const std::shared_ptr<const network::GetProfileResponse>& answer) {
                if (!answer->uid || answer->uid->empty() || !answer->auth_key || answer->auth_key->empty()) {
                    GameLogger::error("GetProfile Error: the answer has no uid");
                    return engine::Promise<void>::Rejected(Failure("GetProfile Error: no uid in the answer"));
                }
                player::UserData* current = self->m_game.m_user.get();
                if (current == nullptr) {
                    return engine::Promise<void>::Rejected(Failure("GetProfile Error: the player record is gone"));
                }
                // The new uid is stored before the preloader is updated, because the preloader is
                // given the uid read back from the record.
                current->RegisterData().ChangeUid(*answer->uid, *answer->auth_key);
                GameLogger::debug("GetProfile User " + *answer->uid);
                if (PreloaderScreen* preloader = self->Preloader()) {
                    preloader->SetUID(current->Uid());
                }
                return engine::Promise<void>::Resolved();
            },
            [](const engine::Error& error) {
                GameLogger::debug("GetProfile Error " + error.ToString());
                return engine::Promise<void>::Rejected(error);
            });
}

// Resolves even without a mobile platform, so the absence of analytics cannot end a start-up.
engine::Promise<void> DataLoader::InitAnalytics() {
    if (mobile::IMobilePlatform* mobile = Game::Mobile()) {
        mobile->AnalyticsInit();
    }
    m_game.GetEngine().Log().Emit("[DataLoaderMobile] AnalyticsInit", "", engine::LogType::Log);
    return engine::Promise<void>::Resolved();
}

// Turns the root's session-key error state into a rejection. Noting such an error does not
// interrupt a promise chain by itself, so the chain calls this between steps to stop at the next
// check.
engine::Promise<void> DataLoader::CheckSSK() {
    if (m_game.IsSskError()) {
        return engine::Promise<void>::Rejected(Failure(SSK_ERROR));
    }
    return engine::Promise<void>::Resolved();
}

engine::Promise<void> DataLoader::GetBackendServer() {
    network::QueryManager* queries = Game::QueryManager();
    if (queries == nullptr) {
        return engine::Promise<void>::Rejected(Failure("GetBackendServer: no request service"));
    }
    const network::BackendServerStep step(*queries, m_game.RequestContext(), *m_game.m_backend_settings);
    // The empty continuation discards the answer, turning the step's typed promise into a plain
    // one; a rejection still passes through.
    return step.Run().Then([](const std::shared_ptr<const network::GetServerResponse>&) {});
}

// The second wait begins only after the first has resolved, so the two frames pass one after the
// other.
engine::Promise<void> DataLoader::InitTexts() {
    // The per-letter text animations of the rich-text component need no database here.
    return foundation::Utils::NextFrame(1).Then([] { return foundation::Utils::NextFrame(1); });
}

engine::Promise<void> DataLoader::UpdateStaticData() {
    network::QueryManager* queries = Game::QueryManager();
    if (queries == nullptr || !m_game.m_file_loader) {
        return engine::Promise<void>::Rejected(Failure("UpdateStaticData: no request service or data folder"));
    }
    auto requests = std::make_shared<network::StaticDataRequests>(*queries);
    auto updater = std::make_shared<static_data::StaticDataUpdater>(*requests, m_game.m_file_loader->NoGroup());
    // The continuation is empty but its captures matter: they hold the requests and the updater
    // until the update has finished. Without them, this function's own references would end on
    // return, with the work still pending.
    return updater->Update().Then([requests, updater] {});
}

engine::Promise<void> DataLoader::GetStaticData(std::function<void(float)> progress) {
    static_data::StaticData* data = m_game.m_static.get();
    if (data == nullptr || !m_game.m_file_loader) {
        return engine::Promise<void>::Rejected(Failure("GetStaticData: no static data"));
    }
    auto parser = std::make_shared<static_data::StaticDataParser>(static_data::StaticDataFileName::ALL(),
                                                                  m_game.m_file_loader->NoGroup());
    // The parser is handed over by reference, so the capture keeps it alive while parsing goes on.
    return data->GetStaticData(*parser, std::move(progress)).Then([parser] {});
}

engine::Promise<void> DataLoader::GetUserInfo() {
    static_data::StaticData* data = m_game.m_static.get();
    network::QueryManager* queries = Game::QueryManager();
    if (data == nullptr || queries == nullptr || !m_game.m_user) {
        return engine::Promise<void>::Rejected(Failure("GetUserInfo: no static data, player or request service"));
    }
    // Tells the server which data versions the client holds. They are copied in iteration order,
    // so this step belongs after GetStaticData.
    network::OrderedMap<int64_t> versions;
    for (const auto& [name, version] : data->Versions()) {
        versions.Entries.emplace_back(name, version);
    }
    auto operation = std::make_shared<network::UserInfoOperation>(std::move(versions), data->ModelVersionData());
    auto self = shared_from_this();
    return queries->RequestPromise(operation, false)
        .Then(
            [self](const std::shared_ptr<const network::BaseApiResponse>& answer) {
                player::UserData* user = self->m_game.m_user.get();
                if (user == nullptr) {
                    return engine::Promise<void>::Rejected(Failure("GetUserInfo Error: the player record is gone"));
                }
                // Init has to come before the answer is applied; in the reverse order it would run
                // over a record that already holds the server's data.
                user->Init();
                self->m_game.m_answers->Update(*answer);
                return engine::Promise<void>::Resolved();
            },
            [](const engine::Error& error) {
                GameLogger::error("GetUserInfo Error " + error.ToString());
                return engine::Promise<void>::Rejected(error);
            });
}

engine::Promise<void> DataLoader::InitMobilePlatform() {
    mobile::IMobilePlatform* mobile = Game::Mobile();
    if (mobile == nullptr) {
        return engine::Promise<void>::Resolved();
    }
    mobile->Init();
    m_game.GetEngine().Log().Emit("[DataLoaderMobile] Purchases", "", engine::LogType::Log);
    if (mobile::IStorePurchases* purchases = mobile->Purchases()) {
        purchases->StartInitialize();
        // The flag lives on the root, not on this loader, so it outlasts a reload. If a second
        // loader subscribed again, one payment would reach OnPayment twice. StartInitialize, by
        // contrast, runs on each start.
        if (!m_game.m_payment_subscribed) {
            m_game.m_payment_subscribed = true;
            player::PlayerContext* context = &m_game.PlayerContext();
            // The callback captures the player context and not the loader, so the subscription
            // does not prolong the loader's life; the context must outlive the subscription
            // instead.
            purchases->SubscribeOnPayment(
                [context](const std::vector<static_data::ItemCount>& items) { context->Updater().OnPayment(&items); });
        }
    }
    return engine::Promise<void>::Resolved();
}

} // namespace game
