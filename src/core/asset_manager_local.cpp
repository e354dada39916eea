/*
 * Collects paths without duplicates, in first-seen order, and releases them together.
 */
#include "core/asset_manager_local.h"

#include <algorithm>

namespace core {

void AssetManagerLocal::AddPath(const std::string& path) {
    if (std::find(m_paths.begin(), m_paths.end(), path) == m_paths.end()) {
        m_paths.push_back(path);
    }
}

void AssetManagerLocal::AddPath(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        AddPath(path);
    }
}

// The list must be handed to the loader before it is cleared. A load still in flight adds its path
// afterwards, for the next Unload.
void AssetManagerLocal::Unload() {
    m_manager.Loader().UnloadCatalogAsset(m_paths);
    m_paths.clear();
}

} // namespace core
