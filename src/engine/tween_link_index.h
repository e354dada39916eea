#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

namespace detail {

class TweenCore;

// The tweens linked to each object, so that destroying an object finds its tweens without a walk over every live
// one. Entries are weak and checked when read: a killed tween, one linked elsewhere since, or one linked to an earlier
// object that lived at the same address is skipped.
class TweenLinkIndex {
public:
    void Add(const GameObject& object, const std::shared_ptr<TweenCore>& core);
    // Appends the live tweens linked to the object now and forgets the object's entry.
    void Take(const GameObject& object, std::vector<std::shared_ptr<TweenCore>>& out);
    void Clear() { m_by_object.clear(); }

private:
    std::unordered_map<const GameObject*, std::vector<std::weak_ptr<TweenCore>>> m_by_object;
};

} // namespace detail
} // namespace engine
