#pragma once

#include <cstdint>
#include <string>

namespace static_data {

class StaticData;

// The base of every table record: its id and the static data it was loaded into, through which it resolves the
// records of other tables it refers to by id or code.
class StaticCollectionItem {
public:
    std::int32_t Id = 0;

    // Null for a record that was made by hand and never bound.
    const StaticData* Static() const { return m_static; }
    // Called by the collection that takes the record; records with nested counts bind those too.
    void Bind(const StaticData& static_data) { m_static = &static_data; }

protected:
    const StaticData* m_static = nullptr;
};

// A record that also has a code name ("#id"); codes compare ordinally and case-sensitively.
class StaticCollectionItemCode : public StaticCollectionItem {
public:
    std::string ModelId;
};

} // namespace static_data
