/*
 * Builds the process's configuration from compiled-in values and environment variables, and holds
 * the one current copy. Resolve starts from defaults, asks a Resolver for each name, checks the
 * text and keeps the default when the text is bad, recording the problem. CompiledValues and
 * ProcessEnvironment supply the two sources as lookup functions, so Resolve itself reads neither
 * directly. Current fills a shared slot on first use and SetCurrent swaps it. The mutex guards the
 * slot alone and is never held while resolving, because resolving logs.
 */
#include "core/build_configuration.h"

#include "core/game_logger.h"
#include "engine/json.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>

namespace core {

namespace {

#ifdef NDEBUG
// Release binaries carry no development identity or key.
constexpr std::string_view DEV_LOCAL_UID;
constexpr std::string_view DEV_LOCAL_AUTH_KEY;
constexpr std::string_view DEV_ATTRIBUTION_DEV_KEY;
#else
// Clang counts reading this constant's value as no use of it.
[[maybe_unused]] constexpr std::string_view DEV_LOCAL_UID = BuildConfiguration::DEV_LOCAL_UID;
constexpr std::string_view DEV_LOCAL_AUTH_KEY = BuildConfiguration::DEV_LOCAL_AUTH_KEY;
constexpr std::string_view DEV_ATTRIBUTION_DEV_KEY = BuildConfiguration::DEV_ATTRIBUTION_DEV_KEY;
// These lengths match what IsLowerHex32 and IsDevKey demand, so a default of the wrong size stops
// the build. Only the size is checked here, not the characters.
static_assert(DEV_LOCAL_AUTH_KEY.size() == 32);
static_assert(DEV_ATTRIBUTION_DEV_KEY.size() == 22);
#endif

// Each name serves both as the environment variable and as the key that CompiledValue compares
// against, so one Get call can ask both sources.
constexpr std::string_view SERVER_TYPE = "BRANTHOLM_SERVER_TYPE";
constexpr std::string_view GAME_TYPE = "BRANTHOLM_GAME_TYPE";
constexpr std::string_view MODEL_GROUP = "BRANTHOLM_MODEL_GROUP";
constexpr std::string_view RELEASE_SERVER = "BRANTHOLM_RELEASE_SERVER";
constexpr std::string_view TEST_SERVER = "BRANTHOLM_TEST_SERVER";
constexpr std::string_view LOCAL_UID = "BRANTHOLM_LOCAL_UID";
constexpr std::string_view LOCAL_AUTH_KEY = "BRANTHOLM_LOCAL_AUTH_KEY";
constexpr std::string_view ATTRIBUTION_DEV_KEY = "BRANTHOLM_ATTRIBUTION_DEV_KEY";

// Accepts 1 to 19 digits and nothing else: a sign, a space or a 20th digit fails. The lambda takes
// unsigned char because std::isdigit is undefined for negative values, which a plain char may hold
// for non-ASCII bytes.
bool IsDecimal(std::string_view text) {
    return !text.empty() && text.size() <= 19 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Upper-case digits are refused rather than converted, so "AB" in an otherwise good key makes it
// invalid.
bool IsLowerHex32(std::string_view text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return std::isdigit(c) != 0 || (c >= 'a' && c <= 'f');
           });
}

bool IsDevKey(std::string_view text) {
    return text.size() == 22 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// The scheme must be in lower case, as starts_with compares exactly. The result ends in a slash,
// so an address ending in "mobile" comes back ending in "mobile/", and one that already has the
// slash is unchanged.
std::optional<std::string> BaseAddress(std::string_view text) {
    if (!text.starts_with("https://") && !text.starts_with("http://")) {
        return std::nullopt;
    }
    std::string address(text);
    // back() needs a non-empty string, which the scheme check above guarantees.
    if (address.back() != '/') {
        address += '/';
    }
    return address;
}

// Keeps references to the result and both lookups, so it must not outlive the Resolve call that
// creates it. Secret reads the result's Kind, which therefore has to be set before the first
// secret is asked for.
class Resolver {
public:
    Resolver(BuildConfiguration& out, const BuildConfiguration::Lookup& compiled,
             const BuildConfiguration::Lookup& environment)
        : m_out(out), m_compiled(compiled), m_environment(environment) {}

    // The environment's value over the compiled one; an empty value counts as not set.
    std::optional<std::string> Get(std::string_view name) const {
        // The environment comes first, so its value wins. If it is unset or empty there, the loop
        // goes on to the compiled value, which means an empty variable cannot blank out a compiled
        // one.
        for (const auto* lookup : {&m_environment, &m_compiled}) {
            // A Lookup may be an empty std::function, and calling that would throw; such a source
            // is passed over.
            if (*lookup) {
                if (std::optional<std::string> value = (*lookup)(name); value && !value->empty()) {
                    return value;
                }
            }
        }
        return std::nullopt;
    }

    void Problem(std::string text) {
        GameLogger::error("[BuildConfiguration] " + text);
        // The stored text lacks the log prefix. The move comes last because the log line still
        // needs the text.
        m_out.Problems.push_back(std::move(text));
    }

    // How a release build takes a secret it was not given.
    enum class WhenMissing {
        Normal,  // nothing to say: the release has none
        Warning, // a service goes without it
    };

    // A secret: valid configured value, else the development default, else (release) empty. Never logged.
    std::string Secret(std::string_view name, bool (*valid)(std::string_view), std::string_view dev_default,
                       std::string_view what, WhenMissing missing) {
        // Three outcomes follow: a valid value is returned, an invalid one is reported and then
        // treated like a missing one, and a missing one goes straight to the defaults.
        std::optional<std::string> value = Get(name);
        if (value && valid(*value)) {
            return *value;
        }
        if (value) {
            // Names the variable but leaves out its value, since this text goes to both the log
            // and Problems.
            Problem(std::string(name) + " is not a valid " + std::string(what) + "; it is ignored");
        }
        if (m_out.Kind == BuildKind::Development) {
            return std::string(dev_default);
        }
        // An invalid value has already been reported as an error, so the warning is kept for a
        // value that was not given at all.
        if (!value && missing == WhenMissing::Warning) {
            GameLogger::warning("[BuildConfiguration] " + std::string(name) +
                                " is not configured for this release build; the " + std::string(what) + " is empty");
        }
        return {};
    }

private:
    BuildConfiguration& m_out;
    const BuildConfiguration::Lookup& m_compiled;
    const BuildConfiguration::Lookup& m_environment;
};

// Each block exists only if its macro was defined for the build; a name without one falls through
// to nullopt. A macro defined as an empty string does return a value, but Get counts that as not
// set. A new setting needs a block here as well as its name constant.
std::optional<std::string> CompiledValue(std::string_view name) {
#ifdef BRANTHOLM_CONFIG_SERVER_TYPE
    if (name == SERVER_TYPE) {
        return BRANTHOLM_CONFIG_SERVER_TYPE;
    }
#endif
#ifdef BRANTHOLM_CONFIG_GAME_TYPE
    if (name == GAME_TYPE) {
        return BRANTHOLM_CONFIG_GAME_TYPE;
    }
#endif
#ifdef BRANTHOLM_CONFIG_MODEL_GROUP
    if (name == MODEL_GROUP) {
        return BRANTHOLM_CONFIG_MODEL_GROUP;
    }
#endif
#ifdef BRANTHOLM_CONFIG_RELEASE_SERVER
    if (name == RELEASE_SERVER) {
        return BRANTHOLM_CONFIG_RELEASE_SERVER;
    }
#endif
#ifdef BRANTHOLM_CONFIG_TEST_SERVER
    if (name == TEST_SERVER) {
        return BRANTHOLM_CONFIG_TEST_SERVER;
    }
#endif
#ifdef BRANTHOLM_CONFIG_LOCAL_UID
    if (name == LOCAL_UID) {
        return BRANTHOLM_CONFIG_LOCAL_UID;
    }
#endif
#ifdef BRANTHOLM_CONFIG_LOCAL_AUTH_KEY
    if (name == LOCAL_AUTH_KEY) {
        return BRANTHOLM_CONFIG_LOCAL_AUTH_KEY;
    }
#endif
#ifdef BRANTHOLM_CONFIG_ATTRIBUTION_DEV_KEY
    if (name == ATTRIBUTION_DEV_KEY) {
        return BRANTHOLM_CONFIG_ATTRIBUTION_DEV_KEY;
    }
#endif
    (void)name;
    return std::nullopt;
}

// A function-local static is built on first use, under the language's own thread-safe
// initialisation, so Current can be called even while other globals are being constructed.
std::mutex& CurrentMutex() {
    static std::mutex mutex;
    return mutex;
}

// Read or change the slot only while holding CurrentMutex. It stays null until Current or
// SetCurrent fills it.
std::unique_ptr<BuildConfiguration>& CurrentSlot() {
    static std::unique_ptr<BuildConfiguration> slot;
    return slot;
}

} // namespace

// NDEBUG also selects the development constants above, so the compiled kind and the defaults
// available in the binary agree.
BuildKind BuildConfiguration::CompiledKind() {
#ifdef NDEBUG
    return BuildKind::Release;
#else
    return BuildKind::Development;
#endif
}

BuildConfiguration::Lookup BuildConfiguration::CompiledValues() {
    return CompiledValue;
}

BuildConfiguration::Lookup BuildConfiguration::ProcessEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view does not promise, hence the
        // temporary copy of the name.
        const char* value = std::getenv(std::string(name).c_str());
        if (value == nullptr) {
            return std::nullopt;
        }
        // Copied at once, because the buffer getenv points to can change when the environment is
        // modified later.
        return std::string(value);
    };
}

