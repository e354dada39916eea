#include "core/assets_loader.h"

#include "core/game_logger.h"
#include "core/png_codec.h"
#include "engine/engine.h"
#include "engine/http_client.h"

namespace core {

AssetsLoader::AssetsLoader(engine::Component& host) : m_host(host) {}

void AssetsLoader::StartLoad(const std::string& path, ProgressCallback progress, Done done) {
    std::string location;
    if (GetEngine().Catalog().Locate(path, &location)) {
        if (location.empty()) {
            location = path;
        }
        m_host.StartRoutine(CatalogRoutine(m_alive, path, std::move(location), std::move(progress), std::move(done)));
        return;
    }
    m_host.StartRoutine(BuiltInRoutine(m_alive, path, std::move(progress), std::move(done)));
}

engine::Routine AssetsLoader::FollowProgress(std::shared_ptr<engine::ResourceRequest> request,
                                             ProgressCallback progress) {
    while (!request->IsDone()) {
        if (progress) {
            progress(request->Progress());
        }
        co_await engine::WaitFrames(1);
    }
    if (progress) {
        progress(1.0f);
    }
}

engine::Routine AssetsLoader::CatalogRoutine(std::weak_ptr<char> alive, std::string path, std::string location,
                                             ProgressCallback progress, Done done) {
    for (int attempt = 0;; ++attempt) {
        if (m_need_log) {
            GameLogger::debug("[AssetsLoader] Trying " + path + " in the content catalogs");
        }
        auto request = GetEngine().GetResources().LoadAsync(location);
        co_await FollowProgress(request, progress);
        if (alive.expired()) {
            co_return;
        }
        if (const engine::LoadedAsset& asset = request->Asset()) {
            m_loaded_catalog_handles[path].push_back(location);
            if (m_need_log) {
                GameLogger::debug("[AssetsLoader] " + path + " loaded from the content catalogs");
            }
            done(asset);
            co_return;
        }
        if (attempt >= CATALOG_RETRIES) {
            GameLogger::error("[AssetsLoader] " + path + " could not be loaded from the content catalogs");
            done(engine::LoadedAsset());
            co_return;
        }
        if (m_need_log) {
            GameLogger::debug("[AssetsLoader] " + path + " failed in the content catalogs, trying again");
        }
    }
}

engine::Routine AssetsLoader::BuiltInRoutine(std::weak_ptr<char> alive, std::string path, ProgressCallback progress,
                                             Done done) {
    if (m_need_log) {
        GameLogger::debug("Trying get " + path + " from resources");
    }
    engine::Engine& engine = GetEngine();
    engine::LoadedAsset asset;
    if (!engine.GetResources().Exists(path) && engine.HasTemplate(path)) {
        // Templates are built on demand; the load still takes a frame, like every other load.
        if (progress) {
            progress(0.0f);
        }
        co_await engine::WaitFrames(1);
        if (alive.expired()) {
            co_return;
        }
        if (progress) {
            progress(1.0f);
        }
        asset = engine::LoadedAsset(std::make_shared<AssetTemplate>(path), typeid(AssetTemplate));
    } else {
        auto request = engine.GetResources().LoadAsync(path);
        co_await FollowProgress(request, progress);
        if (alive.expired()) {
            co_return;
        }
        asset = request->Asset();
    }
    if (!asset) {
        if (m_need_log) {
            GameLogger::debug(path + " not loaded from resources");
        }
        done(engine::LoadedAsset());
        co_return;
    }
    RememberResource(path, asset);
    if (m_need_log) {
        GameLogger::debug(path + " loaded from resources");
    }
    done(asset);
}

void AssetsLoader::ForgetLoad(const std::string& path, uint64_t id) {
    auto it = m_now_loading.find(path);
    if (it != m_now_loading.end() && it->second.id == id) {
        m_now_loading.erase(it);
    }
}

void AssetsLoader::Keep(const std::string& path, engine::LoadedAsset asset) {
    if (!asset) {
        if (m_need_log) {
            GameLogger::debug("[AssetsLoader] " + path + " gave nothing; it is not cached and will be loaded again");
        }
        return;
    }
    m_cache.Add(path, std::move(asset));
}

void AssetsLoader::RememberResource(const std::string& path, const engine::LoadedAsset& asset) {
    m_loaded_resources.try_emplace(path, asset);
}

void AssetsLoader::UnloadCatalogAsset(const std::string& path) {
    m_cache.Remove(path);
    auto it = m_loaded_catalog_handles.find(path);
    if (it != m_loaded_catalog_handles.end()) {
        m_loaded_catalog_handles.erase(it);
    }
}

void AssetsLoader::UnloadCatalogAsset(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        UnloadCatalogAsset(path);
    }
}

engine::Promise<void> AssetsLoader::UnloadAll() {
    m_cache.Clear();
    m_loaded_resources.clear();
    return engine::Promise<void>::Resolved();
}

void AssetsLoader::CatalogInit(const std::function<void()>& on_done) {
    for (std::string& key : GetEngine().Catalog().Keys()) {
        const size_t slash = key.rfind('/');
        std::string last = slash == std::string::npos ? key : key.substr(slash + 1);
        if (last.find("Screen") != std::string::npos || last.find("Window") != std::string::npos) {
            m_catalog_windows.insert_or_assign(std::move(last), key);
        }
        m_catalog_keys.insert(std::move(key));
    }
    if (on_done) {
        on_done();
    }
}

std::optional<std::string> AssetsLoader::TryGetPathByType(std::string_view type_name) const {
    auto it = m_catalog_windows.find(type_name);
    if (it == m_catalog_windows.end()) {
        return std::nullopt;
    }
    return it->second;
}

engine::Promise<std::shared_ptr<engine::Texture>> AssetsLoader::LoadURLImage(const std::string& address) {
    engine::Promise<std::shared_ptr<engine::Texture>> result;
    engine::HttpRequest request;
    request.method = "GET";
    request.url = address;
    request.content_type.clear();
    GetEngine().Http().Send(std::move(request), [result, address](const engine::HttpResponse& response) {
        const std::string message = "Error while loading URL " + address;
        if (!response.Ok()) {
            GameLogger::debug("[AssetsLoader] " + address + ": " + engine::HttpResultKindName(response.kind) + " " +
                              std::to_string(response.status) + " " + response.error);
            result.Reject(engine::Error(std::string(IMAGE_DOWNLOAD_ERROR), message));
            return;
        }
        std::string why;
        std::shared_ptr<engine::Texture> texture = PngCodec::Decode(response.body, "", &why);
        if (!texture) {
            GameLogger::warning("[AssetsLoader] " + address + " did not give a picture: " + why);
            result.Reject(engine::Error(std::string(IMAGE_DOWNLOAD_ERROR), message));
            return;
        }
        result.Resolve(std::move(texture));
    });
    return result;
}

} // namespace core
