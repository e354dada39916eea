/*
 * Walks and edits the object hierarchy, formats money and durations, and tests what lies under the
 * pointer. GetChildren is the base of the downward walks: it drops destroyed children and returns
 * a fresh list, so callers do not iterate the live child list while they change it. The pointer
 * tests share two function-local statics, the installed event system and one reused hit list.
 * SetEventSystem must therefore run before they can report a hit, and each ray test overwrites the
 * hits of the one before.
 */
#include "foundation/util.h"

#include "engine/engine.h"
#include "foundation/game_hooks.h"
#include "foundation/number_format.h"

#include <chrono>
#include <cmath>
#include <deque>

namespace foundation::Util {

namespace {

UiEventSystem*& EventSystem() {
    static UiEventSystem* event_system = nullptr;
    return event_system;
}

std::vector<engine::GameObject*>& RaycastResults() {
    static std::vector<engine::GameObject*> results;
    return results;
}

MatchGroups Groups(const std::smatch& match) {
    MatchGroups groups;
    groups.reserve(match.size());
    for (const auto& group : match) {
        groups.push_back(group.str());
    }
    return groups;
}

// The child list is read after the action has run on t, so children it adds to t are visited too
// and ones it destroys there are left out.
void PreOrder(engine::GameObject& t, const std::function<void(engine::GameObject&)>& action) {
    action(t);
    for (engine::GameObject* child : GetChildren(t)) {
        PreOrder(*child, action);
    }
}

bool IsHandheld(engine::Platform platform) {
    return platform == engine::Platform::Android || platform == engine::Platform::IPhonePlayer;
}

} // namespace

std::string FormatLikeMoney(std::int32_t amount) {
    return NumberFormat::Format(static_cast<double>(amount), "#,##0.##", NumberCulture::Invariant());
}

std::vector<ChildMatches> FindInChildrenByName(const engine::GameObject& t, const std::regex& regular_ex,
                                               bool recursive) {
    std::vector<ChildMatches> found;
    for (engine::GameObject* child : GetChildren(t)) {
        ChildMatches entry{child, {}};
        const std::string& name = child->Name();
        // The iterator keeps positions inside name, so name must stay unchanged through the loop.
        // The pattern [0-9]+ on "slot12_3" gives two entries, "12" and "3".
        for (auto it = std::sregex_iterator(name.begin(), name.end(), regular_ex); it != std::sregex_iterator(); ++it) {
            entry.matches.push_back(Groups(*it));
        }
        if (!entry.matches.empty()) {
            found.push_back(std::move(entry));
        }
        if (recursive) {
            std::vector<ChildMatches> below = FindInChildrenByName(*child, regular_ex, true);
            found.insert(found.end(), std::make_move_iterator(below.begin()), std::make_move_iterator(below.end()));
        }
    }
    return found;
}

engine::GameObject* FindInChildrenRecursively(engine::GameObject& t, std::string_view name) {
    std::deque<engine::GameObject*> queue{&t};
    while (!queue.empty()) {
        engine::GameObject* current = queue.front();
        queue.pop_front();
        // Find looks below current, so t itself is never the result, and a hit near the top wins
        // over a deeper one in an earlier branch.
        if (engine::GameObject* hit = current->Find(name)) {
            return hit;
        }
        for (engine::GameObject* child : GetChildren(*current)) {
            queue.push_back(child);
        }
    }
    return nullptr;
}

std::vector<ObjectMatch>
FindAllInChildrenRecursivelyByRegEx(engine::GameObject& t, const std::regex& regular_ex,
                                    const std::function<std::optional<std::string>(const std::string&)>& name_changer) {
    std::vector<ObjectMatch> found;
    PreOrder(t, [&](engine::GameObject& object) {
        std::string name = object.Name();
        if (name_changer) {
            if (std::optional<std::string> changed = name_changer(name)) {
                name = std::move(*changed);
            }
        }
        std::smatch match;
        if (std::regex_search(name, match, regular_ex)) {
            // Groups copies the texts out, because match only points into the local name, which is
            // gone when this call ends.
            found.push_back({&object, Groups(match)});
        }
    });
    return found;
}

void ForeachChild(engine::GameObject& t, const std::function<void(engine::GameObject&)>& a) {
    // Handles instead of raw pointers, so that Get can tell when an earlier call of the action has
    // destroyed a child.
    std::vector<engine::Handle<engine::GameObject>> snapshot;
    for (engine::GameObject* child : GetChildren(t)) {
        snapshot.emplace_back(child);
    }
    for (const auto& child : snapshot) {
        if (engine::GameObject* alive = child.Get()) {
            a(*alive);
        }
    }
}

void ForeachChildrenRecursively(engine::GameObject* t, const std::function<void(engine::GameObject&)>& action) {
    if (t != nullptr) {
        PreOrder(*t, action);
    }
}

void ForeachParentRecursively(engine::GameObject& t, const std::function<void(engine::GameObject&)>& action) {
    // The next parent is read after the action returns, so an action that moves an ancestor
    // changes the rest of the path.
    for (engine::GameObject* parent = t.Parent(); parent != nullptr; parent = parent->Parent()) {
        action(*parent);
    }
}

std::vector<engine::GameObject*> GetChildren(const engine::GameObject& t) {
    std::vector<engine::GameObject*> children;
    children.reserve(t.ChildCount());
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        // Destroyed children can still be in the child list, so the size reserved above is an
        // upper bound.
        if (engine::GameObject* child = t.Child(i); child->IsAlive()) {
            children.push_back(child);
        }
    }
    return children;
}

