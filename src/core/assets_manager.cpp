/*
 * Turns asset paths into live scene objects and answers catalog queries. The skeleton builders
 * start a load and finish in its continuation, which creates the object, attaches the skeleton
 * component and asks AnimationControllerFactory for the controller handed to the caller;
 * CreateAnimation does the same on top of the template-based Create. The scene may change before a
 * continuation runs, so parents and the base record travel as handles and are looked up again
 * there. Failures resolve to null, so callers must test the controller they get. The catalog
 * queries load nothing.
 */
#include "core/assets_manager.h"

#include "core/animation_controller_factory.h"
#include "core/animation_data.h"
#include "core/base_prefabs.h"
#include "core/skeleton_look.h"
#include "engine/engine.h"
#include "engine/widgets/skeleton_animation.h"
#include "engine/widgets/skeleton_data.h"
#include "engine/widgets/skeleton_graphic.h"

#include <algorithm>
#include <optional>

namespace core {

namespace {

// The box around the skeleton's posed bones, relative to its origin; none for a skeleton without
// bones or one whose bones lie on a line (nothing to size a box to).
std::optional<engine::Rect> SkeletonBounds(const engine::Skeleton& skeleton) {
    const auto& bones = skeleton.Bones();
    if (bones.empty()) {
        return std::nullopt;
    }
    // Both corners start from the first bone rather than from zero, so the origin is not forced
    // into the box. Bones at (-50, 0) and (150, 100) give x -50, y 0, width 200, height 100.
    engine::Vector2 low = bones.front()->LocalPosition();
    engine::Vector2 high = low;
    for (const auto& bone : bones) {
        const engine::Vector2 at = bone->LocalPosition();
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
    }
    const engine::Vector2 size{high.x - low.x, high.y - low.y};
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return std::nullopt;
    }
    return engine::Rect{low.x, low.y, size.x, size.y};
}

// The box takes the skeleton's size, with the pivot where the skeleton's origin lies in it.
void MatchRectWithBounds(engine::RectTransform& rect, const engine::Skeleton& skeleton) {
    // Without bounds the rect keeps its size and pivot. The divisions below rely on SkeletonBounds
    // returning only boxes whose width and height are both above zero.
    const std::optional<engine::Rect> bounds = SkeletonBounds(skeleton);
    if (!bounds) {
        return;
    }
    rect.SetSizeDelta({bounds->width, bounds->height});
    // The origin's distance from the low corner, as a fraction of the size: x -50 with width 200
    // gives a pivot x of 0.25.
    rect.SetPivot({-bounds->x / bounds->width, -bounds->y / bounds->height});
}

void LogMissingSkeleton(const std::string& path) {
    GameLogger::warning("[AssetsManager] no skeleton data at \"" + path + "\"");
}

} // namespace

// The local loader is built on the main one, so m_loader must stay declared before m_local_loader:
// members are constructed in declaration order and destroyed in reverse.
AssetsManager::AssetsManager()
    : m_loader(std::make_unique<AssetsLoader>(*this)), m_local_loader(std::make_unique<LocalFileLoader>(*m_loader)) {}

AssetsManager::~AssetsManager() = default;

// Kept out of the header's Create template, which calls it when the path is empty; "null" in the
// message means an empty path.
void AssetsManager::LogCreateRefused(const std::string& path) const {
    GameLogger::error(std::string("[ERROR] path null: ") + (path.empty() ? "True" : "False") +
                      " loader null: " + (m_loader ? "False" : "True"));
}

void AssetsManager::SetBasePrefabs(const BasePrefabs* base_prefabs) {
    m_base_prefabs = engine::Handle<const BasePrefabs>(base_prefabs);
}

void AssetsManager::FitInside(engine::RectTransform& target, const engine::RectTransform& constraints, float border) {
    const engine::Vector2 size = target.Size();
    engine::Vector2 room = constraints.Size();
    // A side no larger than the border is left whole, so subtracting never makes the room zero or
    // negative: with border 5, a side of 105 becomes 100 and a side of 5 stays 5.
    room.x = border < room.x ? room.x - border : room.x;
    room.y = border < room.y ? room.y - border : room.y;
    // The tighter dimension decides: a 200 by 100 target in a room of 100 by 100 gets min(0.5, 1)
    // = 0.5. The zero test also avoids dividing by zero.
    const float scale = size.x == 0.0f || size.y == 0.0f ? 0.0f : std::min(room.x / size.x, room.y / size.y);
    engine::Transform& transform = target.GetGameObject().GetTransform();
    const engine::Vector3 old_scale = transform.LocalScale();
    transform.SetLocalScale({scale, scale, old_scale.z});
    const engine::Vector2 pivot = target.Pivot();
    const engine::Vector3 position = transform.LocalPosition();
    // The shift is added to the current position, so the box ends up centred on wherever the pivot
    // stood before. At width 200, scale 0.5 and pivot x 0, x moves by -50.
    transform.SetLocalPosition(
        {position.x + size.x * scale * (pivot.x - 0.5f), position.y + size.y * scale * (pivot.y - 0.5f), position.z});
}

