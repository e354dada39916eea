#pragma once

#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/promise.h"
#include "engine/tween.h"
#include "static_data/item_count.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace core {
class SoundManager;
}

namespace engine {
class Engine;
class GameObject;
class Image;
} // namespace engine

namespace network {
struct ServerDrop;
}

namespace player {
class PlayerContext;
}

namespace static_data {
class Item;
}

namespace ui {
class IItemDropAnimated;
}

namespace ui_views {

class ItemCountViewWithName;

// The heads-up display as the reward drops see it.
class IDropHud {
public:
    virtual ~IDropHud() = default;
    // The layer in whose local space every icon flies; null while there is none.
    virtual engine::GameObject* TopLayer() = 0;
    // The HUD's content: flights from the zero point start at its position, floating texts show over it, and every
    // flight dies with it.
    virtual engine::GameObject* Content() = 0;
    // The counters of the first and second currency; null while the HUD has none.
    virtual ui::IItemDropAnimated* Money1Panel() = 0;
    virtual ui::IItemDropAnimated* Money2Panel() = 0;
};

// Shows what the player receives: the reward windows of a claim, then icons that burst out of a point and fly along
// curves to their counters. While an icon flies its amount is held back from the player's shown count and comes
// back when it lands. Made by the HUD when it is built and freed with it. Main thread only.
class DropController {
public:
    static constexpr const char* TAG = "[DropController]";
    static constexpr float DROP_ITEM_UP_TIME = 0.1f;
    static constexpr float DROP_ITEM_UP_RND_AMPLITUDE = 0.05f;
    static constexpr float DROP_ITEM_TIME = 0.5f;
    static constexpr float DROP_ITEM_RND_AMPLITUDE = 0.05f;
    static constexpr float MIN_DROP_LAY_TIME = 0.1f;
    static constexpr float MAX_DROP_LAY_TIME = 0.2f;
    // The template of the flying icon.
    static constexpr const char* DEFAULT_DROP_ITEM_TEMPLATE = "Prefabs/UI/DropItemCount";

    DropController(IDropHud& hud, player::PlayerContext& player, std::string drop_item_template = DEFAULT_DROP_ITEM_TEMPLATE);
    ~DropController();
    DropController(const DropController&) = delete;
    DropController& operator=(const DropController&) = delete;

    // Never rejects.
    engine::Promise<void> ShowClaimed(const std::vector<static_data::ItemCount>* item_counts);

    void DropItems(const std::vector<static_data::ItemCount>& item_counts, engine::Vector3 from_world, bool need_up,
                   bool money_piles = false);
    void DropItems(const std::vector<network::ServerDrop>* server_drops, engine::Vector3 from_world, bool need_up);
    void DropItem(const static_data::ItemCount& item_count, engine::Vector3 from_world, engine::Vector3 to_world,
                  bool need_up, bool bonus, bool money_piles = false);
    void DropItem(const static_data::ItemCount& item_count, engine::Vector3 from_world, bool need_up, bool bonus,
                  bool money_piles = false);
    void DropFromWorld(const static_data::ItemCount& item_count, engine::Vector3 from_world, engine::Vector3 to_world,
                       bool need_up, bool bonus);
    void DropFromWorld(const static_data::ItemCount& item_count, engine::Vector3 from_world, bool need_up, bool bonus);
    void DropItemsWithTransform(const static_data::ItemCount& item_count, engine::GameObject& transform,
                                engine::Vector3 from_world, bool need_up);
    engine::Sequence DropFakeItems(engine::Image& icon, engine::Vector3 from_world, engine::Vector3 to_world,
                                   bool need_up);
    engine::Promise<void> DropClip(engine::GameObject& clip, engine::Vector3 from_world, engine::Vector3 to_world,
                                   bool need_up);

    ui::IItemDropAnimated* GetTargetObj(const static_data::Item* item);
    engine::Vector3 GetTargetPosition(const static_data::Item* item);
    float GetDroppedItemsCount(const static_data::Item* item) const;
    // How many icons are registered in flight.
    size_t FloatingCount() const { return m_floating.size(); }
    void DropText(const std::string& text);

    void FinishFloatingItem(engine::GameObject* icon, bool do_finish_actions);
    void DisableFloating();
    void Free();

    engine::Sequence TweenItem(engine::GameObject& clone, engine::Vector3 from, engine::Vector3 to, bool need_up,
                               bool need_rand_time, float randomize_spawn, float speed_up,
                               std::optional<engine::Vector3> bezier_control_point, bool is_fake);
    // Points are local points of the top layer. The sequence is linked to link when given.
    static engine::Sequence TweenTransform(engine::GameObject& clone, engine::GameObject* link, engine::Vector3 from,
                                           engine::Vector3 to, bool need_up, bool need_rand_time, float randomize_spawn,
                                           float speed_up, std::optional<engine::Vector3> bezier_control_point,
                                           std::optional<float> custom_duration,
                                           core::SoundManager* sound = nullptr);
    static engine::Vector3 Bezier2(engine::Vector3 start, engine::Vector3 control, engine::Vector3 end, float t);
    ItemCountViewWithName* CreateDropItemCount(const static_data::ItemCount& item_count, bool bonus);

private:
    struct Floating {
        engine::Handle<engine::GameObject> icon;
        static_data::ItemCount item_count;
        engine::Sequence sequence;
    };

    void SpawnItemInner(const static_data::ItemCount& item_count, engine::Vector3 from, engine::Vector3 to,
                        bool need_up, bool bonus);
    void SpawnItemInner(const static_data::ItemCount& item_count, engine::GameObject* icon, engine::Vector3 from,
                        engine::Vector3 to, bool need_up);
    engine::Vector3 ToLocal(engine::Vector3 world) const;
    engine::Vector3 ZeroStart(engine::Vector3 from) const;
    void PlaySound(bool moving) const;

    IDropHud& m_hud;
    player::PlayerContext& m_player;
    std::string m_drop_item_template;
    std::vector<Floating> m_floating;
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};

} // namespace ui_views
