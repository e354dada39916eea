/*
 * Keeps two lookup tables from window class to template path, one keyed by simple name and filled
 * with built-in rows, the other keyed by type and empty until a class registers itself. Both are
 * function-local statics reached through accessors, so either is ready whenever a lookup or a
 * registration first asks for it. Registrations pass a shared check and then a shared
 * insert-or-replace step. Lookups by type try the type table first and fall back to the simple
 * name.
 */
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
        // "InfoWindow" gets the path "Windows/InfoWindow", so a name belongs in this list only
        // when its template is called exactly the same. Emplace keeps the first row of a key, so a
        // name listed twice changes nothing.
        rows.emplace(name, std::string("Windows/") + name);
    }
    // The template itself is named with a capital I; the path must match it.
    rows.emplace("BuyEnergyWindow", "Windows/BuyEnergyWIndow");
    return rows;
}

} // namespace

// Built on the first call, so a Register that runs during static initialisation still finds the
// built-in rows in place and can replace them.
WindowsHolder::Table& WindowsHolder::MutableTable() {
    static Table table = BuiltInRows();
    return table;
}

const WindowsHolder::Table& WindowsHolder::Windows() {
    return MutableTable();
}

std::unordered_map<std::type_index, std::string>& WindowsHolder::TypeRows() {
    static std::unordered_map<std::type_index, std::string> rows;
    return rows;
}

std::optional<std::string> WindowsHolder::TryGetPath(std::string_view class_name) {
    const Table& table = Windows();
    // The table's transparent comparator lets a string_view be searched for without building a
    // string.
    auto it = table.find(class_name);
    if (it == table.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<std::string> WindowsHolder::TryGetPath(std::type_index type, std::string_view class_name) {
    const std::string* path = FindPath(type, class_name);
    return path != nullptr ? std::optional<std::string>(*path) : std::nullopt;
}

// The pointer leads into the table itself. Adding other rows leaves it valid in both map types,
// since neither moves its elements on insertion.
const std::string* WindowsHolder::FindPath(std::type_index type, std::string_view class_name) {
    const auto& rows = TypeRows();
    if (auto it = rows.find(type); it != rows.end()) {
        return &it->second;
    }
    const Table& table = Windows();
    auto it = table.find(class_name);
    return it != table.end() ? &it->second : nullptr;
}

namespace {

bool CheckRow(const std::string& class_name, const std::string& path) {
    if (class_name.empty() || path.empty()) {
        core::GameLogger::error("[WindowsHolder] a window row needs a class name and a path (got \"" + class_name +
                                "\" -> \"" + path + "\")");
        return false;
    }
    return true;
}

// Adds the row, or replaces it with a warning when the path differs.
template <class Rows, class Key>
void PutRow(Rows& rows, Key key, const std::string& class_name, std::string path) {
    // The search comes before the key is moved, and the key is given up only when a new row is
    // made. Registering the same path again falls through both branches silently.
    auto it = rows.find(key);
    if (it == rows.end()) {
        rows.emplace(std::move(key), std::move(path));
        return;
    }
    if (it->second != path) {
        // The message reads both the old and the new path, so it has to be written before the
        // assignment moves the new one into the row.
        core::GameLogger::warning("[WindowsHolder] " + class_name + " now opens \"" + path + "\" instead of \"" +
                                  it->second + "\"");
        it->second = std::move(path);
    }
}

} // namespace

bool WindowsHolder::Register(std::string class_name, std::string path) {
    if (!CheckRow(class_name, path)) {
        return false;
    }
    // The class name is moved away as the key, so the messages need a copy of their own.
    const std::string name = class_name;
    PutRow(MutableTable(), std::move(class_name), name, std::move(path));
    return true;
}

bool WindowsHolder::Register(std::type_index type, const std::string& class_name, std::string path) {
    if (!CheckRow(class_name, path)) {
        return false;
    }
    PutRow(TypeRows(), type, class_name, std::move(path));
    return true;
}

// For "ui::Box<a::B>" the first "::" sets start to 4; the second lies at depth 1 and is skipped,
// which gives "Box<a::B>". A name without "::" comes back whole.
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
