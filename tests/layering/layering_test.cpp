// Every source file may include only its own folder and the folders its library builds on.
#include "support/source_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Folder (as written in an include) -> folders it may include besides itself.
const std::map<std::string, std::set<std::string>>& AllowedIncludes() {
    static const std::map<std::string, std::set<std::string>> table = [] {
        std::map<std::string, std::set<std::string>> t;
        t["engine"] = {};
        t["engine/sdk"] = {"engine"};
        t["foundation"] = {"engine"};
        t["core"] = {"engine", "engine/sdk", "foundation"};
        t["static_data"] = {"engine", "engine/sdk", "foundation", "core"};
        // The battle reads the players' units and items and sends its own level start and end, and opens
        // its windows through the window service, so it sits above the network, player and UI layers.
        t["battle"] = {"engine", "engine/sdk", "foundation", "core", "static_data", "network", "player", "ui"};
        t["match"] = {"engine", "engine/sdk", "foundation", "core", "static_data", "network", "player", "ui", "battle"};
        t["network"] = {"engine", "engine/sdk", "foundation", "core", "static_data"};
        t["player"] = {"engine", "engine/sdk", "foundation", "core", "static_data", "network"};
        t["ui"] = {"engine", "engine/sdk", "foundation", "core", "static_data"};
        // The views that read the player state, drops and adverts.
        t["ui_views"] = {"engine", "engine/sdk", "foundation", "core", "static_data", "network", "player", "ui"};
        t["hud"] = {"engine", "engine/sdk", "foundation", "core",   "static_data",
                    "battle", "match",      "network",    "player", "ui", "ui_views"};
        t["windows"] = {"engine", "engine/sdk", "foundation", "core", "static_data", "battle",
                        "match",  "network",    "player",     "ui",   "hud", "ui_views"};
        // The tutorials steer the battle and the HUD and wait on windows.
        t["tutorials"] = {"engine", "engine/sdk", "foundation", "core", "static_data", "battle", "match",
                          "network", "player", "ui", "hud", "ui_views", "windows"};
        t["mobile"] = {"engine", "engine/sdk", "foundation", "core", "static_data", "network", "player", "ui"};
        t["social"] = {"engine", "engine/sdk", "foundation", "core", "network", "player"};
        t["server"] = {"engine"};
        std::set<std::string> everything;
        for (const auto& [folder, deps] : t) {
            everything.insert(folder);
        }
        // The root object creates and owns the services of every other library.
        t["game"] = everything;
        everything.insert("game");
        t["app"] = everything;
        return t;
    }();
    return table;
}

// The folder an include path names: "engine/sdk/x.h" -> "engine/sdk", "core/game.h" -> "core".
std::string FolderOfInclude(const std::string& path) {
    if (path.rfind("engine/sdk/", 0) == 0) {
        return "engine/sdk";
    }
    auto slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

struct Violation {
    std::string file;
    std::string include;
};

std::vector<Violation> CheckTree(const fs::path& root, const fs::path& tree, const std::string& prefix) {
    std::vector<Violation> violations;
    if (!fs::exists(tree)) {
        return violations;
    }
    const std::regex include_re(R"(^\s*#\s*include\s*"([^"]+)\")");
    const auto& table = AllowedIncludes();
    for (const auto& entry : fs::recursive_directory_iterator(tree)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const auto ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".hpp") {
            continue;
        }
        const std::string rel = fs::relative(entry.path(), tree).generic_string();
        std::string own = prefix.empty() ? FolderOfInclude(rel) : prefix;
        if (own.empty()) {
            continue;
        }
        auto allowed = table.find(own);
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, include_re)) {
                continue;
            }
            const std::string inc = m[1].str();
            const std::string folder = FolderOfInclude(inc);
            const bool dotted = inc.find("..") != std::string::npos;
            const bool known = allowed != table.end();
            const bool ok = !dotted && known && (folder == own || allowed->second.count(folder) > 0);
            if (!ok) {
                violations.push_back({fs::relative(entry.path(), root).generic_string(), inc});
            }
        }
    }
    return violations;
}

TEST(LayeringTest, FolderOfIncludeReadsTheFirstSegment) {
    EXPECT_EQ(FolderOfInclude("engine/promise.h"), "engine");
    EXPECT_EQ(FolderOfInclude("engine/sdk/adverts.h"), "engine/sdk");
    EXPECT_EQ(FolderOfInclude("battle/units/unit_view.h"), "battle");
    EXPECT_EQ(FolderOfInclude("local.h"), "");
}

TEST(LayeringTest, SourcesIncludeOnlyTheirDependencies) {
    const fs::path root = brantholm::SourceDir();
    auto violations = CheckTree(root, root / "src", "");
    auto server = CheckTree(root, root / "server", "server");
    violations.insert(violations.end(), server.begin(), server.end());
    for (const auto& v : violations) {
        ADD_FAILURE() << v.file << " includes \"" << v.include << "\", which its library does not build on";
    }
}

} // namespace
