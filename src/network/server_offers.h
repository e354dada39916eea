#pragma once

#include "engine/json_fields.h"
#include "static_data/item_count.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace network {

// What every offer record of "action" carries; the kinds derive from it. Absent members are left out when written.
struct ServerOfferBase {
    virtual ~ServerOfferBase() = default;

    int32_t Id = 0;
    // When the offer ends, in server seconds.
    std::optional<int64_t> EndTime;
    // The offer kind, a key of the kind table.
    std::optional<std::string> Type;

    // The record with the fields of its own kind.
    virtual engine::json::Json Write(const engine::json::Path& path) const;

    template <class T> static void AddFields(engine::json::Fields<T>& fields);
    static const engine::json::Fields<ServerOfferBase>& JsonFields();
};

// The first-payment offer ("first_pay"): a reward granted once the player has paid.
struct ServerOfferFirstPay : ServerOfferBase {
    std::optional<static_data::ItemCount> Reward;
    // True once the reward may be claimed.
    std::optional<bool> RewardAvailable;

    engine::json::Json Write(const engine::json::Path& path) const override;
    static const engine::json::Fields<ServerOfferFirstPay>& JsonFields();
};

// Reads one offer record into the server class of its kind, named by its "type".
class ServerOfferDeserializeConverter {
public:
    static constexpr std::string_view DISCRIMINATOR_FIELD = "type";

    struct Kind {
        std::string_view Type;
        // A new, empty record of the kind's class.
        std::function<std::unique_ptr<ServerOfferBase>()> Create;
        // Fills a record made by Create from the keys of its class.
        std::function<void(const engine::json::Json&, ServerOfferBase&, const engine::json::Path&)> Fill;
    };

    // The kinds the client knows, in registry order.
    static const std::vector<Kind>& Kinds();
    static const Kind* FindKind(std::string_view type);
    // The record, or none when its "type" is absent or names no known kind. Throws engine::json::JsonError for a
    // record that is not an object or whose keys do not read.
    static std::shared_ptr<const ServerOfferBase> Read(const engine::json::Json& token, const engine::json::Path& path);
};

// The offers of a server user record ("action"): offer id, written as an object key, to its record, in the
// server's order. Entries of unknown kinds are skipped when read (with a warning).
struct ServerOffers {
    std::vector<std::pair<int32_t, std::shared_ptr<const ServerOfferBase>>> Entries;
};

template <class T> void ServerOfferBase::AddFields(engine::json::Fields<T>& fields) {
    using engine::json::Opt;
    fields.Field("id", &ServerOfferBase::Id, Opt<int32_t>().SkipIfZero())
        .Field("tm", &ServerOfferBase::EndTime, Opt<std::optional<int64_t>>().SkipIfZero())
        .Field("type", &ServerOfferBase::Type, Opt<std::optional<std::string>>().SkipIfZero());
}

} // namespace network

template <> struct engine::json::ValueCodec<network::ServerOffers> {
    static void Read(const Json& json, network::ServerOffers& out, const Path& path);
    static Json Write(const network::ServerOffers& offers, const Path& path);
    static bool IsZero(const network::ServerOffers& offers) { return offers.Entries.empty(); }
};
