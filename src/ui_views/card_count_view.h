#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/slider.h"
#include "static_data/item_count.h"

#include <functional>
#include <string>

namespace player {
class UserArtifact;
class UserUnit;
} // namespace player

namespace static_data {
class Unit;
}

namespace ui_views {

// The card component of the unit card templates that the card views fill.
class IUnitCardInit {
public:
    virtual ~IUnitCardInit() = default;
    virtual void Init(player::UserUnit* user_unit) = 0;
    virtual void Init(const static_data::Unit* unit, std::function<void()> on_select) = 0;
};

// A unit or artifact card with a count.
class CardCountView : public engine::Component {
public:
    // Set on the template: the count text, the card templates (by path) and the container they are made in.
    void SetParts(engine::RichText* count_text, std::string unit_card_prefab, std::string artifact_card_prefab,
                  engine::RectTransform* card_container);
    bool NoCountIfOne = true;

    void SetCard(const static_data::ItemCount& item_count);
    void AddUnitCard(player::UserUnit* user_unit);
    void AddArtifactCard(player::UserArtifact* user_artifact);
    engine::RichText* CountText() const { return m_count_text.Get(); }

private:
    engine::GameObject* ClearAndCreate(const std::string& prefab);

    engine::Handle<engine::RichText> m_count_text;
    std::string m_unit_card_prefab;
    std::string m_artifact_card_prefab;
    engine::Handle<engine::RectTransform> m_card_container;
};

// The small form: unit cards only.
class MiniCardCountView : public engine::Component {
public:
    void SetParts(engine::RichText* count_text, std::string unit_card_mini_prefab, engine::RectTransform* card_container);
    bool NoCountIfOne = true;

    void SetCard(const static_data::ItemCount& item_count);
    void AddUnitCard(const static_data::Unit* unit);
    engine::RichText* CountText() const { return m_count_text.Get(); }

private:
    engine::Handle<engine::RichText> m_count_text;
    std::string m_unit_card_mini_prefab;
    engine::Handle<engine::RectTransform> m_card_container;
};

// The cards held towards the next upgrade on a card's gauge and its "held/needed" text (either may be null).
void ShowCardProgress(engine::Slider* gauge, engine::RichText* text, int64_t amount, int64_t maximum);

// The count text of a card: none for exactly one when asked.
std::string CardCountText(int64_t count, bool no_count_if_one);

} // namespace ui_views
