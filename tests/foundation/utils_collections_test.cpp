/*
 * Checks the helpers for random choice, lists and dictionaries. The random tests pass in a
 * generator with a fixed seed, so their counts and tolerances give the same result on every run;
 * one test uses the form that takes the generator of the running engine. The other tests mostly
 * walk through tables of normal and edge cases: null, empty, equal keys and positions out of
 * range. Many helpers answer missing input with a default value, and the tests mark where an
 * exception is expected instead.
 */
#include "engine/engine.h"
#include "engine/random.h"
#include "foundation/utils_collections.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

namespace Utils = foundation::Utils;

constexpr std::uint64_t SEED = 20240611;

TEST(UtilsCollectionsTest, RandomElementByWeightFollowsTheWeights) {
    engine::Random random(SEED);
    // The weights add up to 4, so 'a' is due 1/4 of the draws, 'c' 3/4 and 'b' none.
    const std::vector<std::pair<char, float>> items{{'a', 1.0f}, {'b', 0.0f}, {'c', 3.0f}};
    std::map<char, int> counts;
    constexpr int DRAWS = 8000;
    for (int i = 0; i < DRAWS; ++i) {
        ++counts[Utils::RandomElementByWeight(random, items, [](const auto& item) { return item.second; }).first];
    }
    EXPECT_EQ(counts['b'], 0);
    // With 8000 draws the share has a standard deviation of about 0.005, so 0.02 leaves roughly
    // four of them as room.
    EXPECT_NEAR(counts['a'] / static_cast<double>(DRAWS), 0.25, 0.02);
    EXPECT_NEAR(counts['c'] / static_cast<double>(DRAWS), 0.75, 0.02);

    // A fixed seed gives the same choices again.
    engine::Random first(SEED);
    engine::Random second(SEED);
    for (int i = 0; i < 50; ++i) {
        const auto weight = [](const auto& item) { return item.second; };
        EXPECT_EQ(Utils::RandomElementByWeight(first, items, weight),
                  Utils::RandomElementByWeight(second, items, weight));
    }
}

TEST(UtilsCollectionsTest, RandomElementByWeightEdgeCases) {
    engine::Random random(SEED);
    // Each element is its own weight, so the returned value shows which weight was drawn.
    const auto identity = [](float w) { return w; };
    const struct {
        const char* name;
        std::vector<float> weights;
        float expected;
    } cases[] = {
        {"zero weights before the only positive one", {0.0f, 0.0f, 3.0f}, 3.0f},
        {"all weights zero give the first element", {0.0f, 0.0f}, 0.0f},
        {"a single element", {2.0f}, 2.0f},
        {"empty gives the default", {}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeated because a single draw could hit the expected element by luck.
        for (int i = 0; i < 200; ++i) {
            ASSERT_EQ(Utils::RandomElementByWeight(random, c.weights, identity), c.expected);
        }
    }
}

// Both generators start from one seed and run on through all rounds, so the helper must make the
// same swaps and also use up the same number of random values. One draw more or less would upset
// the following rounds.
TEST(UtilsCollectionsTest, ShuffleIsTheEnginesFisherYatesFromTheEnd) {
    const std::vector<int> original{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    engine::Random ours(SEED);
    engine::Random reference(SEED);
    for (int round = 0; round < 20; ++round) {
        std::vector<int> shuffled = original;
        std::vector<int>& returned = Utils::Shuffle(ours, shuffled);
        // The list is shuffled in place and returned by reference, not copied.
        EXPECT_EQ(&returned, &shuffled);
        std::vector<int> expected = original;
        reference.Shuffle(expected.begin(), expected.end());
        ASSERT_EQ(shuffled, expected);
        EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), original.begin()));
    }
}

TEST(UtilsCollectionsTest, ShuffleReachesEveryOrderAboutEquallyOften) {
    engine::Random random(SEED);
    std::map<std::vector<int>, int> counts;
    constexpr int ROUNDS = 6000;
    for (int i = 0; i < ROUNDS; ++i) {
        std::vector<int> list{1, 2, 3};
        ++counts[Utils::Shuffle(random, list)];
    }
    // Three elements have 3! = 6 orders, each due 1000 of the 6000 rounds. The standard deviation
    // of a count is about 29, so 100 leaves more than three of them as room.
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [order, count] : counts) {
        EXPECT_NEAR(count, ROUNDS / 6, 100);
    }

    // Lists with nothing to swap must pass through unchanged.
    std::vector<int> none;
    std::vector<int> one{7};
    EXPECT_TRUE(Utils::Shuffle(random, none).empty());
    EXPECT_EQ(Utils::Shuffle(random, one), std::vector<int>{7});
}

