/*
 * Checks the layer that maps structs to JSON through field tables. Each sample struct builds its
 * table once, in a static inside JsonFields; reading looks up the table's keys and fills the
 * members, and writing emits the members in table order. Opt adds rules to a single field,
 * AfterRead hooks run when an object's fields are in, and a ValueCodec teaches the layer a new
 * type. A failed read throws a JsonError whose text holds the path to the bad value, which ErrorOf
 * catches for comparison. Tracked also needs its static log pointer set before it is read.
 */
#include "engine/json_fields.h"

#include <cstdint>
#include <fmt/format.h>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using engine::json::Fields;
using engine::json::Json;
using engine::json::JsonError;
using engine::json::Opt;
using ::testing::HasSubstr;

// Enums travel as their integer, so Epic is written as 2. Reading does not check for a named
// value: "12" is accepted as a Rarity further down.
enum class Rarity { Common = 0, Rare = 1, Epic = 2 };

struct ServerUnit {
    int id = 0;
    int level = 1;
    std::string name;
    std::vector<int> skills;
    Rarity rarity = Rarity::Common;
    std::optional<double> mult;
    Json extra;
    int power = 0; // derived after read

    // The comparison includes power, which is never written. A round trip is equal only because
    // the hook works it out again and MakeUnit sets it by the same formula.
    bool operator==(const ServerUnit&) const = default;
    static const Fields<ServerUnit>& JsonFields();
};

const Fields<ServerUnit>& ServerUnit::JsonFields() {
    // An absent "lvl" reads as 1, and SkipIfZero leaves out a 0 on writing, so a level of 0 comes
    // back as 1. Level 1 is the default but not zero, so it is written.
    static const auto fields = Fields<ServerUnit>()
                                   .Field("id", &ServerUnit::id)
                                   .Field("lvl", &ServerUnit::level, Opt<int>().Default(1).SkipIfZero())
                                   .Field("name", &ServerUnit::name)
                                   .Field("skills", &ServerUnit::skills)
                                   .Field("rarity", &ServerUnit::rarity)
                                   .Field("mult", &ServerUnit::mult)
                                   .Field("extra", &ServerUnit::extra)
                                   .AfterRead([](ServerUnit& u) { u.power = u.level * 10; });
    return fields;
}

// Gathers the containers and number types the layer maps, with the narrow and the 64-bit integers
// whose limits matter. Maps with integer keys become JSON objects with the numbers as text keys.
struct Squad {
    std::string title;
    std::vector<ServerUnit> units;
    std::map<int, ServerUnit> by_id;
    std::map<std::string, int> counts;
    std::unordered_map<int, std::string> labels;
    std::optional<ServerUnit> leader;
    std::uint8_t slots = 0;
    std::int64_t gold = 0;
    std::uint64_t gems = 0;
    bool active = false;
    float speed = 0.0f;
    // A vector<bool> hands out proxy objects instead of bool references, so its elements cannot be
    // bound and filled like those of other vectors.
    std::vector<std::vector<bool>> grid;

    bool operator==(const Squad&) const = default;
    static const Fields<Squad>& JsonFields();
};

const Fields<Squad>& Squad::JsonFields() {
    static const auto fields = Fields<Squad>()
                                   .Field("title", &Squad::title)
                                   .Field("units", &Squad::units)
                                   .Field("byId", &Squad::by_id)
                                   .Field("counts", &Squad::counts)
                                   .Field("labels", &Squad::labels)
                                   .Field("leader", &Squad::leader)
                                   .Field("slots", &Squad::slots)
                                   .Field("gold", &Squad::gold)
                                   .Field("gems", &Squad::gems)
                                   .Field("active", &Squad::active)
                                   .Field("speed", &Squad::speed)
                                   .Field("grid", &Squad::grid);
    return fields;
}

ServerUnit MakeUnit(int id, int level, std::string name) {
    ServerUnit unit;
    unit.id = id;
    unit.level = level;
    unit.name = std::move(name);
    // Repeats the AfterRead formula, so a unit made here equals the same unit read from JSON.
    unit.power = level * 10;
    return unit;
}

// Runs `read` and returns the message of the JsonError it throws, or "" when it does not throw.
std::string ErrorOf(const std::function<void()>& read) {
    // Only JsonError is caught. Another exception type would escape and fail the test, so a
    // message returned here also proves that the layer wrapped the failure in its own type.
    try {
        read();
    } catch (const JsonError& e) {
        return e.what();
    }
    return "";
}

