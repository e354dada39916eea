#pragma once

#include "engine/json.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::json {

// Where a value sits below the root of one Read or Write call, for error messages: "units[2].lvl".
// A path borrows its parent and its key, so it only lives on the stack of the call that reads the value.
class Path {
public:
    Path() = default;
    Path(const Path&) = delete;
    Path& operator=(const Path&) = delete;

    Path Key(std::string_view key) const { return Path(this, key, 0, Kind::Key); }
    Path Index(std::size_t index) const { return Path(this, {}, index, Kind::Index); }

    bool IsRoot() const { return m_kind == Kind::Root; }
    std::string ToString() const;

private:
    enum class Kind { Root, Key, Index };

    Path(const Path* parent, std::string_view key, std::size_t index, Kind kind)
        : m_parent(parent), m_key(key), m_index(index), m_kind(kind) {}

    const Path* m_parent = nullptr;
    std::string_view m_key;
    std::size_t m_index = 0;
    Kind m_kind = Kind::Root;
};

// `at "units[2].lvl": <message>`, or `at top level: <message>` for the root.
[[noreturn]] void ThrowAt(const Path& path, std::string_view message);
// `at "name": expected string, found object`.
[[noreturn]] void ThrowTypeMismatch(const Path& path, std::string_view expected, const Json& found);

// How one C++ type is read from and written to JSON. Specialise it to add a type:
//   template <> struct engine::json::ValueCodec<Fixed> {
//       static void Read(const Json& json, Fixed& out, const Path& path);  // report errors with ThrowAt
//       static Json Write(const Fixed& value);                             // or Write(value, const Path&)
//       static bool IsZero(const Fixed& value);                            // optional, for SkipIfZero
//       static constexpr bool NULLABLE = true;                             // optional: JSON null is a value
//   };
template <class M> struct ValueCodec;

template <class M>
concept HasValueCodec = requires(const Json& json, M& out, const Path& path) {
    ValueCodec<M>::Read(json, out, path);
};

template <class M>
concept NullableValue = requires {
    requires ValueCodec<M>::NULLABLE;
};

template <class M> void ReadValue(const Json& json, M& out, const Path& path) {
    ValueCodec<M>::Read(json, out, path);
}

template <class M> Json WriteValue(const M& value, const Path& path) {
    if constexpr (requires { ValueCodec<M>::Write(value, path); }) {
        return ValueCodec<M>::Write(value, path);
    } else {
        return ValueCodec<M>::Write(value);
    }
}

