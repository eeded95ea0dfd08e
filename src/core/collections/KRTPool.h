#pragma once

#include <algorithm>
#include <functional>
#include <ranges>
#include <vector>

/// What every pool shares: the sweep that gives back what stayed idle.
class KRTPoolBase {
public:
    /// How long an item may stay idle in its pool before the pool gives it back, in seconds of unscaled frame time.
    static constexpr double IDLE_SECONDS = 60;

    /// Has every pool destroy the idle items that none of its users fetched since the last sweep. The frame loop does
    /// it once every `IDLE_SECONDS`.
    static void SweepAll();

protected:
    KRTPoolBase();
    /// A pool is moved, never copied: two copies would hand out one idle item twice.
    KRTPoolBase(KRTPoolBase&&) noexcept;
    KRTPoolBase& operator=(KRTPoolBase&&) noexcept { return *this; }
    ~KRTPoolBase();

    virtual void Sweep() = 0;
};

/// Keeps idle items for reuse. `Item` is a handle that tests false when its target is missing: KRTPool<Ref<View>>,
/// KRTPool<std::shared_ptr<Tweener>>. An item that was handed out belongs to its user until it is returned. A pool
/// that can destroy its items keeps only those that were fetched again within a sweep's time: a pool of what one
/// level or one stretch of the map needed does not hold it for the rest of the session. A pool can be moved but not
/// copied, since an idle item belongs to one pool.
template <class Item>
class KRTPool final : public KRTPoolBase {
public:
    using CreatePooledItem = std::function<Item()>;
    using PooledItemAction = std::function<void(const Item&)>;

    KRTPool() = default;
    explicit KRTPool(CreatePooledItem argCreate, PooledItemAction argDestroy = {}, PooledItemAction argFetch = {},
                     PooledItemAction argRelease = {}) {
        Init(std::move(argCreate), std::move(argDestroy), std::move(argFetch), std::move(argRelease));
    }

    /// Forgets the idle items without destroying them.
    void Init(CreatePooledItem argCreate, PooledItemAction argDestroy = {}, PooledItemAction argFetch = {},
              PooledItemAction argRelease = {}) {
        delCreateItem = std::move(argCreate);
        delDestroyItem = std::move(argDestroy);
        delFetchItem = std::move(argFetch);
        delReleaseItem = std::move(argRelease);
        stack.clear();
        fewestIdle = 0;
    }

    /// How many items are idle.
    int Count() const { return int(stack.size()); }

    /// Makes new items and returns them, as if each had been handed out before: they are put to rest, and the sweep
    /// counts them as it counts any other returned item.
    void Prepopulate(int argNumItems) {
        for (int i = 0; i < argNumItems; ++i) {
            Return(delCreateItem());
        }
    }

    /// The item returned last, or a new one.
    Item Fetch() {
        Item item = stack.empty() ? Item{} : Pop();
        if (!item) {
            item = delCreateItem();
        }
        if (delFetchItem) {
            delFetchItem(item);
        }
        return item;
    }

    /// Ignores a missing item. Nothing checks that the item is not idle already.
    void Return(Item argPoolObject) {
        if (!argPoolObject) {
            return;
        }
        if (delReleaseItem) {
            delReleaseItem(argPoolObject);
        }
        stack.push_back(std::move(argPoolObject));
    }

    /// Destroys the idle items.
    void Clear() {
        while (!stack.empty()) {
            const Item item = Pop();
            if (item && delDestroyItem) {
                delDestroyItem(item);
            }
        }
    }

    /// Visits the idle items, the one returned last first.
    void PerformOnEach(const PooledItemAction& argAction) const {
        for (const Item& item : stack | std::views::reverse) {
            argAction(item);
        }
    }

private:
    Item Pop() {
        Item item = std::move(stack.back());
        stack.pop_back();
        fewestIdle = std::min(fewestIdle, stack.size());
        return item;
    }

    /// Those at the bottom of the stack that no fetch reached since the last sweep.
    void Sweep() override {
        if (!delDestroyItem) {
            return;
        }
        const auto unused = std::vector<Item>(stack.begin(), stack.begin() + std::min(fewestIdle, stack.size()));
        stack.erase(stack.begin(), stack.begin() + ptrdiff_t(unused.size()));
        fewestIdle = stack.size();
        for (const Item& item : unused) {
            if (item) {
                delDestroyItem(item);
            }
        }
    }

    std::vector<Item> stack;
    /// The fewest idle items there were since the last sweep.
    size_t fewestIdle = 0;
    CreatePooledItem delCreateItem;
    PooledItemAction delDestroyItem;
    PooledItemAction delFetchItem;
    PooledItemAction delReleaseItem;
};
