/*
 * Chooses which sparkle border fits a hinted match, where it goes and how it is turned, and shows
 * it on a pooled instance. GetMatchBorderPlacement decides from the hint alone; the tweener method
 * applies the result and gives the instance back after a fixed time. Because gems are counted
 * where they stand before the swap, the moving gem is still beside the target, and the thresholds
 * in the counts depend on that.
 */
#include "board/effects/LumAutoHintEffect.h"

#include <map>

#include "board/LumBoardSupport.h"
#include "board/view/LumBoardView.h"
#include "engine/Vector2IntExtensions.h"
#include "engine/logic/LumEngineLogicHints.h"
#include "ui/tween/KRTValueTweeners.h"

namespace Lumara {

REGISTER_COMPONENT(LumAutoHintEffect);

namespace {

using Border = LumAutoHintEffect::Border;

/// Turns what runs to the right so that it runs down.
constexpr Vector3 UPRIGHT{0, 0, -90};

/// The matched gems stand where they do before the swap.
int CountGems(const LumHint& argHint, auto argIsCounted) {
    return std::ranges::count_if(argHint.matchGroup->gemsInMatch, argIsCounted, &LumObjectBase::position);
}

/// The top left of the square that the swap completes.
Vector2Int GetSquareBorderPosition(const LumHint& argHint) {
    const Vector2Int target = argHint.swapTargetPosition;
    // The target is one of the square's four cells, so four corners are possible. Three gems
    // already stand in the right square and the moving one is still outside. For target (4, 4),
    // gems at (3, 3), (4, 3) and (3, 4) and the moving one at (5, 4), only corner (3, 3) covers
    // three.
    for (const Vector2Int& corner : {target, GetLeft(target), GetTop(target), GetTopLeft(target)}) {
        const LumCellRange square = LumLevelState::GetPositionsForSize(corner, LumObjectSize::_2x2);
        if (CountGems(argHint, [&](Vector2Int argCell) { return square.contains(argCell); }) == 3) {
            return corner;
        }
    }
    return target;
}

/// The first cell of a line along that axis (0 for x), leaving out the gems that branch off it.
Vector2Int GetMatch4InARowHintPosition(const LumMatchGroup& argMatch, int argAxis) {
    if (argMatch.gemsInMatch.size() < 5) {
        return argMatch.position;
    }
    // Along x, gems at (2, 5), (3, 5), (5, 5), (4, 6) and (4, 7) have 2 as their smallest x and
    // row 5 as their fullest line, which gives (2, 5).
    Vector2Int first(INT32_MAX);
    std::map<int, int> gemsByLine;
    for (const LumGemPtr& gem : argMatch.gemsInMatch) {
        first[argAxis] = std::min(first[argAxis], gem->position()[argAxis]);
        ++gemsByLine[gem->position()[1 - argAxis]];
    }
    first[1 - argAxis] =
        std::ranges::max_element(gemsByLine, {}, [](const auto& argLine) { return argLine.second; })->first;
    return first;
}

LumAutoHintEffect::Placement GetBombHintBorder(const LumHint& argHint) {
    const Vector2Int target = argHint.swapTargetPosition;
    // With the target in the middle of a T's bar, two neighbours from the bar, one from the stem
    // and the moving gem on the fourth side make four.
    if (CountGems(argHint, [&](Vector2Int argCell) { return IsOrthogonalNeighborOf(argCell, target); }) < 4) {
        // A single gem on a side may be the moving one, so it takes two to show that an arm runs
        // that way.
        const bool runsLeft = CountGems(argHint, [&](Vector2Int argCell) { return argCell.x < target.x; }) > 1;
        const bool runsUp = CountGems(argHint, [&](Vector2Int argCell) { return argCell.y < target.y; }) > 1;
        return {Border::Corner, target, {runsUp ? 180 : 0, runsLeft ? 180 : 0, 0}};
    }
    // The stem points the way the piece moves.
    const Vector2Int move = target - argHint.swapObjectPosition;
    // A move right, (1, 0), gives 90 and swings the stem from down to right; a move up gives 180.
    return {Border::T, target, {0, 0, move.y < 0 ? 180 : 90 * move.x}};
}

}  // namespace

Template<LumAutoHintEffect> LumAutoHintEffect::GetEffectPrefab() {
    return animParams().autoHintEffectPrefab;
}

void LumAutoHintEffect::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("autoHintBorders", autoHintBorders, Required);
}

std::optional<LumAutoHintEffect::Placement> LumAutoHintEffect::GetMatchBorderPlacement(const LumHint& argHint) {
    const LumMatchGroup& match = *argHint.matchGroup;
    switch (match.matchType) {
        case LumMatchType::Match4_Square:
            return Placement{Border::Square, GetSquareBorderPosition(argHint)};
        case LumMatchType::Match4_InARow_Horiz:
            return Placement{Border::LineOfFour, GetMatch4InARowHintPosition(match, 0)};
        case LumMatchType::Match4_InARow_Vert:
            return Placement{Border::LineOfFour, GetMatch4InARowHintPosition(match, 1), UPRIGHT};
        case LumMatchType::Match5_TorL:
            return GetBombHintBorder(argHint);
        case LumMatchType::Match5_InARow: {
            // In a column the four other gems lie in other rows, while in a row only the moving
            // gem can.
            const bool isVertical =
                CountGems(argHint, [&](Vector2Int argCell) { return argCell.y != match.position.y; }) >= 4;
            return Placement{Border::LineOfFive, match.position, isVertical ? UPRIGHT : Vector3(0)};
        }
        default:
            return std::nullopt;
    }
}

KRTTweenerPtr LumAutoHintEffect::GetMatchBorderParticlesTween(const LumHint& argHint) {
    return FetchEffectInstance()->GetMatchBorderParticlesTweener(argHint);
}

KRTTweenerPtr LumAutoHintEffect::GetMatchBorderParticlesTweener(const LumHint& argHint) {
    // A match of three shows no border but still gets a tween of the same length.
    if (const auto placement = GetMatchBorderPlacement(argHint)) {
        transform().setPosition(LumBoardView::GetWorldPositionForGridPosition(placement->cell));
        transform().setEulerAngles(placement->eulerAngles);
        SetShown(autoHintBorders[static_cast<int>(placement->border)], true);
    }
    sceneObject().SetActive(true);
    return ReturnToPoolAfter(KRTGenericTweener::CreateDelay(animParams().autoHintParticleBorderDuration));
}

void LumAutoHintEffect::OnReturnedToPool() {
    // The next hint may need a different border, so none may stay visible.
    for (const auto& border : autoHintBorders) {
        SetShown(border, false);
    }
}

}  // namespace Lumara
