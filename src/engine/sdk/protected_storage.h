#pragma once

#include <optional>
#include <string>

namespace engine::sdk {

// The platform's store for secrets (a credential store, or preferences encrypted by the platform): values are kept
// out of plain files and logs. Main thread only.
class IProtectedStorage {
public:
    virtual ~IProtectedStorage() = default;
    // None when nothing is stored under the key.
    virtual std::optional<std::string> Read(const std::string& key) = 0;
    // False when the store refused the value.
    virtual bool Write(const std::string& key, const std::string& value) = 0;
    virtual void Remove(const std::string& key) = 0;
};

} // namespace engine::sdk
