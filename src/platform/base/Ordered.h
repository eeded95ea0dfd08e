#pragma once

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// std::hash, except that text keys can be looked up without making a std::string.
template <class Key>
struct KeyHash : std::hash<Key> {};
template <>
struct KeyHash<std::string> : std::hash<std::string_view> {};

/// A hash map that iterates in insertion order. Unlike std::unordered_map: iteration gives const pairs, so change a
/// value through `map[key]`, `map.at(key)` or `iterator.value()`; inserting invalidates references; erasing is linear.
template <class Key, class Value, class Hash = KeyHash<Key>>
using OrderedMap = tsl::ordered_map<Key, Value, Hash, std::equal_to<>, std::allocator<std::pair<Key, Value>>,
                                    std::vector<std::pair<Key, Value>>>;

/// A hash set that iterates in insertion order, with random access. Erasing is linear.
template <class Key, class Hash = KeyHash<Key>>
using OrderedSet = tsl::ordered_set<Key, Hash, std::equal_to<>, std::allocator<Key>, std::vector<Key>>;

}  // namespace platform
