/*
 * Keeps values in an in-memory map and logs each call by key before acting on it, so reads that
 * find nothing and refused writes appear in the log too.
 */
#include "engine/sdk/fake_protected_storage.h"

namespace engine::sdk {

std::optional<std::string> FakeProtectedStorage::Read(const std::string& key) {
    calls.push_back("read " + key);
    auto found = values.find(key);
    if (found == values.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool FakeProtectedStorage::Write(const std::string& key, const std::string& value) {
    calls.push_back("write " + key);
    if (!accepts) {
        // A refused write leaves any earlier value in place.
        return false;
    }
    values[key] = value;
    return true;
}

void FakeProtectedStorage::Remove(const std::string& key) {
    calls.push_back("remove " + key);
    values.erase(key);
}

} // namespace engine::sdk
