#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace foundation {

template <class E> struct EnumEntry {
    E value;
    std::string_view name;
    // Shown in editors and lists instead of the name; empty when the member has none.
    std::string_view display_name = {};
};

// The members of an enum, for labels and for checking that a number names a member. Describe an enum by
// specialising it:
//   template <> struct foundation::EnumTable<Rarity> {
//       static constexpr std::array<EnumEntry<Rarity>, 2> ENTRIES{{{Rarity::Common, "Common"},
//                                                                 {Rarity::Epic, "Epic", "Epic card"}}};
//   };
template <class E> struct EnumTable;

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires {
    EnumTable<E>::ENTRIES;
};

template <DescribedEnum E> constexpr const EnumEntry<E>* FindEnumEntry(E value) {
    for (const auto& entry : EnumTable<E>::ENTRIES) {
        if (entry.value == value) {
            return &entry;
        }
    }
    return nullptr;
}

template <DescribedEnum E> constexpr bool IsDefinedEnumValue(E value) {
    return FindEnumEntry(value) != nullptr;
}

} // namespace foundation