engine::GameObject* DestroyAllChildren(engine::GameObject* target) {
    if (target == nullptr) {
        return nullptr;
    }
    for (engine::GameObject* child : GetChildren(*target)) {
        target->GetEngine().Destroy(*child);
    }
    return target;
}

void SetActive(const engine::Component* m, bool active) {
    if (m == nullptr || !m->IsAlive() || !m->GetGameObject().IsAlive()) {
        return;
    }
    m->GetGameObject().SetActive(active);
}

void SetActive(engine::Handle<engine::Component> m, bool active) {
    SetActive(m.Get(), active);
}

TimeSpan SecondsToTimeSpan(double time) {
    // A tick is 100 ns, so 1.5 seconds gives 15,000,000 ticks; llround takes halves away from
    // zero, where a plain cast would truncate.
    return TimeSpan(static_cast<std::int64_t>(std::llround(time * 10'000'000.0)));
}

std::string DaysAgo(TimeSpan time) {
    // The cast truncates to whole days: 47 hours count as 1 and give "day_one", while 4 days 23
    // hours count as 4 and still give "day_four". Negative spans fall under "day_one".
    const auto days = std::chrono::duration_cast<std::chrono::days>(time).count();
    if (days < 2) {
        return Localize("day_one");
    }
    if (days > 4) {
        return Localize("day_many");
    }
    return Localize("day_four");
}

engine::Vector3 MousePosition(const engine::Camera& cam) {
    const engine::Vector2 pointer = cam.GetEngine().GetInput().PointerPosition();
    return cam.ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
}

void SetEventSystem(UiEventSystem* event_system) {
    EventSystem() = event_system;
}

const std::vector<engine::GameObject*>& RaycastAllAtMousePos() {
    std::vector<engine::GameObject*>& results = RaycastResults();
    // Cleared first, so that without an event system or engine the caller gets an empty list and
    // not the previous hits.
    results.clear();
    UiEventSystem* event_system = EventSystem();
    engine::Engine* engine = engine::Engine::Current();
    if (event_system != nullptr && engine != nullptr) {
        results = event_system->RaycastAll(engine->GetInput().PointerPosition());
    }
    return results;
}

bool IsPointerOverUIObject(bool ignore_non_blocking) {
    const auto& hits = RaycastAllAtMousePos();
    if (!ignore_non_blocking) {
        return !hits.empty();
    }
    return std::any_of(hits.begin(), hits.end(),
                       [](const engine::GameObject* hit) { return hit->Layer() != NON_BLOCKING_UI_LAYER; });
}

bool IsPointerOverBlockSwipeObject() {
    const auto& hits = RaycastAllAtMousePos();
    return std::any_of(hits.begin(), hits.end(),
                       [](const engine::GameObject* hit) { return hit->Layer() == BLOCK_SWIPE_LAYER; });
}

bool CheckIfUIBlocksControls() {
    UiEventSystem* event_system = EventSystem();
    engine::Engine* engine = engine::Engine::Current();
    if (event_system == nullptr || engine == nullptr) {
        return false;
    }
    if (IsHandheld(engine->Device().platform)) {
        // The touch count is tested first, so with no finger down the ray test is skipped and the
        // shared hit list keeps its old content.
        return engine->GetInput().TouchCount() > 0 && IsPointerOverUIObject(false);
    }
    return event_system->IsPointerOverGameObject();
}

// Unlike CheckIfUIBlocksControls, this runs the same ray test on every platform and does not ask
// for a touch.
bool CheckIfUIBlocksControlsIgnoreNonBlocking() {
    return IsPointerOverUIObject(true);
}

} // namespace foundation::Util
