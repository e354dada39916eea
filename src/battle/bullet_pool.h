#pragma once

#include "engine/object.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace battle {

class BulletView;

// The playfield's projectiles, pooled by template path and made under the playfield. A returned projectile is
// deactivated and reused by a later shot of the same template.
class BulletPool {
public:
    explicit BulletPool(engine::GameObject& parent);

    // Null (with an error log) when the template is unknown or lacks a BulletView.
    BulletView* Rent(const std::string& bullet_template);
    void Return(BulletView& bullet);
    std::size_t Waiting(const std::string& bullet_template) const;

private:
    engine::Handle<engine::GameObject> m_parent;
    std::map<std::string, std::vector<engine::Handle<BulletView>>, std::less<>> m_waiting;
};

} // namespace battle
