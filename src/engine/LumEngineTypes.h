#pragma once

#include <memory>
#include <vector>

// The engine's enumerations and forward declarations. The values of the enumerations are stored in levels and saves.

namespace Lumara {

class LumEngineCascadeInfo;
class LumLevelState;
class LumObjectBase;
class LumObjectGem;
class LumObjectObstacle;
class LumObjectSpecial;
struct LumMatchGroup;
struct LumObjectDefinition;

/// Board objects are shared: the records of a step and the views outlive an object's place on a board.
using LumObjectPtr = std::shared_ptr<LumObjectBase>;
using LumGemPtr = std::shared_ptr<LumObjectGem>;
using LumSpecialPtr = std::shared_ptr<LumObjectSpecial>;
using LumObjectList = std::vector<LumObjectPtr>;
using LumGemList = std::vector<LumGemPtr>;

enum class LumObjectCategory { Invalid, Gem, Special, Obstacle };

/// A cell holds at most one object a layer. Gems and specials lie on Base, the only layer that falls.
enum class LumLevelLayer { Invalid, Playable, Background, Base, Overlay, Cover };

/// Columns by rows.
enum class LumObjectSize { _1x1, _1x2, _2x1, _2x2, _3x3 };

enum class LumObjectGoalTrackingMethod { Normal, UseTotalHP, DontCount };

enum class LumObjectDamageType { Match, NeighborMatch, Special, Booster, LockKey, ConditionClear };

/// A larger value is a better match.
enum class LumMatchType {
    Invalid,
    Match3_Horiz,
    Match3_Vert,
    Match4_Square,
    Match4_InARow_Horiz,
    Match4_InARow_Vert,
    Match5_TorL,
    Match5_InARow,
};

enum class LumSpecialType { Invalid = 0, Flyer = 1, Arrow_Horiz = 2, Arrow_Vert = 4, Bomb = 8, Rainbow = 16 };

/// Placed on the board, then Triggered and waiting to fire, then Active while its damage is applied.
enum class LumSpecialState { Invalid, Placed, Triggered, Active };

/// What two specials make when they are swapped with each other.
enum class LumSuperSpecialType {
    Invalid,
    FlyerFlyer,
    FlyerRainbow,
    FlyerArrow,
    ArrowArrow,
    ArrowBomb,
    ArrowRainbow,
    BombBomb,
    BombRainbow,
    BombFlyer,
    RainbowRainbow,
};

}  // namespace Lumara
