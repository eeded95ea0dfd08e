#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "core/Prelude.h"
#include "platform/base/Random.h"
#include "platform/scene/Fields.h"

/// Something with a chance of being picked, relative to the others in its list.
template <class T>
concept KRTIWeightedItem = requires(const T& argItem) {
    int{argItem.weight()};
};

/// Gives anything a weight. Authored as `{weight: 3, item: ...}`.
template <class ItemType>
class KRTWeightedContainer {
public:
    KRTWeightedContainer() = default;
    KRTWeightedContainer(int argWeight, ItemType argItem) : item(std::move(argItem)), _weight(argWeight) {}

    void Fields(FieldVisitor& argField) {
        argField("weight", _weight);
        argField("item", item);
    }

    int weight() const { return _weight; }
    void setWeight(int argWeight) { _weight = argWeight; }
    bool operator==(const KRTWeightedContainer&) const = default;

    ItemType item{};

private:
    int _weight = 0;
};

/// A list from which items are picked at random by weight. A pick points into the list, and is null when there is no
/// candidate. When no weight is positive the first candidate is picked; a negative total throws std::out_of_range.
template <KRTIWeightedItem Item>
class KRTWeightedList : public std::vector<Item> {
public:
    using std::vector<Item>::vector;

    const Item* GetRandomItem(const Item* argExcludedItem = nullptr) const {
        return GetRandomItem(std::span(argExcludedItem, argExcludedItem ? 1 : 0));
    }

    const Item* GetRandomItem(std::span<const Item> argExcludedItems) const {
        return GetRandomItem(Seeds::Next(), argExcludedItems);
    }

    const Item* GetRandomItem(int argRNGSeed, std::span<const Item> argExcludedItems = {}) const {
        Random generator(argRNGSeed);
        return GetRandomItem(generator, argExcludedItems);
    }

    /// Each excluded item takes out its first occurrence only.
    const Item* GetRandomItem(Random& argRNG, std::span<const Item> argExcludedItems = {}) const {
        const std::vector<const Item*> candidates = Candidates(argExcludedItems);
        if (candidates.empty()) {
            return nullptr;
        }
        uint32_t total = 0;
        for (const Item* candidate : candidates) {
            total += uint32_t(candidate->weight());
        }
        int64_t remaining = argRNG.Next(int(total));
        for (const Item* candidate : candidates) {
            if (remaining < candidate->weight()) {
                return candidate;
            }
            remaining -= candidate->weight();
        }
        return candidates.front();
    }

private:
    std::vector<const Item*> Candidates(std::span<const Item> argExcludedItems) const {
        std::vector<const Item*> candidates;
        for (const Item& item : *this) {
            candidates.push_back(&item);
        }
        for (const Item& excluded : argExcludedItems) {
            const auto found =
                std::ranges::find_if(candidates, [&](auto* argItem) { return Same(*argItem, excluded); });
            if (found != candidates.end()) {
                candidates.erase(found);
            }
        }
        return candidates;
    }

    /// Items without an equality of their own are told apart by identity.
    static bool Same(const Item& argA, const Item& argB) {
        if constexpr (std::equality_comparable<Item>) {
            return argA == argB;
        } else {
            return &argA == &argB;
        }
    }
};

template <class Item>
struct platform::FieldTraits<KRTWeightedList<Item>> : FieldTraits<std::vector<Item>> {};
