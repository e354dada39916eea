#pragma once

#include "core/build_configuration.h"

#include <cstdint>

namespace core {

// The build's configuration record: which server it talks to and whether it is a game or an editor build. The
// record enabled last is the instance every static getter reads; before any is enabled, a process default built
// from BuildConfiguration::Current() stands in, so a read before start-up gets the compiled configuration rather
// than nothing.
class BuildSettings {
public:
    ServerTypeEnum serverType = ServerTypeEnum::Release;
    GameTypeEnum gameType = GameTypeEnum::Game;
    std::int32_t modelGroup = 99;
    bool isUsingObb = false;
    bool sendMailOnBuildSuccess = true;

    BuildSettings() = default;
    explicit BuildSettings(const BuildConfiguration& configuration);
    BuildSettings(const BuildSettings& other);
    BuildSettings& operator=(const BuildSettings& other);
    // An enabled record that goes away hands the instance back to the process default.
    ~BuildSettings();

    // Makes this record the instance.
    void Enable();
    bool IsInstance() const;

    static BuildSettings& Instance();

    static ServerTypeEnum ServerType();
    static void SetServerType(ServerTypeEnum value);
    static GameTypeEnum GameType();
    static void SetGameType(GameTypeEnum value);
    static std::int32_t ModelGroup();
    static bool IsUsingObb();
    static void SetIsUsingObb(bool value);
    static bool SendMailOnBuildSuccess();
    static void SetSendMailOnBuildSuccess(bool value);

    static bool IsTest() { return ServerType() == ServerTypeEnum::Test; }
    static bool IsRelease() { return ServerType() == ServerTypeEnum::Release; }
    static bool IsEditor() { return GameType() == GameTypeEnum::Editor; }
};

} // namespace core
