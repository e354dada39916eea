/*
 * Exercises helpers that learn about a type from hooks the type supplies itself: VisitConstants
 * hands out static constants, VisitMembers hands out member pointers, JsonFields names the members
 * that JSON may fill, and an EnumTable specialisation lists the defined values of an enum. Record
 * carries both member hooks, so the copying test and the JSON tests share it. The IsDefault cases
 * matter to the copying test too, since a value that counts as default is one that UpdateFields
 * leaves out. The Parse tests are tables that set one JSON value against the result for several
 * target types.
 */
#include "engine/json.h"
#include "engine/json_fields.h"
#include "foundation/utils_reflection.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace Utils = foundation::Utils;
using engine::json::Json;

struct BaseFiles {
    static constexpr std::string_view SETTINGS = "sett";
    static constexpr int VERSION = 3;
    template <class V> static void VisitConstants(V&& visit) {
        visit(SETTINGS);
        visit(VERSION);
    }
};

// This VisitConstants hides the base's, so the base's constants appear only because of the
// explicit call, and they come first because that call does. The visitor is passed on as an
// lvalue, so the same one goes on collecting afterwards.
struct DataFiles : BaseFiles {
    static constexpr std::string_view UNITS = "units";
    // A const char* converts to string_view, yet it must be missing from the string_view results:
    // the constant's declared type has to match exactly.
    static constexpr const char* LEGACY = "legacy";
    static constexpr std::string_view ITEMS = "items";
    template <class V> static void VisitConstants(V&& visit) {
        BaseFiles::VisitConstants(visit);
        visit(UNITS);
        visit(LEGACY);
        visit(ITEMS);
    }
};

TEST(UtilsReflectionTest, ConstantsOfExactlyTheAskedTypeInOrder) {
    EXPECT_EQ((Utils::GetAllPublicStaticFieldsValues<std::string_view, DataFiles>()),
              (std::vector<std::string_view>{"sett", "units", "items"}));
    EXPECT_EQ((Utils::GetAllPublicStaticFieldsValues<int, DataFiles>()), std::vector<int>{3});
    // The int constant 3 is not converted to float, and finding no match gives an empty vector
    // rather than an error.
    EXPECT_TRUE((Utils::GetAllPublicStaticFieldsValues<float, DataFiles>()).empty());
}

// VisitMembers lists all seven members, but JsonFields only level, power and name, so JSON cannot
// reach the other four. A new member takes part in UpdateFields or in JSON only once it is added
// to the matching list.
struct Record {
    int level = 0;
    float power = 0.0f;
    bool elite = false;
    std::string name;
    std::optional<int> bonus;
    std::shared_ptr<int> link;
    std::vector<int> items;

    template <class V> static void VisitMembers(V&& visit) {
        visit(&Record::level);
        visit(&Record::power);
        visit(&Record::elite);
        visit(&Record::name);
        visit(&Record::bonus);
        visit(&Record::link);
        visit(&Record::items);
    }

    static const engine::json::Fields<Record>& JsonFields() {
        // The table is built on the first call and lives until the program ends, so the returned
        // reference stays valid.
        static const auto fields = engine::json::Fields<Record>()
                                       .Field("level", &Record::level)
                                       .Field("power", &Record::power)
                                       .Field("name", &Record::name);
        return fields;
    }
};

struct Pair {
    int a = 0;
    int b = 0;
    bool operator==(const Pair&) const = default;
};

// Without operator== there is nothing to compare a default value with, so IsDefault answers false
// even for a freshly initialised object.
struct NotComparable {
    int a = 0;
};

TEST(UtilsReflectionTest, IsDefaultByKindOfValue) {
    EXPECT_TRUE(Utils::IsDefault(0));
    EXPECT_FALSE(Utils::IsDefault(2));
    EXPECT_TRUE(Utils::IsDefault(0.0f));
    EXPECT_TRUE(Utils::IsDefault(false));
    EXPECT_FALSE(Utils::IsDefault(true));
    EXPECT_TRUE(Utils::IsDefault(std::optional<int>()));
    // Having a value is what counts, not the value held: an optional or a shared_ptr that holds 0
    // is not default.
    EXPECT_FALSE(Utils::IsDefault(std::optional<int>(0)));
    EXPECT_TRUE(Utils::IsDefault(std::shared_ptr<int>()));
    EXPECT_FALSE(Utils::IsDefault(std::make_shared<int>(0)));
    EXPECT_TRUE(Utils::IsDefault(static_cast<const int*>(nullptr)));
    EXPECT_TRUE(Utils::IsDefault(std::string()));
    EXPECT_FALSE(Utils::IsDefault(std::string("x")));
    EXPECT_TRUE(Utils::IsDefault(std::vector<int>()));
    EXPECT_TRUE(Utils::IsDefault(Pair{}));
    EXPECT_FALSE(Utils::IsDefault(Pair{0, 1}));
    EXPECT_FALSE(Utils::IsDefault(NotComparable{}));
}

