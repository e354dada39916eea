#include "ui/windows_holder.h"

#include "core/game_logger.h"

namespace ui {

namespace {

WindowsHolder::Table BuiltInRows() {
    WindowsHolder::Table rows;
    const char* const names[] = {
        "ArtifactInfoWindow",
        "ArtifactWheelWindow",
        "BossRewardWindow",
        "BuyNotificationWindow",
        "BuyPassWindow",
        "ChangeNameWindow",
        "ChangePortraitWindow",
        "ClaimedItemWindow",
        "ClaimedManyWindow",
        "ClaimedMythicWindow",
        "ClaimedOneWindow",
        "ComingSoonWindow",
        "CoopIntroWindow",
        "ForcedUpdateWindow",
        "HuntingWindow",
        "InfoWindow",
        "InfoWindowEditor",
        "LevelEndWindow",
        "LevelUpWindow",
        "LookingForCoopWindow",
        "MiningWindow",
        "MissionsWindow",
        "MythicUnitsWindow",
        "NoConnectionWindow",
        "OfferFirstPayWindow",
        "OfflineEarningsWindow",
        "PassWindow",
        "PauseWindow",
        "PlayerProfileWindow",
        "QuestsWindow",
        "RecruitWindow",
        "RibbonBossClearWindow",
        "RibbonBossWaveWindow",
        "RibbonGameOverByBossWindow",
        "RibbonHurryUpWindow",
        "RibbonManyMonstersWindow",
        "RibbonNewWaveWindow",
        "RibbonSummonMythicWindow",
        "RibbonUnitSummonWindow",
        "SettingsWindow",
        "TestRewardWindow",
        "TutorNewElementWindow",
        "UnitInfoWindow",
        "UnitRecruitWindow",
    };
    for (const char* name : names) {
        rows.emplace(name, std::string("Windows/") + name);
    }
    // The template itself is named with a capital I; the path must match it.
    rows.emplace("BuyEnergyWindow", "Windows/BuyEnergyWIndow");
    return rows;
}

} // namespace

WindowsHolder::Table& WindowsHolder::MutableTable() {
    static Table table = BuiltInRows();
    return table;
}

const WindowsHolder::Table& WindowsHolder::Windows() {
    return MutableTable();
}

std::optional<std::string> WindowsHolder::TryGetPath(std::string_view class_name) {
    const Table& table = Windows();
    auto it = table.find(class_name);
    if (it == table.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool WindowsHolder::Register(std::string class_name, std::string path) {
    if (class_name.empty() || path.empty()) {
        core::GameLogger::error("[WindowsHolder] a window row needs a class name and a path (got \"" + class_name +
                                "\" -> \"" + path + "\")");
        return false;
    }
    Table& table = MutableTable();
    auto it = table.find(class_name);
    if (it == table.end()) {
        table.emplace(std::move(class_name), std::move(path));
        return true;
    }
    if (it->second != path) {
        core::GameLogger::warning("[WindowsHolder] " + class_name + " now opens \"" + path + "\" instead of \"" +
                                  it->second + "\"");
        it->second = std::move(path);
    }
    return true;
}

std::string WindowsHolder::SimpleName(std::string_view full_name) {
    // The last "::" outside template arguments ends the qualification.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < full_name.size(); ++i) {
        const char c = full_name[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < full_name.size() && full_name[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return std::string(full_name.substr(start));
}

} // namespace ui
