/*
 * Base step of filling a shop group: writes the title, ignores the packs.
 */
#include "hud/lobby/bank_group_abstract_view.h"

namespace hud {

void BankGroupAbstractView::Init(const std::vector<const player::UserBankPackItem*>&, const std::string& title) {
    if (engine::RichText* text = m_title.Get()) {
        text->SetText(title);
    }
}

} // namespace hud
