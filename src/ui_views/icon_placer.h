#pragma once

#include "engine/promise.h"
#include "engine/widgets/sprite.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class SpriteRenderer;
} // namespace engine

namespace static_data {
class Item;
}

namespace ui_views {

// The one gate through which views load pictures: by asset key from the built-in resources and the content catalog
// (never from files), or by internet address through the picture cache. Images stay invisible until their picture
// has arrived; the last load to arrive wins. Also makes stand-alone icons and turns world sprites into UI images.
// Main thread only.
namespace IconPlacer {

using SpritePtr = std::shared_ptr<engine::Sprite>;

// A key that names an asset: not empty, no "..", no leading "/", no backslash and no NUL.
bool IsSafeAssetKey(std::string_view path);

engine::Image* SpawnIcon(engine::Image* image, engine::GameObject& parent);
engine::Promise<engine::Image*> SpawnIcon(const static_data::Item* item, engine::GameObject& parent);

engine::Promise<SpritePtr> LoadItemImage(engine::Image* image, const static_data::Item* item, bool need_cache = false);

engine::Promise<SpritePtr> LoadFromAssets(engine::RectTransform* rect, const std::string& path);
engine::Promise<SpritePtr> LoadFromAssets(engine::Image* image, const std::string& path, bool preserve_aspect = true,
                                          bool hide_if_null = true, bool need_cache = false);
engine::Promise<SpritePtr> LoadFromAssets(engine::SpriteRenderer* renderer, const std::string& path,
                                          bool preserve_aspect, bool hide_if_null, bool need_cache);

engine::Promise<void> LoadTexture(engine::Image* image, const std::string& url, bool use_cache, bool set_back_to_alpha);
engine::Promise<void> LoadTexture(engine::SpriteRenderer* renderer, const std::string& url, bool use_cache,
                                  bool set_back_to_alpha);

void LoadAndInstantiateSpriteInsideTransform(engine::GameObject& target, const std::string& path);
engine::RectTransform* InstantiateSpriteInsideTransform(engine::GameObject* target, const SpritePtr& sprite);
engine::Promise<engine::RectTransform*> LoadAndInstantiateTexture(engine::GameObject& target, const std::string& url,
                                                                  bool use_cache);

// Flattens the sprite renderers below parent into its children in drawing order (layer value, sorting order, then
// the hierarchy's pre-order).
void FixPositionsInSpriteRendererers(engine::GameObject& parent, bool change_inactive);

engine::RectTransform* TransformSpriteRenderersToImages(engine::GameObject& target, engine::GameObject& parent);
engine::RectTransform* TransformSpriteRenderersToImagesFlat(engine::GameObject& target, engine::GameObject& parent);
engine::RectTransform& CloneAndAddImage(engine::GameObject& target, engine::GameObject& parent);

} // namespace IconPlacer

} // namespace ui_views
