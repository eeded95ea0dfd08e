/*
 * Compares the figures measured for a level with minimum and maximum limits and turns the result
 * into a verdict with a readable report. Two constexpr tables drive the work: one pairs stored
 * quick-analysis figures with their limits, the other computes its figures from the tracking data
 * of played runs. Both checks read limits from static optionals, which SetAndGetDefaultConstraints
 * fills from the default asset, so it has to run before a check that should use that asset's
 * ranges. Each row's value goes through Range::Excludes and then into a Report, which gathers the
 * lines and the overall pass flag. The same rows walk the limit members for the field visitor and,
 * for the quick set, narrow one set of limits by another.
 */
#include "tools/analysis/LevelAnalyzerConstraints.h"

#include <fmt/format.h>

#include <variant>

#include "core/logging/KRTLogger.h"
#include "platform/base/Log.h"
#include "tools/analysis/LevelAnalyzer.h"
#include "tools/analysis/QuickLevelAnalyzer.h"

// Each check is listed once, and its row serves the report, the asset's fields and the combining of ranges.

namespace Lumara {
namespace {

/// A member that is a count or a measure.
template <class Record>
struct Number {
    // The type of the member pointer in the table row picks the alternative, so int and float
    // members can share one table without a tag beside them. A member of another type does not
    // compile here until the variant gains an alternative for it.
    std::variant<int Record::*, float Record::*> member;

    // Every comparison and printed value goes through this conversion. A float holds whole numbers
    // exactly only up to 16777216, so larger int values may be rounded before they are compared.
    float Of(const Record& argRecord) const {
        return std::visit([&](auto argMember) { return static_cast<float>(argRecord.*argMember); }, member);
    }
    // Passes the member itself rather than the float from Of, so the visitor sees an int as an int
    // and can tell the two kinds apart.
    void Visit(FieldVisitor& argField, std::string_view argName, Record& argRecord) const {
        std::visit([&](auto argMember) { argField(argName, argRecord.*argMember); }, member);
    }
    // Assigns in the member's own type. Going through Of instead would round large ints and need a
    // conversion back.
    void Copy(const Record& argFrom, Record& argTo) const {
        std::visit([&](auto argMember) { argTo.*argMember = argFrom.*argMember; }, member);
    }
};

// One pair of limits inside a constraints record. It holds names and member pointers but no
// values, so a single constexpr row works for any instance of the record.
template <class Constraints>
struct Range {
    // The names are views of string literals built by RANGE, so they stay valid for the whole
    // program. Views of temporary strings would dangle here.
    std::string_view minName;
    Number<Constraints> min;
    std::string_view maxName;
    Number<Constraints> max;

