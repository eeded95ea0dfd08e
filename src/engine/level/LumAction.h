#pragma once

#include <iterator>
#include <limits>
#include <memory>

#include "core/Prelude.h"
#include "engine/LumEngineTypes.h"
#include "engine/objects/LumInstanceID.h"
#include "engine/records/ILumSerializable.h"

namespace Lumara {

enum class LumActionType {
    Invalid,
    ObjectAdded,
    ObjectRemoved,
    ObjectsSwapped,
    ObjectDamaged,
    ObjectMovedByGravity,
    SpecialTriggered,
    SpecialActivated,
};

/// One change to a board.
struct LumAction {
    static constexpr int NO_VALUE = std::numeric_limits<int>::min();

    LumActionType actionType;
    LumInstanceID object1ID;
    /// The swap partner.
    LumInstanceID object2ID;
    Vector2Int position{NO_VALUE, NO_VALUE};
    int value = NO_VALUE;
    /// The colour of the gem in a swap. Not saved.
    int colorIndex = -1;

    explicit LumAction(LumActionType argType, const LumObjectBase* argObject1 = nullptr,
                       const LumObjectBase* argObject2 = nullptr);
    LumAction(LumActionType argType, const LumObjectBase* argObject1, int argValue);

    std::string ToString() const;
    void SaveData(Json& argDict) const;
    void LoadData(const Json& argDict);
};

/// Every action of a board, walked from the newest to the oldest. It only grows, so copies share their common past and
/// copying costs the same however long the game has been.
class LumActionHistory {
    /// A few actions, oldest first. It stops growing once it is shared.
    struct Link {
        std::vector<LumAction> actions;
        std::shared_ptr<Link> older;
        ~Link();
    };

public:
    class Iterator {
    public:
        using value_type = LumAction;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(const Link* argLink = nullptr) : link(argLink), remaining(link ? link->actions.size() : 0) {}
        const LumAction& operator*() const { return link->actions[remaining - 1]; }
        Iterator& operator++() { return --remaining > 0 ? *this : *this = Iterator(link->older.get()); }
        Iterator operator++(int) { return std::exchange(*this, ++Iterator(*this)); }
        bool operator==(const Iterator&) const = default;

    private:
        const Link* link;
        std::size_t remaining;
    };

    LumActionHistory() = default;
    LumActionHistory(const LumActionHistory& argOther) : newest(argOther.newest), count(argOther.count) {}
    LumActionHistory(LumActionHistory&&) = default;
    /// A board that is refilled again and again, as in a search of moves, keeps its own newest link for its next
    /// actions instead of allocating one each time.
    LumActionHistory& operator=(const LumActionHistory& argOther);
    LumActionHistory& operator=(LumActionHistory&&) = default;

    void Append(const LumAction& argAction);
    std::size_t size() const { return count; }
    Iterator begin() const { return Iterator(newest.get()); }
    Iterator end() const { return Iterator(); }

private:
    std::shared_ptr<Link> newest;
    std::size_t count = 0;
    /// An emptied link that no other history holds.
    std::shared_ptr<Link> spare;
};

}  // namespace Lumara
