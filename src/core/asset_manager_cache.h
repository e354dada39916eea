#pragma once

#include "engine/resources.h"

#include <map>
#include <string>
#include <string_view>

namespace core {

// Assets kept by path until they are released or everything is unloaded.
class AssetManagerCache {
public:
    // Null assets are refused: an empty entry would answer every later load with nothing.
    void Add(const std::string& path, engine::LoadedAsset asset);
    // Copies every entry that holds an asset, replacing earlier entries of the same path.
    void Add(const std::map<std::string, engine::LoadedAsset>& assets);
    const engine::LoadedAsset* Find(std::string_view path) const;
    bool Contains(std::string_view path) const { return Find(path) != nullptr; }
    void Remove(std::string_view path);
    void Clear() { m_assets.clear(); }
    size_t Count() const { return m_assets.size(); }

private:
    std::map<std::string, engine::LoadedAsset, std::less<>> m_assets;
};

} // namespace core
