#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Which game server a build talks to.
enum class ServerTypeEnum {
    Release = 1,
    Test = 2,
};

// A normal game build, or one for working inside the editor.
enum class GameTypeEnum {
    Game = 1,
    Editor = 2,
};

// How the binary itself was built: development builds may fall back to the built-in development identity and
// keys; release builds never do.
enum class BuildKind {
    Development,
    Release,
};

// The values a build is configured with: compiled in (CMake cache variables of the same names as the
// environment variables below), then overridden by the process environment.
//
//   BRANTHOLM_SERVER_TYPE          "release" or "test"
//   BRANTHOLM_GAME_TYPE            "game" or "editor"
//   BRANTHOLM_RELEASE_SERVER       base address of the release server
//   BRANTHOLM_TEST_SERVER          base address of the test server
//   BRANTHOLM_LOCAL_UID            user id of the local profile (decimal digits)
//   BRANTHOLM_LOCAL_AUTH_KEY       auth key of the local profile (32 lower-case hexadecimal digits)
//   BRANTHOLM_ATTRIBUTION_DEV_KEY  developer key of the attribution service (22 letters and digits)
//
// The identity and the key are secrets of the build: they are never logged. The development defaults exist in
// development binaries only (a release binary does not hold them); a release build without configured values gets
// empty ones: no local profile is the normal state of a release, a missing attribution key is logged as a warning.
struct BuildConfiguration {
    BuildKind Kind = BuildKind::Development;
    ServerTypeEnum ServerType = ServerTypeEnum::Test;
    GameTypeEnum GameType = GameTypeEnum::Game;
    std::int32_t ModelGroup = 99;
    std::string ReleaseServerEntryPoint;
    std::string TestServerEntryPoint;
    std::string LocalUid;
    std::string LocalAuthKey;
    std::string AttributionDevKey;
    // What was wrong with the configuration (names only, never the secret values); each was logged as an error.
    std::vector<std::string> Problems;

#ifndef NDEBUG
    static constexpr std::string_view DEV_LOCAL_UID = "23";
    static constexpr std::string_view DEV_LOCAL_AUTH_KEY = "5f0c2a9e71d84b36a0e9c4d2b7f13a68";
    static constexpr std::string_view DEV_ATTRIBUTION_DEV_KEY = "DevKeyBrantholm0000000";
#endif
    static constexpr std::string_view DEFAULT_RELEASE_SERVER = "https://game.brantholm.example/mobile/";
    static constexpr std::string_view DEFAULT_TEST_SERVER = "https://test.brantholm.example/mobile/";

    // A source of named values: nullopt when the name is not set.
    using Lookup = std::function<std::optional<std::string>(std::string_view name)>;

    // The build kind and values compiled into this binary.
    static BuildKind CompiledKind();
    static Lookup CompiledValues();
    static Lookup ProcessEnvironment();

    // Compiled values first, the environment over them; bad or missing values are logged and replaced as
    // described above. The server type defaults to the test server in development builds and to the release
    // server in release builds.
    static BuildConfiguration Resolve(BuildKind kind, const Lookup& compiled, const Lookup& environment);

    // The process's configuration, resolved from the compiled values and the environment on first use.
    static const BuildConfiguration& Current();
    // Replaces it (start-up from a command line, tests); the previous value is returned.
    static BuildConfiguration SetCurrent(BuildConfiguration configuration);
};

} // namespace core
