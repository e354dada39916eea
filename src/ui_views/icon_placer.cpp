/*
 * Fills Image and SpriteRenderer components with sprites from asset keys or URLs, and rebuilds
 * SpriteRenderer hierarchies as Image hierarchies. Asset keys go through RequestSprite, which
 * checks them before the loader sees them, while URLs go to the local loader. A load that fills an
 * existing component keeps only a Handle while it waits, so a target destroyed in the meantime is
 * skipped. The conversion half clones objects one by one and uses ChildBounds to size containers
 * that have no picture of their own. No state is kept here between calls.
 */
#include "ui_views/icon_placer.h"

#include "core/assets_manager.h"
#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/sorting_layers.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/sprite_renderer.h"
#include "static_data/item.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace ui_views::IconPlacer {

namespace {

constexpr float ICON_SIZE = 128.0f;

using core::GameLogger;

// Replaces only the alpha, so a tint set on the image survives the hiding and showing done around
// a load.
void SetAlpha(engine::Image& image, float alpha) {
    engine::Color color = image.Color();
    color.a = alpha;
    image.SetColor(color);
}

void SetAlpha(engine::SpriteRenderer& renderer, float alpha) {
    engine::Color color = renderer.Color();
    color.a = alpha;
    renderer.SetColor(color);
}

// The sprite at the key, or null for an unsafe key, a missing asset service or a missing asset.
engine::Promise<SpritePtr> RequestSprite(const std::string& path, bool need_cache) {
    // A refused key resolves to null without reaching the loader, so callers handle it on the same
    // path as a missing asset.
    if (!IsSafeAssetKey(path)) {
        return engine::Promise<SpritePtr>::Resolved(nullptr);
    }
    core::AssetsManager* assets = core::AssetsManager::Instance();
    if (assets == nullptr) {
        GameLogger::error("[IconPlacer] No assets service for " + path);
        return engine::Promise<SpritePtr>::Resolved(nullptr);
    }
    return need_cache ? assets->Loader().LoadAndCache<engine::Sprite>(path)
                      : assets->Loader().Load<engine::Sprite>(path);
}

// Hands the new component back through image, so callers can pass a null pointer and use it
// straight after the call. The object is created as a child of parent.
engine::GameObject& NewIconObject(engine::GameObject& parent, engine::Image*& image) {
    engine::GameObject& object = parent.GetEngine().CreateObject("Icon", &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    object.GetTransform().SetLocalScale(engine::Vector3::One());
    object.GetTransform().SetLocalPosition(engine::Vector3{0.0f, 0.0f, 0.0f});
    rect.SetSizeDelta({ICON_SIZE, ICON_SIZE});
    image = &object.AddComponent<engine::Image>();
    return object;
}

// May change the object it is given: one without a RectTransform gets one added.
engine::RectTransform& EnsureRect(engine::GameObject& object) {
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        return *rect;
    }
    return object.AddComponent<engine::RectTransform>();
}

} // namespace

// The emptiness test must come first, because front() on an empty view is undefined. The search
// for two dots looks at the whole text and not at path segments, so "Icons/a.png" passes, while
// both "../a.png" and "Icons/a..b.png" are refused.
bool IsSafeAssetKey(std::string_view path) {
    return !path.empty() && path.front() != '/' && path.find("..") == std::string_view::npos &&
           path.find('\\') == std::string_view::npos && path.find('\0') == std::string_view::npos;
}

// A null source is logged but still yields an icon, one with no sprite, so the result can be used
// without a null check.
engine::Image* SpawnIcon(engine::Image* image, engine::GameObject& parent) {
    if (image == nullptr) {
        GameLogger::error("No image");
    }
    engine::Image* icon = nullptr;
    NewIconObject(parent, icon);
    icon->SetSprite(image != nullptr ? image->Sprite() : nullptr);
    return icon;
}