namespace detail {

template <class> inline constexpr bool ALWAYS_FALSE = false;

template <class M> struct IsOptional : std::false_type {};
template <class M> struct IsOptional<std::optional<M>> : std::true_type {};

// A JSON number (or numeric string) that has no fractional part, in whichever 64-bit type holds it.
struct WholeNumber {
    std::int64_t signed_value = 0;
    std::uint64_t unsigned_value = 0;
    bool is_unsigned = false;
};

// nullopt when the value is a whole number too large for 64 bits; throws when it is no whole number at all.
std::optional<WholeNumber> ToWholeNumber(const Json& json, const Path& path);
[[noreturn]] void ThrowIntegerRange(const Path& path, const Json& found, std::int64_t min, std::uint64_t max);
[[noreturn]] void ThrowMissingKey(const Path& path);
// Turns the exception in flight into a JsonError at `path`; used around code this layer does not own.
// std::bad_alloc and exceptions not derived from std::exception pass unchanged.
[[noreturn]] void RethrowAt(const Path& path);

bool ReadBool(const Json& json, const Path& path);
double ReadDouble(const Json& json, const Path& path);
float ReadFloat(const Json& json, const Path& path);
void ReadString(const Json& json, std::string& out, const Path& path);
Json WriteDouble(double value, const Path& path);
Json WriteFloat(float value, const Path& path);

// std::in_range refuses char types, which are valid members here.
template <class I> bool FitsIn(const WholeNumber& number) {
    using Limits = std::numeric_limits<I>;
    if (number.is_unsigned) {
        return number.unsigned_value <= static_cast<std::uint64_t>(Limits::max());
    }
    if (number.signed_value < 0) {
        return number.signed_value >= static_cast<std::int64_t>(Limits::min());
    }
    return static_cast<std::uint64_t>(number.signed_value) <= static_cast<std::uint64_t>(Limits::max());
}

template <class I> I ToInteger(const WholeNumber& number) {
    return number.is_unsigned ? static_cast<I>(number.unsigned_value) : static_cast<I>(number.signed_value);
}

template <class I> I ReadInteger(const Json& json, const Path& path) {
    std::optional<WholeNumber> number = ToWholeNumber(json, path);
    if (number && FitsIn<I>(*number)) {
        return ToInteger<I>(*number);
    }
    ThrowIntegerRange(path, json, static_cast<std::int64_t>(std::numeric_limits<I>::min()),
                      static_cast<std::uint64_t>(std::numeric_limits<I>::max()));
}

template <class I> Json WriteInteger(I value) {
    if constexpr (std::is_signed_v<I>) {
        return Json(static_cast<std::int64_t>(value));
    } else {
        return Json(static_cast<std::uint64_t>(value));
    }
}

// Object keys of maps: text as is, integers as decimal text.
template <class K>
concept MapKey = std::same_as<K, std::string> ||(std::integral<K> && !std::same_as<K, bool>);

std::optional<WholeNumber> ParseWholeNumber(std::string_view text);
[[noreturn]] void ThrowBadIntegerKey(const Path& path, std::string_view key, std::int64_t min, std::uint64_t max);

template <MapKey K> K ReadMapKey(const std::string& key, const Path& path) {
    if constexpr (std::same_as<K, std::string>) {
        return key;
    } else {
        std::optional<WholeNumber> number = ParseWholeNumber(key);
        if (number && FitsIn<K>(*number)) {
            return ToInteger<K>(*number);
        }
        ThrowBadIntegerKey(path, key, static_cast<std::int64_t>(std::numeric_limits<K>::min()),
                           static_cast<std::uint64_t>(std::numeric_limits<K>::max()));
    }
}

template <MapKey K> std::string WriteMapKey(const K& key) {
    if constexpr (std::same_as<K, std::string>) {
        return key;
    } else {
        return std::to_string(key);
    }
}

template <class M> struct IsStdMap : std::false_type {};
template <class K, class V, class C, class A> struct IsStdMap<std::map<K, V, C, A>> : std::true_type {};

// Adds a member without the duplicate check of Json's own insert, which makes building big objects quadratic.
// Only for keys the caller knows are new.
inline void AppendMember(Json::object_t& members, std::string key, Json value) {
    static_cast<Json::object_t::Container&>(members).emplace_back(std::move(key), std::move(value));
}

// Maps are replaced as a whole on read: a partial update of a map would have no way to remove entries.
template <class MapType> struct MapCodec {
    using Key = typename MapType::key_type;
    using Value = typename MapType::mapped_type;

    static void Read(const Json& json, MapType& out, const Path& path) {
        if (!json.is_object()) {
            ThrowTypeMismatch(path, "object", json);
        }
        MapType result;
        for (const auto& [key, item] : json.get_ref<const Json::object_t&>()) {
            const Path child = path.Key(key);
            Key map_key = ReadMapKey<Key>(key, child);
            Value value{};
            ReadValue(item, value, child);
            result.insert_or_assign(std::move(map_key), std::move(value));
        }
        out = std::move(result);
    }

    // Sorted keys for hash maps too: the written text has to be the same on every run.
    static Json Write(const MapType& map, const Path& path) {
        std::vector<const typename MapType::value_type*> entries;
        entries.reserve(map.size());
        for (const auto& entry : map) {
            entries.push_back(&entry);
        }
        if constexpr (!IsStdMap<MapType>::value) {
            std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
        }
        Json object = Json::object();
        auto& members = object.get_ref<Json::object_t&>();
        // Members of an ordered object are copied, whole values included, each time it grows: it grows once.
        members.reserve(entries.size());
        for (const auto* entry : entries) {
            std::string key = WriteMapKey(entry->first);
            const Path child = path.Key(key);
            Json value = WriteValue(entry->second, child);
            AppendMember(members, std::move(key), std::move(value));
        }
        return object;
    }
};

} // namespace detail

// Whether SkipIfZero omits the value: zero numbers, false, empty text and containers, nullopt, or the type's
// default-constructed value.
template <class M> bool IsZeroValue(const M& value) {
    if constexpr (requires { ValueCodec<M>::IsZero(value); }) {
        return ValueCodec<M>::IsZero(value);
    } else if constexpr (detail::IsOptional<M>::value) {
        return !value.has_value();
    } else if constexpr (requires { value.empty(); }) {
        return value.empty();
    } else if constexpr (std::equality_comparable<M> && std::default_initializable<M>) {
        return value == M{};
    } else {
        static_assert(detail::ALWAYS_FALSE<M>, "SkipIfZero needs a type that compares with its default value");
    }
}

