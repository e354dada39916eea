#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/promise.h"
#include "engine/random.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hud {

// One picture of a loading-art template and the sprite it loads.
struct SpawnPrefabLoadFromResourses {
    engine::Handle<engine::Image> Image;
    std::string Path;
};

// The root of one loading-art template: fills its title and pictures when it is made.
class LoadingScreenSpawnPrefab : public engine::Component {
public:
    // Set on the template.
    void SetTitle(engine::RichText* title, std::string title_key);
    void AddPicture(engine::Image* image, std::string path);

protected:
    void Awake() override;

private:
    engine::Handle<engine::RichText> _titleText;
    std::string _titleKey;
    std::vector<SpawnPrefabLoadFromResourses> _fromResourses;
};

// Puts one of its art templates under itself: a random one, or all in turn, a second each.
class LoadingScreenSpawner : public engine::Component {
public:
    explicit LoadingScreenSpawner(uint64_t seed = 0) : _random(seed) {}

    // Template paths of the view's data.
    void SetPrefabs(std::vector<std::string> prefabs) { _prefabs = std::move(prefabs); }
    // The instance now shown, or null.
    engine::GameObject* CurrentPrefab() const;
    void SpawnNext();
    engine::Promise<void> ShowAll();

private:
    void Replace(int index);

    std::vector<std::string> _prefabs;
    std::optional<std::pair<int, engine::Handle<engine::GameObject>>> _lastPrefab;
    engine::Random _random;
};

} // namespace hud
