#include "core/assets_manager.h"

#include "engine/engine.h"

#include <algorithm>

namespace core {

AssetsManager::AssetsManager()
    : m_loader(std::make_unique<AssetsLoader>(*this)), m_local_loader(std::make_unique<LocalFileLoader>(*m_loader)) {}

AssetsManager::~AssetsManager() = default;

void AssetsManager::LogCreateRefused(const std::string& path) const {
    GameLogger::error(std::string("[ERROR] path null: ") + (path.empty() ? "True" : "False") +
                      " loader null: " + (m_loader ? "False" : "True"));
}

bool AssetsManager::HasCatalogKey(std::string_view path) const {
    const std::vector<std::string> keys = GetEngine().Catalog().Keys();
    return std::find(keys.begin(), keys.end(), path) != keys.end();
}

std::vector<std::string> AssetsManager::GetAssetsPath(std::string_view prefix) const {
    std::vector<std::string> found;
    for (std::string& key : GetEngine().Catalog().Keys()) {
        if (std::string_view(key).starts_with(prefix)) {
            found.push_back(std::move(key));
        }
    }
    return found;
}

engine::Promise<int64_t> AssetsManager::GetDownloadSizeAsync(const std::string& key) const {
    const bool known = GetEngine().Catalog().Locate(key, nullptr);
    return engine::Promise<int64_t>::Resolved(known ? 0 : -1);
}

std::string AssetsManager::GetGlobalURL(std::string_view relative_path) {
    return std::string(PARTS_URL) + std::string(relative_path);
}

} // namespace core
