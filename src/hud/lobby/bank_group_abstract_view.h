#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/widgets/rich_text.h"

#include <string>
#include <vector>

namespace player {
class UserBankPackItem;
}

namespace hud {

// One group of the shop page: its title, and what the kind of group makes of its packs (the game's windows derive
// the four kinds the shop shows). The packs belong to the player state and live until the next bank update, which
// rebuilds every group.
class BankGroupAbstractView : public engine::Component {
public:
    void SetTitleText(engine::RichText* title) { m_title = engine::Handle<engine::RichText>(title); }
    engine::RichText* TitleText() const { return m_title.Get(); }

    // Sets the title, when the template has one.
    virtual void Init(const std::vector<const player::UserBankPackItem*>& packs, const std::string& title);

private:
    engine::Handle<engine::RichText> m_title;
};

} // namespace hud