engine::Promise<AbstractAnimationController*> AssetsManager::CreateSkeletonGraphic(const std::string& path,
                                                                                   engine::RectTransform* parent,
                                                                                   const std::string& animation_name,
                                                                                   bool fit) {
    // An empty handle cannot tell "no parent was asked for" from "the parent has been destroyed",
    // so the first case is remembered separately.
    const bool has_parent = parent != nullptr;
    engine::Handle<engine::RectTransform> parent_handle(parent);
    engine::Handle<const BasePrefabs> base_prefabs = m_base_prefabs;
    engine::Engine* engine = &GetEngine();
    // The continuation captures copies and the engine pointer, not the manager itself. The record
    // and the fit function are therefore those set when the call was made; later SetBasePrefabs or
    // SetRectFit calls do not affect a pending load.
    return m_loader->Load<engine::SkeletonData>(path).Then(
        [engine, path, animation_name, fit, has_parent, parent_handle, base_prefabs,
         rect_fit = m_rect_fit](const std::shared_ptr<engine::SkeletonData>& data) -> AbstractAnimationController* {
            engine::RectTransform* target_parent = parent_handle.Get();
            // Tested before the parent, so missing data is logged even when the parent is gone
            // too.
            if (!data) {
                LogMissingSkeleton(path);
                return nullptr;
            }
            if (has_parent && !target_parent) {
                return nullptr;
            }
            engine::GameObject& object =
                engine->CreateObject(path, target_parent ? &target_parent->GetGameObject() : nullptr);
            auto& rect = object.AddComponent<engine::RectTransform>();
            auto& graphic = object.AddComponent<engine::SkeletonGraphic>();
            graphic.SetSkeletonData(data);
            if (const BasePrefabs* records = base_prefabs.Get()) {
                SkeletonLook::Of(graphic).SetMaterial(records->DefaultSpineMaterial);
            } else {
                GameLogger::warning("[AssetsManager] " + path +
                                    ": no base records to take the skeleton material from; drawn with its own");
            }
            // The factory receives only the object, so the graphic and its data must already be
            // attached.
            AbstractAnimationController* controller = AnimationControllerFactory::CreateAnimationController(object);
            if (!controller) {
                return nullptr;
            }
            if (!animation_name.empty()) {
                const AnimationData animation(animation_name);
                // An unknown name only logs a warning; the caller still gets the controller, with
                // nothing started by this call.
                if (controller->HasAnimation(animation)) {
                    controller->Play(animation, true);
                } else {
                    GameLogger::warning("[AssetsManager] " + path + " has no animation \"" + animation_name + "\"");
                }
            }
            // Must come before the fit, which reads the size and pivot set here. The bones are
            // taken as they stand now, after any Play above.
            MatchRectWithBounds(rect, graphic.Skeleton());
            // A request to fit without a parent is ignored, as there is no box to fit into.
            if (fit && target_parent) {
                rect_fit(rect, *target_parent, FIT_BORDER);
            }
            object.SetLayer(UI_LAYER);
            return controller;
        });
}

engine::Promise<AbstractAnimationController*> AssetsManager::CreateSkeletonAnimation(const std::string& path,
                                                                                     engine::GameObject* parent) {
    const bool has_parent = parent != nullptr;
    engine::Handle<engine::GameObject> parent_handle(parent);
    engine::Engine* engine = &GetEngine();
    return m_loader->Load<engine::SkeletonData>(path).Then(
        [engine, path, has_parent,
         parent_handle](const std::shared_ptr<engine::SkeletonData>& data) -> AbstractAnimationController* {
            engine::GameObject* target_parent = parent_handle.Get();
            if (!data) {
                LogMissingSkeleton(path);
                return nullptr;
            }
            // Without this test a parent destroyed during the load would look like no parent, and
            // the skeleton would appear at the scene root.
            if (has_parent && !target_parent) {
                return nullptr;
            }
            engine::GameObject& object = engine->CreateObject(path, target_parent);
            object.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            object.AddComponent<engine::SkeletonAnimation>().SetSkeletonData(data);
            return AnimationControllerFactory::CreateAnimationController(object);
        });
}

engine::Promise<AbstractAnimationController*> AssetsManager::CreateAnimation(const std::string& path,
                                                                             engine::GameObject* parent) {
    return Create<engine::GameObject>(path, parent, false)
        .Then([](engine::GameObject* instance) -> AbstractAnimationController* {
            // Create resolves null for a failed load or a lost parent, so the instance is tested
            // before it is dereferenced.
            return instance ? AnimationControllerFactory::CreateAnimationController(*instance) : nullptr;
        });
}

bool AssetsManager::HasCatalogKey(std::string_view path) const {
    const std::vector<std::string> keys = GetEngine().Catalog().Keys();
    // Compares whole keys, case included; a prefix of a key does not count. The scan is linear
    // over the key list.
    return std::find(keys.begin(), keys.end(), path) != keys.end();
}

std::vector<std::string> AssetsManager::GetAssetsPath(std::string_view prefix) const {
    std::vector<std::string> found;
    for (std::string& key : GetEngine().Catalog().Keys()) {
        // Matches keep the order of the catalog's keys, and an empty prefix matches every key.
        if (std::string_view(key).starts_with(prefix)) {
            found.push_back(std::move(key));
        }
    }
    return found;
}

engine::Promise<int64_t> AssetsManager::GetDownloadSizeAsync(const std::string& key) const {
    // Only whether the key can be located matters here, so no output is requested. The promise is
    // already resolved on return.
    const bool known = GetEngine().Catalog().Locate(key, nullptr);
    return engine::Promise<int64_t>::Resolved(known ? 0 : -1);
}

std::string AssetsManager::GetGlobalURL(std::string_view relative_path) {
    // Plain concatenation: no slash is inserted between the two parts.
    return std::string(PARTS_URL) + std::string(relative_path);
}

} // namespace core
