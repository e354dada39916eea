/*
 * Routes the static getters and setters to one record: the enabled one, or a lazily built process
 * default. The enabled record is held by a plain pointer that owns nothing, and its destructor
 * clears that pointer.
 */
#include "core/build_settings.h"

namespace core {

namespace {

BuildSettings* g_enabled = nullptr;

BuildSettings& ProcessDefault() {
    // Built once from the configuration of that moment; a later BuildConfiguration::SetCurrent
    // does not reach it.
    static BuildSettings settings(BuildConfiguration::Current());
    return settings;
}

} // namespace

BuildSettings::BuildSettings(const BuildConfiguration& configuration)
    : serverType(configuration.ServerType), gameType(configuration.GameType), modelGroup(configuration.ModelGroup) {}

// A copy is a new record: it is not enabled just because its source was.
BuildSettings::BuildSettings(const BuildSettings& other)
    : serverType(other.serverType), gameType(other.gameType), modelGroup(other.modelGroup),
      isUsingObb(other.isUsingObb), sendMailOnBuildSuccess(other.sendMailOnBuildSuccess) {}

// Leaves g_enabled alone. Assigning to the enabled record changes what the static getters return
// from then on.
BuildSettings& BuildSettings::operator=(const BuildSettings& other) {
    serverType = other.serverType;
    gameType = other.gameType;
    modelGroup = other.modelGroup;
    isUsingObb = other.isUsingObb;
    sendMailOnBuildSuccess = other.sendMailOnBuildSuccess;
    return *this;
}

BuildSettings::~BuildSettings() {
    // No earlier record is restored: enable A, then B, destroy B, and the process default answers
    // although A still exists.
    if (g_enabled == this) {
        g_enabled = nullptr;
    }
}

void BuildSettings::Enable() {
    g_enabled = this;
}

bool BuildSettings::IsInstance() const {
    // With no record enabled, this creates the process default and compares against it.
    return &Instance() == this;
}

BuildSettings& BuildSettings::Instance() {
    return g_enabled != nullptr ? *g_enabled : ProcessDefault();
}

ServerTypeEnum BuildSettings::ServerType() {
    return Instance().serverType;
}
void BuildSettings::SetServerType(ServerTypeEnum value) {
    // Writes to whichever record is the instance now; BuildConfiguration is untouched.
    Instance().serverType = value;
}
GameTypeEnum BuildSettings::GameType() {
    return Instance().gameType;
}
void BuildSettings::SetGameType(GameTypeEnum value) {
    Instance().gameType = value;
}
std::int32_t BuildSettings::ModelGroup() {
    return Instance().modelGroup;
}
bool BuildSettings::IsUsingObb() {
    return Instance().isUsingObb;
}
void BuildSettings::SetIsUsingObb(bool value) {
    Instance().isUsingObb = value;
}
bool BuildSettings::SendMailOnBuildSuccess() {
    return Instance().sendMailOnBuildSuccess;
}
void BuildSettings::SetSendMailOnBuildSuccess(bool value) {
    Instance().sendMailOnBuildSuccess = value;
}

} // namespace core