TEST(JsonFieldsTest, WriteThenReadRoundTripsEveryTypeInTableOrder) {
    Squad squad;
    squad.title = "Vanguard";
    ServerUnit knight = MakeUnit(7, 3, "Knight");
    knight.skills = {4, 5};
    knight.rarity = Rarity::Epic;
    knight.mult = 1.25;
    knight.extra = Json::parse(R"({"z":1,"a":[true]})");
    squad.units = {knight, MakeUnit(8, 1, "Archer")};
    squad.by_id = {{12, MakeUnit(12, 2, "Mage")}, {-3, MakeUnit(-3, 4, "Golem")}};
    squad.counts = {{"wins", 3}, {"losses", 1}};
    // An unordered_map has no order of its own, so the keys are sorted on writing, as numbers: 2,
    // 10, 30, where text order would put "10" first.
    squad.labels = {{30, "c"}, {2, "a"}, {10, "b"}};
    squad.leader = MakeUnit(1, 9, "Lord");
    squad.slots = 255;
    // Written as a subtraction because 9223372036854775808 does not fit a signed 64-bit integer,
    // so the minimum has no literal of its own.
    squad.gold = -9223372036854775807 - 1;
    // The largest unsigned value is above the signed range and cannot be held exactly by a double,
    // so it survives only if it stays an unsigned integer both ways.
    squad.gems = 18446744073709551615u;
    squad.active = true;
    squad.speed = 0.1f;
    squad.grid = {{true, false}, {}};

    const std::string text = engine::json::WriteText(squad);
    // The exact text pins the key order. Inside "extra", "z" stays before "a", so Json keeps
    // insertion order; the std::map members come out sorted by key.
    EXPECT_EQ(text,
              R"({"title":"Vanguard","units":[{"id":7,"lvl":3,"name":"Knight","skills":[4,5],"rarity":2,"mult":1.25,)"
              R"("extra":{"z":1,"a":[true]}},{"id":8,"lvl":1,"name":"Archer","skills":[],"rarity":0,"mult":null,)"
              R"("extra":null}],"byId":{"-3":{"id":-3,"lvl":4,"name":"Golem","skills":[],"rarity":0,"mult":null,)"
              R"("extra":null},"12":{"id":12,"lvl":2,"name":"Mage","skills":[],"rarity":0,"mult":null,"extra":null}},)"
              R"("counts":{"losses":1,"wins":3},"labels":{"2":"a","10":"b","30":"c"},"leader":{"id":1,"lvl":9,)"
              R"("name":"Lord","skills":[],"rarity":0,"mult":null,"extra":null},"slots":255,)"
              R"("gold":-9223372036854775808,"gems":18446744073709551615,"active":true,"speed":0.1,)"
              R"("grid":[[true,false],[]]})");
    EXPECT_EQ(engine::json::ReadText<Squad>(text), squad);
}

TEST(JsonFieldsTest, AbsentKeysKeepMembersWhileDefaultResetsThem) {
    ServerUnit unit = MakeUnit(5, 7, "Knight");
    unit.skills = {1, 2};
    unit.mult = 2.0;

    // The key "unknown" is in no table entry and is passed over without an error.
    engine::json::ReadInto(Json::parse(R"({"name":"Paladin","unknown":[1,2,3]})"), unit);

    EXPECT_EQ(unit.name, "Paladin");
    EXPECT_EQ(unit.id, 5);
    EXPECT_EQ(unit.skills, (std::vector<int>{1, 2}));
    EXPECT_EQ(unit.mult, 2.0);
    EXPECT_EQ(unit.level, 1) << "lvl has a Default, so an absent key resets it";
    EXPECT_EQ(unit.power, 10) << "the hook saw the reset level";
}

TEST(JsonFieldsTest, NullClearsOptionalButCountsAsAbsentForPlainMembers) {
    ServerUnit unit = MakeUnit(5, 7, "Knight");
    unit.mult = 2.0;
    unit.extra = Json::object({{"a", 1}});

    // A null "lvl" counts as absent, so its default of 1 applies. "mult" is emptied because null
    // is how an empty optional is written, and "extra" is itself a Json value, so it takes the
    // null as it is.
    engine::json::ReadInto(Json::parse(R"({"id":null,"name":null,"lvl":null,"mult":null,"extra":null})"), unit);

    EXPECT_EQ(unit.id, 5);
    EXPECT_EQ(unit.name, "Knight");
    EXPECT_EQ(unit.level, 1);
    EXPECT_EQ(unit.mult, std::nullopt);
    EXPECT_TRUE(unit.extra.is_null());
}

