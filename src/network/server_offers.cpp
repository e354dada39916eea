/*
 * Reads and writes offers whose class depends on their "type" value. The codec at the end walks
 * the object of offers and hands each entry to the converter, which finds the kind, creates its
 * record and fills it. Writing goes through the virtual Write, so each record uses the field table
 * of its own class. A new kind needs a class with its own JsonFields and Write, and an entry in
 * Kinds.
 */
#include "network/server_offers.h"

#include "core/game_logger.h"

#include <fmt/format.h>

namespace network {

namespace {

// The downcast in Fill is valid only for a record made by Create of the same Kind, so the two must
// be used as a pair.
template <class T> ServerOfferDeserializeConverter::Kind KindOf(std::string_view type) {
    return ServerOfferDeserializeConverter::Kind{
        type, [] { return std::make_unique<T>(); },
        [](const engine::json::Json& json, ServerOfferBase& record, const engine::json::Path& path) {
            T::JsonFields().ReadObject(json, static_cast<T&>(record), path);
        }};
}

} // namespace

engine::json::Json ServerOfferBase::Write(const engine::json::Path& path) const {
    return JsonFields().WriteObject(*this, path);
}

const engine::json::Fields<ServerOfferBase>& ServerOfferBase::JsonFields() {
    static const engine::json::Fields<ServerOfferBase> fields = [] {
        engine::json::Fields<ServerOfferBase> f;
        AddFields(f);
        return f;
    }();
    return fields;
}

// JsonFields is static and not virtual; without this override the base Write would leave out the
// reward keys.
engine::json::Json ServerOfferFirstPay::Write(const engine::json::Path& path) const {
    return JsonFields().WriteObject(*this, path);
}

const engine::json::Fields<ServerOfferFirstPay>& ServerOfferFirstPay::JsonFields() {
    using engine::json::Opt;
    static const engine::json::Fields<ServerOfferFirstPay> fields = [] {
        engine::json::Fields<ServerOfferFirstPay> f;
        // Adds the shared keys "id", "tm" and "type" to this class's table before its own.
        AddFields(f);
        f.Field("reward", &ServerOfferFirstPay::Reward, Opt<std::optional<static_data::ItemCount>>().SkipIfZero())
            .Field("rewardAvailable", &ServerOfferFirstPay::RewardAvailable,
                   Opt<std::optional<bool>>().SkipIfZero());
        return f;
    }();
    return fields;
}

const std::vector<ServerOfferDeserializeConverter::Kind>& ServerOfferDeserializeConverter::Kinds() {
    static const std::vector<Kind> kinds = {KindOf<ServerOfferFirstPay>("first_pay")};
    return kinds;
}

// The pointer refers to an element of the static table, so it stays valid after the call.
const ServerOfferDeserializeConverter::Kind* ServerOfferDeserializeConverter::FindKind(std::string_view type) {
    for (const Kind& kind : Kinds()) {
        if (kind.Type == type) {
            return &kind;
        }
    }
    return nullptr;
}

std::shared_ptr<const ServerOfferBase> ServerOfferDeserializeConverter::Read(const engine::json::Json& token,
                                                                             const engine::json::Path& path) {
    if (!token.is_object()) {
        engine::json::ThrowTypeMismatch(path, "object", token);
    }
    const auto type = token.find(std::string(DISCRIMINATOR_FIELD));
    if (type == token.end() || !type->is_string()) {
        return nullptr;
    }
    const Kind* kind = FindKind(type->get_ref<const std::string&>());
    if (kind == nullptr) {
        return nullptr;
    }
    std::unique_ptr<ServerOfferBase> record = kind->Create();
    kind->Fill(token, *record, path);
    return record;
}

} // namespace network

void engine::json::ValueCodec<network::ServerOffers>::Read(const Json& json, network::ServerOffers& out,
                                                           const Path& path) {
    if (!json.is_object()) {
        ThrowTypeMismatch(path, "object", json);
    }
    network::ServerOffers result;
    for (const auto& [key, item] : json.get_ref<const Json::object_t&>()) {
        const Path child = path.Key(key);
        const int32_t id = detail::ReadMapKey<int32_t>(key, child);
        if (item.is_null()) {
            // A null entry is dropped without a warning, but its key has already been read as an
            // id by then.
            continue;
        }
        std::shared_ptr<const network::ServerOfferBase> record =
            network::ServerOfferDeserializeConverter::Read(item, child);
        if (!record) {
            // The converter throws for anything but an object, so find can be used on the item
            // here.
            const auto type = item.find("type");
            core::GameLogger::warning(fmt::format("[ServerOffers] offer {} of unknown kind {} skipped", key,
                                                  type != item.end() ? Dump(*type) : std::string("(none)")));
            continue;
        }
        result.Entries.emplace_back(id, std::move(record));
    }
    // Assigned only after the whole loop, so an exception on the way leaves the caller's offers as
    // they were.
    out = std::move(result);
}

engine::json::Json engine::json::ValueCodec<network::ServerOffers>::Write(const network::ServerOffers& offers,
                                                                          const Path& path) {
    Json object = Json::object();
    for (const auto& [id, record] : offers.Entries) {
        const std::string key = std::to_string(id);
        // An empty record becomes null, which Read skips, so such an entry does not survive a
        // round trip.
        object[key] = record ? record->Write(path.Key(key)) : Json(nullptr);
    }
    return object;
}