// Creates the icon at once and delivers it when its load ends. The promise stays pending if item
// is null or the icon is destroyed before the sprite arrives. A missing sprite still resolves it,
// with an icon left transparent, because LoadItemImage passes hide_if_null as true.
engine::Promise<engine::Image*> SpawnIcon(const static_data::Item* item, engine::GameObject& parent) {
    engine::Promise<engine::Image*> result;
    if (item == nullptr) {
        GameLogger::error("No item");
        return result;
    }
    engine::Image* icon = nullptr;
    NewIconObject(parent, icon);
    // The raw pointer may dangle by the time the load ends, so the callback goes through this
    // handle.
    engine::Handle<engine::Image> handle(icon);
    LoadItemImage(icon, item, false).Done(
        [handle, result](const SpritePtr&) {
            if (engine::Image* alive = handle.Get()) {
                alive->SetPreserveAspect(true);
                result.Resolve(alive);
            }
        },
        [](const engine::Error&) {});
    return result;
}

// A missing item resolves to null and leaves the image untouched, whereas a null image is rejected
// further down in LoadFromAssets.
engine::Promise<SpritePtr> LoadItemImage(engine::Image* image, const static_data::Item* item, bool need_cache) {
    if (item == nullptr) {
        GameLogger::error("[IconPlacer] LoadItemImage: no item");
        return engine::Promise<SpritePtr>::Resolved(nullptr);
    }
    return LoadFromAssets(image, item->IconPath(), true, true, need_cache);
}

// Adds an Image when the object has none, so a bare rect is enough. Only a null rect rejects here;
// a missing sprite resolves to null and leaves the image transparent.
engine::Promise<SpritePtr> LoadFromAssets(engine::RectTransform* rect, const std::string& path) {
    if (rect == nullptr) {
        return engine::Promise<SpritePtr>::Rejected(engine::Error("ArgumentNull", "LoadFromAssets: no rect"));
    }
    engine::GameObject& object = rect->GetGameObject();
    engine::Image* image = object.GetComponent<engine::Image>();
    if (image == nullptr) {
        image = &object.AddComponent<engine::Image>();
    }
    return LoadFromAssets(image, path, true, true, false);
}

engine::Promise<SpritePtr> LoadFromAssets(engine::Image* image, const std::string& path, bool preserve_aspect,
                                          bool hide_if_null, bool need_cache) {
    if (image == nullptr) {
        return engine::Promise<SpritePtr>::Rejected(engine::Error("ArgumentNull", "LoadFromAssets: no image"));
    }
    // Hidden before the request starts, so the previous sprite does not show while the new one
    // loads.
    SetAlpha(*image, 0.0f);
    engine::Handle<engine::Image> handle(image);
    return RequestSprite(path, need_cache).Then([handle, path, preserve_aspect, hide_if_null](const SpritePtr& sprite) {
        if (engine::Image* alive = handle.Get()) {
            if (sprite) {
                alive->SetPreserveAspect(preserve_aspect);
                alive->SetSprite(sprite);
                SetAlpha(*alive, 1.0f);
            } else {
                GameLogger::warning("No image " + path);
                // The sprite is not replaced on this path. With hide_if_null false the image
                // becomes opaque again with whatever sprite it had before; with true it stays at
                // alpha 0.
                if (!hide_if_null) {
                    SetAlpha(*alive, 1.0f);
                }
            }
        } else if (!sprite) {
            GameLogger::warning("No image " + path);
        }
        // Passed on even when the image is gone, so later steps in the chain still receive the
        // sprite.
        return sprite;
    });
}

// Same course as the Image overload, except that preserve_aspect is ignored and a missing sprite
// is not logged once the renderer is gone.
engine::Promise<SpritePtr> LoadFromAssets(engine::SpriteRenderer* renderer, const std::string& path,
                                          bool /*preserve_aspect*/, bool hide_if_null, bool need_cache) {
    if (renderer == nullptr) {
        return engine::Promise<SpritePtr>::Rejected(engine::Error("ArgumentNull", "LoadFromAssets: no renderer"));
    }
    SetAlpha(*renderer, 0.0f);
    engine::Handle<engine::SpriteRenderer> handle(renderer);
    return RequestSprite(path, need_cache).Then([handle, path, hide_if_null](const SpritePtr& sprite) {
        if (engine::SpriteRenderer* alive = handle.Get()) {
            if (sprite) {
                alive->SetSprite(sprite);
                SetAlpha(*alive, 1.0f);
            } else {
                GameLogger::warning("No image " + path);
                if (!hide_if_null) {
                    SetAlpha(*alive, 1.0f);
                }
            }
        }
        return sprite;
    });
}

