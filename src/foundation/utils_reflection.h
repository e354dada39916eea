#pragma once

#include "engine/json.h"
#include "engine/json_fields.h"
#include "foundation/enum_table.h"

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Helpers that would walk a type's members at run time elsewhere. Here a type lists what they need itself:
//
// - its public constants, for GetAllPublicStaticFieldsValues, through a visitor (base constants first):
//     struct DataFiles : BaseFiles {
//         static constexpr std::string_view UNITS = "units";
//         template <class V> static void VisitConstants(V&& visit) { BaseFiles::VisitConstants(visit); visit(UNITS); }
//     };
// - its copyable members, for UpdateFields, as member pointers in the order they are copied:
//     template <class V> static void VisitMembers(V&& visit) { visit(&Unit::level); visit(&Unit::name); }
// - its enum members, for Parse and GetEnumLabel, in an EnumTable (foundation/enum_table.h).
namespace foundation::Utils {

template <class Type>
concept HasConstants = requires {
    Type::VisitConstants([](const auto&) {});
};

template <class Type>
concept HasMemberTable = requires {
    Type::VisitMembers([](auto) {});
};

// The values of the type's listed constants whose declared type is exactly T, in the order listed.
template <class T, HasConstants Type> std::vector<T> GetAllPublicStaticFieldsValues() {
    std::vector<T> values;
    Type::VisitConstants([&values]<class V>(const V& value) {
        if constexpr (std::is_same_v<V, T>) {
            values.push_back(value);
        }
    });
    return values;
}

namespace detail {
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsSmartPointer : std::false_type {};
template <class T> struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T, class D> struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};
} // namespace detail

// Whether a member value counts as unset, so that UpdateFields leaves the target's value alone:
// - optional: only when empty (a present 0 is a value);
// - pointers and smart pointers: when null;
// - texts and containers: when empty (they stand for missing references, C++ records having no null text);
// - other values: when equal to their value-initialised value (0, false, an all-zero record);
// - types that cannot be compared with their default: never.
template <class T> bool IsDefault(const T& o) {
    if constexpr (detail::IsOptional<T>::value) {
        return !o.has_value();
    } else if constexpr (std::is_pointer_v<T> || std::is_member_pointer_v<T> || detail::IsSmartPointer<T>::value) {
        return o == nullptr;
    } else if constexpr (requires { o.empty(); }) {
        return o.empty();
    } else if constexpr (std::equality_comparable<T> && std::default_initializable<T>) {
        return o == T{};
    } else {
        return false;
    }
}

// Copies every listed member of reference that is not IsDefault into target. Nothing happens when either is missing.
template <HasMemberTable T> void UpdateFields(const T* reference, T* target) {
    if (reference == nullptr || target == nullptr) {
        return;
    }
    T::VisitMembers([reference, target](auto member) {
        if (!IsDefault(reference->*member)) {
            target->*member = reference->*member;
        }
    });
}

// Fills the existing target from a JSON value: members present in it are set, the others keep their values. Throws
// engine::json::JsonError on a value that does not fit, leaving target unchanged.
template <class T> void Populate(const engine::json::Json& value, T& target) {
    engine::json::ReadInto(value, target);
}

namespace detail {
// General conversions between numbers, texts and flags; nullopt when the value does not convert.
std::optional<bool> ConvertToBool(const engine::json::Json& value);
// Reals round to the nearest whole number, halves to even.
std::optional<std::int64_t> ConvertToInt64(const engine::json::Json& value);
std::optional<std::uint64_t> ConvertToUInt64(const engine::json::Json& value);
std::optional<double> ConvertToDouble(const engine::json::Json& value);
// Flags as "True" and "False".
std::optional<std::string> ConvertToString(const engine::json::Json& value);
} // namespace detail

// The value converted to T, or T's default when it does not convert: numbers, texts ("12", "1.5", "True") and flags
// convert between each other by the usual rules (a real to an integer rounds halves to even; out of range fails);
// other types are read with their JSON codec. For a described enum, only a number naming a defined member gives that
// member; an undefined number or a member name as text gives the default.
template <class T> T Parse(const engine::json::Json& value) {
    if constexpr (std::is_enum_v<T>) {
        static_assert(DescribedEnum<T>, "Parse of an enum needs its EnumTable");
        using Underlying = std::underlying_type_t<T>;
        if (!value.is_number_integer()) {
            return T{};
        }
        std::optional<Underlying> number;
        if constexpr (std::is_signed_v<Underlying>) {
            const auto n = value.get<std::int64_t>();
            if (n >= std::numeric_limits<Underlying>::min() && n <= std::numeric_limits<Underlying>::max()) {
                number = static_cast<Underlying>(n);
            }
        } else {
            if (value.is_number_unsigned() && value.get<std::uint64_t>() <= std::numeric_limits<Underlying>::max()) {
                number = static_cast<Underlying>(value.get<std::uint64_t>());
            }
        }
        if (!number || !IsDefinedEnumValue(static_cast<T>(*number))) {
            return T{};
        }
        return static_cast<T>(*number);
    } else if constexpr (std::is_same_v<T, bool>) {
        return detail::ConvertToBool(value).value_or(false);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            const auto n = detail::ConvertToInt64(value);
            if (n && *n >= std::numeric_limits<T>::min() && *n <= std::numeric_limits<T>::max()) {
                return static_cast<T>(*n);
            }
        } else {
            const auto n = detail::ConvertToUInt64(value);
            if (n && *n <= std::numeric_limits<T>::max()) {
                return static_cast<T>(*n);
            }
        }
        return T{};
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(detail::ConvertToDouble(value).value_or(0.0));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return detail::ConvertToString(value).value_or(std::string());
    } else {
        try {
            return engine::json::Read<T>(value);
        } catch (const std::exception&) {
            return T{};
        }
    }
}

// The member's display name when it has one, else its name; the number for a value that names no member.
template <DescribedEnum E> std::string GetEnumLabel(E feature) {
    if (const EnumEntry<E>* entry = FindEnumEntry(feature)) {
        return std::string(entry->display_name.empty() ? entry->name : entry->display_name);
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(feature));
}

} // namespace foundation::Utils
