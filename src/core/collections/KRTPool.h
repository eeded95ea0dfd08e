#pragma once

#include <functional>
#include <ranges>
#include <vector>

/// Keeps idle items for reuse. `Item` is a handle that tests false when its target is missing: KRTPool<Ref<View>>,
/// KRTPool<std::shared_ptr<Tweener>>. An item that was handed out belongs to its user until it is returned.
template <class Item>
class KRTPool final {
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
    }

    /// How many items are idle.
    int Count() const { return int(stack.size()); }

    /// The new items are not released first.
    void Prepopulate(int argNumItems) {
        for (int i = 0; i < argNumItems; ++i) {
            stack.push_back(delCreateItem());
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
        return item;
    }

    std::vector<Item> stack;
    CreatePooledItem delCreateItem;
    PooledItemAction delDestroyItem;
    PooledItemAction delFetchItem;
    PooledItemAction delReleaseItem;
};
