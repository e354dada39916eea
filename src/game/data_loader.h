#pragma once

#include "engine/object.h"
#include "engine/promise.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

class Game;
class PreloaderScreen;

// The steps of one start-up, each a promise; DataLoaderMobile orders them. One per start (the root holds it as its
// data loader); the steps change the root's per-load services.
//
// Every step either resolves or rejects: a failed request rejects its step with the request's error, so the chain
// ends with that error instead of waiting for ever.
class DataLoader : public std::enable_shared_from_this<DataLoader> {
public:
    static constexpr const char* SSK_ERROR = "SSK Error";
    static constexpr const char* ERROR_KIND = "StartUp";

    DataLoader(Game& game, bool is_reload, bool need_change_ssk);
    virtual ~DataLoader() = default;
    DataLoader(const DataLoader&) = delete;
    DataLoader& operator=(const DataLoader&) = delete;

    // The whole chain: resolved when it completes, rejected with the first failure.
    virtual engine::Promise<void> Load(PreloaderScreen* preloader) = 0;
    virtual void SetPreloader(PreloaderScreen* preloader);
    PreloaderScreen* Preloader() const;
    int Progress() const { return m_progress; }
    // Stores the value and shows it on the preloader (which never shows less than it already does).
    virtual void SetProgress(int progress);
    virtual void CreateServiceProvider(bool relogin) = 0;

    virtual engine::Promise<void> CreateBase();
    virtual engine::Promise<void> InitSocialNetwork();
    engine::Promise<void> RegisterUser(const std::string& advert_id);
    engine::Promise<void> GetProfile();
    engine::Promise<void> InitAnalytics();
    engine::Promise<void> CheckSSK();
    engine::Promise<void> GetBackendServer();
    engine::Promise<void> InitTexts();
    // Brings the data files up to date from the server.
    engine::Promise<void> UpdateStaticData();
    engine::Promise<void> GetStaticData(std::function<void(float)> progress);
    engine::Promise<void> GetStaticDataPromise() { return GetStaticData({}); }
    virtual engine::Promise<void> GetUserInfo();
    engine::Promise<void> InitMobilePlatform();

    // The step that runs or ran last; a failed chain names it in its reason.
    const std::string& RunningStep() const { return m_running_step; }
    bool IsReload() const { return m_is_reload; }
    bool NeedChangeSsk() const { return m_need_change_ssk; }

protected:
    // Tells the root that a step has finished, with the progress now shown.
    void Step(const std::string& name);
    void Begin(const char* name) { m_running_step = name; }
    static engine::Error Failure(const std::string& message);

    Game& m_game;

private:
    engine::Handle<PreloaderScreen> m_preloader;
    bool m_is_reload;
    bool m_need_change_ssk;
    int m_progress = 0;
    std::string m_running_step;
};

} // namespace game
