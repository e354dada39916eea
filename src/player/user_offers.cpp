/*
 * Keeps the current player's live offers in step with the server's records and removes them when
 * their time is up. Update changes known offers and creates new ones, then runs the same OnTimer
 * pass that the timer runs.
 */
#include "player/user_offers.h"

#include "core/game_logger.h"
#include "player/player_context.h"
#include "player/user_offer_type.h"

#include <fmt/format.h>

namespace player {

UserOffers::UserOffers(PlayerContext& context) : m_context(context) {
    m_timer.Reset(m_context.SubscribeTimer([this] { OnTimer(); }, 1000));
}

UserOffers::~UserOffers() {
    // Stops the timer before the members go, since its callback uses the offer list.
    m_timer.Reset();
}

IUserOffer* UserOffers::GetOffer(int32_t id) const {
    for (const auto& offer : m_all) {
        if (offer->Id() == id) {
            return offer.get();
        }
    }
    return nullptr;
}

IUserOffer* UserOffers::GetOffer(std::string_view type) const {
    for (const auto& offer : m_all) {
        if (offer->Type() == type) {
            return offer.get();
        }
    }
    return nullptr;
}

void UserOffers::Update(const std::optional<network::ServerOffers>& offers) {
    if (!offers) {
        return;
    }
    for (const auto& [id, record] : offers->Entries) {
        if (!record) {
            continue;
        }
        const UserOfferType* type = record->Type ? UserOfferType::GetOfferType(*record->Type) : nullptr;
        if (type == nullptr) {
            core::GameLogger::warning(fmt::format("[UserOffers] offer {} of unknown kind \"{}\" skipped", id,
                                                  record->Type.value_or(std::string())));
            continue;
        }
        if (record->Id != id) {
            core::GameLogger::warning(fmt::format(
                "[UserOffers] offer filed under {} names id {}; the key is used", id, record->Id));
        }
        if (IUserOffer* offer = GetOffer(id)) {
            offer->Update(*record);
            // Must follow Update, which overwrites the id with the record's own; GetOffer would
            // otherwise miss the offer next time.
            offer->SetId(id);
            continue;
        }
        // A new offer needs an end time still ahead: at 500, an end of 500 is skipped. A known
        // offer is updated above even without one and keeps its old end.
        if (!record->EndTime || m_context.Now() >= *record->EndTime) {
            continue;
        }
        std::unique_ptr<IUserOffer> offer = type->UserType(m_context);
        offer->Update(*record);
        offer->SetId(id);
        m_all.push_back(std::move(offer));
        m_count.SetValue(static_cast<int32_t>(m_all.size()));
    }
    OnTimer();
}

void UserOffers::OnTimer() {
    for (const auto& offer : m_all) {
        offer->OnTimer();
    }
    for (std::size_t i = 0; i < m_all.size();) {
        // Erasing moves the next offer into slot i, so i advances only when nothing was removed.
        if (m_all[i]->TimeLeft().Value() == 0) {
            m_all.erase(m_all.begin() + static_cast<std::ptrdiff_t>(i));
            m_count.SetValue(static_cast<int32_t>(m_all.size()));
        } else {
            ++i;
        }
    }
}

} // namespace player
