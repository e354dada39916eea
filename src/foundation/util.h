#pragma once

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/widgets/camera.h"
#include "foundation/time_span.h"
#include "foundation/ui_event_system.h"

#include <algorithm>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ranges>
#include <regex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Helpers for views: the object hierarchy, components, pointer tests over the user interface, pairing lists.
namespace foundation::Util {

// Layer of user-interface objects that do not block the controls.
inline constexpr int NON_BLOCKING_UI_LAYER = 8;
// Layer of objects on which swipe gestures may not start.
inline constexpr int BLOCK_SWIPE_LAYER = 9;

// Thousands grouped by commas whatever the device's culture: 12500 -> "12,500".
std::string FormatLikeMoney(std::int32_t amount);

// --- hierarchy and components ---

// The first T on start or its ancestors, nearest first; null when none has one or start is null.
template <class T> T* GetComponentInParents(const engine::GameObject* start) {
    for (const engine::GameObject* o = start; o != nullptr; o = o->Parent()) {
        if (T* found = o->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

// The object's T, added when it has none; null for a missing object.
template <class T> T* GetOrAddComponent(engine::GameObject* game_object) {
    if (game_object == nullptr || !game_object->IsAlive()) {
        return nullptr;
    }
    if (T* found = game_object->GetComponent<T>()) {
        return found;
    }
    return &game_object->AddComponent<T>();
}

// One match of a pattern: the whole match first, then its groups.
using MatchGroups = std::vector<std::string>;

struct ChildMatches {
    engine::GameObject* object = nullptr;
    std::vector<MatchGroups> matches;
};

struct ObjectMatch {
    engine::GameObject* object = nullptr;
    MatchGroups match;
};

// Every direct child whose name the pattern matches somewhere, with all its matches, in child order; with recursive
// each child's own result follows it (depth first).
std::vector<ChildMatches> FindInChildrenByName(const engine::GameObject& t, const std::regex& regular_ex,
                                               bool recursive = false);
// Breadth first from t: each visited object is asked for a direct child of that name (or "a/b" path); the first hit
// wins. Null when there is none.
engine::GameObject* FindInChildrenRecursively(engine::GameObject& t, std::string_view name);
// t and all its descendants in pre-order, each with the first match of the pattern in its name (passed through
// name_changer first when one is given and it gives a text).
std::vector<ObjectMatch> FindAllInChildrenRecursivelyByRegEx(
    engine::GameObject& t, const std::regex& regular_ex,
    const std::function<std::optional<std::string>(const std::string&)>& name_changer = {});

// Calls the action for each direct child, from a list taken first, so the action may move or destroy children; the
// ones destroyed meanwhile are skipped.
void ForeachChild(engine::GameObject& t, const std::function<void(engine::GameObject&)>& a);
// t and its descendants in pre-order; nothing for a missing t.
void ForeachChildrenRecursively(engine::GameObject* t, const std::function<void(engine::GameObject&)>& action);
// Each ancestor, nearest first.
void ForeachParentRecursively(engine::GameObject& t, const std::function<void(engine::GameObject&)>& action);
// The direct children that are alive, in order.
std::vector<engine::GameObject*> GetChildren(const engine::GameObject& t);
// Destroys every child and returns target; nothing for a missing target.
engine::GameObject* DestroyAllChildren(engine::GameObject* target);

// Activates or deactivates the component's object; nothing when the component or its object is missing or destroyed.
void SetActive(const engine::Component* m, bool active);
void SetActive(engine::Handle<engine::Component> m, bool active);

// Destroying assets in the editor has no meaning in the built game.
inline void EditorDestroy(const engine::Object* /*obj*/) {}

inline bool IsNullOrEmpty(const char* s) {
    return s == nullptr || *s == '\0';
}
inline bool IsNullOrEmpty(std::string_view s) {
    return s.empty();
}

// Whether an element compares equal (neither ordered before the other) to element.
template <std::ranges::range R, class E> bool Has(const R& target, const E& element) {
    for (const auto& item : target) {
        if ((item <=> element) == 0) {
            return true;
        }
    }
    return false;
}

// Calls action(&list_t[i], &list_v[i]) for every index both lists have; with invoke_if_none also for the longer
// list's extra elements, the missing side given as null (first list_t's extras, then list_v's). An empty action is
// skipped.
template <class T, class V>
void Pairwise(const std::vector<T>& list_t, const std::vector<V>& list_v,
              const std::function<void(const std::type_identity_t<T>*, const std::type_identity_t<V>*)>& action,
              bool invoke_if_none = true) {
    if (!action) {
        return;
    }
    const std::size_t common = std::min(list_t.size(), list_v.size());
    for (std::size_t i = 0; i < common; ++i) {
        action(&list_t[i], &list_v[i]);
    }
    if (!invoke_if_none) {
        return;
    }
    for (std::size_t i = common; i < list_t.size(); ++i) {
        action(&list_t[i], nullptr);
    }
    for (std::size_t i = common; i < list_v.size(); ++i) {
        action(nullptr, &list_v[i]);
    }
}

// A duration of that many seconds, to the nearest tick.
TimeSpan SecondsToTimeSpan(double time);
// The localised "day_one" for fewer than 2 whole days, "day_many" for more than 4, else "day_four"; no count is put in.
std::string DaysAgo(TimeSpan time);

// --- pointer and user interface ---

// The pointer position as a world point of the camera.
engine::Vector3 MousePosition(const engine::Camera& cam);

// The UI framework installs its event system; without one nothing is under the pointer.
void SetEventSystem(UiEventSystem* event_system);

// Refills the one reused hit list with every user-interface element under the pointer and returns it; valid until the
// next pointer test.
const std::vector<engine::GameObject*>& RaycastAllAtMousePos();
// Anything hit; with ignore_non_blocking, anything hit that is not on the non-blocking layer 8.
bool IsPointerOverUIObject(bool ignore_non_blocking = false);
// Anything hit on layer 9, where swipes may not start.
bool IsPointerOverBlockSwipeObject();
// Whether the user interface takes the pointer away from the playfield: false without an event system; on a phone,
// IsPointerOverUIObject() while a finger touches the screen; on a desktop, whether the event system has the pointer
// over an element.
bool CheckIfUIBlocksControls();
bool CheckIfUIBlocksControlsIgnoreNonBlocking();

} // namespace foundation::Util
