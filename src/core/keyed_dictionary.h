#pragma once

#include "core/game_logger.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>

namespace core {

// A fixed table of values by key, filled once by code and then only read. Readers expect every key they ask for
// to be present; Get reports a missing one in the log (with the table's name) instead of failing.
template <class K, class V> class KeyedDictionary {
public:
    explicit KeyedDictionary(std::string name) : m_name(std::move(name)) {}

    void Set(K key, V value) { m_entries.insert_or_assign(std::move(key), std::move(value)); }
    // Null when the key is missing.
    const V* TryGet(const K& key) const {
        auto it = m_entries.find(key);
        return it == m_entries.end() ? nullptr : &it->second;
    }
    // As TryGet, with an error in the log for a missing key.
    template <class KeyText> const V* Get(const K& key, KeyText&& describe_key) const {
        const V* value = TryGet(key);
        if (value == nullptr) {
            GameLogger::error("[" + m_name + "] no entry for " + describe_key(key));
        }
        return value;
    }
    bool Contains(const K& key) const { return m_entries.find(key) != m_entries.end(); }
    std::size_t Size() const { return m_entries.size(); }
    const std::map<K, V>& Entries() const { return m_entries; }
    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
    std::map<K, V> m_entries;
};

} // namespace core