    /// NaN is in every range.
    bool Excludes(float argValue, const Constraints& argConstraints) const {
        // Both limits are inclusive: with 3 and 7, the values 3 and 7 pass while 2 and 8 are
        // excluded. If the minimum is above the maximum, every number is excluded, since it is
        // below the one or above the other.
        return argValue < min.Of(argConstraints) || argValue > max.Of(argConstraints);
    }
    // Minimum first, then maximum. Together with the table order this fixes the sequence in which
    // a visitor meets the fields.
    void Visit(FieldVisitor& argField, Constraints& argConstraints) const {
        min.Visit(argField, minName, argConstraints);
        max.Visit(argField, maxName, argConstraints);
    }
};

using Quick = QuickLevelAnalyzerConstraintsData;
using Full = FullLevelAnalyzerConstraintsData;

// A row whose figure is already stored as a member of the analysis data. CheckConstraints unpacks
// it by position, so the order of members here must agree with that binding and with QUICK_CHECK.
struct QuickCheck {
    std::string_view label;
    Number<QuickLevelAnalysisData> metric;
    Range<Quick> range;
};

// A row whose figure has to be computed, which is why it carries a function instead of a member
// pointer. Its members are also unpacked by position, in an order that differs from QuickCheck.
struct FullCheck {
    std::string_view label;
    Range<Full> range;
    // Affects the printed text only. The range is compared with the raw fraction, so a limit of 20
    // percent is stored as 0.2, not 20.
    bool isPercentage;
    // A plain function pointer is enough because the lambdas from FULL_CHECK capture nothing, and
    // it lets the table be constexpr.
    float (*measure)(const LevelAnalyzerTrackingData&);
};

// clang-format off
#define RANGE(Record, Stem) {"min" #Stem, {&Record::min##Stem}, "max" #Stem, {&Record::max##Stem}}
// The metric and the stem are separate arguments because their names do not always match:
// obstacleCount, for example, is limited by minObstacles and maxObstacles. The stem forms both the
// member name and the string given to the visitor, so renaming a limit member also changes its
// field name.
#define QUICK_CHECK(label, metric, Stem) {label, {&QuickLevelAnalysisData::metric}, RANGE(Quick, Stem)}
// The value expression is pasted into the lambda body, so it must refer to the record as argData.
// Its result is converted to float on return, whether it began as an int or not.
#define FULL_CHECK(label, Stem, isPercentage, value) \
    {label, RANGE(Full, Stem), isPercentage, [](const LevelAnalyzerTrackingData& argData) -> float { return value; }}
// clang-format on

constexpr QuickCheck QUICK_CHECKS[] = {
    QUICK_CHECK("first progress from match", firstProgressFromMatch, FirstProgressFromMatch),
    QUICK_CHECK("matchable score v2", matchabilityV2, MatchabilityV2),
    QUICK_CHECK("matchable score v3", matchabilityV3, MatchabilityV3),
    QUICK_CHECK("matchable score v2 move2", matchabilityV2Move2, MatchabilityV2Move2),
    QUICK_CHECK("empty matchability v2", emptyMatchabilityV2, EmptyMatchabilityV2),
    QUICK_CHECK("matchable score v1", matchabilityV1, MatchabilityV1),
    QUICK_CHECK("matchable score v1 move2", matchabilityV1Move2, MatchabilityV1Move2),
    QUICK_CHECK("empty matchability v1", emptyMatchabilityV1, EmptyMatchabilityV1),
    QUICK_CHECK("num tiles with obstacles on 2+ layers", tilesWithObstaclesOn2Layers, TilesWithObstaclesOn2Layers),
    QUICK_CHECK("num tiles with obstacles on 3+ layers", tilesWithObstaclesOn3Layers, TilesWithObstaclesOn3Layers),
    QUICK_CHECK("num tiles with obstacles on 4+ layers", tilesWithObstaclesOn4Layers, TilesWithObstaclesOn4Layers),
    QUICK_CHECK("num tiles with obstacles on 2 or more non-base layers", tilesWithObstaclesOn2OrMoreNonBaseLayers,
                TilesWithObstaclesOn2OrMoreNonBaseLayers),
    QUICK_CHECK("num tiles with obstacles on Overlay layer and any other layers",
                tilesWithObstaclesOnOverlayAndAnyOtherLayers, TilesWithObstaclesOnOverlayAndAnyOtherLayers),
    QUICK_CHECK("num tiles with invalid Overlay layer combinations", numInvalidOverlayTiles, InvalidOverlayTiles),
    QUICK_CHECK("num special-damage-only obstacles", numSpecialDamageOnlyObstacles, SpecialDamageOnlyObstacles),
    QUICK_CHECK("total special-damage-only HP", totalSpecialDamageOnlyHP, TotalSpecialDamageOnlyHP),
    QUICK_CHECK("fraction of total HP that is special-damage-only", fractionHPThatIsSpecialDamageOnly,
                FractionHPThatIsSpecialDamageOnly),
    QUICK_CHECK("num tinted obstacles", numTintedObstacles, TintedObstacles),
    QUICK_CHECK("num tint icons", numTintIcons, NumTintIcons),
    QUICK_CHECK("num tint colors", numTintColors, NumTintColors),
    QUICK_CHECK("total tinted HP", totalTintedHP, TotalTintedHP),
    QUICK_CHECK("fraction of total HP that is tinted", fractionHPThatIsTinted, FractionHPThatIsTinted),
    QUICK_CHECK("num non-standard-damage obstacles", numNonStandardDamageObstacles, NonStandardDamageObstacles),
    QUICK_CHECK("total non-standard-damage obstacle HP", totalNonStandardDamageObstacleHP,
                TotalNonStandardDamageObstacleHP),
    QUICK_CHECK("fraction of total HP that is non-standard-damage", fractionHPThatIsNonStandardDamage,
                FractionHPThatIsNonStandardDamage),
    QUICK_CHECK("total work", totalWork, TotalWork),
    QUICK_CHECK("avg obstacle work", avgWorkPerObstacle, AvgObstacleWork),
    QUICK_CHECK("work per tile", avgWorkPerTile, WorkPerTile),
    QUICK_CHECK("total obstacle hp", totalObstacleHp, TotalObstacleHp),
    QUICK_CHECK("avg obstacle hp", avgObstacleHp, AvgObstacleHp),
    QUICK_CHECK("HP per tile", hpPerTile, HpPerTile),
    QUICK_CHECK("num obstacles", obstacleCount, Obstacles),
    QUICK_CHECK("base layer obstacles", baseLayerObstacleCount, BaseLayerObstacles),
    QUICK_CHECK("background obstacles", backgroundLayerObstacleCount, BackgroundLayerObstacles),
    QUICK_CHECK("overlay obstacles", overlayLayerObstacleCount, OverlayLayerObstacles),
    QUICK_CHECK("cover obstacles", coverLayerObstacleCount, CoverLayerObstacles),
    QUICK_CHECK("num layers with obstacles", numLayersWithObstacles, LayersWithObstacles),
    QUICK_CHECK("num obstacle types", numObstacleTypes, ObstacleTypes),
    QUICK_CHECK("num playable", numPlayablePositions, Playable),
    QUICK_CHECK("num locked", numLockedPositions, Locked),
    QUICK_CHECK("num breakthrough tiles", numBreakthroughTiles, BreakthroughTiles),
    QUICK_CHECK("num gems", gemsCount, Gems),
    QUICK_CHECK("invalid covers", numInvalidCovers, InvalidCovers),
    QUICK_CHECK("invalid keys/locks", numInvalidKeysLocks, InvalidKeysLocks),
    QUICK_CHECK("invalid drop-off bottom", numInvalidDropOffBottom, InvalidDropOffBottom),
    QUICK_CHECK("invalid objective covers", numInvalidObjectiveCovers, NumInvalidObjectiveCovers),
    QUICK_CHECK("objects beyond level cap", objectsBeyondLevelCap, ObjectsBeyondLevelCap),
    QUICK_CHECK("num unique fully defined obstacle types", numFullyDefinedObstacles, FullyDefinedObstacles),
    QUICK_CHECK("most used obstacle count", mostUsedObstacleCount, MostUsedObstacleCount),
    QUICK_CHECK("non-contiguous region count", nonContiguousRegionCount, NonContiguousRegionCount),
    QUICK_CHECK("num 2 or more HP obstacles", num2OrMoreHPObstacles, Num2OrMoreHPObstacles),
    QUICK_CHECK("num 3 or more HP obstacles", num3OrMoreHPObstacles, Num3OrMoreHPObstacles),
    QUICK_CHECK("num 2x2 obstacles", num2x2Obstacles, Num2x2Obstacles),
    QUICK_CHECK("num 2x2 chests", num2x2Chests, Num2x2Chests),
    QUICK_CHECK("num chests", numChests, NumChests),
    QUICK_CHECK("num drop-off bottom items", numDropOffBottomItems, NumDropOffBottomItems),
    QUICK_CHECK("num keys", numKeys, NumKeys),
    QUICK_CHECK("num adders", numAdders, NumAdders),
    QUICK_CHECK("num mystery boxes", numMysteryBoxes, NumMysteryBoxes),
    QUICK_CHECK("num dig spots", numDigSpots, NumDigSpots),
    QUICK_CHECK("num randomly tinted obstacles", numRandomTintedObstacles, NumRandomTintedObstacles),
    QUICK_CHECK("num mini card packs", numMiniCardPacks, NumMiniCardPacks),
};

// Row order is both the report order and the field order. Most rows go through PerRun, PerMove or
// ShareOfDamage, but the median, the least moves and the number of failed runs are taken as
// stored. A limit on failed runs therefore applies to the whole record, and has to be chosen with
// the number of aggregated runs in mind.
constexpr FullCheck FULL_CHECKS[] = {
    FULL_CHECK("avg moves used", AvgMovesUsed, false, argData.PerRun(argData.numMovesUsed)),
    FULL_CHECK("median moves used", MedianMovesUsed, false, argData.medianMovesUsed),
    FULL_CHECK("least moves used", LeastMovesUsed, false, argData.leastMovesUsed),
    FULL_CHECK("avg shuffles", AvgShuffles, false, argData.PerRun(argData.numShuffles)),
    FULL_CHECK("moves with progress", AvgMovesMakeProgress, true,
               argData.PerMove(argData.numMovesThatReduceGoalValues)),
    FULL_CHECK("moves created special", AvgMovesThatCreatedASpecial, true,
               argData.PerMove(argData.numMovesThatCreatedASpecial)),
    FULL_CHECK("moves used special", AvgMovesThatUsedASpecial, true, argData.PerMove(argData.numMovesThatUsedASpecial)),
    FULL_CHECK("sweet spot moves", AvgAvailableMovesInSweetSpot, true,
               argData.PerMove(argData.numAvailableMovesInSweetSpot)),
    FULL_CHECK("moves with 2+ options", MovesWithMultipleOptions, true,
               argData.PerMove(argData.numMovesWithMultipleOptions)),
    FULL_CHECK("moves with 3+ options", MovesWithThreeOrMoreOptions, true,
               argData.PerMove(argData.numMovesWithThreeOrMoreOptions)),
    FULL_CHECK("total moves cost", MovesCost, false, argData.PerRun(argData.movesCost)),
    FULL_CHECK("moves breakthrough", AvgMovesWithBreakthrough, true, argData.PerMove(argData.numMovesWithBreakthrough)),
    FULL_CHECK("mid-level moves breakthrough", AvgMovesWithMidLevelBreakthrough, true,
               argData.PerMove(argData.numMovesWithMidLevelBreakthrough)),
    FULL_CHECK("match damage", AvgDamageFromMatch, true, argData.ShareOfDamage(argData.numDamageFromMatch)),
    FULL_CHECK("special damage", AvgDamageFromSpecial, true, argData.ShareOfDamage(argData.numDamageFromSpecial)),
    FULL_CHECK("first progress was match", AvgFirstObstacleProgressFromMatch, true,
               argData.PerRun(argData.numFirstObstacleProgressFromMatch)),
    FULL_CHECK("num runs failed", NumRunsFailed, false, argData.numRunsFailed),
    FULL_CHECK("num moves until progress is made", NumMovesUntilProgress, false,
               argData.PerRun(argData.numMovesUntilProgress)),
    FULL_CHECK("num first 4 turn progress", NumFirst4TurnProgress, false,
               argData.PerRun(argData.numFirst4TurnProgress)),
    FULL_CHECK("largest no progress streak", LargestNoProgressStreak, false,
               argData.PerRun(argData.largestNoProgressStreak)),
    FULL_CHECK("largest single option streak", LargestSingleOptionStreak, false,
               argData.PerRun(argData.largestSingleOptionStreak)),
    FULL_CHECK("largest one or two option streak", LargestOneOrTwoOptionStreak, false,
               argData.PerRun(argData.largestOneOrTwoOptionStreak)),
    FULL_CHECK("turns until matchability increase", TurnsUntilMatchabilityIncrease, false,
               argData.PerRun(argData.turnsUntilMatchabilityIncrease)),
    FULL_CHECK("stuck turn number", StuckTurnNumber, false, argData.PerRun(argData.stuckTurnNumber)),
    FULL_CHECK("stuck matchability V3", StuckMatchabilityV3, false, argData.PerRun(argData.stuckMatchabilityV3)),
    FULL_CHECK("stuck remaining work", StuckRemainingWork, false, argData.PerRun(argData.stuckRemainingWork)),
    FULL_CHECK("stuck work fraction remaining", StuckWorkFractionRemaining, false,
               argData.PerRun(argData.stuckWorkFractionRemaining)),
    FULL_CHECK("num specials last turn", NumSpecialsLastTurn, false, argData.PerRun(argData.numSpecialsLastTurn)),
};

/// Coloured lines, the failures apart from the rest.
struct Report {
    // Marks failed lines with a word as well as a colour, for output where the colour tags are not
    // rendered.
    bool includeFailureAsPlaintext;
    // The full check gives only the first member when it builds a Report, so it relies on this
    // default to put its failures on top.
    bool sortFailedFirst = true;
    bool passed = true;
    // Filled in both sorting modes, because the quick check logs this text by itself.
    std::string failures;
    // Holds only the passing lines when failures are sorted first, and all lines in the order they
    // were added otherwise.
    std::string lines;

