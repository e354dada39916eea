#pragma once

#include "core/asset_manager_cache.h"
#include "core/asset_template.h"
#include "engine/component.h"
#include "engine/content_catalog.h"
#include "engine/device_info.h"
#include "engine/game_object.h"
#include "engine/promise.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/widgets/material.h"
#include "engine/widgets/texture.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace core {

// Loads assets by path over frames and hands them out as promises. The content catalog is asked
// first; a path it does not know comes from the built-in resources (or, for a template, from the
// engine's registered templates). Callers of one path and type share one load while it is in
// flight. Loads never reject: a missing asset resolves null.
class AssetsLoader {
public:
    using ProgressCallback = std::function<void(float)>;
    template <class T> using AssetMap = std::map<std::string, std::shared_ptr<T>>;

    // Error kind of a failed picture download.
    static constexpr std::string_view IMAGE_DOWNLOAD_ERROR = "ImageDownload";
    // A path the catalog knows is tried this many more times before it resolves nothing.
    static constexpr int CATALOG_RETRIES = 1;
    // Error kind of a further catalog that did not load.
    static constexpr std::string_view CATALOG_LOAD_ERROR = "CatalogLoad";
    // Error kind of a platform that has no catalog folder.
    static constexpr std::string_view UNSUPPORTED_PLATFORM_ERROR = "ArgumentOutOfRange";

    // The shader the drawing side has under a name; empty when it has none.
    using ShaderFinder = std::function<std::string(std::string_view shader_name)>;

    // Loads run as routines on the host, which must outlive the loader.
    explicit AssetsLoader(engine::Component& host);
    AssetsLoader(const AssetsLoader&) = delete;
    AssetsLoader& operator=(const AssetsLoader&) = delete;
    ~AssetsLoader() = default;

    engine::Engine& GetEngine() const { return m_host.GetEngine(); }

    // Only the first caller's progress callback of a shared load is called.
    template <class T>
    engine::Promise<std::shared_ptr<T>> Load(const std::string& path, ProgressCallback progress = {}) {
        using Result = engine::Promise<std::shared_ptr<T>>;
        const std::type_index type(typeid(T));
        auto loading = m_now_loading.find(path);
        if (loading != m_now_loading.end() && loading->second.type == type) {
            return *std::static_pointer_cast<Result>(loading->second.promise);
        }
        Result result;
        if (const engine::LoadedAsset* cached = m_cache.Find(path)) {
            result.Resolve(cached->As<T>());
            return result;
        }
        const uint64_t id = ++m_next_load_id;
        m_now_loading.insert_or_assign(path, InFlight{type, std::make_shared<Result>(result), id});
        result.Finally([this, alive = std::weak_ptr<char>(m_alive), path, id] {
            if (!alive.expired()) {
                ForgetLoad(path, id);
            }
        });
        StartLoad(path, std::move(progress),
                  [result](const engine::LoadedAsset& asset) { result.Resolve(asset.As<T>()); });
        return result;
    }

    // Loads every path at once. Progress is the share of paths done after each one (a path listed
    // twice counts twice), then 1.
    template <class T>
    engine::Promise<AssetMap<T>> Load(const std::vector<std::string>& paths, ProgressCallback progress = {}) {
        engine::Promise<AssetMap<T>> result;
        if (paths.empty()) {
            if (progress) {
                progress(1.0f);
            }
            result.Resolve({});
            return result;
        }
        struct Gather {
            AssetMap<T> assets;
            size_t done = 0;
            size_t total = 0;
            ProgressCallback progress;
        };
        auto gather = std::make_shared<Gather>();
        gather->total = paths.size();
        gather->progress = std::move(progress);
        for (const std::string& path : paths) {
            Load<T>(path).Done([gather, result, path](const std::shared_ptr<T>& asset) {
                gather->assets.insert_or_assign(path, asset);
                ++gather->done;
                if (gather->progress) {
                    gather->progress(static_cast<float>(gather->done) / static_cast<float>(gather->total));
                }
                if (gather->done == gather->total) {
                    if (gather->progress) {
                        gather->progress(1.0f);
                    }
                    result.Resolve(std::move(gather->assets));
                }
            });
        }
        return result;
    }

