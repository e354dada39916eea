#pragma once

#include "static_data/static_collection.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace static_data {

// A collection whose records also have a code. A code look-up gives the first record in file order with that code,
// or the unknown item (also with errors disabled); each missing code is reported once per collection.
template <class T> class StaticCollectionCode : public StaticCollection<T> {
public:
    using StaticCollection<T>::Get;
    using StaticCollection<T>::operator[];

    explicit StaticCollectionCode(std::string class_name) : StaticCollection<T>(std::move(class_name)) {}
    StaticCollectionCode(std::string class_name, RecordTable<T> table, const StaticData* static_data)
        : StaticCollection<T>(std::move(class_name), std::move(table), static_data) {
        const auto& all = this->All();
        for (std::size_t i = 0; i < all.size(); ++i) {
            m_by_code.try_emplace(all[i].second.ModelId, i);
        }
    }

    const T* Get(std::string_view code, bool error_enabled) const {
        if (auto it = m_by_code.find(std::string(code)); it != m_by_code.end()) {
            return &this->All()[it->second].second;
        }
        if (error_enabled && m_reported_codes.insert(std::string(code)).second) {
            detail::ReportMissingCode(std::string(code), this->ClassName());
        }
        return this->UnknownItem();
    }
    const T* GetByCode(std::string_view code, bool error_enabled = true) const { return Get(code, error_enabled); }
    const T* operator[](std::string_view code) const { return Get(code, true); }
    const T* operator[](const char* code) const { return Get(std::string_view(code), true); }

private:
    std::unordered_map<std::string, std::size_t> m_by_code;
    mutable std::unordered_set<std::string> m_reported_codes;
};

// The values of a JSON object as a plain list; Get gives the first record with the id, without messages.
template <class T> class StaticCollectionList {
public:
    std::vector<T> All;

    const T* Get(std::int32_t id) const {
        for (const auto& record : All) {
            if (record.Id == id) {
                return &record;
            }
        }
        return nullptr;
    }
    const T* operator[](std::int32_t id) const { return Get(id); }
};

} // namespace static_data
