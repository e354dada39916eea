/*
 * Turns paths into assets over frames. StartLoad chooses the catalog or the built-in route, and
 * the chosen routine follows its request frame by frame, then hands the asset, or an empty one, to
 * its done callback. Routines that use members after a wait carry a weak reference to m_alive and
 * test it first. Further content catalogs are loaded by a similar routine, but report through
 * promises that can reject. The rest drops records on unload, rebinds shaders on built objects and
 * downloads pictures.
 */
#include "core/assets_loader.h"

#include "core/game_logger.h"
#include "core/png_codec.h"
#include "core/skeleton_world_animation_controller.h"
#include "engine/engine.h"
#include "engine/http_client.h"
#include "engine/widgets/particle_system.h"
#include "engine/widgets/skeleton_animation.h"
#include "engine/widgets/sprite_renderer.h"

#include <numeric>
#include <stdexcept>

namespace core {

namespace {

std::string FindShaderByOwnName(std::string_view shader_name) {
    return std::string(shader_name);
}

// A name that stays one segment below the catalog folder: no way up, no separator of another system.
bool IsSafeCatalogName(std::string_view name) {
    // Refuses an empty name, any backslash and a leading slash before the segments are looked at.
    if (name.empty() || name.find('\\') != std::string_view::npos || name.starts_with('/')) {
        return false;
    }
    size_t start = 0;
    // Compares whole segments: in "a/../b" the first pass takes "a" (0 to 1), the second takes
    // ".." (2 to 4) and refuses the name, while "a..b" is one segment and passes. A trailing slash
    // gives a last empty segment, for which start equals the size and substr is still valid.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        if (name.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

} // namespace

// State of one list of catalogs, shared by the callbacks of its steps, which keep it alive until
// the last of them is gone.
struct AssetsLoader::CatalogChain {
    std::vector<std::string> names;
    std::vector<float> recorded; // each catalog's last reported progress
    ProgressCallback progress;
    engine::Promise<void> result;
};

AssetsLoader::AssetsLoader(engine::Component& host) : m_host(host), m_shader_finder(FindShaderByOwnName) {}

void AssetsLoader::StartLoad(const std::string& path, ProgressCallback progress, Done done) {
    std::string location;
    // The catalog decides the route: a path it knows is never looked for in the built-in
    // resources, even when its load fails.
    if (GetEngine().Catalog().Locate(path, &location)) {
        // A known path without a location of its own is loaded under the path itself.
        if (location.empty()) {
            location = path;
        }
        m_host.StartRoutine(CatalogRoutine(m_alive, path, std::move(location), std::move(progress), std::move(done)));
        return;
    }
    m_host.StartRoutine(BuiltInRoutine(m_alive, path, std::move(progress), std::move(done)));
}

// Parameters are taken by value because the coroutine outlives the call that started it, and the
// shared pointer keeps the request alive across the waits. A request that is already done gives
// the single report 1 without waiting a frame. The final 1 means finished, not succeeded.
engine::Routine AssetsLoader::FollowProgress(std::shared_ptr<engine::AsyncOperation> request,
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
    // With CATALOG_RETRIES at 1, attempt 0 fails and 0 >= 1 is false, so a second request is made;
    // when attempt 1 fails too, 1 >= 1 ends the loop with an empty asset. Progress starts anew
    // with every attempt.
    for (int attempt = 0;; ++attempt) {
        if (m_need_log) {
            GameLogger::debug("[AssetsLoader] Trying " + path + " in the content catalogs");
        }
        auto request = GetEngine().GetResources().LoadAsync(location);
        co_await FollowProgress(request, progress);
        // The loader may have been destroyed during the wait, so no member, m_need_log included,
        // may be read before this test. The routine then ends without calling done.
        if (alive.expired()) {
            co_return;
        }
        if (const engine::LoadedAsset& asset = request->Asset()) {
            // Recorded before done runs, so a callback already sees the handle. Two successful
            // loads of one path leave two entries.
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
    // A built-in resource takes precedence over a template registered under the same path.
    if (!engine.GetResources().Exists(path) && engine.HasTemplate(path)) {
        // Templates are built on demand; the load still takes a frame, like every other load.
        if (progress) {
            progress(0.0f);
        }
        co_await engine::WaitFrames(1);
        // The path is a parameter stored in the coroutine and stays valid, but RememberResource
        // and the log flag below need a living loader.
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
        // An empty asset still reaches done, which lets the waiting promise resolve to null and
        // the in-flight entry be dropped.
        done(engine::LoadedAsset());
        co_return;
    }
    RememberResource(path, asset);
    if (m_need_log) {
        GameLogger::debug(path + " loaded from resources");
    }
    done(asset);
}

// The id guards against erasing a newer load. If load 1 of a path is in flight and load 2 asks for
// another type, load 2 replaces the entry; when load 1 ends, its id 1 differs from 2 and the entry
// stays.
void AssetsLoader::ForgetLoad(const std::string& path, uint64_t id) {
    auto it = m_now_loading.find(path);
    if (it != m_now_loading.end() && it->second.id == id) {
        m_now_loading.erase(it);
    }
}

// An empty result does not disturb an asset cached earlier under the path.
void AssetsLoader::Keep(const std::string& path, engine::LoadedAsset asset) {
    if (!asset) {
        if (m_need_log) {
            GameLogger::debug("[AssetsLoader] " + path + " gave nothing; it is not cached and will be loaded again");
        }
        return;
    }
    m_cache.Add(path, std::move(asset));
}

// The first asset recorded for a path is kept; later loads of it do not replace the record.
void AssetsLoader::RememberResource(const std::string& path, const engine::LoadedAsset& asset) {
    m_loaded_resources.try_emplace(path, asset);
}

// The counter rises even when nothing was recorded for the path. The list of built-in assets is
// left as it is; UnloadAll empties that one.
void AssetsLoader::UnloadCatalogAsset(const std::string& path) {
    ++m_unloads;
    m_cache.Remove(path);
    auto it = m_loaded_catalog_handles.find(path);
    if (it != m_loaded_catalog_handles.end()) {
        m_loaded_catalog_handles.erase(it);
    }
}

// Each path counts as an unload of its own, so a list of three raises Unloads() by 3.
void AssetsLoader::UnloadCatalogAsset(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        UnloadCatalogAsset(path);
    }
}

// All the work is done before the return, so the promise handed back is already resolved.
engine::Promise<void> AssetsLoader::UnloadAll() {
    ++m_unloads;
    m_cache.Clear();
    m_loaded_resources.clear();
    return engine::Promise<void>::Resolved();
}

void AssetsLoader::CatalogInit(const std::function<void()>& on_done) {
    for (std::string& key : GetEngine().Catalog().Keys()) {
        const size_t slash = key.rfind('/');
        // For "ui/ShopWindow" the slash is at 2 and the last part is "ShopWindow", which is then
        // registered with the full key. A key without a slash is its own last part.
        std::string last = slash == std::string::npos ? key : key.substr(slash + 1);
        if (last.find("Screen") != std::string::npos || last.find("Window") != std::string::npos) {
            // When two keys end in the same part, the later one replaces the earlier. The key is
            // copied here and must not be moved until the insertion below.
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

engine::Promise<void> AssetsLoader::LoadAdditionContentCatalog(const std::vector<std::string>& names,
                                                               ProgressCallback progress) {
    if (names.empty()) {
        return engine::Promise<void>::Resolved();
    }
    auto chain = std::make_shared<CatalogChain>();
    chain->names = names;
    // One zero per catalog, so that those not started yet already count in the mean.
    chain->recorded.assign(names.size(), 0.0f);
    chain->progress = std::move(progress);
    LoadCatalogOfChain(chain, 0);
    return chain->result;
}

// Starts the catalog at index and, from its completion callback, the next one, so no two catalogs
// of a list load at the same time. The index must be within names; the empty list is handled by
// the caller.
void AssetsLoader::LoadCatalogOfChain(const std::shared_ptr<CatalogChain>& chain, size_t index) {
    auto report = [chain, index](float progress) {
        chain->recorded[index] = progress;
        if (chain->progress) {
            // With four catalogs, the first done and the second at half, this gives (1 + 0.5 + 0 +
            // 0) / 4 = 0.375.
            const float sum = std::accumulate(chain->recorded.begin(), chain->recorded.end(), 0.0f);
            chain->progress(sum / static_cast<float>(chain->recorded.size()));
        }
    };
    LoadAdditionContentCatalog(chain->names[index], std::move(report), false)
        .Done(
            [this, alive = std::weak_ptr<char>(m_alive), chain, index] {
                // Tested before the loader's lifetime: after the last catalog nothing more is
                // needed from the loader, so the chain can resolve even when it is gone. Only
                // starting another catalog uses this.
                if (index + 1 == chain->names.size()) {
                    chain->result.Resolve();
                } else if (alive.expired()) {
                    chain->result.Reject(engine::Error(std::string(CATALOG_LOAD_ERROR), "the assets loader is gone"));
                } else {
                    LoadCatalogOfChain(chain, index + 1);
                }
            },
            [chain](const engine::Error& error) { chain->result.Reject(error); });
}

engine::Promise<void> AssetsLoader::LoadAdditionContentCatalog(const std::string& name, ProgressCallback progress,
                                                               bool is_local) {
    GameLogger::info("Start load catalog : " + name);
    // Gives every early failure below the same log line and an already rejected promise.
    auto fail = [](const std::string& address, const engine::Error& error) {
        GameLogger::error("Error catalog loading: " + address + " (ex: " + error.ToString() + ")");
        return engine::Promise<void>::Rejected(error);
    };
    // Comes before the address is built, because the name becomes part of a path or a download
    // address.
    if (!IsSafeCatalogName(name)) {
        return fail(name, engine::Error(std::string(CATALOG_LOAD_ERROR), "not a catalog name: \"" + name + "\""));
    }
    engine::ContentCatalog& catalog = GetEngine().Catalog();
    std::string address;
    if (is_local) {
        address = catalog.RuntimePath() + "/" + name;
    } else {
        // BuildTarget throws for a platform without a folder; the exception is turned into a
        // rejection here so that callers meet failures in one form only.
        try {
            address = m_resources_load_server_path + "/" + BuildTarget() + "/" + name;
        } catch (const std::out_of_range& unsupported) {
            return fail(name, engine::Error(std::string(UNSUPPORTED_PLATFORM_ERROR), unsupported.what()));
        }
    }
    // Refused before the catalog system is asked, so that no load is started without an active
    // host to run the routine that follows it.
    if (!m_host.IsAlive() || !m_host.GetGameObject().ActiveInHierarchy()) {
        return fail(address, engine::Error(std::string(CATALOG_LOAD_ERROR), "the assets service is not active"));
    }
    std::shared_ptr<engine::CatalogLoadOperation> load = catalog.LoadCatalog(address);
    if (!load) {
        return fail(address, engine::Error(std::string(CATALOG_LOAD_ERROR), "the catalog system refused the load"));
    }
    engine::Promise<void> result;
    // The routine settles its own copy of the promise, and the caller learns the outcome through
    // the one returned below.
    m_host.StartRoutine(CatalogLoadRoutine(m_alive, std::move(load), address, std::move(progress), result));
    return result;
}

engine::Routine AssetsLoader::CatalogLoadRoutine(std::weak_ptr<char> alive,
                                                 std::shared_ptr<engine::CatalogLoadOperation> load,
                                                 std::string address, ProgressCallback progress,
                                                 engine::Promise<void> result) {
    // The load is passed as a copy of the shared pointer, since its outcome is read after the
    // wait.
    co_await FollowProgress(load, std::move(progress));
    if (alive.expired()) {
        co_return;
    }
    if (!load->Succeeded()) {
        const engine::Error error(std::string(CATALOG_LOAD_ERROR), load->Error());
        GameLogger::error("Error catalog loading: " + address + " (ex: " + error.ToString() + ")");
        result.Reject(error);
        co_return;
    }
    GameLogger::info("Catalog loaded : " + address);
    result.Resolve();
}

std::string AssetsLoader::BuildTarget() const {
    return BuildTarget(GetEngine().Device().platform);
}

// The Windows editor shares Android's folder. Adding a platform here is what makes its downloaded
// catalogs reachable; local catalogs do not use this name.
std::string AssetsLoader::BuildTarget(engine::Platform platform) {
    switch (platform) {
    case engine::Platform::Android:
    case engine::Platform::WindowsEditor:
        return "Android";
    case engine::Platform::IPhonePlayer:
        return "iOS";
    case engine::Platform::WebGL:
        return "WebGL";
    default:
        break;
    }
    throw std::out_of_range("Для платформы " + engine::PlatformName(platform) + " нет папки каталогов");
}

void AssetsLoader::SetShaderFinder(ShaderFinder finder) {
    // RebindShader calls the finder without a test, and calling an empty std::function throws, so
    // m_shader_finder must always hold a function.
    m_shader_finder = finder ? std::move(finder) : ShaderFinder(FindShaderByOwnName);
}

// Changes the caller's material only when it returns true. A material without a shader name gives
// false silently; a name the finder does not know gives false with a warning.
bool AssetsLoader::RebindShader(engine::Material& material, const engine::GameObject& owner) const {
    if (material.shader.empty()) {
        return false;
    }
    std::string found = m_shader_finder(material.shader);
    if (found.empty()) {
        GameLogger::warning("[AssetsLoader] shader \"" + material.shader + "\" of material \"" + material.name +
                            "\" on \"" + owner.Name() + "\" not found; left as it was");
        return false;
    }
    material.shader = std::move(found);
    return true;
}

void AssetsLoader::FixObjectShaders(engine::GameObject& object) {
    for (engine::SpriteRenderer* renderer : object.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // Works on a copy and sets it back only after a successful rebind, so a renderer whose
        // shader is not found keeps its material untouched. The particle systems below follow the
        // same pattern.
        engine::Material material = renderer->SharedMaterial();
        if (RebindShader(material, renderer->GetGameObject())) {
            renderer->SetSharedMaterial(std::move(material));
        }
    }
    for (engine::ParticleSystem* particles : object.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        engine::Material material = particles->SharedMaterial();
        if (RebindShader(material, particles->GetGameObject())) {
            particles->SetSharedMaterial(std::move(material));
        }
    }
    // Skeletons go through their own controller's ChangeShader and not through the shader finder.
    for (engine::SkeletonAnimation* skeleton : object.GetComponentsInChildren<engine::SkeletonAnimation>(true)) {
        SkeletonWorldAnimationController::ChangeShader(*skeleton);
    }
}

engine::Promise<std::shared_ptr<engine::Texture>> AssetsLoader::LoadURLImage(const std::string& address) {
    engine::Promise<std::shared_ptr<engine::Texture>> result;
    engine::HttpRequest request;
    request.method = "GET";
    request.url = address;
    request.content_type.clear();
    // Captures the promise and the address but not this, so the reply can be handled after the
    // loader is gone.
    GetEngine().Http().Send(std::move(request), [result, address](const engine::HttpResponse& response) {
        const std::string message = "Error while loading URL " + address;
        if (!response.Ok()) {
            // The transport kind, status and error text go to the log only; the rejection carries
            // just the general message.
            GameLogger::debug("[AssetsLoader] " + address + ": " + engine::HttpResultKindName(response.kind) + " " +
                              std::to_string(response.status) + " " + response.error);
            result.Reject(engine::Error(std::string(IMAGE_DOWNLOAD_ERROR), message));
            return;
        }
        std::string why;
        // A successful reply may still hold something other than a PNG; the decoder then gives
        // null and puts the reason in why.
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