    // Load, then keeps the asset until it is released. A load that gave nothing is not kept, so
    // the next load of the path tries again.
    template <class T>
    engine::Promise<std::shared_ptr<T>> LoadAndCache(const std::string& path, ProgressCallback progress = {}) {
        return Load<T>(path, std::move(progress))
            .Then([this, alive = std::weak_ptr<char>(m_alive), path](const std::shared_ptr<T>& asset) {
                if (!alive.expired()) {
                    Keep(path, asset ? engine::LoadedAsset(asset, typeid(T)) : engine::LoadedAsset());
                }
                return asset;
            });
    }

    template <class T>
    engine::Promise<AssetMap<T>> LoadAndCache(const std::vector<std::string>& paths, ProgressCallback progress = {}) {
        return Load<T>(paths, std::move(progress))
            .Then([this, alive = std::weak_ptr<char>(m_alive)](const AssetMap<T>& assets) {
                if (!alive.expired()) {
                    for (const auto& [path, asset] : assets) {
                        Keep(path, asset ? engine::LoadedAsset(asset, typeid(T)) : engine::LoadedAsset());
                    }
                }
                return assets;
            });
    }

    // At once from the built-in resources or templates only; no cache, no catalog.
    template <class T> std::shared_ptr<T> LoadSync(std::string_view path) const {
        if (auto asset = GetEngine().GetResources().Load<T>(path)) {
            return asset;
        }
        if constexpr (std::is_same_v<T, AssetTemplate>) {
            if (GetEngine().HasTemplate(path)) {
                return std::make_shared<AssetTemplate>(std::string(path));
            }
        }
        return nullptr;
    }

    // Forgets the cached asset and the catalog loads recorded for the path.
    void UnloadCatalogAsset(const std::string& path);
    void UnloadCatalogAsset(const std::vector<std::string>& paths);
    // Empties the cache and the list of built-in assets; loads in flight go on.
    engine::Promise<void> UnloadAll();
    // Counts the unloads (all or one path), so a holder of its own view of the loaded assets knows when to forget it.
    uint64_t Unloads() const { return m_unloads; }

    // Takes the catalog's keys and registers the window and screen templates among them by the
    // last part of their key, then calls on_done.
    void CatalogInit(const std::function<void()>& on_done);
    // The catalog key of a window template by the window type's name (without namespace).
    std::optional<std::string> TryGetPathByType(std::string_view type_name) const;

    // Loads further content catalogs strictly one after another, from the download address. The
    // progress is the mean of the catalogs' own progress, those not started counting 0. The first
    // failure rejects with its error and the catalogs after it are not loaded; an empty list resolves
    // at once.
    engine::Promise<void> LoadAdditionContentCatalog(const std::vector<std::string>& names,
                                                     ProgressCallback progress = {});
    // Loads one catalog: from the catalogs built with the game when is_local, else from
    // ResourcesLoadServerPath() + "/" + BuildTarget() + "/" + name. Progress each frame, then 1. A
    // failure (a bad name, an unsupported platform, the load itself) logs "Error catalog loading: ..."
    // and rejects.
    engine::Promise<void> LoadAdditionContentCatalog(const std::string& name, ProgressCallback progress = {},
                                                     bool is_local = false);
    // Base address of the downloadable catalogs; empty in this build.
    const std::string& ResourcesLoadServerPath() const { return m_resources_load_server_path; }
    void SetResourcesLoadServerPath(std::string address) { m_resources_load_server_path = std::move(address); }

    // The catalog folder of the device's platform. Throws std::out_of_range, its message naming the
    // platform, for one that has no catalogs.
    std::string BuildTarget() const;
    static std::string BuildTarget(engine::Platform platform);

