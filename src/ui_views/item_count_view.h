#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/object.h"
#include "engine/promise.h"
#include "engine/tween.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "static_data/item_count.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace static_data {
class Item;
}

namespace ui_views {

// How the number of an item count is written.
enum class ItemCountStyle {
    COMMON = 0,
    X = 1,
    PLUS = 2,
    SLASH = 3,
    // INFINITY in the editor; the name is a macro of the C library.
    INFINITE = 4,
    X_ON_TAPE = 5,
    COLORED = 6,
    PERCENT = 7,
};

// The picture and number of an item: rewards, prices, pack contents, the flying reward icons. Holds no game state of
// its own; the COLORED style follows the player's amount of the item.
class ItemCountView : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    static constexpr const char* BASE_PATH = "img/";
    static constexpr float TEXT_ALPHA_TIME = 0.25f;

    // Set on the template.
    ItemCountStyle CountStyle = ItemCountStyle::COMMON;
    bool HideIfNull = false;
    bool NoCountIfOne = false;
    void SetParts(engine::Image* icon, engine::RichText* count, engine::GameObject* extra = nullptr);
    engine::Image* Icon() const { return m_icon.Get(); }
    engine::RichText* CountText() const { return m_count_text.Get(); }

    const static_data::Item* Item() const { return m_item; }
    void SetItem(const static_data::Item* item) { SetItem(item, std::nullopt); }
    virtual engine::Promise<SpritePtr> SetItem(const static_data::Item* item, std::optional<std::string> replace_icon_path);
    void SetItemWithoutImage(const static_data::Item* item) { m_item = item; }
    void RemoveReplaceIcon() { m_replace_icon_path.reset(); }
    const std::optional<std::string>& ReplaceIconPath() const { return m_replace_icon_path; }

    int64_t Count() const { return m_count; }
    virtual void SetCount(int64_t count);
    int64_t Count2() const { return m_count2; }
    void SetCount2(int64_t count);

    virtual engine::Promise<SpritePtr> SetItemCount(const static_data::ItemCount* value,
                                                    std::optional<std::string> replace_icon_path = std::nullopt);
    static_data::ItemCount GetItemCount() const;

    virtual void UpdateItemCount();
    std::string GetCountText() const;
    virtual void UpdateCountVisibility();
    void ForceCountRebuildLayout();

    void SetAlphaText(float alpha, bool instant);
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    engine::Tweener<float> SetAlphaAnimation(float alpha, float time, std::optional<float> change_start = std::nullopt);
    virtual engine::Tweener<float> SetCountAnimation(int64_t start, int64_t end, float time);
    // The running bounce of the number (inactive when none).
    const engine::Sequence& CountBounce() const { return m_bounce; }

protected:
    void OnDestroy() override;

private:
    engine::Handle<engine::Image> m_icon;
    engine::Handle<engine::RichText> m_count_text;
    engine::Handle<engine::GameObject> m_extra;
    const static_data::Item* m_item = nullptr;
    int64_t m_count = 0;
    int64_t m_count2 = 0;
    std::optional<std::string> m_replace_icon_path;
    engine::Disposable m_item_count_sub;
    engine::Tweener<float> m_text_alpha;
    engine::Sequence m_bounce;
    int64_t m_last_shown = 0;
    float m_alpha = 1.0f;
};

// With the item's name.
class ItemCountViewWithName : public ItemCountView {
public:
    void SetNameLabel(engine::RichText* label) { m_item_name = engine::Handle<engine::RichText>(label); }
    engine::RichText* ItemName() const { return m_item_name.Get(); }
    void DisableItemName();
    using ItemCountView::SetItem;
    engine::Promise<SpritePtr> SetItem(const static_data::Item* item,
                                       std::optional<std::string> replace_icon_path) override;

    // A template of the view with the children "Icon", "Count" and "Name".
    static void RegisterTemplate(engine::Engine& engine, const std::string& path);

private:
    engine::Handle<engine::RichText> m_item_name;
};

// A picture with the item's description.
class ItemDecriptionView : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    static constexpr const char* BASE_PATH = "img/";

    bool HideIfNull = false;
    void SetParts(engine::Image* icon, engine::RichText* description);

    const static_data::Item* Item() const { return m_item; }
    void SetItem(const static_data::Item* item) { SetItem(item, std::nullopt); }
    virtual engine::Promise<SpritePtr> SetItem(const static_data::Item* item, std::optional<std::string> replace_icon_path);

private:
    engine::Handle<engine::Image> m_icon;
    engine::Handle<engine::RichText> m_description;
    const static_data::Item* m_item = nullptr;
    std::optional<std::string> m_replace_icon_path;
};

} // namespace ui_views