namespace {

// The URL loaders' shared course: nothing for an empty address; with set_back_to_alpha the target is transparent
// while the picture comes through the URL image cache; show puts it on the target when the target still exists,
// and only then the promise resolves.
template <class Target, class Show>
engine::Promise<void> LoadUrlInto(Target* target, const std::string& url, bool use_cache, bool set_back_to_alpha,
                                  Show show) {
    if (url.empty()) {
        return engine::Promise<void>::Resolved();
    }
    core::AssetsManager* assets = core::AssetsManager::Instance();
    if (target == nullptr || assets == nullptr) {
        return engine::Promise<void>::Resolved();
    }
    // Comes after the early returns, so an empty address or a missing service leaves the target's
    // alpha as it was.
    if (set_back_to_alpha) {
        SetAlpha(*target, 0.0f);
    }
    engine::Promise<void> result;
    engine::Handle<Target> handle(target);
    // If the load fails, only the warning is written: result stays pending, so steps chained to it
    // do not run, and a target hidden above stays at alpha 0.
    assets->LocalLoader().GetSprite(url, use_cache).Done(
        [handle, result, show](const SpritePtr& sprite) {
            if (Target* alive = handle.Get()) {
                show(*alive, sprite);
                result.Resolve();
            }
        },
        [url](const engine::Error& error) {
            GameLogger::warning("[IconPlacer] No picture at " + url + ": " + error.ToString());
        });
    return result;
}

} // namespace

engine::Promise<void> LoadTexture(engine::Image* image, const std::string& url, bool use_cache,
                                  bool set_back_to_alpha) {
    return LoadUrlInto(image, url, use_cache, set_back_to_alpha,
                       [set_back_to_alpha](engine::Image& alive, const SpritePtr& sprite) {
                           alive.SetPreserveAspect(true);
                           alive.SetSprite(sprite);
                           // A null sprite is still assigned, which clears the old picture, but
                           // the image then stays transparent. Without set_back_to_alpha the alpha
                           // is never touched.
                           if (set_back_to_alpha && sprite) {
                               SetAlpha(alive, 1.0f);
                           }
                       });
}

engine::Promise<void> LoadTexture(engine::SpriteRenderer* renderer, const std::string& url, bool use_cache,
                                  bool set_back_to_alpha) {
    return LoadUrlInto(renderer, url, use_cache, set_back_to_alpha,
                       [set_back_to_alpha](engine::SpriteRenderer& alive, const SpritePtr& sprite) {
                           alive.SetSprite(sprite);
                           // Unlike the Image version, this restores the alpha even when the
                           // sprite is null.
                           if (set_back_to_alpha) {
                               SetAlpha(alive, 1.0f);
                           }
                       });
}

// Accepts a null target or sprite and returns null, so load callbacks can pass handle.Get()
// without checking it. The new child takes its size from the sprite's own rect: a 64 by 32 sprite
// gives a 64 by 32 rect.
engine::RectTransform* InstantiateSpriteInsideTransform(engine::GameObject* target, const SpritePtr& sprite) {
    if (target == nullptr || !sprite) {
        return nullptr;
    }
    engine::GameObject& object = target->GetEngine().CreateObject(sprite->Name(), target);
    object.GetTransform().SetLocalPosition(engine::Vector3{0.0f, 0.0f, 0.0f});
    auto& rect = object.AddComponent<engine::RectTransform>();
    object.GetTransform().SetLocalScale(engine::Vector3::One());
    rect.SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, sprite->Rect().width);
    rect.SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, sprite->Rect().height);
    auto& image = object.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    return &rect;
}

// Nothing reports the outcome to the caller. If the target dies during the load or the sprite is
// missing, no child is created.
void LoadAndInstantiateSpriteInsideTransform(engine::GameObject& target, const std::string& path) {
    engine::Handle<engine::GameObject> handle(&target);
    RequestSprite(path, true).Done([handle](const SpritePtr& sprite) {
        InstantiateSpriteInsideTransform(handle.Get(), sprite);
    });
}

