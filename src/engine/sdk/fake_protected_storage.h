#pragma once

#include "engine/sdk/protected_storage.h"

#include <map>
#include <string>
#include <vector>

namespace engine::sdk {

// The protected storage of a build without a credential store, and the tests' recording one: values stay in memory
// only, and the calls are recorded by key ("read <key>", "write <key>", "remove <key>"), never with the value.
class FakeProtectedStorage : public IProtectedStorage {
public:
    std::optional<std::string> Read(const std::string& key) override;
    bool Write(const std::string& key, const std::string& value) override;
    void Remove(const std::string& key) override;

    std::map<std::string, std::string> values;
    std::vector<std::string> calls;
    // When false, Write refuses every value.
    bool accepts = true;
};

} // namespace engine::sdk
