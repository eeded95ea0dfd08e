#pragma once

#include <list>
#include <ranges>
#include <stdexcept>
#include <unordered_map>

/// A set that iterates in insertion order and adds, finds and removes in constant time. Walk a copy if the set may
/// change on the way.
template <class T, class Hash = std::hash<T>>
class KRTOrderedSet {
public:
    KRTOrderedSet() = default;
    explicit KRTOrderedSet(int argStartingCapacity) { dataDictionary.reserve(argStartingCapacity); }
    template <std::ranges::range Range>
    explicit KRTOrderedSet(const Range& argElements) {
        AddRange(argElements);
    }

    // The dictionary points into the list, so a copy builds its own.
    KRTOrderedSet(const KRTOrderedSet& argOther) { AddRange(argOther); }
    KRTOrderedSet& operator=(const KRTOrderedSet& argOther) { return *this = KRTOrderedSet(argOther); }
    KRTOrderedSet(KRTOrderedSet&&) = default;
    KRTOrderedSet& operator=(KRTOrderedSet&&) = default;

    /// False when the element is present; it then keeps its place.
    bool Add(const T& argElement) {
        const auto [entry, isNew] = dataDictionary.try_emplace(argElement);
        if (isNew) {
            entry->second = orderList.insert(orderList.end(), argElement);
        }
        return isNew;
    }

    template <class Range>
    void AddRange(const Range& argElements) {
        for (const T& element : argElements) {
            Add(element);
        }
    }

    bool Remove(const T& argElement) {
        const auto entry = dataDictionary.extract(argElement);
        if (entry) {
            orderList.erase(entry.mapped());
        }
        return !entry.empty();
    }

    void Clear() {
        dataDictionary.clear();
        orderList.clear();
    }

    /// The oldest element.
    const T& GetFirstItem() const {
        if (orderList.empty()) {
            throw std::out_of_range("The set is empty");
        }
        return orderList.front();
    }

    int Count() const { return int(orderList.size()); }
    bool Contains(const T& argElement) const { return dataDictionary.contains(argElement); }
    auto begin() const { return orderList.begin(); }
    auto end() const { return orderList.end(); }

private:
    std::unordered_map<T, typename std::list<T>::iterator, Hash> dataDictionary;
    std::list<T> orderList;
};