BuildConfiguration BuildConfiguration::Resolve(BuildKind kind, const Lookup& compiled, const Lookup& environment) {
    BuildConfiguration out;
    // Set before any lookup, because Secret chooses its fallback by this field.
    out.Kind = kind;
    Resolver resolver(out, compiled, environment);

    // The default stands unless a recognised value replaces it. Case is ignored, so "Release" and
    // "TEST" both count; other text is recorded as a problem and leaves the default.
    out.ServerType = kind == BuildKind::Release ? ServerTypeEnum::Release : ServerTypeEnum::Test;
    if (std::optional<std::string> value = resolver.Get(SERVER_TYPE)) {
        if (engine::json::EqualsIgnoreCase(*value, "release")) {
            out.ServerType = ServerTypeEnum::Release;
        } else if (engine::json::EqualsIgnoreCase(*value, "test")) {
            out.ServerType = ServerTypeEnum::Test;
        } else {
            resolver.Problem(std::string(SERVER_TYPE) + " \"" + *value +
                             "\" is neither \"release\" nor \"test\"; it is ignored");
        }
    }

    if (std::optional<std::string> value = resolver.Get(GAME_TYPE)) {
        if (engine::json::EqualsIgnoreCase(*value, "game")) {
            out.GameType = GameTypeEnum::Game;
        } else if (engine::json::EqualsIgnoreCase(*value, "editor")) {
            out.GameType = GameTypeEnum::Editor;
        } else {
            resolver.Problem(std::string(GAME_TYPE) + " \"" + *value +
                             "\" is neither \"game\" nor \"editor\"; it is ignored");
        }
    }

    if (std::optional<std::string> value = resolver.Get(MODEL_GROUP)) {
        std::int32_t group = 0;
        const char* end = value->data() + value->size();
        auto [ptr, ec] = std::from_chars(value->data(), end, group);
        // Both tests are needed. For "12x" from_chars succeeds with 12 but stops at the x, so ptr
        // is not end; for "3000000000" it consumes every digit but reports out of range. A leading
        // space or plus sign fails too, while "-5" is accepted.
        if (ec == std::errc() && ptr == end) {
            out.ModelGroup = group;
        } else {
            resolver.Problem(std::string(MODEL_GROUP) + " \"" + *value + "\" is not a 32-bit number; it is ignored");
        }
    }

    const std::pair<std::string_view, std::string_view> servers[] = {{RELEASE_SERVER, DEFAULT_RELEASE_SERVER},
                                                                     {TEST_SERVER, DEFAULT_TEST_SERVER}};
    // Both addresses are resolved whatever the server type, so either is available after a later
    // switch. A value without a usable scheme leaves the built-in address in place.
    for (const auto& [name, fallback] : servers) {
        std::string address(fallback);
        if (std::optional<std::string> value = resolver.Get(name)) {
            if (std::optional<std::string> base = BaseAddress(*value)) {
                address = *base;
            } else {
                resolver.Problem(std::string(name) + " is not an http or https address; the built-in one is used");
            }
        }
        (name == RELEASE_SERVER ? out.ReleaseServerEntryPoint : out.TestServerEntryPoint) = std::move(address);
    }

    // The local profile is configuration of development builds: a release without one is as it should be.
    out.LocalUid =
        resolver.Secret(LOCAL_UID, IsDecimal, DEV_LOCAL_UID, "local profile user id", Resolver::WhenMissing::Normal);
    out.LocalAuthKey = resolver.Secret(LOCAL_AUTH_KEY, IsLowerHex32, DEV_LOCAL_AUTH_KEY, "local profile auth key",
                                       Resolver::WhenMissing::Normal);
    out.AttributionDevKey = resolver.Secret(ATTRIBUTION_DEV_KEY, IsDevKey, DEV_ATTRIBUTION_DEV_KEY,
                                            "attribution developer key", Resolver::WhenMissing::Warning);
    return out;
}