    // Templates are built when instantiated here, so this takes what a template built: on every
    // sprite renderer and particle system of the object's tree, inactive ones included, the shader of
    // the material is bound again to the one the drawing side finds by that name, and every world
    // skeleton gets the world back-end's ChangeShader. Other assets are left alone.
    template <class T> void FixSpritesShaders(T& asset) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            FixObjectShaders(asset);
        }
    }
    // Null restores the default, which finds every shader under its own name.
    void SetShaderFinder(ShaderFinder finder);

    // Downloads a PNG picture. A transport error, an error status or a body that is not a picture
    // rejects with "Error while loading URL " + address.
    engine::Promise<std::shared_ptr<engine::Texture>> LoadURLImage(const std::string& address);

    AssetManagerCache& Cache() { return m_cache; }
    const AssetManagerCache& Cache() const { return m_cache; }
    bool IsLoading(std::string_view path) const { return m_now_loading.find(path) != m_now_loading.end(); }
    // Where each path was found in the catalog, one entry per successful catalog load.
    const std::map<std::string, std::vector<std::string>, std::less<>>& LoadedCatalogHandles() const {
        return m_loaded_catalog_handles;
    }
    size_t LoadedResourceCount() const { return m_loaded_resources.size(); }
    const std::set<std::string, std::less<>>& CatalogKeys() const { return m_catalog_keys; }
    const std::map<std::string, std::string, std::less<>>& CatalogWindows() const { return m_catalog_windows; }

    // Turns on the informational load lines.
    void SetNeedLog(bool need_log) { m_need_log = need_log; }
    bool NeedLog() const { return m_need_log; }

private:
    using Done = std::function<void(const engine::LoadedAsset&)>;

    struct InFlight {
        std::type_index type;
        std::shared_ptr<void> promise; // the engine::Promise<std::shared_ptr<T>> of that type
        uint64_t id = 0;
    };

    void StartLoad(const std::string& path, ProgressCallback progress, Done done);
    engine::Routine CatalogRoutine(std::weak_ptr<char> alive, std::string path, std::string location,
                                   ProgressCallback progress, Done done);
    engine::Routine BuiltInRoutine(std::weak_ptr<char> alive, std::string path, ProgressCallback progress, Done done);
    static engine::Routine FollowProgress(std::shared_ptr<engine::AsyncOperation> request, ProgressCallback progress);
    engine::Routine CatalogLoadRoutine(std::weak_ptr<char> alive, std::shared_ptr<engine::CatalogLoadOperation> load,
                                       std::string address, ProgressCallback progress, engine::Promise<void> result);
    struct CatalogChain;
    void LoadCatalogOfChain(const std::shared_ptr<CatalogChain>& chain, size_t index);
    void FixObjectShaders(engine::GameObject& object);
    // The material with its shader found again; false (with a warning) when the shader is not found.
    bool RebindShader(engine::Material& material, const engine::GameObject& owner) const;
    void ForgetLoad(const std::string& path, uint64_t id);
    void Keep(const std::string& path, engine::LoadedAsset asset);
    void RememberResource(const std::string& path, const engine::LoadedAsset& asset);

    engine::Component& m_host;
    // Routines and continuations check it, so that nothing reaches a destroyed loader.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
    std::map<std::string, InFlight, std::less<>> m_now_loading;
    uint64_t m_next_load_id = 0;
    uint64_t m_unloads = 0;
    AssetManagerCache m_cache;
    std::map<std::string, std::vector<std::string>, std::less<>> m_loaded_catalog_handles;
    std::map<std::string, engine::LoadedAsset, std::less<>> m_loaded_resources;
    std::set<std::string, std::less<>> m_catalog_keys;
    std::map<std::string, std::string, std::less<>> m_catalog_windows;
    bool m_need_log = false;
    std::string m_resources_load_server_path;
    ShaderFinder m_shader_finder;
};

} // namespace core
