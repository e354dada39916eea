/*
 * Builds the JSON object that travels with a server event. The constructors make sure the shared
 * pointer holds an object, so the Add methods write keys without checking, and they return the
 * same instance so that calls chain. Writing a key again replaces its earlier value. Some of the
 * static helpers return a filled ServerLogsParams, others a bare JSON map that belongs to no
 * instance.
 */
#include "player/server_logs_params.h"

#include "static_data/static_bank_item.h"

#include <utility>

namespace player {

using engine::json::Json;

ServerLogsParams::ServerLogsParams() : m_params(std::make_shared<Json>(Json::object())) {}

// A null pointer or a JSON value that is not an object is swapped for a fresh empty object; what
// the builders write then doesn't reach the caller's pointer.
ServerLogsParams::ServerLogsParams(std::shared_ptr<Json> params)
    : m_params(params && params->is_object() ? std::move(params) : std::make_shared<Json>(Json::object())) {}

ServerLogsParams::ServerLogsParams(Json params)
    : m_params(std::make_shared<Json>(params.is_object() ? std::move(params) : Json::object())) {}

ServerLogsParams ServerLogsParams::OfWindow(const IServerLogsClip* win) {
    ServerLogsParams params;
    params.AddWinToParams(win);
    return params;
}

ServerLogsParams& ServerLogsParams::AddWinToParams(const IServerLogsClip* win) {
    if (win != nullptr && win->Exists()) {
        (*m_params)["win"] = win->ClassName();
    }
    return *this;
}

ServerLogsParams& ServerLogsParams::AddCustomParams(const Json* prm) {
    if (prm == nullptr || !prm->is_object()) {
        return *this;
    }
    for (const auto& [key, value] : prm->items()) {
        (*m_params)[key] = value;
    }
    return *this;
}

ServerLogsParams& ServerLogsParams::AddBankItems(const std::vector<const static_data::StaticBankItem*>& bank_items) {
    if (bank_items.empty()) {
        return *this;
    }
    // Null items are skipped, so a list holding nothing but nulls still writes "pos" as an empty
    // array, while an empty list leaves the key untouched.
    Json ids = Json::array();
    for (const static_data::StaticBankItem* item : bank_items) {
        if (item != nullptr) {
            ids.push_back(item->Id);
        }
    }
    (*m_params)["pos"] = std::move(ids);
    return *this;
}

ServerLogsParams& ServerLogsParams::AddBankTab(int32_t tab) {
    (*m_params)["tab"] = tab;
    return *this;
}

ServerLogsParams& ServerLogsParams::AddNeedBuyRef(const std::optional<std::string>& referral) {
    if (referral) {
        (*m_params)["ref"] = *referral;
    }
    return *this;
}

ServerLogsParams& ServerLogsParams::AddByUser(bool by_user) {
    if (by_user) {
        (*m_params)["user"] = 1;
    }
    return *this;
}

ServerLogsParams ServerLogsParams::OfData(const Json& obj) {
    ServerLogsParams params;
    params.Params()["data"] = engine::json::Dump(obj);
    return params;
}

std::string ServerLogsParams::ItemCountsVectorToString(const std::vector<static_data::ItemCount>& items) {
    std::string text;
    for (const static_data::ItemCount& item : items) {
        // Testing the text rather than an index puts the separator before each item but the first.
        if (!text.empty()) {
            text += "|";
        }
        text += std::to_string(item.ItemId);
        text += ":";
        text += std::to_string(item.Count);
    }
    return text;
}

Json ServerLogsParams::OfNeedItems(const std::vector<static_data::ItemCount>& need_items) {
    return Json{{"need", ItemCountsVectorToString(need_items)}};
}

Json ServerLogsParams::OfFor(const std::string& model_id) {
    return Json{{"for", model_id}};
}

// ClassName is asked without checking Exists, so a target that is gone still gets named; its
// LogParams then gives none and "obj" is left out.
std::optional<Json> ServerLogsParams::OfTarget(const IServerLogsClip* server_log_clip) {
    if (server_log_clip == nullptr) {
        return std::nullopt;
    }
    Json map = Json{{"target", server_log_clip->ClassName()}};
    // The local params keeps the map alive while obj points to a value found in it, so the copy
    // has to be made inside this block.
    if (const std::optional<ServerLogsParams> params = server_log_clip->LogParams()) {
        if (const Json* obj = engine::json::Find(params->Params(), "obj")) {
            map["obj"] = *obj;
        }
    }
    return map;
}

// Unlike AddByUser, this writes an explicit 0 when by_user is false.
Json ServerLogsParams::OfUser(bool by_user) {
    return Json{{"user", by_user ? 1 : 0}};
}

std::string ServerLogsParams::ToString() const {
    if (m_params->empty()) {
        return "Empty";
    }
    std::string text;
    for (const auto& [key, value] : m_params->items()) {
        if (!text.empty()) {
            text += ", ";
        }
        text += key;
        text += " : ";
        // Dump would put quotes around a string, so strings are taken directly: "tab" 3 and "win"
        // "Shop" give "tab : 3, win : Shop".
        text += value.is_string() ? value.get<std::string>() : engine::json::Dump(value);
    }
    return text;
}

} // namespace player