TEST(UtilsCollectionsTest, RandomElementTakesOrLeavesTheElement) {
    engine::Random random(SEED);
    std::vector<std::string> empty;
    // An empty list gives a default element instead of an error, even when removal is asked for.
    EXPECT_EQ(Utils::RandomElement(random, empty, true), "");
    EXPECT_TRUE(empty.empty());

    std::vector<std::string> one{"x"};
    EXPECT_EQ(Utils::RandomElement(random, one, false), "x");
    EXPECT_EQ(one.size(), 1u);
    EXPECT_EQ(Utils::RandomElement(random, one, true), "x");
    EXPECT_TRUE(one.empty());

    std::vector<int> many{1, 2, 3, 4};
    std::vector<int> taken;
    // Ends only because each call takes one element out. The sorted result then shows that none
    // was lost or drawn twice.
    while (!many.empty()) {
        taken.push_back(Utils::RandomElement(random, many, true));
    }
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<int>{1, 2, 3, 4}));

    // Dictionaries give a key-value pair in their own order.
    const std::map<int, std::string> dictionary{{1, "one"}, {2, "two"}};
    std::set<int> keys;
    // With two keys, a hundred draws make it practically certain that both turn up.
    for (int i = 0; i < 100; ++i) {
        const auto [key, value] = Utils::RandomElement(random, dictionary);
        EXPECT_EQ(dictionary.at(key), value);
        keys.insert(key);
    }
    EXPECT_EQ(keys, (std::set<int>{1, 2}));
    EXPECT_EQ(Utils::RandomElement(random, std::map<int, int>{}), (std::pair<const int, int>{0, 0}));
}

TEST(UtilsCollectionsTest, SharedRandomNeedsAnEngine) {
    std::vector<int> list{1, 2};
    // Without a generator argument the helper turns to the engine, and none exists yet in this
    // test. Creating one on the next line is enough to make the same call work.
    EXPECT_THROW(Utils::RandomElement(list), std::logic_error);
    engine::Engine engine;
    engine.GetRandom().Seed(SEED);
    const int drawn = Utils::RandomElement(list);
    EXPECT_TRUE(drawn == 1 || drawn == 2);
}

// Looks for the largest key that isn't above the value: 7 gives 5, an exact 5 gives 5, 100 gives
// 10, and 0 lies below every key and finds nothing.
TEST(UtilsCollectionsTest, TryGetDictionaryValueMoreOrEqualFindsTheFloorKey) {
    const std::map<int, std::string> dictionary{{1, "one"}, {5, "five"}, {10, "ten"}};
    const std::unordered_map<int, std::string> unordered(dictionary.begin(), dictionary.end());
    const std::map<int, std::string> empty;
    const struct {
        const std::map<int, std::string>* dictionary;
        int for_value;
        bool found;
        int key;
        std::string value;
    } cases[] = {
        {&dictionary, 7, true, 5, "five"},   {&dictionary, 5, true, 5, "five"}, {&dictionary, 1, true, 1, "one"},
        {&dictionary, 100, true, 10, "ten"}, {&dictionary, 0, false, 0, ""},    {&dictionary, -5, false, 0, ""},
        {&empty, 3, false, 0, ""},           {nullptr, 3, false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.for_value);
        // Both outputs start with leftovers, because a failed search must reset them to 0 and an
        // empty string, not leave them alone.
        int key = -1;
        std::string value = "stale";
        EXPECT_EQ(Utils::TryGetDictionaryValueMoreOrEqual(c.dictionary, c.for_value, key, value), c.found);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(value, c.value);
        // The unordered copy mirrors only this dictionary, so the empty and null cases are passed
        // over. It has no sorted order to rely on, yet it must find the same key.
        if (c.dictionary == &dictionary) {
            int unordered_key = -1;
            std::string unordered_value;
            EXPECT_EQ(Utils::TryGetDictionaryValueMoreOrEqual(unordered, c.for_value, unordered_key, unordered_value),
                      c.found);
            EXPECT_EQ(unordered_key, c.key);
        }
    }

    // The smallest integer is a key like any other.
    const std::map<int, int> lowest{{std::numeric_limits<int>::min(), 9}};
    int key = 0;
    int value = 0;
    // A search that used the smallest integer as its mark for "nothing found" would miss this key.
    EXPECT_TRUE(Utils::TryGetDictionaryValueMoreOrEqual(lowest, 0, key, value));
    EXPECT_EQ(key, std::numeric_limits<int>::min());
    EXPECT_EQ(value, 9);
}

