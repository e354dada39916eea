#pragma once

#include "game/data_loader.h"

namespace game {

// The start-up chain of the phone build: base services, guest registration, log-in, backend settings, consents,
// texts, the data files, the player's state and the phone platform, with the progress 2, 10, 20, 20-60, 60, 70, 90.
class DataLoaderMobile : public DataLoader {
public:
    using DataLoader::DataLoader;

    engine::Promise<void> Load(PreloaderScreen* preloader) override;
    // The mobile platform component, once per process.
    void CreateServiceProvider(bool relogin) override;
    // Nothing in this build.
    void Slog(const std::string& message) { static_cast<void>(message); }
};

} // namespace game
