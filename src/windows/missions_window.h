#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "ui/abstract_window.h"

#include <string>
#include <vector>

namespace battle {
class PlayfieldView;
}

namespace match {
class PlayerMission;
}

namespace ui {
class ButtonText;
}

namespace ui_views {
class ItemCountView;
}

namespace engine {
class Image;
class RichText;
} // namespace engine

namespace windows {

// One in-battle mission: its title, reward and completion mark; a unit-collection mission shows the units it needs
// (marked when collected at the time it is shown), any other its progress "{0}/{1}" and its picture.
class MissionItemView : public engine::Component {
public:
    struct Parts {
        engine::GameObject* unit_cards = nullptr; // the row of the unit cards
        engine::Image* icon = nullptr;
        engine::RichText* title = nullptr;
        engine::RichText* counter = nullptr;
        engine::GameObject* checker = nullptr;
        ui_views::ItemCountView* reward = nullptr;
    };
    static constexpr const char* UNIT_CARD_TEMPLATE = "Windows/MissionsWindow/UnitCard";

    // Set on the template.
    void SetParts(const Parts& parts);
    void Init(const match::PlayerMission& mission);

    const match::PlayerMission* Mission() const { return m_mission; }
    std::string Counter() const;
    bool CheckerShown() const;
    // The marks of the unit cards, in the cards' order.
    std::vector<bool> UnitMarks() const;

private:
    engine::Handle<engine::GameObject> m_unit_cards;
    engine::Handle<engine::Image> m_icon;
    engine::Handle<engine::RichText> m_title;
    engine::Handle<engine::RichText> m_counter;
    engine::Handle<engine::GameObject> m_checker;
    engine::Handle<ui_views::ItemCountView> m_reward;
    const match::PlayerMission* m_mission = nullptr;
};

// The player's missions of the current battle, all of them or the completed ones. The filter is taken when a
// bookmark is applied, so a mission completed meanwhile shows at the next.
class MissionsWindow : public ui::AbstractWindow {
public:
    enum class Bookmark { BOOKMARK_ALL = 0, BOOKMARK_COMPLETED = 1 };
    static constexpr const char* ITEM_TEMPLATE = "Windows/MissionsWindow/Item";

    // Null when the window service refused it.
    static engine::Handle<MissionsWindow> Of(battle::PlayfieldView* playfield);
    void Init(battle::PlayfieldView* playfield);
    void ApplyBookmark(Bookmark bookmark);

    Bookmark CurrentBookmark() const { return m_bookmark; }
    std::vector<MissionItemView*> Items() const;
    ui::ButtonText* BookmarkAllButton() const;
    ui::ButtonText* BookmarkCompletedButton() const;

private:
    std::vector<engine::Handle<MissionItemView>> m_all;
    Bookmark m_bookmark = Bookmark::BOOKMARK_ALL;
};

void RegisterMissionsTemplates(engine::Engine& engine);

} // namespace windows
