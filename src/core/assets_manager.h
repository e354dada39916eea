#pragma once

#include "core/asset_template.h"
#include "core/assets_loader.h"
#include "core/game_logger.h"
#include "core/local_file_loader.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/promise.h"
#include "foundation/singleton.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The assets service: loads and instantiates art, sound and interface templates by path. Made
// once through Singleton<AssetsManager>::Create(); it can also be added to any object (tests do),
// and its loaders run their routines on it.
class AssetsManager : public foundation::Singleton<AssetsManager> {
public:
    // Put in front of relative addresses by GetGlobalURL; empty in this build.
    static constexpr std::string_view PARTS_URL = "";

    // The singleton's Create() stays reachable beside the template-creating Create<T>.
    using foundation::Singleton<AssetsManager>::Create;

    AssetsManager();
    AssetsManager(const AssetsManager&) = delete;
    AssetsManager& operator=(const AssetsManager&) = delete;
    ~AssetsManager() override;

    AssetsLoader& Loader() { return *m_loader; }
    LocalFileLoader& LocalLoader() { return *m_local_loader; }

    // Loads the template (kept in the cache when need_cache) and instantiates it under the parent;
    // T is a component of the new object, or GameObject for the object itself. Resolves null when
    // the template did not load, lacks a T, or a parent was given and is gone by then.
    template <class T>
    engine::Promise<T*> Create(const std::string& path, engine::GameObject* parent = nullptr, bool need_cache = false) {
        if (path.empty()) {
            LogCreateRefused(path);
            return engine::Promise<T*>::Resolved(nullptr);
        }
        const bool has_parent = parent != nullptr;
        engine::Handle<engine::GameObject> parent_handle(parent);
        engine::Engine* engine = &GetEngine();
        auto load = need_cache ? m_loader->LoadAndCache<AssetTemplate>(path) : m_loader->Load<AssetTemplate>(path);
        return load.Then([engine, has_parent, parent_handle](const std::shared_ptr<AssetTemplate>& found) -> T* {
            engine::GameObject* target = parent_handle.Get();
            if (!found || (has_parent && !target)) {
                return nullptr;
            }
            return found->InstantiateAs<T>(*engine, target);
        });
    }

    // At once, from the registered templates only; null when the path names none.
    template <class T> T* CreateSync(const std::string& path, engine::GameObject* parent = nullptr) {
        auto found = m_loader->LoadSync<AssetTemplate>(path);
        return found ? found->InstantiateAs<T>(GetEngine(), parent) : nullptr;
    }

    bool HasCatalogKey(std::string_view path) const;
    // Every catalog key that begins with the prefix.
    std::vector<std::string> GetAssetsPath(std::string_view prefix) const;
    // Bytes still to download for the key: 0 when the catalog has it (its content ships with the
    // game), -1 when it does not.
    engine::Promise<int64_t> GetDownloadSizeAsync(const std::string& key) const;
    static std::string GetGlobalURL(std::string_view relative_path);

private:
    void LogCreateRefused(const std::string& path) const;

    std::unique_ptr<AssetsLoader> m_loader;
    std::unique_ptr<LocalFileLoader> m_local_loader;
};

} // namespace core