template <> struct ValueCodec<bool> {
    static void Read(const Json& json, bool& out, const Path& path) { out = detail::ReadBool(json, path); }
    static Json Write(bool value) { return Json(value); }
};

template <class I>
requires(std::integral<I> && !std::same_as<I, bool>) struct ValueCodec<I> {
    static void Read(const Json& json, I& out, const Path& path) { out = detail::ReadInteger<I>(json, path); }
    static Json Write(I value) { return detail::WriteInteger(value); }
};

template <class E>
requires std::is_enum_v<E>
struct ValueCodec<E> {
    using Underlying = std::underlying_type_t<E>;
    static void Read(const Json& json, E& out, const Path& path) {
        out = static_cast<E>(detail::ReadInteger<Underlying>(json, path));
    }
    static Json Write(E value) { return detail::WriteInteger(static_cast<Underlying>(value)); }
};

template <> struct ValueCodec<double> {
    static void Read(const Json& json, double& out, const Path& path) { out = detail::ReadDouble(json, path); }
    static Json Write(double value, const Path& path) { return detail::WriteDouble(value, path); }
};

template <> struct ValueCodec<float> {
    static void Read(const Json& json, float& out, const Path& path) { out = detail::ReadFloat(json, path); }
    static Json Write(float value, const Path& path) { return detail::WriteFloat(value, path); }
};

template <> struct ValueCodec<std::string> {
    static void Read(const Json& json, std::string& out, const Path& path) { detail::ReadString(json, out, path); }
    static Json Write(const std::string& value) { return Json(value); }
};

template <> struct ValueCodec<Json> {
    static constexpr bool NULLABLE = true;
    static void Read(const Json& json, Json& out, const Path&) { out = json; }
    static Json Write(const Json& value) { return value; }
};

template <class M>
requires HasValueCodec<M>
struct ValueCodec<std::optional<M>> {
    static constexpr bool NULLABLE = true;
    static void Read(const Json& json, std::optional<M>& out, const Path& path) {
        if (json.is_null()) {
            out.reset();
            return;
        }
        if (!out) {
            out.emplace();
        }
        ReadValue(json, *out, path);
    }
    static Json Write(const std::optional<M>& value, const Path& path) {
        return value ? WriteValue(*value, path) : Json(nullptr);
    }
};

template <class M, class A>
requires HasValueCodec<M>
struct ValueCodec<std::vector<M, A>> {
    static void Read(const Json& json, std::vector<M, A>& out, const Path& path) {
        if (!json.is_array()) {
            ThrowTypeMismatch(path, "array", json);
        }
        const auto& items = json.get_ref<const Json::array_t&>();
        std::vector<M, A> result;
        result.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Read into a local first: vector<bool> has no element to bind a reference to.
            M value{};
            ReadValue(items[i], value, path.Index(i));
            result.push_back(std::move(value));
        }
        out = std::move(result);
    }
    static Json Write(const std::vector<M, A>& values, const Path& path) {
        Json array = Json::array();
        auto& items = array.get_ref<Json::array_t&>();
        items.reserve(values.size());
        std::size_t index = 0;
        for (const auto& value : values) {
            items.push_back(WriteValue(static_cast<const M&>(value), path.Index(index++)));
        }
        return array;
    }
};

template <detail::MapKey K, class V, class C, class A>
requires HasValueCodec<V>
struct ValueCodec<std::map<K, V, C, A>> : detail::MapCodec<std::map<K, V, C, A>> {
};

template <detail::MapKey K, class V, class H, class E, class A>
requires HasValueCodec<V>
struct ValueCodec<std::unordered_map<K, V, H, E, A>> : detail::MapCodec<std::unordered_map<K, V, H, E, A>> {
};