TEST(UtilsReflectionTest, UpdateFieldsNeverCopiesUnsetValues) {
    Record target;
    target.level = 7;
    target.power = 1.5f;
    target.elite = true;
    target.name = "kept";
    target.bonus = 4;
    target.link = std::make_shared<int>(1);
    target.items = {1};

    // Level, elite, name and link stay at their defaults here, so the target keeps its own. It
    // follows that a plain 0, false or empty string cannot be used to reset a member this way.
    Record reference;
    reference.power = 2.5f;
    // An optional holding 0 counts as set and replaces the target's 4, unlike the plain int level,
    // whose 0 is skipped.
    reference.bonus = 0;
    reference.items = {8, 9};
    Utils::UpdateFields(&reference, &target);

    EXPECT_EQ(target.level, 7);
    EXPECT_EQ(target.power, 2.5f);
    EXPECT_TRUE(target.elite);
    EXPECT_EQ(target.name, "kept");
    EXPECT_EQ(target.bonus, 0);
    ASSERT_TRUE(target.link);
    // The vector is replaced as a whole, not appended to: {1} becomes {8, 9}.
    EXPECT_EQ(target.items, (std::vector<int>{8, 9}));

    // A null on either side makes the call do nothing. The type is spelled out because a bare
    // nullptr cannot be deduced as a Record pointer.
    Utils::UpdateFields<Record>(nullptr, &target);
    Utils::UpdateFields<Record>(&reference, nullptr);
    EXPECT_EQ(target.level, 7);
}

TEST(UtilsReflectionTest, PopulateSetsOnlyThePresentMembers) {
    Record target;
    target.level = 3;
    target.name = "old";
    Utils::Populate(engine::json::Parse(R"({"power": 4.5, "name": "new"})"), target);
    EXPECT_EQ(target.level, 3);
    EXPECT_EQ(target.power, 4.5f);
    EXPECT_EQ(target.name, "new");

    // The text in level raises the error, and name, which follows level both in the field list and
    // in the JSON, still holds the value from the call before.
    EXPECT_THROW(Utils::Populate(engine::json::Parse(R"({"level": "x", "name": "lost"})"), target),
                 engine::json::JsonError);
    EXPECT_EQ(target.name, "new");
}

enum class Rarity { Common = 0, Rare = 1, Epic = 4 };

} // namespace

// A specialisation cannot be declared inside the unnamed namespace, so that one is closed before
// it and opened again after it. The numbers skip from 1 to 4, which leaves 2 as an undefined value
// to test with.
template <> struct foundation::EnumTable<Rarity> {
    static constexpr std::array<EnumEntry<Rarity>, 3> ENTRIES{{
        {Rarity::Common, "Common"},
        {Rarity::Rare, "Rare", "Rare card"},
        {Rarity::Epic, "Epic"},
    }};
};

namespace {

TEST(UtilsReflectionTest, ParseConvertsOrGivesTheDefault) {
    // Halves round to the even number, so 2.5 gives 2 and 3.5 gives 4. The text "2.5" is no whole
    // number and gives 0 as an int, while spaces around -7 are accepted for numbers but kept in
    // the string. Numeric text is not true as a bool, and 1e20 does not fit an int, so it gives 0.
    const struct {
        const char* json;
        int as_int;
        double as_double;
        bool as_bool;
        std::string as_string;
    } cases[] = {
        {"12", 12, 12.0, true, "12"},      {"\"12\"", 12, 12.0, false, "12"}, {"\" -7 \"", -7, -7.0, false, " -7 "},
        {"2.5", 2, 2.5, true, "2.5"},      {"3.5", 4, 3.5, true, "3.5"},      {"\"2.5\"", 0, 2.5, false, "2.5"},
        {"true", 1, 1.0, true, "True"},    {"false", 0, 0.0, false, "False"}, {"\"True\"", 0, 0.0, true, "True"},
        {"\"abc\"", 0, 0.0, false, "abc"}, {"0", 0, 0.0, false, "0"},         {"null", 0, 0.0, false, ""},
        {"[1]", 0, 0.0, false, ""},        {"1e20", 0, 1e20, true, "1e+20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const Json value = engine::json::Parse(c.json);
        EXPECT_EQ(Utils::Parse<int>(value), c.as_int);
        EXPECT_EQ(Utils::Parse<double>(value), c.as_double);
        EXPECT_EQ(Utils::Parse<bool>(value), c.as_bool);
        EXPECT_EQ(Utils::Parse<std::string>(value), c.as_string);
    }
    // Out of range gives 0 instead of wrapping: 300 in eight bits would otherwise become 44.
    EXPECT_EQ(Utils::Parse<unsigned>(Json(-1)), 0u);
    EXPECT_EQ(Utils::Parse<std::uint8_t>(Json(300)), 0u);
    EXPECT_EQ(Utils::Parse<std::int64_t>(Json("9000000000")), 9000000000);

    // Other types read with their codec, or give their default.
    EXPECT_EQ(Utils::Parse<Record>(engine::json::Parse(R"({"level": 5})")).level, 5);
    EXPECT_EQ(Utils::Parse<Record>(Json(1)).level, 0);
}

TEST(UtilsReflectionTest, ParseOfAnEnumNeedsADefinedNumber) {
    // Only an integer that the table lists is accepted. The gap value 2, names, numeric text and
    // even the floating-point 4.0 all fall back to Common, whose number is 0.
    const struct {
        Json value;
        Rarity expected;
    } cases[] = {
        {Json(4), Rarity::Epic},     {Json(1), Rarity::Rare},        {Json(2), Rarity::Common},
        {Json(-1), Rarity::Common},  {Json("Epic"), Rarity::Common}, {Json("4"), Rarity::Common},
        {Json(4.0), Rarity::Common},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(Utils::Parse<Rarity>(c.value), c.expected);
    }
}

TEST(UtilsReflectionTest, EnumLabelsPreferTheDisplayName) {
    EXPECT_EQ(Utils::GetEnumLabel(Rarity::Common), "Common");
    EXPECT_EQ(Utils::GetEnumLabel(Rarity::Rare), "Rare card");
    // A value with no table entry is shown as its number.
    EXPECT_EQ(Utils::GetEnumLabel(static_cast<Rarity>(9)), "9");
}

} // namespace
