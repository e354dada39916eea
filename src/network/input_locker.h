#pragma once

#include <string>
#include <vector>

namespace network {

// The input locker as the request service uses it: string keys, each held any number of times.
class IInputLocker {
public:
    virtual ~IInputLocker() = default;
    virtual void Lock(const std::string& key) = 0;
    // Adds every key of the list, repeats included, in one step.
    virtual void Lock(const std::vector<std::string>& keys) = 0;
    // Removes one hold of the key; nothing when it holds none.
    virtual void Unlock(const std::string& key) = 0;
    // The held keys in order, repeats included.
    virtual std::vector<std::string> GetAllLocks() const = 0;
    virtual void ClearAllLocks() = 0;
};

} // namespace network
