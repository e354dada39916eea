#pragma once

#include "engine/json.h"
#include "static_data/item_count.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace static_data {
class StaticBankItem;
}

namespace player {

class ServerLogsParams;

// Anything an event can name as its target: a window, a button. The root hands windows over as clips that hold
// them weakly, so a clip outlives its window harmlessly.
class IServerLogsClip {
public:
    virtual ~IServerLogsClip() = default;
    // The target's own parameters; none once it is gone.
    virtual std::optional<ServerLogsParams> LogParams() const = 0;
    virtual std::string ClassName() const = 0;
    // False once the target has been destroyed.
    virtual bool Exists() const = 0;
};

// The parameter map of one server event. Built empty, or around a map the caller shares (then every builder
// writes into that very map).
class ServerLogsParams {
public:
    ServerLogsParams();
    explicit ServerLogsParams(std::shared_ptr<engine::json::Json> params);
    explicit ServerLogsParams(engine::json::Json params);

    engine::json::Json& Params() { return *m_params; }
    const engine::json::Json& Params() const { return *m_params; }
    const std::shared_ptr<engine::json::Json>& Shared() const { return m_params; }

    static ServerLogsParams OfWindow(const IServerLogsClip* win);
    // "win" = the window's ClassName, when there is a window.
    ServerLogsParams& AddWinToParams(const IServerLogsClip* win);
    // Every entry of prm, replacing equal keys; nothing for none or a value that is not an object.
    ServerLogsParams& AddCustomParams(const engine::json::Json* prm);
    // "pos" = the items' ids in order, only for a list that is not empty.
    ServerLogsParams& AddBankItems(const std::vector<const static_data::StaticBankItem*>& bank_items);
    ServerLogsParams& AddBankTab(int32_t tab);
    ServerLogsParams& AddNeedBuyRef(const std::optional<std::string>& referral);
    // "user" = 1 when by_user; nothing otherwise.
    ServerLogsParams& AddByUser(bool by_user);
    ServerLogsParams& AddBankRef(bool by_user) { return AddByUser(by_user); }

    // "data" = the map's compact JSON text.
    static ServerLogsParams OfData(const engine::json::Json& obj);
    // "1:10|7:2"; empty for no items.
    static std::string ItemCountsVectorToString(const std::vector<static_data::ItemCount>& items);
    static engine::json::Json OfNeedItems(const std::vector<static_data::ItemCount>& need_items);
    static engine::json::Json OfFor(const std::string& model_id);
    // None for no target; else "target" = its ClassName, and "obj" copied from its parameters when they have it.
    static std::optional<engine::json::Json> OfTarget(const IServerLogsClip* server_log_clip);
    static engine::json::Json OfUser(bool by_user);

    // "Empty", or "key : value" entries joined with ", " (texts as they are, other values as JSON).
    std::string ToString() const;

private:
    std::shared_ptr<engine::json::Json> m_params;
};

} // namespace player