// Returns a reference into the slot. SetCurrent replaces the object behind it, so callers should
// read what they need and not keep the reference across a replacement.
const BuildConfiguration& BuildConfiguration::Current() {
    {
        std::lock_guard lock(CurrentMutex());
        if (CurrentSlot()) {
            return *CurrentSlot();
        }
    }
    // Resolved outside the lock: resolving logs, and a log subscriber may read the configuration.
    auto resolved =
        std::make_unique<BuildConfiguration>(Resolve(CompiledKind(), CompiledValues(), ProcessEnvironment()));
    std::lock_guard lock(CurrentMutex());
    // While this call was resolving, another thread or a log subscriber may have filled the slot.
    // The first one stays and this result is dropped, so references already handed out remain
    // good.
    if (!CurrentSlot()) {
        CurrentSlot() = std::move(resolved);
    }
    return *CurrentSlot();
}

BuildConfiguration BuildConfiguration::SetCurrent(BuildConfiguration configuration) {
    // Allocated before the lock is taken, which leaves only the pointer exchange inside it.
    auto replacement = std::make_unique<BuildConfiguration>(std::move(configuration));
    std::unique_ptr<BuildConfiguration> previous;
    {
        std::lock_guard lock(CurrentMutex());
        previous = std::exchange(CurrentSlot(), std::move(replacement));
    }
    // With nothing in the slot yet, the caller gets what Current would have resolved. This happens
    // after the lock is released, since a log subscriber that calls Current would otherwise wait
    // on a mutex this thread already holds.
    return previous ? std::move(*previous) : Resolve(CompiledKind(), CompiledValues(), ProcessEnvironment());
}

} // namespace core
