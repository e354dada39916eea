/*
 * Fills loading-art templates and decides which one stands under the spawner. SpawnNext draws one
 * at random and ShowAll walks the list in order; when a new instance is needed both go through
 * Replace, which swaps the object and records its index in _lastPrefab. A LoadingScreenSpawnPrefab
 * on the instance then writes its own title and starts its picture loads in Awake.
 */
#include "hud/loading_screen_spawner.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "foundation/game_hooks.h"
#include "foundation/utils_timing.h"
#include "ui_views/icon_placer.h"

#include <memory>

namespace hud {

void LoadingScreenSpawnPrefab::SetTitle(engine::RichText* title, std::string title_key) {
    _titleText = engine::Handle<engine::RichText>(title);
    _titleKey = std::move(title_key);
}

void LoadingScreenSpawnPrefab::AddPicture(engine::Image* image, std::string path) {
    _fromResourses.push_back({engine::Handle<engine::Image>(image), std::move(path)});
}

void LoadingScreenSpawnPrefab::Awake() {
    if (engine::RichText* title = _titleText.Get()) {
        title->SetText(foundation::Localize(_titleKey));
    }
    for (const SpawnPrefabLoadFromResourses& entry : _fromResourses) {
        ui_views::IconPlacer::LoadFromAssets(entry.Image.Get(), entry.Path, true, true, false)
            .Done([](const ui_views::IconPlacer::SpritePtr&) {}, [](const engine::Error&) {});
    }
}

engine::GameObject* LoadingScreenSpawner::CurrentPrefab() const {
    return _lastPrefab ? _lastPrefab->second.Get() : nullptr;
}

// The index must lie within _prefabs: it is used as it comes, and the callers keep the range.
void LoadingScreenSpawner::Replace(int index) {
    if (engine::GameObject* current = CurrentPrefab()) {
        GetEngine().Destroy(*current);
    }
    engine::GameObject* made = GetEngine().Instantiate(_prefabs[static_cast<std::size_t>(index)], &GetGameObject());
    _lastPrefab = std::make_pair(index, engine::Handle<engine::GameObject>(made));
}

void LoadingScreenSpawner::SpawnNext() {
    if (_prefabs.empty()) {
        return;
    }
    const int index = _random.Range(0, static_cast<int>(_prefabs.size()));
    // A repeated draw keeps the living instance instead of building the same art again; if it was
    // destroyed meanwhile, the handle gives null and Replace makes it anew.
    if (_lastPrefab && _lastPrefab->first == index) {
        if (engine::GameObject* current = CurrentPrefab()) {
            current->SetActive(true);
            return;
        }
    }
    Replace(index);
}

engine::Promise<void> LoadingScreenSpawner::ShowAll() {
    if (_prefabs.empty()) {
        return engine::Promise<void>::Resolved();
    }
    // The step captures only a weak pointer to itself, since a shared one would form a cycle that
    // is never freed. Three templates show as 0, 1, 2, a second each; index 3 resolves, leaving
    // the last up.
    auto next = std::make_shared<std::function<engine::Promise<void>(int)>>();
    engine::Handle<LoadingScreenSpawner> self(this);
    std::weak_ptr<std::function<engine::Promise<void>(int)>> weak = next;
    *next = [self, weak](int index) -> engine::Promise<void> {
        LoadingScreenSpawner* spawner = self.Get();
        if (spawner == nullptr || index >= static_cast<int>(spawner->_prefabs.size())) {
            return engine::Promise<void>::Resolved();
        }
        spawner->Replace(index);
        return foundation::Utils::Wait(1.0f).Then([weak, index]() -> engine::Promise<void> {
            if (auto chain = weak.lock()) {
                return (*chain)(index + 1);
            }
            return engine::Promise<void>::Resolved();
        });
    };
    // The chain keeps itself alive until its last wait.
    return (*next)(0).Finally([next] {});
}

} // namespace hud