TEST(JsonFieldsTest, FailedReadIntoLeavesTheTargetAsItWas) {
    Squad squad;
    squad.title = "Old";
    squad.units = {MakeUnit(1, 2, "A")};
    const Squad before = squad;

    // The title and the first unit are valid and come before the bad id, so a read that filled the
    // target directly would leave it half changed. ReadInto may hand over the result only after
    // the whole read has worked.
    EXPECT_THROW(engine::json::ReadInto(Json::parse(R"({"title":"New","units":[{"id":2}, {"id":"x"}]})"), squad),
                 JsonError);
    EXPECT_EQ(squad, before);
}

struct Sparse {
    int count = 0;
    double ratio = 0.0;
    bool flag = false;
    std::string text;
    std::vector<int> list;
    std::map<int, int> table;
    std::optional<int> maybe;
    Rarity rarity = Rarity::Common;
    Json raw;
    // Here zero means equal to a default-made unit, whose level is 1; otherwise an empty Sparse
    // would not be written as "{}".
    ServerUnit unit;

    static const Fields<Sparse>& JsonFields() {
        static const auto fields = Fields<Sparse>()
                                       .Field("count", &Sparse::count, Opt<int>().SkipIfZero())
                                       .Field("ratio", &Sparse::ratio, Opt<double>().SkipIfZero())
                                       .Field("flag", &Sparse::flag, Opt<bool>().SkipIfZero())
                                       .Field("text", &Sparse::text, Opt<std::string>().SkipIfZero())
                                       .Field("list", &Sparse::list, Opt<std::vector<int>>().SkipIfZero())
                                       .Field("table", &Sparse::table, Opt<std::map<int, int>>().SkipIfZero())
                                       .Field("maybe", &Sparse::maybe, Opt<std::optional<int>>().SkipIfZero())
                                       .Field("rarity", &Sparse::rarity, Opt<Rarity>().SkipIfZero())
                                       .Field("raw", &Sparse::raw, Opt<Json>().SkipIfZero())
                                       .Field("unit", &Sparse::unit, Opt<ServerUnit>().SkipIfZero());
        return fields;
    }
};

TEST(JsonFieldsTest, SkipIfZeroOmitsOnlyZeroValues) {
    EXPECT_EQ(engine::json::WriteText(Sparse{}), "{}");

    struct Case {
        std::function<void(Sparse&)> set;
        std::string_view expected;
    };
    // Several rows hold a zero inside something that is not itself zero: a list with one 0, a map
    // entry with value 0, an optional that holds 0, a Json 0 that is not null. All of these are
    // written, since only an empty container, an empty optional or a null is skipped.
    const Case cases[] = {
        {[](Sparse& s) { s.count = -1; }, R"({"count":-1})"},
        {[](Sparse& s) { s.ratio = 0.5; }, R"({"ratio":0.5})"},
        {[](Sparse& s) { s.flag = true; }, R"({"flag":true})"},
        {[](Sparse& s) { s.text.push_back(' '); }, R"({"text":" "})"},
        {[](Sparse& s) { s.list = {0}; }, R"({"list":[0]})"},
        {[](Sparse& s) {
             s.table = {{1, 0}};
         },
         R"({"table":{"1":0}})"},
        {[](Sparse& s) { s.maybe = 0; }, R"({"maybe":0})"},
        {[](Sparse& s) { s.rarity = Rarity::Rare; }, R"({"rarity":1})"},
        {[](Sparse& s) { s.raw = 0; }, R"({"raw":0})"},
        {[](Sparse& s) { s.unit.id = 3; }, R"({"unit":{"id":3,"lvl":1,"name":"","skills":[],"rarity":0,)"
                                           R"("mult":null,"extra":null}})"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].expected);
        Sparse sparse;
        cases[i].set(sparse);
        EXPECT_EQ(engine::json::WriteText(sparse), cases[i].expected);
    }
}

struct Alarm {
    int minutes = 0; // written as "HH:MM"
    std::string tag;
    std::pair<int, int> window; // no codec of its own: [from, to]

