#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/widgets/rich_text.h"

#include <cstddef>
#include <string>
#include <vector>

namespace static_data {
class Unit;
}

namespace ui_views {

class UnitCardMiniView;

// What a recipe needs of one side of the battle: how many units of a static unit it has on its field.
class IFieldUnits {
public:
    virtual ~IFieldUnits() = default;
    virtual std::size_t CountUnits(const static_data::Unit& unit) const = 0;
};

// The units a mythic unit is made of, as small cards with "+" signs between them; the cards of units the side has
// on its field are checked. A unit needed twice is checked twice only when the side holds two of it.
class UnitRecipeView : public engine::Component {
public:
    struct Parts {
        engine::GameObject* row = nullptr; // where the cards and signs are made
        std::string card_prefab;
        std::string plus_prefab; // empty: no signs
        engine::GameObject* card_template = nullptr; // optional objects in the layout, shown only while building
        engine::GameObject* plus_template = nullptr;
        engine::RichText* common_unit_desc = nullptr; // optional
        engine::RichText* title = nullptr;
    };
    // Set on the template.
    void SetParts(Parts parts);

    void Init(const static_data::Unit* unit);
    void UpdateCheckersByPlayer(const IFieldUnits& side);

    const static_data::Unit* Unit() const { return m_unit; }
    // The cards made for the recipe, in its order (null where one is gone).
    std::vector<UnitCardMiniView*> UnitItems() const;

private:
    void SetTemplatesActive(bool active);

    engine::Handle<engine::GameObject> m_row;
    std::string m_card_prefab;
    std::string m_plus_prefab;
    engine::Handle<engine::GameObject> m_card_template;
    engine::Handle<engine::GameObject> m_plus_template;
    engine::Handle<engine::RichText> m_common_unit_desc;
    engine::Handle<engine::RichText> m_title;
    std::vector<engine::Handle<engine::GameObject>> m_items;
    std::vector<engine::Handle<UnitCardMiniView>> m_unit_items;
    const static_data::Unit* m_unit = nullptr;
};

} // namespace ui_views
