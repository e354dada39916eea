/*
 * Lends out projectiles and takes them back, to spare building one per shot. Rent prefers a
 * waiting projectile of the template and instantiates one only when none is left; Return files it
 * under the path the projectile itself carries, so that path must match the one it was rented by.
 */
#include "battle/bullet_pool.h"

#include "battle/bullet_view.h"
#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace battle {

BulletPool::BulletPool(engine::GameObject& parent) : m_parent(&parent) {}

BulletView* BulletPool::Rent(const std::string& bullet_template) {
    auto found = m_waiting.find(bullet_template);
    if (found != m_waiting.end()) {
        while (!found->second.empty()) {
            // A waiting projectile may have been destroyed meanwhile, which leaves its handle
            // null. Such handles are dropped and the next one is tried.
            BulletView* bullet = found->second.back().Get();
            found->second.pop_back();
            if (bullet != nullptr) {
                bullet->GetGameObject().SetActive(true);
                return bullet;
            }
        }
    }
    engine::GameObject* parent = m_parent.Get();
    if (parent == nullptr || bullet_template.empty()) {
        return nullptr;
    }
    engine::GameObject* object = parent->GetEngine().Instantiate(bullet_template, parent);
    if (object == nullptr) {
        core::GameLogger::error("[BulletPool] No projectile template " + bullet_template);
        return nullptr;
    }
    BulletView* bullet = object->GetComponent<BulletView>();
    if (bullet == nullptr) {
        core::GameLogger::error("[BulletPool] Template " + bullet_template + " lacks a BulletView");
        // Without this the useless object would stay under the playfield.
        parent->GetEngine().Destroy(*object);
        return nullptr;
    }
    // A template that did not configure its projectile gets the default settings and its path
    // here; Return needs the path to find the right list.
    if (bullet->TemplatePath().empty()) {
        bullet->Configure(BulletTemplate{}, bullet_template);
    }
    // Creates the list ahead of the first Return, with room for eight waiting projectiles before
    // it must grow.
    m_waiting[bullet_template].reserve(8);
    return bullet;
}

void BulletPool::Return(BulletView& bullet) {
    bullet.GetGameObject().SetActive(false);
    auto found = m_waiting.find(bullet.TemplatePath());
    if (found == m_waiting.end()) {
        found = m_waiting.emplace(bullet.TemplatePath(), std::vector<engine::Handle<BulletView>>()).first;
    }
    found->second.emplace_back(&bullet);
}

std::size_t BulletPool::Waiting(const std::string& bullet_template) const {
    auto found = m_waiting.find(bullet_template);
    return found == m_waiting.end() ? 0 : found->second.size();
}

} // namespace battle
