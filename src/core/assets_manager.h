#pragma once

#include "core/abstract_animation_controller.h"
#include "core/asset_template.h"
#include "core/assets_loader.h"
#include "core/game_logger.h"
#include "core/local_file_loader.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/promise.h"
#include "engine/widgets/rect_transform.h"
#include "foundation/singleton.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class BasePrefabs;

// The assets service: loads and instantiates art, sound and interface templates by path. Made
// once through Singleton<AssetsManager>::Create(); it can also be added to any object (tests do),
// and its loaders run their routines on it.
class AssetsManager : public foundation::Singleton<AssetsManager> {
public:
    // Put in front of relative addresses by GetGlobalURL; empty in this build.
    static constexpr std::string_view PARTS_URL = "";
    // The layer of interface objects, "UI".
    static constexpr int UI_LAYER = 5;
    // The margin left around a skeleton graphic fitted into its parent.
    static constexpr float FIT_BORDER = 5.0f;

    // Scales target so that it fits inside constraints, less border. Fitting boxes belongs to the
    // interface layer, which can plug in its own (SetRectFit).
    using RectFit =
        std::function<void(engine::RectTransform& target, const engine::RectTransform& constraints, float border)>;
    // The default fit: a uniform scale (x and y alike, z kept) that fits the target's size inside the
    // constraints' size, each dimension less the border when the border is smaller than it (a target
    // of zero width or height gets scale 0); then the target's local position moves by its scaled size
    // times (pivot - 0.5), which centres its box on the parent's origin whatever its pivot.
    static void FitInside(engine::RectTransform& target, const engine::RectTransform& constraints, float border);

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

    // Loads the skeleton data (no cache) and builds a UI skeleton from it under the parent, drawn with
    // the base records' default skeleton material and named after the path; plays the animation
    // looped when it is named and the skeleton has it; sizes the object's box to the skeleton's
    // bounds, fits it into the parent with FIT_BORDER when fit is set, and puts it on UI_LAYER.
    // Resolves its animation controller, or null when the data is missing or a given parent is gone.
    engine::Promise<AbstractAnimationController*> CreateSkeletonGraphic(const std::string& path,
                                                                        engine::RectTransform* parent,
                                                                        const std::string& animation_name = {},
                                                                        bool fit = false);
    // Loads the skeleton data and builds a world skeleton from it, named after the path, at local
    // position (0, 0, 0) under the parent (at the scene root without one). Resolves its animation
    // controller, or null when the data is missing or a given parent is gone.
    engine::Promise<AbstractAnimationController*> CreateSkeletonAnimation(const std::string& path,
                                                                          engine::GameObject* parent = nullptr);
    // Create of the template (no cache), then the animation controller made for the instance; null
    // when the instance could not be made.
    engine::Promise<AbstractAnimationController*> CreateAnimation(const std::string& path,
                                                                  engine::GameObject* parent = nullptr);

    // The record whose DefaultSpineMaterial new skeleton graphics are drawn with. Without one they get
    // no material of their own, with a warning.
    void SetBasePrefabs(const BasePrefabs* base_prefabs);
    // Null restores FitInside.
    void SetRectFit(RectFit fit) { m_rect_fit = fit ? std::move(fit) : RectFit(FitInside); }

    // The loader's base address of downloadable catalogs; empty in this build.
    const std::string& ResourcesLoadServerPath() const { return m_loader->ResourcesLoadServerPath(); }
    void SetResourcesLoadServerPath(std::string address) { m_loader->SetResourcesLoadServerPath(std::move(address)); }
    // Names of catalogs to load in advance; kept for the build to fill, nothing reads it.
    const std::vector<std::string>& PreloadCatalogs() const { return m_preload_catalogs; }
    void SetPreloadCatalogs(std::vector<std::string> names) { m_preload_catalogs = std::move(names); }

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
    engine::Handle<const BasePrefabs> m_base_prefabs;
    RectFit m_rect_fit = FitInside;
    std::vector<std::string> m_preload_catalogs;
};

} // namespace core
