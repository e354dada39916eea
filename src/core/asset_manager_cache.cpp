/*
 * Keeps at most one asset for each path in an ordered map that can be searched without building a
 * string.
 */
#include "core/asset_manager_cache.h"

namespace core {

// A null asset leaves an earlier entry for the path in place.
void AssetManagerCache::Add(const std::string& path, engine::LoadedAsset asset) {
    if (asset) {
        m_assets.insert_or_assign(path, std::move(asset));
    }
}

void AssetManagerCache::Add(const std::map<std::string, engine::LoadedAsset>& assets) {
    for (const auto& [path, asset] : assets) {
        Add(path, asset);
    }
}

// The pointer refers into the map and holds until that entry is removed or the cache is cleared.
const engine::LoadedAsset* AssetManagerCache::Find(std::string_view path) const {
    auto it = m_assets.find(path);
    return it == m_assets.end() ? nullptr : &it->second;
}

void AssetManagerCache::Remove(std::string_view path) {
    auto it = m_assets.find(path);
    if (it != m_assets.end()) {
        m_assets.erase(it);
    }
}

} // namespace core