// Only an empty url is rejected here. A missing service, a destroyed target or a null sprite
// resolves to null, so callers must check the pointer even on success.
engine::Promise<engine::RectTransform*> LoadAndInstantiateTexture(engine::GameObject& target, const std::string& url,
                                                                  bool use_cache) {
    using Result = engine::Promise<engine::RectTransform*>;
    if (url.empty()) {
        return Result::Rejected(engine::Error("ArgumentNull", "LoadAndInstantiateTexture: Empty or null url"));
    }
    core::AssetsManager* assets = core::AssetsManager::Instance();
    if (assets == nullptr) {
        return Result::Resolved(nullptr);
    }
    engine::Handle<engine::GameObject> handle(&target);
    return assets->LocalLoader().GetSprite(url, use_cache).Then([handle, url](const SpritePtr& sprite) {
        engine::GameObject* alive = handle.Get();
        if (alive == nullptr || !sprite) {
            return static_cast<engine::RectTransform*>(nullptr);
        }
        engine::RectTransform* rect = InstantiateSpriteInsideTransform(alive, sprite);
        if (rect != nullptr) {
            rect->GetGameObject().SetName(url);
            // Must follow the instantiation, which turns aspect preservation on; from here the
            // picture stretches with its rect.
            rect->GetGameObject().GetComponent<engine::Image>()->SetPreserveAspect(false);
        }
        return rect;
    });
}

// Flattens the renderers' objects into direct children of parent, with sibling order following the
// drawing order. Inactive objects are collected too, but change_inactive set to true leaves those
// whose own active flag is off where they are.
void FixPositionsInSpriteRendererers(engine::GameObject& parent, bool change_inactive) {
    std::vector<engine::SpriteRenderer*> found;
    parent.GetComponentsInChildren(found, true);
    struct Entry {
        int layer;
        int order;
        size_t position;
        engine::Handle<engine::GameObject> object;
    };
    std::vector<Entry> entries;
    entries.reserve(found.size());
    for (size_t i = 0; i < found.size(); ++i) {
        engine::GameObject& object = found[i]->GetGameObject();
        // The parent may carry a renderer itself and must not become its own child.
        if (&object == &parent || (change_inactive && !object.ActiveSelf())) {
            continue;
        }
        entries.push_back({engine::SortingLayers::IndexOf(found[i]->SortingLayerName()), found[i]->SortingOrder(), i,
                           engine::Handle<engine::GameObject>(&object)});
    }
    // The pre-order position stands for the hierarchy rule (ancestors first, cousins by their diverging
    // ancestors' sibling order), which makes the order a strict weak one.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.layer, a.order, a.position) < std::tie(b.layer, b.order, b.position);
    });
    // Each object goes to the end in turn, so the last one sorted becomes the last sibling. Layer
    // and order pairs (0,5), (1,0) and (0,2) end up as (0,2), (0,5), (1,0).
    for (const Entry& entry : entries) {
        if (engine::GameObject* object = entry.object.Get()) {
            object->SetParent(&parent, true);
            object->SetAsLastSibling();
        }
    }
}

// Copies name, local position, local scale and size, but no children. The source is not left
// untouched: EnsureRect adds a RectTransform to it if it has none. The clone gets an Image only
// when the source has a SpriteRenderer, and callers use that to tell pictures from containers.
engine::RectTransform& CloneAndAddImage(engine::GameObject& target, engine::GameObject& parent) {
    engine::GameObject& clone = parent.GetEngine().CreateObject(target.Name(), &parent);
    clone.GetTransform().SetLocalPosition(target.GetTransform().LocalPosition());
    clone.GetTransform().SetLocalScale(target.GetTransform().LocalScale());
    engine::RectTransform& source = EnsureRect(target);
    auto& rect = clone.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetSizeDelta(source.Size());
    if (auto* renderer = target.GetComponent<engine::SpriteRenderer>()) {
        clone.AddComponent<engine::Image>().SetSprite(renderer->Sprite());
    }
    return rect;
}

namespace {

// The box around the converted children, in the clone's space; it always holds the clone's own origin.
struct ChildBounds {
    // Starting at zero is what keeps the origin inside the box: a single child spanning 10 to 30
    // gives 0 to 30, so a width of 30 and not 20.
    float min_x = 0.0f;
    float min_y = 0.0f;
    float max_x = 0.0f;
    float max_y = 0.0f;
    int converted = 0;

    void Add(float x_min, float x_max, float y_min, float y_max) {
        ++converted;
        min_x = std::min(min_x, x_min);
        max_x = std::max(max_x, x_max);
        min_y = std::min(min_y, y_min);
        max_y = std::max(max_y, y_max);
    }
    engine::Vector2 Size() const { return {max_x - min_x, max_y - min_y}; }
};

} // namespace