// Options of one field: `Opt<int>().Default(1).SkipIfZero()`.
template <class M> class Opt {
public:
    using ReadFn = std::function<M(const Json&)>;
    using WriteFn = std::function<Json(const M&)>;
    using ZeroFn = bool (*)(const M&);

    // Used when the key is absent or null. Without it an absent key leaves the member as it was.
    Opt& Default(M value) {
        m_default = std::move(value);
        return *this;
    }
    // On write, the key is left out while the member holds its zero value (see IsZeroValue).
    Opt& SkipIfZero() {
        m_is_zero = &IsZeroValue<M>;
        return *this;
    }
    Opt& Required() {
        m_required = true;
        return *this;
    }
    // Replaces the type's codec for this field; either side may be empty to keep the codec for it. A converter
    // on the read side also sees JSON null, unless a Default is set.
    Opt& Converter(ReadFn read, WriteFn write) {
        m_read = std::move(read);
        m_write = std::move(write);
        return *this;
    }

    const std::optional<M>& DefaultValue() const { return m_default; }
    bool IsRequired() const { return m_required; }
    ZeroFn ZeroTest() const { return m_is_zero; }
    const ReadFn& ReadConverter() const { return m_read; }
    const WriteFn& WriteConverter() const { return m_write; }

private:
    std::optional<M> m_default;
    bool m_required = false;
    ZeroFn m_is_zero = nullptr;
    ReadFn m_read;
    WriteFn m_write;
};

template <class T>
concept HasJsonFields = requires {
    T::JsonFields();
};

namespace detail {
// The member of `object` named `key`. `hint` is where the previous field was found: input usually lists the keys
// in table order, so the next one is most often right there.
const Json* FindMember(const Json::object_t& object, std::string_view key, bool ignore_case, std::size_t& hint);
[[noreturn]] void ThrowDuplicateField(std::string_view key);
[[noreturn]] void ThrowNoCodec(std::string_view key);
} // namespace detail

