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
    struct Link {
        LumAction action;
        std::shared_ptr<Link> older;
        ~Link();
    };

public:
    class Iterator {
    public:
        using value_type = LumAction;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(const Link* argLink = nullptr) : link(argLink) {}
        const LumAction& operator*() const { return link->action; }
        Iterator& operator++() { return *this = Iterator(link->older.get()); }
        Iterator operator++(int) { return std::exchange(*this, Iterator(link->older.get())); }
        bool operator==(const Iterator&) const = default;

    private:
        const Link* link;
    };

    void Append(const LumAction& argAction);
    std::size_t size() const { return count; }
    Iterator begin() const { return Iterator(newest.get()); }
    Iterator end() const { return Iterator(); }

private:
    std::shared_ptr<Link> newest;
    std::size_t count = 0;
};

}  // namespace Lumara