    static const Fields<Alarm>& JsonFields() {
        static const auto fields =
            Fields<Alarm>()
                .Field("at", &Alarm::minutes,
                       Opt<int>().Converter(
                           [](const Json& json) {
                               // get_ref throws when the value is not a string, as for 745 in a
                               // later test. The converter need not know its field, because the
                               // table adds the path to the failure.
                               const std::string& text = json.get_ref<const std::string&>();
                               // The length and colon checks make the fixed offsets below valid.
                               // "7.45" has four characters and stops here.
                               if (text.size() != 5 || text[2] != ':') {
                                   throw std::invalid_argument("bad clock text " + text);
                               }
                               // For "07:45" this gives 7 * 60 + 45 = 465.
                               return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3));
                           },
                           [](const int& minutes) {
                               // The inverse: 465 / 60 is 7 and 465 % 60 is 45, padded to two
                               // digits each as "07:45".
                               return Json(fmt::format("{:02}:{:02}", minutes / 60, minutes % 60));
                           }))
                .Field("tag", &Alarm::tag,
                       Opt<std::string>().Converter(nullptr, [](const std::string& tag) { return Json("#" + tag); }))
                .Field("window", &Alarm::window,
                       Opt<std::pair<int, int>>().SkipIfZero().Converter(
                           [](const Json& json) {
                               // Going through the layer's own int reader keeps its lenient rules
                               // for the elements, so "5" in the test's window reads as 5.
                               return std::pair(engine::json::Read<int>(json.at(0)),
                                                engine::json::Read<int>(json.at(1)));
                           },
                           [](const std::pair<int, int>& window) {
                               return Json::array({window.first, window.second});
                           }));
        return fields;
    }
};

