#pragma once

#include "engine/random.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <fmt/format.h>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

// Helpers for lists, dictionaries and sequences. A sequence that may be missing is passed by pointer (null is
// missing); elsewhere it is passed by reference. "The default" of an element type is its value-initialised value:
// null for pointers, 0, false, an empty text, an all-default pair or record.
//
// Every random choice has two forms: one drawing from the given source (battles and tests pass a seeded one) and one
// drawing from the current engine's shared source. Integer draws are uniform in [0, n); the float draw is uniform in
// [0, 1] with both ends possible (engine::Random::Value).
namespace foundation::Utils {

// The current engine's random source. Throws std::logic_error when no engine is current.
engine::Random& SharedRandom();

template <std::ranges::range R> using ElementOf = std::ranges::range_value_t<R>;

// --- emptiness, copying and access ---

template <std::ranges::range R> bool IsNullOrEmpty(const R* sequence) {
    return sequence == nullptr || std::ranges::empty(*sequence);
}
template <std::ranges::range R> bool IsNullOrEmpty(const R& sequence) {
    return std::ranges::empty(sequence);
}

template <std::ranges::range R> bool Empty(const R& sequence) {
    return std::ranges::empty(sequence);
}

// Appends the item unless an equal one is already there; true when it was appended.
template <class T> bool AddOnce(std::vector<T>& list, const std::type_identity_t<T>& item) {
    if (std::find(list.begin(), list.end(), item) != list.end()) {
        return false;
    }
    list.push_back(item);
    return true;
}

// A new container with the same elements in the same order; elements that are shared pointers stay shared.
template <class C> C Clone(const C& container) {
    return container;
}

// Removes and returns the first element; an empty list gives the default and stays empty.
template <class T> T Shift(std::vector<T>& list) {
    if (list.empty()) {
        return T{};
    }
    T first = std::move(list.front());
    list.erase(list.begin());
    return first;
}

template <class Map>
typename Map::mapped_type GetValue(const Map& dictionary, const typename Map::key_type& key,
                                   typename Map::mapped_type def_value) {
    const auto it = dictionary.find(key);
    return it == dictionary.end() ? def_value : it->second;
}

// The value of the first pair, in the dictionary's order, that the predicate accepts; the default when none does.
template <class Map, class Pred>
requires std::predicate<const Pred&, const typename Map::value_type&>
typename Map::mapped_type FirstOrDefaultValue(const Map& dictionary, const Pred& where) {
    for (const auto& pair : dictionary) {
        if (where(pair)) {
            return pair.second;
        }
    }
    return typename Map::mapped_type{};
}

// Index of the first element the predicate accepts; -1 when none does.
template <std::ranges::range R, class Pred> int IndexOf(const R& list, const Pred& predicate) {
    int index = 0;
    for (const auto& item : list) {
        if (predicate(item)) {
            return index;
        }
        ++index;
    }
    return -1;
}

// count elements from index on. Throws std::out_of_range when they are not all inside the array.
template <class T> std::vector<T> GetRange(const std::vector<T>& array, int index, int count) {
    if (index < 0 || count < 0 || static_cast<std::size_t>(index) + static_cast<std::size_t>(count) > array.size()) {
        throw std::out_of_range("GetRange: " + std::to_string(count) + " elements from index " + std::to_string(index) +
                                " of an array of " + std::to_string(array.size()));
    }
    const auto first = array.begin() + index;
    return std::vector<T>(first, first + count);
}

// Calls the action for every element; an action that also takes an int gets the index, and then the list's count is
// read again before every step, so the action may append (later elements are visited) or remove.
template <class T, class Action> void ForEach(std::vector<T>& list, const Action& action) {
    if constexpr (std::invocable<const Action&, T&, int>) {
        for (int i = 0; static_cast<std::size_t>(i) < list.size(); ++i) {
            action(list[static_cast<std::size_t>(i)], i);
        }
    } else {
        for (auto& item : list) {
            action(item);
        }
    }
}
template <std::ranges::range R, class Action> void ForEach(const R& list, const Action& action) {
    for (const auto& item : list) {
        action(item);
    }
}

// The elements' texts joined by the separator; without a conversion each element's own text form.
template <std::ranges::range R, class Convert>
std::string Join(const R& sequence, std::string_view separator, const Convert& convert_function) {
    std::string text;
    bool first = true;
    for (const auto& item : sequence) {
        if (!first) {
            text += separator;
        }
        first = false;
        text += convert_function(item);
    }
    return text;
}
template <std::ranges::range R> std::string Join(const R& sequence, std::string_view separator) {
    return Join(sequence, separator, [](const auto& item) { return fmt::format("{}", item); });
}

template <std::ranges::range R> std::unordered_set<ElementOf<R>> ToHashSet(const R& sequence) {
    return std::unordered_set<ElementOf<R>>(std::ranges::begin(sequence), std::ranges::end(sequence));
}
// The set under a comparer given as a hash and an equality that agree with each other.
template <std::ranges::range R, class Hash, class Equal>
std::unordered_set<ElementOf<R>, Hash, Equal> ToHashSet(const R& sequence, Hash hash, Equal equal) {
    std::unordered_set<ElementOf<R>, Hash, Equal> set(0, std::move(hash), std::move(equal));
    set.insert(std::ranges::begin(sequence), std::ranges::end(sequence));
    return set;
}

// True when both lists are missing, are the same list, or have the same count and every element of the first is
// contained in the second. Duplicates are not counted: (a, a, b) and (a, b, b) count as identical; callers rely on it.
template <class T> bool IsIdenticalContent(const std::vector<T>* first_list, const std::vector<T>* second_list) {
    if (first_list == second_list) {
        return true;
    }
    if (first_list == nullptr || second_list == nullptr || first_list->size() != second_list->size()) {
        return false;
    }
    return std::all_of(first_list->begin(), first_list->end(), [second_list](const T& item) {
        return std::find(second_list->begin(), second_list->end(), item) != second_list->end();
    });
}
template <class T> bool IsIdenticalContent(const std::vector<T>& first_list, const std::vector<T>& second_list) {
    return IsIdenticalContent(&first_list, &second_list);
}

// Sets the element at index, first growing the list with zeros up to index + 1 elements. A missing list is left
// alone.
void ReplaceAtSmart(std::vector<float>* target, std::size_t index, float value);

template <class P> bool NotNull(const P& object) {
    return object != nullptr;
}
template <class P> bool IsNull(const P& object) {
    return object == nullptr;
}

// The action's or function's result for the object; the object is not checked.
template <class O, class F> decltype(auto) Safe(O&& object, F&& function) {
    return std::invoke(std::forward<F>(function), std::forward<O>(object));
}

// --- random choice, order and minimum ---

// An element drawn uniformly in the sequence's order (for dictionaries, a key-value pair); the default when empty.
template <std::ranges::forward_range R> ElementOf<R> RandomElement(engine::Random& random, const R& sequence) {
    const auto count = std::ranges::distance(sequence);
    if (count <= 0) {
        return ElementOf<R>{};
    }
    const auto i = random.Range64(0, static_cast<std::int64_t>(count));
    return *std::ranges::next(std::ranges::begin(sequence), static_cast<std::ranges::range_difference_t<R>>(i));
}
template <std::ranges::forward_range R> ElementOf<R> RandomElement(const R& sequence) {
    return RandomElement(SharedRandom(), sequence);
}

// An element drawn uniformly; with remove it is taken out of the list. The default when the list is empty.
template <class T> T RandomElement(engine::Random& random, std::vector<T>& list, bool remove) {
    if (list.empty()) {
        return T{};
    }
    const auto i = static_cast<std::size_t>(random.Range64(0, static_cast<std::int64_t>(list.size())));
    if (!remove) {
        return list[i];
    }
    T item = std::move(list[i]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return item;
}
template <class T> T RandomElement(std::vector<T>& list, bool remove) {
    return RandomElement(SharedRandom(), list, remove);
}

// Weights are relative: r = (sum of weights) x a float draw in [0, 1], and the first element whose running sum
// reaches r wins. A weight-0 element wins only when the draw is exactly 0 and every weight before it is 0 too; with
// all weights 0 the first element is returned (callers rely on getting an element). Empty: the default.
template <std::ranges::forward_range R, class Weight>
ElementOf<R> RandomElementByWeight(engine::Random& random, const R& sequence, const Weight& weight_selector) {
    float total = 0.0f;
    for (const auto& item : sequence) {
        total += static_cast<float>(weight_selector(item));
    }
    const float r = total * random.Value();
    float sum = 0.0f;
    for (const auto& item : sequence) {
        sum += static_cast<float>(weight_selector(item));
        if (r <= sum) {
            return item;
        }
    }
    return ElementOf<R>{};
}
template <std::ranges::forward_range R, class Weight>
ElementOf<R> RandomElementByWeight(const R& sequence, const Weight& weight_selector) {
    return RandomElementByWeight(SharedRandom(), sequence, weight_selector);
}

// Fisher-Yates from the end: while n > 1, draw k in [0, n), decrement n and swap the elements at k and n.
template <class T> std::vector<T>& Shuffle(engine::Random& random, std::vector<T>& list) {
    auto n = static_cast<std::int64_t>(list.size());
    while (n > 1) {
        const auto k = static_cast<std::size_t>(random.Range64(0, n));
        --n;
        using std::swap;
        swap(list[k], list[static_cast<std::size_t>(n)]);
    }
    return list;
}
template <class T> std::vector<T>& Shuffle(std::vector<T>& list) {
    return Shuffle(SharedRandom(), list);
}

namespace detail {
template <class F> bool IsMissingCallable(const F& function) {
    if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F>) {
        return function == nullptr;
    } else if constexpr (requires { function.operator bool(); }) {
        return !function.operator bool();
    } else {
        return false;
    }
}
} // namespace detail

// The element with the smallest key, the first of equal ones. A missing source or selector throws
// std::invalid_argument naming it ("source", "selector"); an empty source throws std::logic_error("Sequence contains
// no elements"). The comparer is a strict less-than on keys; a missing one (an empty std::function) means operator<.
template <std::ranges::forward_range R, class Selector, class Compare>
ElementOf<R> MinBy(const R* source, const Selector& selector, const Compare& comparer) {
    if (source == nullptr) {
        throw std::invalid_argument("source");
    }
    if (detail::IsMissingCallable(selector)) {
        throw std::invalid_argument("selector");
    }
    auto it = std::ranges::begin(*source);
    const auto end = std::ranges::end(*source);
    if (it == end) {
        throw std::logic_error("Sequence contains no elements");
    }
    const bool default_order = detail::IsMissingCallable(comparer);
    auto min = it;
    auto min_key = std::invoke(selector, *it);
    for (++it; it != end; ++it) {
        auto key = std::invoke(selector, *it);
        const bool smaller = default_order ? key < min_key : static_cast<bool>(std::invoke(comparer, key, min_key));
        if (smaller) {
            min = it;
            min_key = std::move(key);
        }
    }
    return *min;
}
// Missing or empty: the default; otherwise the first element of smallest key under operator<.
template <std::ranges::forward_range R, class Selector> ElementOf<R> MinBy(const R* source, const Selector& selector) {
    if (IsNullOrEmpty(source)) {
        return ElementOf<R>{};
    }
    return MinBy(source, selector, std::less<>());
}
template <std::ranges::forward_range R, class Selector> ElementOf<R> MinBy(const R& source, const Selector& selector) {
    return MinBy(&source, selector);
}

// Floor look-up: the largest key not above for_value, with its value. False, key 0 and the default value when the
// dictionary is missing or empty or every key is above for_value.
template <class Map>
requires std::integral<typename Map::key_type>
bool TryGetDictionaryValueMoreOrEqual(const Map* dictionary, typename Map::key_type for_value,
                                      typename Map::key_type& key_value, typename Map::mapped_type& result_value) {
    key_value = 0;
    result_value = typename Map::mapped_type{};
    if (dictionary == nullptr || dictionary->empty()) {
        return false;
    }
    if (const auto exact = dictionary->find(for_value); exact != dictionary->end()) {
        key_value = for_value;
        result_value = exact->second;
        return true;
    }
    std::optional<typename Map::key_type> best;
    for (const auto& [key, value] : *dictionary) {
        if (key <= for_value && (!best || key > *best)) {
            best = key;
        }
    }
    if (!best) {
        return false;
    }
    key_value = *best;
    result_value = dictionary->at(*best);
    return true;
}
template <class Map>
requires std::integral<typename Map::key_type>
bool TryGetDictionaryValueMoreOrEqual(const Map& dictionary, typename Map::key_type for_value,
                                      typename Map::key_type& key_value, typename Map::mapped_type& result_value) {
    return TryGetDictionaryValueMoreOrEqual(&dictionary, for_value, key_value, result_value);
}

} // namespace foundation::Utils