    // The suffix stays outside the colour tag. A failing "total work: 12" with the suffix "
    // (0,10)" and the plaintext mark becomes "<color=#FF7777>[FAILED] total work: 12</color>
    // (0,10)".
    void Add(bool argFailed, std::string_view argText, std::string_view argSuffix = {}) {
        const std::string line = Format("<color={0}>{1}{2}</color>{3}\n", argFailed ? "#FF7777" : "#FFFFFF",
                                        argFailed && includeFailureAsPlaintext ? "[FAILED] " : "", argText, argSuffix);
        // Once false it stays false, so a later passing row cannot undo an earlier failure.
        passed = passed && !argFailed;
        if (argFailed) {
            failures += line;
        }
        // A failure is left out here only when Finish will put the failures in front; otherwise it
        // would appear twice in the text.
        if (!argFailed || !sortFailedFirst) {
            lines += line;
        }
    }

    // Within each group the lines keep table order. Without sorting, the failures already stand
    // among the other lines, so they are not added again.
    ConstraintsVerdict Finish() const { return {passed, sortFailedFirst ? failures + lines : lines}; }
};

// Seven significant digits hide float noise, so 0.1f prints as 0.1. Large values change to
// exponent form: 12345678 prints as 1.234568e+07. Infinities and NaN are left to ToText.
std::string ToSevenDigits(float argValue) {
    return std::isfinite(argValue) ? fmt::format("{:.7g}", argValue) : ToText(argValue);
}

}  // namespace

REGISTER_ASSET(LevelAnalyzerConstraints);

// Keeps the overlap of the two sets by taking the larger minimum and the smaller maximum of each
// row. Combining 2 to 10 with 5 to 20 gives 5 to 10. Ranges that do not meet, such as 2 to 4 and 6
// to 9, give 6 to 4, which no number satisfies. The other set is not changed.
void QuickLevelAnalyzerConstraintsData::CombineWith(const QuickLevelAnalyzerConstraintsData& argOther) {
    for (const QuickCheck& check : QUICK_CHECKS) {
        if (check.range.min.Of(argOther) > check.range.min.Of(*this)) {
            check.range.min.Copy(argOther, *this);
        }
        if (check.range.max.Of(argOther) < check.range.max.Of(*this)) {
            check.range.max.Copy(argOther, *this);
        }
    }
}

// The visitor reaches only limits that have a row in the table, so a new limit member needs a row
// before it takes part here.
void QuickLevelAnalyzerConstraintsData::Fields(FieldVisitor& argField) {
    for (const QuickCheck& check : QUICK_CHECKS) {
        check.range.Visit(argField, *this);
    }
}

void FullLevelAnalyzerConstraintsData::Fields(FieldVisitor& argField) {
    for (const FullCheck& check : FULL_CHECKS) {
        check.range.Visit(argField, *this);
    }
}

void LevelAnalyzerConstraints::Fields(FieldVisitor& argField) {
    // This flag decides whether SetAndGetDefaultConstraints accepts the asset at all.
    argField("useAsDefaultConstraints", useAsDefaultConstraints);
    argField("quickAnalyzerConstraints", quickAnalyzerConstraints);
    argField("fullAnalyzerConstraints", fullAnalyzerConstraints);
}

// Installs both sets of limits for the whole process and returns the asset they came from, or null
// on failure.
std::shared_ptr<LevelAnalyzerConstraints> LevelAnalyzerConstraints::SetAndGetDefaultConstraints() {
    // The existence test comes first, so a missing asset ends in the logged error below without a
    // load being tried.
    auto asset =
        DataNode::Exists(DEFAULT_ASSET_NAME) ? LoadAsset<LevelAnalyzerConstraints>(DEFAULT_ASSET_NAME) : nullptr;
    // An asset that exists but does not have its flag set is refused just like a missing one.
    // Returning here leaves both static constraints as they were, so limits installed earlier stay
    // in force.
    if (!asset || !asset->useAsDefaultConstraints) {
        KRTLogger::LogError("Could not find a default level analyzer constraints file");
        return nullptr;
    }
    *QuickLevelAnalyzer::constraints = asset->quickAnalyzerConstraints;
    *LevelAnalyzer::constraints = asset->fullAnalyzerConstraints;
    return asset;
}

// Goes through every row even after a failure, so the report is complete whatever the verdict.
ConstraintsVerdict QuickLevelAnalyzer::CheckConstraints(const QuickLevelAnalysisData& argData, bool argLogFailures,
                                                        bool argSortFailedFirst, bool argIncludeFailureAsPlaintext) {
    // Default-constructed limits stand in when none have been assigned. The copy also means that
    // one set of limits serves the whole report.
    const Quick limits = constraints->value_or(Quick());
    Report report{argIncludeFailureAsPlaintext, argSortFailedFirst};
    for (const auto& [label, metric, range] : QUICK_CHECKS) {
        const float value = metric.Of(argData);
        // The comparison uses the full float while the text is rounded to seven digits, so a value
        // just outside a limit can print the same as that limit.
        report.Add(range.Excludes(value, limits), Format("{0}: {1}", label, ToSevenDigits(value)),
                   Format("   ({0},{1})", ToSevenDigits(range.min.Of(limits)), ToSevenDigits(range.max.Of(limits))));
    }
    // Logs the failing lines alone, even when the returned text mixes them with the passing ones.
    if (argLogFailures && !report.passed) {
        Log::Info(report.failures);
    }
    return report.Finish();
}

// Unlike the quick check, it does not print the limits beside each value, and it does no logging
// of its own.
ConstraintsVerdict LevelAnalyzer::CheckConstraints(const LevelAnalyzerTrackingData& argData,
                                                   bool argIncludeFailureAsPlaintext) {
    const Full limits = constraints->value_or(Full());
    Report report{argIncludeFailureAsPlaintext};
    for (const auto& [label, range, isPercentage, measure] : FULL_CHECKS) {
        const float value = measure(argData);
        // The range sees the unscaled value, and only the text is multiplied: 0.25 is compared as
        // 0.25 and printed as 25.00%.
        report.Add(range.Excludes(value, limits),
                   Format("{0}: {1:F2}{2}", label, isPercentage ? value * 100 : value, isPercentage ? "%" : ""));
    }
    // This line and the next are information only. Passing false keeps them from affecting the
    // verdict, and adding them after the loop puts them at the end of the report.
    report.Add(false, Format("avg score: {0}", argData.GetAvgScore()));
    report.Add(false, Format("num runs aggregated : {0}", argData.numRunsAggregated));
    return report.Finish();
}

}  // namespace Lumara
