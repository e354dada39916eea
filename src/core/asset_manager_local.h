/*
 * Forwards creating and loading to the assets service and notes the path of each request once its
 * promise resolves. The templates pass the service's promise through Remember, which attaches the
 * bookkeeping and gives the same promise back. Unload later releases what has been noted so far.
 * The manager is held by reference and must outlive this object.
 */
#pragma once

#include "core/assets_manager.h"
#include "engine/game_object.h"
#include "engine/promise.h"

#include <memory>
#include <string>
#include <vector>

namespace core {

// Remembers the paths a screen loaded through it, so that the screen can release its own assets
// with Unload(). Every operation returns the service's promise unchanged.
class AssetManagerLocal {
public:
    // Destroying the object releases nothing: the destructor is the default one, so the owner
    // calls Unload itself.
    explicit AssetManagerLocal(AssetsManager& manager) : m_manager(manager) {}
    AssetManagerLocal(const AssetManagerLocal&) = delete;
    AssetManagerLocal& operator=(const AssetManagerLocal&) = delete;
    ~AssetManagerLocal() = default;

    template <class T> engine::Promise<T*> Create(const std::string& path, engine::GameObject* parent = nullptr) {
        return Remember(m_manager.Create<T>(path, parent), path);
    }
    template <class T>
    engine::Promise<std::shared_ptr<T>> Load(const std::string& path, AssetsLoader::ProgressCallback progress = {}) {
        return Remember(m_manager.Loader().Load<T>(path, std::move(progress)), path);
    }
    template <class T>
    engine::Promise<AssetsLoader::AssetMap<T>> Load(const std::vector<std::string>& paths,
                                                    AssetsLoader::ProgressCallback progress = {}) {
        return Remember(m_manager.Loader().Load<T>(paths, std::move(progress)), paths);
    }
    template <class T>
    engine::Promise<std::shared_ptr<T>> LoadAndCache(const std::string& path,
                                                     AssetsLoader::ProgressCallback progress = {}) {
        return Remember(m_manager.Loader().LoadAndCache<T>(path, std::move(progress)), path);
    }
    template <class T>
    engine::Promise<AssetsLoader::AssetMap<T>> LoadAndCache(const std::vector<std::string>& paths,
                                                            AssetsLoader::ProgressCallback progress = {}) {
        return Remember(m_manager.Loader().LoadAndCache<T>(paths, std::move(progress)), paths);
    }

    void AddPath(const std::string& path);
    void AddPath(const std::vector<std::string>& paths);
    // Releases every remembered path through the service's loader and forgets them.
    void Unload();
    const std::vector<std::string>& Paths() const { return m_paths; }

private:
    // Paths is one string or a vector, and the matching AddPath overload is chosen by its type.
    // The path is noted on resolution, so a request still in flight is not in Paths() yet. A load
    // that resolves null is noted too.
    template <class P, class Paths> P Remember(P promise, Paths paths) {
        // The weak reference is tested before this is used, because the promise can resolve after
        // the screen has destroyed its AssetManagerLocal.
        promise.Done([alive = std::weak_ptr<char>(m_alive), this, paths = std::move(paths)](const auto&) {
            if (!alive.expired()) {
                AddPath(paths);
            }
        });
        return promise;
    }

    AssetsManager& m_manager;
    // Holds no data of interest; its lifetime tells the callbacks whether this object still
    // exists.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
    std::vector<std::string> m_paths;
};

} // namespace core