// How a record type maps to a JSON object; each type keeps one in a static returned by `T::JsonFields()`.
// Reading fills only the keys present (unless a Default says otherwise) and ignores unknown keys; writing emits
// the fields in table order.
template <class T> class Fields {
public:
    Fields() = default;
    Fields(Fields&&) noexcept = default;
    Fields& operator=(Fields&&) noexcept = default;

    template <class C, class M>
    requires std::derived_from<T, C> Fields& Field(std::string key, M C::*member) & {
        static_assert(HasValueCodec<M>, "this member type has no ValueCodec: give the field a Converter");
        return Field(std::move(key), member, Opt<M>());
    }
    template <class C, class M>
    requires std::derived_from<T, C> Fields& Field(std::string key, M C::*member,
                                                   Opt<std::type_identity_t<M>> options) & {
        if constexpr (!HasValueCodec<M>) {
            if (!options.ReadConverter() || !options.WriteConverter()) {
                detail::ThrowNoCodec(key);
            }
        }
        for (const auto& entry : m_entries) {
            if (entry->Key() == key) {
                detail::ThrowDuplicateField(key);
            }
        }
        m_entries.push_back(std::make_unique<MemberEntry<C, M>>(std::move(key), member, std::move(options)));
        return *this;
    }
    template <class C, class M>
    requires std::derived_from<T, C> Fields && Field(std::string key, M C::*member) && {
        Field(std::move(key), member);
        return std::move(*this);
    }
    template <class C, class M>
    requires std::derived_from<T, C> Fields &&
        Field(std::string key, M C::*member, Opt<std::type_identity_t<M>> options) && {
        Field(std::move(key), member, std::move(options));
        return std::move(*this);
    }

    // Keys match ignoring ASCII case on read; an exact match still wins.
    Fields& IgnoreCase() & {
        m_ignore_case = true;
        return *this;
    }
    Fields&& IgnoreCase() && { return std::move(IgnoreCase()); }

    // Runs after all fields of one object were read, in the order added (for derived members, checks).
    Fields& AfterRead(std::function<void(T&)> hook) & {
        m_after_read.push_back(std::move(hook));
        return *this;
    }
    Fields&& AfterRead(std::function<void(T&)> hook) && { return std::move(AfterRead(std::move(hook))); }

    void ReadObject(const Json& json, T& out, const Path& path) const {
        if (!json.is_object()) {
            ThrowTypeMismatch(path, "object", json);
        }
        const auto& object = json.get_ref<const Json::object_t&>();
        std::size_t hint = 0;
        for (const auto& entry : m_entries) {
            entry->Read(detail::FindMember(object, entry->Key(), m_ignore_case, hint), out, path);
        }
        for (const auto& hook : m_after_read) {
            try {
                hook(out);
            } catch (...) {
                detail::RethrowAt(path);
            }
        }
    }

    Json WriteObject(const T& value, const Path& path) const {
        Json object = Json::object();
        auto& members = object.get_ref<Json::object_t&>();
        members.reserve(m_entries.size());
        for (const auto& entry : m_entries) {
            entry->Write(value, members, path);
        }
        return object;
    }

    std::size_t Size() const { return m_entries.size(); }

private:
    class Entry {
    public:
        explicit Entry(std::string key) : m_key(std::move(key)) {}
        virtual ~Entry() = default;
        const std::string& Key() const { return m_key; }
        // `value` is nullptr when the key is absent.
        virtual void Read(const Json* value, T& out, const Path& path) const = 0;
        virtual void Write(const T& in, Json::object_t& members, const Path& path) const = 0;

    private:
        std::string m_key;
    };

    template <class C, class M> class MemberEntry final : public Entry {
    public:
        MemberEntry(std::string key, M C::*member, Opt<M> options)
            : Entry(std::move(key)), m_member(member), m_options(std::move(options)) {}

        void Read(const Json* value, T& out, const Path& path) const override {
            M& member = out.*m_member;
            const Path child = path.Key(this->Key());
            if (value == nullptr || (value->is_null() && !TakesNull())) {
                if (value == nullptr && m_options.IsRequired()) {
                    detail::ThrowMissingKey(child);
                }
                if (m_options.DefaultValue()) {
                    member = *m_options.DefaultValue();
                } else if (m_options.IsRequired()) {
                    ThrowAt(child, "required value is null");
                }
                return;
            }
            if (m_options.ReadConverter()) {
                try {
                    member = m_options.ReadConverter()(*value);
                } catch (...) {
                    detail::RethrowAt(child);
                }
                return;
            }
            if constexpr (HasValueCodec<M>) {
                ReadValue(*value, member, child);
            }
        }

        void Write(const T& in, Json::object_t& members, const Path& path) const override {
            const M& member = in.*m_member;
            if (m_options.ZeroTest() != nullptr && m_options.ZeroTest()(member)) {
                return;
            }
            const Path child = path.Key(this->Key());
            if (m_options.WriteConverter()) {
                Json value;
                try {
                    value = m_options.WriteConverter()(member);
                } catch (...) {
                    detail::RethrowAt(child);
                }
                detail::AppendMember(members, this->Key(), std::move(value));
                return;
            }
            if constexpr (HasValueCodec<M>) {
                detail::AppendMember(members, this->Key(), WriteValue(member, child));
            }
        }

    private:
        // Null counts as absent, except where null is a value (optional, raw JSON) or a converter decides.
        bool TakesNull() const {
            if (m_options.DefaultValue()) {
                return false;
            }
            if (m_options.ReadConverter()) {
                return true;
            }
            return NullableValue<M>;
        }

        M C::*m_member;
        Opt<M> m_options;
    };

    std::vector<std::unique_ptr<const Entry>> m_entries;
    std::vector<std::function<void(T&)>> m_after_read;
    bool m_ignore_case = false;
};

template <class T>
requires HasJsonFields<T>
struct ValueCodec<T> {
    static void Read(const Json& json, T& out, const Path& path) { T::JsonFields().ReadObject(json, out, path); }
    static Json Write(const T& value, const Path& path) { return T::JsonFields().WriteObject(value, path); }
};

template <class T> T Read(const Json& json) {
    T value{};
    ReadValue(json, value, Path());
    return value;
}

// Updates `out` from the keys present in `json`. On error `out` is left as it was (for copyable types).
template <class T> void ReadInto(const Json& json, T& out) {
    if constexpr (std::is_copy_constructible_v<T> && std::is_move_assignable_v<T>) {
        T updated = out;
        ReadValue(json, updated, Path());
        out = std::move(updated);
    } else {
        ReadValue(json, out, Path());
    }
}

template <class T> Json Write(const T& value) {
    return WriteValue(value, Path());
}

template <class T> T ReadText(std::string_view text) {
    return Read<T>(Parse(text));
}

template <class T> std::string WriteText(const T& value) {
    return Dump(Write(value));
}

template <class T> std::optional<T> TryRead(const Json& json, std::string* error = nullptr) {
    try {
        return Read<T>(json);
    } catch (const JsonError& e) {
        if (error != nullptr) {
            *error = e.what();
        }
        return std::nullopt;
    }
}

} // namespace engine::json