TEST(UtilsCollectionsTest, MinByKeepsTheFirstOfEqualKeys) {
    const std::vector<std::pair<int, char>> items{{3, 'a'}, {1, 'b'}, {1, 'c'}};
    const auto key = [](const auto& item) { return item.first; };
    // Both 'b' and 'c' have key 1, and the earlier one is kept.
    EXPECT_EQ(Utils::MinBy(items, key).second, 'b');
    // Turning the comparison round makes it a search for the largest key, which is 3.
    EXPECT_EQ(Utils::MinBy(&items, key, std::greater<>()).second, 'a');

    const std::vector<std::pair<int, char>> empty;
    // In the form without a comparer, an empty or null source gives a default element.
    EXPECT_EQ(Utils::MinBy(empty, key), (std::pair<int, char>{}));
    EXPECT_EQ(Utils::MinBy(static_cast<const std::vector<int>*>(nullptr), [](int v) { return v; }), 0);

    // The comparer form reports what is missing.
    const std::function<int(const std::pair<int, char>&)> no_selector;
    const std::function<bool(int, int)> no_comparer;
    // An empty comparer falls back to the usual order, so the result is the same as without one.
    EXPECT_EQ(Utils::MinBy(&items, key, no_comparer).second, 'b');
    try {
        // The same null source that gives a default in the short form is an error once a comparer
        // is passed.
        Utils::MinBy(static_cast<const decltype(items)*>(nullptr), key, std::less<>());
        ADD_FAILURE() << "no error for a missing source";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "source");
    }
    try {
        Utils::MinBy(&items, no_selector, std::less<>());
        ADD_FAILURE() << "no error for a missing selector";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "selector");
    }
    try {
        Utils::MinBy(&empty, key, std::less<>());
        ADD_FAILURE() << "no error for an empty source";
    } catch (const std::logic_error& e) {
        // The text matters as much as the type: std::invalid_argument derives from
        // std::logic_error, so this handler would also catch the errors expected above.
        EXPECT_STREQ(e.what(), "Sequence contains no elements");
    }
}

// The rule is equal length plus the same set of elements. So aab and abb are identical, both
// having three entries made of a and b, while ab and aab differ by length alone, and abc and aab
// differ because c is missing. Null equals only null, not an empty list.
TEST(UtilsCollectionsTest, IsIdenticalContentIgnoresDuplicates) {
    using List = std::vector<char>;
    const List aab{'a', 'a', 'b'};
    const List abb{'a', 'b', 'b'};
    const List ab{'a', 'b'};
    const List abc{'a', 'b', 'c'};
    const List cab{'c', 'a', 'b'};
    const List empty;
    const struct {
        const char* name;
        const List* first;
        const List* second;
        bool identical;
    } cases[] = {
        {"both missing", nullptr, nullptr, true},
        {"one missing", &empty, nullptr, false},
        {"other missing", nullptr, &empty, false},
        {"the same list", &aab, &aab, true},
        {"same elements in another order", &abc, &cab, true},
        {"duplicates are not counted", &aab, &abb, true},
        {"counts differ", &ab, &aab, false},
        {"an element is missing", &abc, &aab, false},
        {"both empty", &empty, &empty, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utils::IsIdenticalContent(c.first, c.second), c.identical);
    }
}

