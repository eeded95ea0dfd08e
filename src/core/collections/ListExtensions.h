#pragma once

#include <algorithm>
#include <ranges>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/Prelude.h"
#include "core/random/KRTRandomGenerator.h"
#include "platform/base/Random.h"

/// Safe reads, random picks and shuffles for anything indexable.
namespace ListExtensions {

template <class List>
using ElementOf = std::ranges::range_value_t<List>;

template <class List>
ElementOf<List> GetIndexOrDefault(const List& argList, int argIndex, ElementOf<List> argDefault = {}) {
    return argIndex >= 0 && argIndex < std::ssize(argList) ? ElementOf<List>(argList[argIndex]) : argDefault;
}

template <class List>
ElementOf<List> GetFirstOrDefault(const List& argList, ElementOf<List> argDefault = {}) {
    return GetIndexOrDefault(argList, 0, std::move(argDefault));
}

template <class List>
ElementOf<List> GetLastOrDefault(const List& argList, ElementOf<List> argDefault = {}) {
    return GetIndexOrDefault(argList, int(std::size(argList)) - 1, std::move(argDefault));
}

/// Appends those of the source's elements in the range that exist.
template <class T, class List>
void AddRange(std::vector<T>& argDestList, int argStartIndex, int argCount, const List& argSrcList) {
    const int64_t end = std::min<int64_t>(std::ssize(argSrcList), int64_t{argStartIndex} + argCount);
    for (int64_t i = std::max(argStartIndex, 0); i < end; ++i) {
        argDestList.push_back(argSrcList[i]);
    }
}

template <class T>
std::vector<T> GetSubRange(const std::vector<T>& argList, int argStartingIndex, int argCount) {
    std::vector<T> range;
    AddRange(range, argStartingIndex, argCount, argList);
    return range;
}

template <class T>
T Pop(std::vector<T>& argList) {
    if (argList.empty()) {
        throw std::logic_error("List is empty");
    }
    T last = std::move(argList.back());
    argList.pop_back();
    return last;
}

/// Removes the first equal element, if there is one.
template <class T, class Value>
bool Remove(std::vector<T>& argList, const Value& argValue) {
    const auto found = std::find(argList.begin(), argList.end(), argValue);
    if (found == argList.end()) {
        return false;
    }
    argList.erase(found);
    return true;
}

/// Removes one equal element for each element of the range.
template <class T, class Range>
void RemoveAll(std::vector<T>& argList, const Range& argRangeToRemove) {
    for (const auto& value : argRangeToRemove) {
        Remove(argList, value);
    }
}

template <class Range, class Value>
bool Contains(const Range& argRange, const Value& argValue) {
    return std::find(std::begin(argRange), std::end(argRange), argValue) != std::end(argRange);
}

/// The position of the first equal element, or -1.
template <class List, class Value>
int IndexOf(const List& argList, const Value& argValue) {
    const auto found = std::find(std::begin(argList), std::end(argList), argValue);
    return found == std::end(argList) ? -1 : int(found - std::begin(argList));
}

/// Where GetNextElement is in one list. Whoever owns the list keeps it.
struct Cursor {
    size_t next = 0;
};

/// The elements in order, round and round; a default value for an empty list.
template <class List>
ElementOf<List> GetNextElement(const List& argList, Cursor& argCursor) {
    if (std::empty(argList)) {
        return {};
    }
    if (argCursor.next >= std::size(argList)) {
        argCursor.next = 0;
    }
    return argList[argCursor.next++];
}

inline void ResetGetNextElement(Cursor& argCursor) {
    argCursor = {};
}

/// Throws std::out_of_range for an empty list.
template <class List>
ElementOf<List> SelectRandom(const List& argList, Random& argRNG) {
    if (std::empty(argList)) {
        throw std::out_of_range("Cannot select from an empty list");
    }
    return argList[argRNG.Next(int(std::size(argList)))];
}

template <class List>
ElementOf<List> SelectRandom(const List& argList, int argSeed = Seeds::Next()) {
    Random generator(argSeed);
    return SelectRandom(argList, generator);
}

/// Makes one draw for each element, the last included.
template <class List>
void Shuffle(List& argList, KRTRandomGenerator& argRNG) {
    const int count = int(std::size(argList));
    for (int i = 0; i < count; ++i) {
        std::iter_swap(std::begin(argList) + i, std::begin(argList) + i + argRNG.GetNext() % (count - i));
    }
}

template <class List>
void Shuffle(List& argList, int argSeed = Seeds::Next()) {
    KRTRandomGenerator generator(argSeed);
    Shuffle(argList, generator);
}

/// Shuffles by sorting on a random key for each element.
template <class List>
void SortShuffle(List& argList, Random& argRNG) {
    using Keyed = std::pair<int, ElementOf<List>>;
    std::vector<Keyed> keyed;
    keyed.reserve(std::size(argList));
    for (auto& element : argList) {
        keyed.emplace_back(argRNG.Next(), std::move(element));
    }
    std::ranges::stable_sort(keyed, {}, &Keyed::first);
    std::ranges::move(keyed | std::views::values, std::begin(argList));
}

template <class List>
void SortShuffle(List& argList, int argSeed = Seeds::Next()) {
    Random generator(argSeed);
    SortShuffle(argList, generator);
}

}  // namespace ListExtensions
