#pragma once

#include "core/Prelude.h"
#include "engine/LumEngineTypes.h"

namespace Lumara {

/// A flyer in the air, which later flyers avoid doubling.
class LumIActiveFlyer {
public:
    virtual bool IsTargeting(const LumObjectBase& argObject) const = 0;

protected:
    ~LumIActiveFlyer() = default;
};

using LumActiveFlyers = std::vector<const LumIActiveFlyer*>;

/// What a flyer's hit would achieve. An object appears once for each cell that reaches it.
struct LumFlyerAreaObjectives {
    /// Goal objects, and objects that hold up a falling objective.
    LumObjectList damaged;
    /// The goal objects, followed by the falling objectives brought down.
    LumObjectList served;
};

/// Chooses what a flyer flies to: a goal first, else a gem that sets up a match, else something near the bottom. Every
/// choice is null when there is nothing to hit.
namespace LumEngineLogicFlyerTargeting {

inline constexpr int NUM_BOTTOMS_ROWS_TO_TARGET_IGNORING_OBJECTIVES_AND_MATCHES = 3;
inline constexpr int NUM_FLYER_TARGET_PRIORITY_LEVELS = 10;

/// The board has changed, so the match-making targets must be searched anew before their next use.
void SetCachedStateDataDirty();

LumObjectPtr GetFlyerTarget(LumLevelState& argLevelState, const LumActiveFlyers& argActiveFlyers = {});
/// The object at the cell from which the carried arrow or bomb reaches the most objectives.
LumObjectPtr GetFlyerTargetForCarriedSpecial(const LumObjectSpecial& argSpecial, LumLevelState& argLevelState,
                                             const LumActiveFlyers& argActiveFlyers);
LumObjectPtr GetFlyerTargetIgnoringObjectives(LumLevelState& argLevelState, const LumActiveFlyers& argActiveFlyers);

/// From 0, the most urgent, to 8.
int GetPriorityForObj(const LumLevelState& argLevelState, const LumObjectBase& argObject,
                      const LumActiveFlyers& argActiveFlyers);
/// The lowest thing under the object that a flyer can destroy, obstacles before other pieces.
LumObjectPtr FindTargetToMakeObjectFall(const LumObjectBase& argObject, const LumLevelState& argLevelState,
                                        const LumActiveFlyers& argActiveFlyers);
/// The playable rows down to the drop-off point, or for a key down to its lock.
int GetRemainingFallHeightForFallingObjective(const LumLevelState& argLevelState, const LumObjectBase& argObject);
/// The special is null for a flyer that carries none.
LumFlyerAreaObjectives GetObjectivesToBeDamagedByFlyerWithTargetCoords(const LumObjectSpecial* argSpecial,
                                                                       const LumLevelState& argLevelState,
                                                                       Vector2Int argTargetCoords,
                                                                       bool argCountFallingObstaclesOnce);

}  // namespace LumEngineLogicFlyerTargeting
}  // namespace Lumara
