#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "ui_views/unit_card_view.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace static_data {
class Unit;
}

namespace windows {

// A row of small unit cards, one per unit in order, each a copy of the card template made next to it.
class UnitsListView : public engine::Component {
public:
    struct Parts {
        engine::GameObject* unit_card_template = nullptr; // the template card in the layout
        std::string card_prefab; // what each copy is made from
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    // Fills the list once: earlier copies stay.
    void Init(const std::vector<const static_data::Unit*>& units, const ui_views::UnitCardMiniView::OnSelect& on_select);

    // The cards made, in order (null where one is gone).
    std::vector<ui_views::UnitCardMiniView*> Cards() const;

private:
    engine::Handle<engine::GameObject> m_template;
    std::string m_card_prefab;
    std::vector<engine::Handle<ui_views::UnitCardMiniView>> m_cards;
};

} // namespace windows