// Rebuilds the whole active subtree, depth first, under parent. Returns null when the target is
// inactive or when neither it nor any converted descendant has a renderer, so branches without
// pictures leave nothing behind.
engine::RectTransform* TransformSpriteRenderersToImages(engine::GameObject& target, engine::GameObject& parent) {
    if (!target.ActiveSelf()) {
        return nullptr;
    }
    engine::RectTransform& clone = CloneAndAddImage(target, parent);
    ChildBounds bounds;
    // Listed before the recursion creates objects, so the walk covers a fixed set of children.
    std::vector<engine::GameObject*> children;
    for (size_t i = 0; i < target.ChildCount(); ++i) {
        children.push_back(target.Child(i));
    }
    for (engine::GameObject* child : children) {
        engine::RectTransform* rect = TransformSpriteRenderersToImages(*child, clone.GetGameObject());
        if (rect == nullptr) {
            continue;
        }
        const engine::Rect r = rect->Rect();
        const engine::Vector3 local = child->GetTransform().LocalPosition();
        // The child's rect is relative to the child, so its local position is added to bring it
        // into the clone's space. A rect from -20 to 20 on a child at x 50 adds 30 to 70, and the
        // box becomes 0 to 70.
        bounds.Add(r.XMin() + local.x, r.XMax() + local.x, r.YMin() + local.y, r.YMax() + local.y);
    }
    const bool has_renderer = target.GetComponent<engine::SpriteRenderer>() != nullptr;
    if (!has_renderer && bounds.converted == 0) {
        // The clone had to exist first to serve as parent for the children's clones; with none
        // converted it is an empty container and is removed.
        clone.GetEngine().Destroy(clone.GetGameObject());
        return nullptr;
    }
    if (!has_renderer) {
        clone.SetSizeDelta(bounds.Size());
    }
    return &clone;
}

// Converts the target and its direct children only; deeper levels are not visited. Unlike the
// recursive version, it returns the clone of an active target even when no child was converted.
engine::RectTransform* TransformSpriteRenderersToImagesFlat(engine::GameObject& target, engine::GameObject& parent) {
    if (!target.ActiveSelf()) {
        return nullptr;
    }
    engine::RectTransform& clone = CloneAndAddImage(target, parent);
    ChildBounds bounds;
    for (size_t i = 0; i < target.ChildCount(); ++i) {
        engine::GameObject* child = target.Child(i);
        if (child == nullptr || !child->IsAlive() || !child->ActiveSelf() ||
            child->GetComponent<engine::SpriteRenderer>() == nullptr) {
            continue;
        }
        engine::RectTransform& rect = CloneAndAddImage(*child, clone.GetGameObject());
        const engine::Vector3 scale = rect.GetGameObject().GetTransform().LocalScale();
        const engine::Vector3 local = rect.GetGameObject().GetTransform().LocalPosition();
        // Half the width after scaling. The absolute value keeps the edges in order for mirrored
        // children: width 40 with scale -2 gives 40, so a child at x 50 spans 10 to 90.
        const float hx = rect.Width() * std::fabs(scale.x * 0.5f);
        const float hy = rect.Height() * std::fabs(scale.y * 0.5f);
        bounds.Add(local.x - hx, local.x + hx, local.y - hy, local.y + hy);
    }
    engine::GameObject& clone_object = clone.GetGameObject();
    // A clone with its own picture keeps the source's size and its children's places; only a pure
    // container is fitted around them.
    if (bounds.converted > 0 && clone_object.GetComponent<engine::Image>() == nullptr) {
        clone.SetSizeDelta(bounds.Size());
        const engine::Vector3 centre{(bounds.max_x + bounds.min_x) / 2.0f, (bounds.max_y + bounds.min_y) / 2.0f, 0.0f};
        for (size_t i = 0; i < clone_object.ChildCount(); ++i) {
            engine::Transform& child = clone_object.Child(i)->GetTransform();
            // Moves the children so that the middle of the box lies on the clone's origin. With a
            // box from 0 to 70 the centre is 35, so a child at x 50 moves to 15.
            child.SetLocalPosition(child.LocalPosition() - centre);
        }
    }
    return &clone;
}

} // namespace ui_views::IconPlacer