TEST(UtilsCollectionsTest, ListHelpers) {
    std::vector<float> grown;
    // Writing past the end grows the list: index 2 in an empty list gives three entries, with the
    // gap filled by zeros. An index inside the list just replaces the entry.
    Utils::ReplaceAtSmart(&grown, 2, 7.0f);
    EXPECT_EQ(grown, (std::vector<float>{0.0f, 0.0f, 7.0f}));
    Utils::ReplaceAtSmart(&grown, 0, 1.0f);
    EXPECT_EQ(grown, (std::vector<float>{1.0f, 0.0f, 7.0f}));
    // A null list is ignored.
    Utils::ReplaceAtSmart(nullptr, 3, 1.0f);

    std::vector<int> queue{4, 5};
    EXPECT_EQ(Utils::Shift(queue), 4);
    EXPECT_EQ(Utils::Shift(queue), 5);
    // Nothing is left to take from the front, so the default value comes back.
    EXPECT_EQ(Utils::Shift(queue), 0);
    EXPECT_TRUE(queue.empty());

    std::vector<int> once{1};
    // The result tells whether the value was added, and 1 is already there.
    EXPECT_FALSE(Utils::AddOnce(once, 1));
    EXPECT_TRUE(Utils::AddOnce(once, 2));
    EXPECT_EQ(once, (std::vector<int>{1, 2}));

    const std::vector<int> array{0, 1, 2, 3, 4};
    // The arguments are a start and a count, so this covers the indices 1 to 3.
    EXPECT_EQ(Utils::GetRange(array, 1, 3), (std::vector<int>{1, 2, 3}));
    // A start just past the end is allowed as long as nothing is taken.
    EXPECT_TRUE(Utils::GetRange(array, 5, 0).empty());
    // Would need index 5 in a list of five, and a range that doesn't fit is refused, not
    // shortened.
    EXPECT_THROW(Utils::GetRange(array, 3, 3), std::out_of_range);
    EXPECT_THROW(Utils::GetRange(array, -1, 1), std::out_of_range);

    // The values equal their indices here, so the first one above 2 stands at 3.
    EXPECT_EQ(Utils::IndexOf(array, [](int v) { return v > 2; }), 3);
    EXPECT_EQ(Utils::IndexOf(array, [](int v) { return v > 9; }), -1);

    EXPECT_EQ(Utils::Join(array, ", "), "0, 1, 2, 3, 4");
    // The value 0 turns into an empty string, which still takes part; hence the separator at the
    // very start.
    EXPECT_EQ(Utils::Join(array, "|", [](int v) { return std::string(static_cast<std::size_t>(v), '*'); }),
              "|*|**|***|****");
    EXPECT_EQ(Utils::Join(std::vector<int>{}, ", "), "");

    const std::vector<int>* missing = nullptr;
    // A missing list counts as empty.
    EXPECT_TRUE(Utils::IsNullOrEmpty(missing));
    EXPECT_TRUE(Utils::IsNullOrEmpty(std::vector<int>{}));
    EXPECT_FALSE(Utils::IsNullOrEmpty(&array));
    EXPECT_TRUE(Utils::Empty(std::map<int, int>{}));
}

TEST(UtilsCollectionsTest, ForEachWithIndexRereadsTheCount) {
    std::vector<int> list{1, 2};
    std::vector<int> seen;
    // The list grows while it is walked: 1 adds 3 and 2 adds 4, and both are visited at the
    // indices 2 and 3, giving 23 and 34. Values from 3 up add nothing, which ends the walk.
    Utils::ForEach(list, [&](int& value, int index) {
        seen.push_back(index * 10 + value);
        if (value < 3) {
            // The value refers into the list, and growing the list can move its storage, so it
            // must not be read after this call.
            list.push_back(value + 2);
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 12, 23, 34}));

    int sum = 0;
    Utils::ForEach(std::vector<int>{1, 2, 3}, [&](const int& value) { sum += value; });
    EXPECT_EQ(sum, 6);
}

TEST(UtilsCollectionsTest, DictionaryHelpers) {
    const std::map<std::string, int> dictionary{{"a", 1}, {"b", 2}, {"c", 3}};
    EXPECT_EQ(Utils::GetValue(dictionary, "b", -1), 2);
    EXPECT_EQ(Utils::GetValue(dictionary, "z", -1), -1);
    // Gives the value of the first pair that passes, in key order: b with 2. If none passes, the
    // result is the default, 0.
    EXPECT_EQ(Utils::FirstOrDefaultValue(dictionary, [](const auto& pair) { return pair.second > 1; }), 2);
    EXPECT_EQ(Utils::FirstOrDefaultValue(dictionary, [](const auto& pair) { return pair.second > 5; }), 0);

    // Clones copy the container; shared elements stay shared.
    const std::vector<std::shared_ptr<int>> shared{std::make_shared<int>(1)};
    auto clone = Utils::Clone(shared);
    *clone[0] = 5;
    EXPECT_EQ(*shared[0], 5);
    clone.push_back(nullptr);
    // The container itself is separate, so the entry added to the clone doesn't show up here.
    EXPECT_EQ(shared.size(), 1u);

    const auto set = Utils::ToHashSet(std::vector<std::string>{"a", "A", "a"});
    EXPECT_EQ(set.size(), 2u);
    // The hash and the comparison have to ignore case in the same way, since equal elements must
    // have equal hashes. Then "a" and "A" become one entry, which leaves two with "b".
    const auto folded = Utils::ToHashSet(
        std::vector<std::string>{"a", "A", "b"},
        [](const std::string& s) { return std::hash<char>()(static_cast<char>(std::tolower(s[0]))); },
        [](const std::string& x, const std::string& y) { return std::tolower(x[0]) == std::tolower(y[0]); });
    EXPECT_EQ(folded.size(), 2u);
}

} // namespace
