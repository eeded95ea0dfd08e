#pragma once

#include <vector>

#include "core/Prelude.h"
#include "platform/base/Ordered.h"

/// Pairs that can be looked up from either side, in the order they were added. Each value is in at most one pair.
template <class T, class U>
class KRTOneToOneMap {
public:
    /// False, changing nothing, when either value is already paired.
    bool Add(const T& argFirst, const U& argSecond) {
        if (ContainsFirst(argFirst) || ContainsSecond(argSecond)) {
            return false;
        }
        firstToSecond.emplace(argFirst, argSecond);
        secondToFirst.emplace(argSecond, argFirst);
        return true;
    }

    int Count() const { return int(firstToSecond.size()); }
    bool ContainsFirst(const T& argFirst) const { return firstToSecond.contains(argFirst); }
    bool ContainsSecond(const U& argSecond) const { return secondToFirst.contains(argSecond); }

    /// The partner, or a default value when there is none.
    U GetSecond(const T& argFirst) const { return ContainsFirst(argFirst) ? firstToSecond.at(argFirst) : U{}; }
    T GetFirst(const U& argSecond) const { return ContainsSecond(argSecond) ? secondToFirst.at(argSecond) : T{}; }

    /// Throws std::out_of_range when the value is not paired. Taken by value, since it may live in the map.
    void RemoveFirst(T argFirst) {
        secondToFirst.erase(firstToSecond.at(argFirst));
        firstToSecond.erase(argFirst);
    }
    void RemoveSecond(const U& argSecond) { RemoveFirst(secondToFirst.at(argSecond)); }

    void Clear() {
        firstToSecond.clear();
        secondToFirst.clear();
    }

    /// These append to the list.
    void FillWithFirsts(std::vector<T>& argList) const { AppendKeys(firstToSecond, argList); }
    void FillWithSeconds(std::vector<U>& argList) const { AppendKeys(secondToFirst, argList); }

    /// The action may change the map; it is called for the values that were there at the start.
    void ExecuteOnEachFirst(const auto& argAction) const { ForEachKey(firstToSecond, argAction); }
    void ExecuteOnEachSecond(const auto& argAction) const { ForEachKey(secondToFirst, argAction); }

    auto begin() const { return firstToSecond.begin(); }
    auto end() const { return firstToSecond.end(); }

private:
    static void AppendKeys(const auto& argMap, auto& argList) {
        for (const auto& pair : argMap) {
            argList.push_back(pair.first);
        }
    }

    static void ForEachKey(const auto& argMap, const auto& argAction) {
        for (const auto& pair : std::vector(argMap.values_container())) {
            argAction(pair.first);
        }
    }

    OrderedMap<T, U> firstToSecond;
    OrderedMap<U, T> secondToFirst;
};