TEST(JsonFieldsTest, ConvertersReplaceTheCodecPerSide) {
    Alarm alarm = engine::json::ReadText<Alarm>(R"({"at":"07:45","tag":"wake","window":["5",9]})");
    EXPECT_EQ(alarm.minutes, 465);
    EXPECT_EQ(alarm.tag, "wake") << "no read converter: the string codec reads it";
    EXPECT_EQ(alarm.window, std::pair(5, 9));
    EXPECT_EQ(engine::json::WriteText(alarm), R"({"at":"07:45","tag":"#wake","window":[5,9]})");
    // The empty braces make the pair (0, 0). SkipIfZero looks at the member before conversion, so
    // the field is left out although its converter would give [0,0].
    alarm.window = {};
    EXPECT_EQ(engine::json::WriteText(alarm), R"({"at":"07:45","tag":"#wake"})");
}

TEST(JsonFieldsTest, ConverterFailuresNameTheField) {
    // The converter throws std::invalid_argument; the layer turns it into a JsonError that names
    // the field and keeps the original message.
    EXPECT_EQ(ErrorOf([] { engine::json::ReadText<Alarm>(R"({"at":"7.45"})"); }), R"(at "at": bad clock text 7.45)");
    EXPECT_THAT(ErrorOf([] { engine::json::ReadText<Alarm>(R"({"at":745})"); }), HasSubstr(R"(at "at": )"));
}

// Holds children of its own type, so one read shows in which order nested objects are finished.
// The hooks write through the log pointer without checking it, so it must point to a live vector
// before a Tracked is read.
struct Tracked {
    int value = 0;
    std::vector<Tracked> children;
    static std::vector<std::string>* log;

    static const Fields<Tracked>& JsonFields() {
        static const auto fields =
            Fields<Tracked>()
                .Field("value", &Tracked::value)
                .Field("children", &Tracked::children)
                .AfterRead([](Tracked& t) {
                    log->push_back("first " + std::to_string(t.value) + "/" + std::to_string(t.children.size()));
                })
                .AfterRead([](Tracked& t) {
                    // Throwing here fails the whole read. Hooks run in the order they were added,
                    // so the first one has already logged this object by then.
                    if (t.value < 0) {
                        throw JsonError("value must not be negative");
                    }
                    log->push_back("second " + std::to_string(t.value));
                });
        return fields;
    }
};
std::vector<std::string>* Tracked::log = nullptr;

class AfterReadTest : public ::testing::Test {
protected:
    // Points the hooks at this fixture's vector; TearDown takes the pointer away again before the
    // vector is destroyed.
    void SetUp() override { Tracked::log = &m_log; }
    void TearDown() override { Tracked::log = nullptr; }
    std::vector<std::string> m_log;
};

TEST_F(AfterReadTest, HooksRunOncePerObjectAfterItsFieldsInOrder) {
    // The root's value comes after its children in the text, yet its hook logs "first 1/2", so
    // hooks wait for all fields. Inner objects finish first: 2, then 4 inside 3, then 3, then the
    // root.
    engine::json::ReadText<Tracked>(R"({"children":[{"value":2},{"value":3,"children":[{"value":4}]}],"value":1})");
    EXPECT_EQ(m_log, (std::vector<std::string>{"first 2/0", "second 2", "first 4/0", "second 4", "first 3/1",
                                               "second 3", "first 1/2", "second 1"}));
}

TEST_F(AfterReadTest, HookFailureNamesTheObject) {
    // The hook knows nothing of where its object sits; the layer adds the path. That path ends at
    // the object, children[1], and not at a field, since the hook judges the whole object.
    EXPECT_EQ(ErrorOf([] { engine::json::ReadText<Tracked>(R"({"children":[{"value":2},{"value":-1}]})"); }),
              R"(at "children[1]": value must not be negative)");
}

// Required asks for the key to be present. For the plain id a null is refused as well, while the
// optional parent accepts null as its empty value but still fails when the key is missing.
struct Strict {
    int id = 0;
    std::optional<int> parent;
    static const Fields<Strict>& JsonFields() {
        static const auto fields = Fields<Strict>()
                                       .Field("id", &Strict::id, Opt<int>().Required())
                                       .Field("parent", &Strict::parent, Opt<std::optional<int>>().Required());
        return fields;
    }
};

// Puts the other types one level deeper, so the error paths below have several steps.
struct Holder {
    Squad squad;
    std::vector<Strict> strict;
    static const Fields<Holder>& JsonFields() {
        static const auto fields = Fields<Holder>().Field("squad", &Holder::squad).Field("strict", &Holder::strict);
        return fields;
    }
};

TEST(JsonFieldsTest, ErrorsNameThePathAndWhatWasFound) {
    struct Case {
        std::string_view text;
        std::string_view message;
    };
    // Paths join keys with dots and put array positions in brackets. Scalars are quoted with their
    // value, but objects, arrays and null by kind alone. A null inside a list is an error, as in
    // skills[1], although a null for a plain member counts as absent. A missing key has a message
    // form of its own, and an error at the root says "at top level" because its path is empty.
    const Case cases[] = {
        {R"({"squad":{"units":[{},{},{"lvl":"abc"}]}})",
         R"(at "squad.units[2].lvl": expected integer, found string "abc")"},
        {R"({"squad":{"units":[{"name":{"a":1}}]}})", R"(at "squad.units[0].name": expected string, found object)"},
        {R"({"squad":{"units":[{"skills":5}]}})", R"(at "squad.units[0].skills": expected array, found integer 5)"},
        {R"({"squad":{"units":[{"skills":[1,null]}]}})",
         R"(at "squad.units[0].skills[1]": expected integer, found null)"},
        {R"({"squad":{"units":{}}})", R"(at "squad.units": expected array, found object)"},
        {R"({"squad":[]})", R"(at "squad": expected object, found array)"},
        {R"({"squad":{"slots":300}})", R"(at "squad.slots": expected integer in range 0..255, found integer 300)"},
        {R"({"squad":{"slots":-1}})", R"(at "squad.slots": expected integer in range 0..255, found integer -1)"},
        {R"({"squad":{"units":[{"lvl":3.5}]}})", R"(at "squad.units[0].lvl": expected integer, found number 3.5)"},
        {R"({"squad":{"active":"yes"}})", R"(at "squad.active": expected boolean, found string "yes")"},
        {R"({"squad":{"speed":true}})", R"(at "squad.speed": expected number, found boolean true)"},
        {R"({"squad":{"speed":1e300}})", R"(at "squad.speed": expected number in float range, found number 1e+300)"},
        {R"({"squad":{"byId":{"12":{},"abc":{}}}})", R"(at "squad.byId.abc": expected an integer key, found "abc")"},
        {R"({"squad":{"byId":{"1.5":{}}}})", R"(at "squad.byId.1.5": expected an integer key, found "1.5")"},
        {R"({"squad":{"byId":{"99999999999":{}}}})",
         R"(at "squad.byId.99999999999": expected an integer key in range -2147483648..2147483647, )"
         R"(found "99999999999")"},
        {R"({"squad":{"leader":{"rarity":"x"}}})", R"(at "squad.leader.rarity": expected integer, found string "x")"},
        {R"({"strict":[{"id":1,"parent":null},{"parent":2}]})", R"(missing required key "strict[1].id")"},
        {R"({"strict":[{"id":1}]})", R"(missing required key "strict[0].parent")"},
        {R"({"strict":[{"id":null,"parent":1}]})", R"(at "strict[0].id": required value is null)"},
        {R"([1])", R"(at top level: expected object, found array)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(ErrorOf([&] { engine::json::ReadText<Holder>(c.text); }), c.message);
    }
}

TEST(JsonFieldsTest, MissingRequiredKeyAtTheRootIsNamedPlainly) {
    // With an empty path the key stands alone, with no leading dot.
    EXPECT_EQ(ErrorOf([] { engine::json::ReadText<Strict>(R"({"parent":null})"); }), R"(missing required key "id")");
}

TEST(JsonFieldsTest, TryReadReportsInsteadOfThrowing) {
    std::string error;
    // The error text goes to the string behind the pointer. The last call leaves that argument
    // out, so it is optional.
    EXPECT_EQ(engine::json::TryRead<std::vector<int>>(Json::parse(R"([1,"x"])"), &error), std::nullopt);
    EXPECT_EQ(error, R"(at "[1]": expected integer, found string "x")");
    EXPECT_EQ(engine::json::TryRead<std::vector<int>>(Json::parse("[1,2]")), (std::vector<int>{1, 2}));
}

// Each case reads `json` as one type and either compares the result or expects an error.
struct LenientCase {
    std::string json;
    std::function<std::string(const Json&)> read; // the value as text, for comparison
    std::string expected;                         // "" when the read must fail
};

// Reads a T and writes it back as text, so one table can compare results of different types. An
// empty expected string can stand for failure because no JSON value dumps as empty text; even an
// empty string would show its quotes.
template <class T> std::function<std::string(const Json&)> As() {
    return [](const Json& json) { return engine::json::Dump(engine::json::Write(engine::json::Read<T>(json))); };
}

TEST(JsonFieldsTest, LenientConversionsAcceptWhatTheServerSends) {
    // Text must be a number from end to end, so "12abc" and " 12" fail. An integer may be spelled
    // with a fraction or exponent if its value is whole: "3.0" and "1e3" pass, 3.5 does not. The
    // 64-bit limits must be exact, so the rows one above them fail instead of being rounded.
    // Numbers may become strings, but booleans become neither numbers nor strings, and a bool
    // takes only 0, 1, true and false or their text.
    const LenientCase cases[] = {
        {R"("12")", As<int>(), "12"},
        {R"("-3")", As<int>(), "-3"},
        {"3.0", As<int>(), "3"},
        {R"("3.0")", As<int>(), "3"},
        {R"("1e3")", As<int>(), "1000"},
        {R"("12abc")", As<int>(), ""},
        {R"(" 12")", As<int>(), ""},
        {R"("")", As<int>(), ""},
        {R"("3.5")", As<int>(), ""},
        {"3.5", As<int>(), ""},
        {"true", As<int>(), ""},
        {"-9223372036854775808", As<std::int64_t>(), "-9223372036854775808"},
        {"9223372036854775808", As<std::int64_t>(), ""},
        {R"("18446744073709551615")", As<std::uint64_t>(), "18446744073709551615"},
        {R"("18446744073709551616")", As<std::uint64_t>(), ""},
        {R"("99999999999999999999999999999999999999999999")", As<std::uint64_t>(), ""},
        {"-1", As<std::uint32_t>(), ""},
        {"1e300", As<std::int64_t>(), ""},
        {"300", As<std::uint8_t>(), ""},
        {"-128", As<std::int8_t>(), "-128"},
        {R"("1.5")", As<double>(), "1.5"},
        {R"("12")", As<double>(), "12.0"},
        {"7", As<double>(), "7.0"},
        {R"("1.5x")", As<double>(), ""},
        {R"("nan")", As<double>(), ""},
        {R"("inf")", As<float>(), ""},
        {"12", As<std::string>(), R"("12")"},
        {"-3", As<std::string>(), R"("-3")"},
        {"1.5", As<std::string>(), R"("1.5")"},
        {"0.1", As<std::string>(), R"("0.1")"},
        {"1e20", As<std::string>(), R"("1e+20")"},
        {"true", As<std::string>(), ""},
        {"[1]", As<std::string>(), ""},
        {"true", As<bool>(), "true"},
        {"0", As<bool>(), "false"},
        {"1", As<bool>(), "true"},
        {"1.0", As<bool>(), "true"},
        {R"("0")", As<bool>(), "false"},
        {R"("1")", As<bool>(), "true"},
        {R"("true")", As<bool>(), "true"},
        {R"("false")", As<bool>(), "false"},
        {"2", As<bool>(), ""},
        {R"("yes")", As<bool>(), ""},
        {R"("12")", As<Rarity>(), "12"},
        {R"(["1",2.0,"3"])", As<std::vector<int>>(), "[1,2,3]"},
        {R"({"5":"7"})", As<std::map<int, int>>(), R"({"5":7})"},
    };
    for (const LenientCase& c : cases) {
        SCOPED_TRACE(c.json + " expecting " + (c.expected.empty() ? "an error" : c.expected));
        const Json json = Json::parse(c.json);
        if (c.expected.empty()) {
            // Names the exact type, so a standard library exception that leaked out of a number
            // parser would fail the row.
            EXPECT_THROW(c.read(json), JsonError);
        } else {
            EXPECT_EQ(c.read(json), c.expected);
        }
    }
}

TEST(JsonFieldsTest, IntegerKeyedMapsRoundTripAndHashMapsWriteSorted) {
    using Table = std::unordered_map<std::int64_t, int>;
    Table table;
    // Fills the table with 41 keys from 20000 down to -20000, so negative keys and keys of
    // different lengths meet in one map.
    for (int i = 20; i >= -20; --i) {
        table[i * 1000] = i;
    }
    Json written = engine::json::Write(table);
    std::int64_t previous = std::numeric_limits<std::int64_t>::min();
    // The items come in written order, and each key must be larger than the last as a number. Text
    // order would fail here, since it puts "-1000" before "-10000".
    for (const auto& [key, value] : written.items()) {
        std::int64_t number = std::stoll(key);
        EXPECT_LT(previous, number);
        previous = number;
    }
    EXPECT_EQ(engine::json::Read<Table>(written), table);

    using ShortMap = std::map<std::uint16_t, std::string>;
    // Uses both ends of the 16-bit range as keys; the -1 below lies just outside it and is refused
    // instead of wrapping round to 65535.
    EXPECT_EQ(engine::json::ReadText<ShortMap>(R"({"65535":"a","0":"b"})"), (ShortMap{{0, "b"}, {65535, "a"}}));
    EXPECT_THROW(engine::json::ReadText<ShortMap>(R"({"-1":"a"})"), JsonError);
}

TEST(JsonFieldsTest, MapsAreReplacedWholeOnRead) {
    Squad squad;
    squad.counts = {{"old", 1}};
    // The entry "old" is gone afterwards: a map in the JSON replaces the member and is not merged
    // into it.
    engine::json::ReadInto(Json::parse(R"({"counts":{"new":2}})"), squad);
    EXPECT_EQ(squad.counts, (std::map<std::string, int>{{"new", 2}}));
}

struct Loose {
    int id = 0;
    std::string name;
    static const Fields<Loose>& JsonFields() {
        // IgnoreCase belongs to the whole table, so it holds for "id" as well as "Name".
        static const auto fields = Fields<Loose>().Field("id", &Loose::id).Field("Name", &Loose::name).IgnoreCase();
        return fields;
    }
};

TEST(JsonFieldsTest, IgnoreCaseMatchesFoldedKeysButPrefersExactOnes) {
    struct Case {
        std::string_view text;
        int id;
        std::string_view name;
    };
    // An exact key wins wherever it stands in the text: "Name" beats an earlier "name", and "id":2
    // beats "Id":1. Folding covers letter case and nothing more, so "i_d" matches no field and id
    // stays 0.
    const Case cases[] = {
        {R"({"ID":4,"NAME":"x"})", 4, "x"},
        {R"({"name":"folded","Name":"exact"})", 0, "exact"},
        {R"({"Id":1,"id":2})", 2, ""},
        {R"({"i_d":1})", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        Loose loose = engine::json::ReadText<Loose>(c.text);
        EXPECT_EQ(loose.id, c.id);
        EXPECT_EQ(loose.name, c.name);
    }
    EXPECT_EQ(engine::json::ReadText<ServerUnit>(R"({"ID":4})").id, 0) << "tables match exactly by default";
}

TEST(JsonFieldsTest, KeysInAnyOrderAreFound) {
    // The keys stand in a different order from the table, so a read has to find them by name and
    // not by position.
    ServerUnit unit = engine::json::ReadText<ServerUnit>(R"({"extra":1,"name":"n","lvl":4,"id":9,"skills":[2]})");
    EXPECT_EQ(unit.id, 9);
    EXPECT_EQ(unit.level, 4);
    EXPECT_EQ(unit.name, "n");
    EXPECT_EQ(unit.skills, std::vector<int>{2});
    EXPECT_EQ(unit.extra, 1);
}

TEST(JsonFieldsTest, NonFiniteNumbersAreNotWrittenSilently) {
    ServerUnit unit;
    // JSON has no infinity, and the JSON library would print it as null, which reads back as an
    // empty optional. The first unit has no mult and writes without trouble, so the path must name
    // element 1.
    unit.mult = std::numeric_limits<double>::infinity();
    std::vector<ServerUnit> units{ServerUnit{}, unit};
    EXPECT_THAT(ErrorOf([&] { engine::json::Write(units); }), HasSubstr(R"(at "[1].mult": cannot write non-finite)"));
}

TEST(JsonFieldsTest, FloatsAreWrittenWithTheirOwnShortestText) {
    // Widened to double, 0.1f would print as 0.10000000149011612. The shortest text that still
    // gives the same float is used instead, and a whole value keeps its ".0" to stay a
    // floating-point number.
    EXPECT_EQ(engine::json::WriteText(std::vector<float>{0.1f, 1.0f / 3.0f, 16777216.0f}),
              "[0.1,0.33333334,16777216.0]");
    EXPECT_EQ(engine::json::ReadText<float>("0.1"), 0.1f);
}

TEST(JsonFieldsTest, BadTablesAreRejectedWhenBuilt) {
    // The repeated key is refused by the Field call itself, so a faulty table fails when it is
    // built and not at the first read.
    EXPECT_THROW(Fields<Loose>().Field("id", &Loose::id).Field("id", &Loose::name), JsonError);
    // A pair has no codec that could take over the missing write side. Alarm's tag may leave its
    // read converter out because strings have a codec.
    EXPECT_THROW(Fields<Alarm>().Field(
                     "window", &Alarm::window,
                     Opt<std::pair<int, int>>().Converter([](const Json&) { return std::pair(1, 2); }, nullptr)),
                 JsonError)
        << "a type without a codec needs converters for both sides";
}

struct BaseRecord {
    int id = 0;
};
// The expression &DerivedRecord::id has the type of a pointer to a BaseRecord member, so Field
// must accept a member pointer whose class is a base of the table's type.
struct DerivedRecord : BaseRecord {
    std::string name;
    static const Fields<DerivedRecord>& JsonFields() {
        static const auto fields =
            Fields<DerivedRecord>().Field("id", &DerivedRecord::id).Field("name", &DerivedRecord::name);
        return fields;
    }
};

TEST(JsonFieldsTest, TablesCanNameMembersOfABaseClass) {
    DerivedRecord record = engine::json::ReadText<DerivedRecord>(R"({"id":3,"name":"x"})");
    EXPECT_EQ(record.id, 3);
    EXPECT_EQ(engine::json::WriteText(record), R"({"id":3,"name":"x"})");
}

} // namespace

// A type this layer knows nothing about, added from outside through a codec.
namespace fixed {
// Keeps the amount as a whole number, so 1.5 is held as 1500. The comparison lets vectors of it be
// compared in the test.
struct Fixed {
    std::int64_t raw = 0; // thousandths
    bool operator==(const Fixed&) const = default;
};
} // namespace fixed

// This specialization has to be in view before a table uses the type, so it stands ahead of
// Priced. It is outside the unnamed namespace because a specialization must be declared in a
// namespace that encloses its template.
template <> struct engine::json::ValueCodec<fixed::Fixed> {
    static void Read(const Json& json, fixed::Fixed& out, const Path& path) {
        // Stricter than the built-in number reading: numeric text such as "1.5" is refused too.
        // The path comes from the caller and goes into the error unchanged.
        if (!json.is_number()) {
            ThrowTypeMismatch(path, "fixed-point number", json);
        }
        // Rounds to the nearest thousandth. A cast alone would cut off the fraction, so a product
        // that lands just under a whole number would lose one unit.
        out.raw = static_cast<std::int64_t>(std::llround(json.get<double>() * 1000.0));
    }
    static Json Write(const fixed::Fixed& value) { return Json(static_cast<double>(value.raw) / 1000.0); }
};

namespace {

// Uses the new type both as a member and as a vector element, and with SkipIfZero, so the one
// codec has to serve all three.
struct Priced {
    fixed::Fixed price;
    std::vector<fixed::Fixed> history;
    static const Fields<Priced>& JsonFields() {
        static const auto fields = Fields<Priced>()
                                       .Field("price", &Priced::price, Opt<fixed::Fixed>().SkipIfZero())
                                       .Field("history", &Priced::history);
        return fields;
    }
};

TEST(JsonFieldsTest, CodecsAddTypesFromOutside) {
    Priced priced = engine::json::ReadText<Priced>(R"({"price":1.5,"history":[0.25,2]})");
    EXPECT_EQ(priced.price.raw, 1500);
    EXPECT_EQ(priced.history, (std::vector<fixed::Fixed>{{250}, {2000}}));
    // The history value 2 was read from an integer but is written as 2.0, since Write always
    // produces a double.
    EXPECT_EQ(engine::json::WriteText(priced), R"({"price":1.5,"history":[0.25,2.0]})");
    EXPECT_EQ(engine::json::WriteText(Priced{}), R"({"history":[]})");
    // The codec supplies only the words "fixed-point number"; the position history[1] is added by
    // the vector reader that calls it.
    EXPECT_EQ(ErrorOf([] { engine::json::ReadText<Priced>(R"({"history":[1,"x"]})"); }),
              R"(at "history[1]": expected fixed-point number, found string "x")");
}

} // namespace
