#pragma once

#include "engine/json.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace social {

// Query or form pairs in the order they are sent.
using QueryParams = std::vector<std::pair<std::string, std::string>>;

// One request of an adapter's network manager.
struct AdapterNetworkQuery {
    // None: the manager's own entry point.
    std::optional<std::string> EntryPoint;
    std::optional<QueryParams> GetParams;
    // None: a GET request.
    std::optional<QueryParams> PostParams;
    // Carried for the caller; the manager never calls them.
    std::function<void(const engine::json::Json&)> OnComplete;
    std::function<void(const std::string&)> OnError;
    // Failed attempts so far.
    int Iteration = 0;
    // The request goes to the network's own server.
    bool ToSN = false;

    AdapterNetworkQuery& SetToSN(bool value) {
        ToSN = value;
        return *this;
    }
    AdapterNetworkQuery& SetIteration(int value) {
        Iteration = value;
        return *this;
    }
    void OnErrorIteration() { ++Iteration; }
};

} // namespace social
