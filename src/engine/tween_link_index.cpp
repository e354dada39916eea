#include "engine/tween_link_index.h"

#include "engine/game_object.h"
#include "engine/tween.h"

#include <algorithm>

namespace engine::detail {

namespace {

bool StillLinked(const std::weak_ptr<TweenCore>& entry, const GameObject& object) {
    std::shared_ptr<TweenCore> core = entry.lock();
    return core && !core->IsKilled() && core->LinkedObject() == &object;
}

} // namespace

void TweenLinkIndex::Add(const GameObject& object, const std::shared_ptr<TweenCore>& core) {
    std::vector<std::weak_ptr<TweenCore>>& entries = m_by_object[&object];
    // A long-lived object links many short tweens: before the list would grow, the finished ones make room, so that
    // the list stays about as long as the tweens live on the object.
    if (entries.size() == entries.capacity()) {
        std::erase_if(entries, [&object](const std::weak_ptr<TweenCore>& e) { return !StillLinked(e, object); });
    }
    entries.push_back(core);
}

void TweenLinkIndex::Take(const GameObject& object, std::vector<std::shared_ptr<TweenCore>>& out) {
    auto it = m_by_object.find(&object);
    if (it == m_by_object.end()) {
        return;
    }
    for (const std::weak_ptr<TweenCore>& entry : it->second) {
        if (StillLinked(entry, object)) {
            out.push_back(entry.lock());
        }
    }
    m_by_object.erase(it);
}

} // namespace engine::detail
