/*
 * Does the arithmetic of progression on data that Fields or the table-building calls have filled:
 * it sums what a won game earned, prices levels from a table and finds titles in a list.
 * Experience is summed in 64 bits and then cut to Ranges::MOST_COUNT, except in
 * ExperienceNeededForLevel, which gives the full figure. Title lookups rest on cycleLength, which
 * reads the last entry, so the list has to stay in level order. Past that level,
 * GetNewestTitleForLevel ranks titles by what GetLevelForTitle returns.
 */
#include "goals/progression/WBNProgressionData.h"

#include <algorithm>
#include <numeric>
#include <ranges>

#include "platform/base/Range.h"

using BonusType = WBNGameWonExpResult::BonusType;

// Picks the bonus whose type has the largest enum value, so the order of BonusType decides what
// the views put first. The empty case is split off because std::ranges::max needs at least one
// element.
BonusType WBNGameWonExpResult::GetPriorityBonusType() const {
    return bonusesApplied.empty() ? BonusType::None : std::ranges::max(bonusesApplied, {}, &Bonus::type).type;
}

bool WBNGameWonExpResult::HasBonusType(BonusType argType) const {
    return std::ranges::count(bonusesApplied, argType, &Bonus::type) > 0;
}

// The 64-bit start value makes the whole sum run in 64 bits, so large bonuses reach the cap
// instead of wrapping round to a small amount.
uint32_t WBNGameWonExpResult::GetTotalExpApplied() const {
    const uint64_t total =
        std::transform_reduce(bonusesApplied.begin(), bonusesApplied.end(), uint64_t{baseExpAdded}, std::plus(),
                              [](const Bonus& argBonus) { return uint64_t{argBonus.exp}; });
    return uint32_t(std::min<uint64_t>(total, Ranges::MOST_COUNT));
}

void WBNProgressionLevelData::Fields(FieldVisitor& argField) {
    argField("expEarnedOnGameWon", expEarnedOnGameWon);
    argField("firstWinOfTheDayExpBonus", firstWinOfTheDayExpBonus);
    argField("fifthWinOfTheDayExpBonus", fifthWinOfTheDayExpBonus);
    argField("tenthWinOfTheDayExpBonus", tenthWinOfTheDayExpBonus);
    argField("regularWinExpBonus", regularWinExpBonus);
    argField("perfectGameExpBonus", perfectGameExpBonus);
    argField("levelData", levelData);
    argField("significantLevelUpInterval", significantLevelUpInterval);
}

// The index is the level, and levels past the table read its last entry. The table must hold at
// least one entry: with none, size() - 1 wraps to a huge number and at() throws.
uint32_t WBNProgressionLevelData::GetExperiencePointsNeededForLevel(uint32_t argLevel) const {
    return levelData.at(std::min<size_t>(argLevel, levelData.size() - 1)).experiencePointThreshold;
}

uint32_t WBNProgressionLevelData::GetTotalExperiencePointsNeededForLevel(uint32_t argLevel) const {
    return uint32_t(std::min<uint64_t>(ExperienceNeededForLevel(argLevel), Ranges::MOST_COUNT));
}

// Adds the listed steps from index 0 up to the level, then the last step once more for each level
// past the table. With steps 0, 0, 100, 200, level 5 costs 300 for the listed part plus 2 * 200,
// which is 700.
uint64_t WBNProgressionLevelData::ExperienceNeededForLevel(uint32_t argLevel) const {
    // Every step and level fits in 32 bits, so neither the product nor the sum can wrap in 64.
    const auto lastListed = uint32_t(std::min<size_t>(argLevel, levelData.size() - 1));
    uint64_t total = uint64_t{argLevel - lastListed} * GetExperiencePointsNeededForLevel(lastListed);
    for (uint32_t level = 0; level <= lastListed; ++level) {
        total += GetExperiencePointsNeededForLevel(level);
    }
    return total;
}

// Types that are not tied to a win of the day give 0.
uint32_t WBNProgressionLevelData::GetNthWinOfTheDayBonusXp(BonusType argType) const {
    switch (argType) {
        case BonusType::FirstWinOfTheDay:
            return firstWinOfTheDayExpBonus;
        case BonusType::FifthWinOfTheDay:
            return fifthWinOfTheDayExpBonus;
        case BonusType::TenthWinOfTheDay:
            return tenthWinOfTheDayExpBonus;
        default:
            return 0;
    }
}

void WBNTitleData::Fields(FieldVisitor& argField) {
    argField("titleId", titleId);
    argField("levelEarned", levelEarned);
    argField("maleTitleId", maleTitleId);
    argField("femaleTitleId", femaleTitleId);
}

// Searches from the back, so the later of two titles with the same level is found.
// GetTitlesAvailableForLevel relies on this to leave out the earlier one.
const WBNTitleData* WBNProgressionTitleData::GetTitleForLevel(uint32_t argLevel) const {
    const auto found = std::ranges::find(titles.rbegin(), titles.rend(), argLevel, &WBNTitleData::levelEarned);
    return found == titles.rend() ? nullptr : &*found;
}

// The pointers lead into `titles`, so they hold only until a title is added or the list is
// cleared.
std::vector<const WBNTitleData*> WBNProgressionTitleData::GetTitlesAvailableForLevel(uint32_t argLevel) const {
    std::vector<const WBNTitleData*> available;
    for (const WBNTitleData& title : titles) {
        // Of two titles that share a level, only the later is ever earned.
        if (title.levelEarned <= argLevel && GetTitleForLevel(title.levelEarned) == &title) {
            available.push_back(&title);
        }
    }
    return available;
}

// The fallback needs a list with at least one title, as at(0) throws on an empty one.
const WBNTitleData& WBNProgressionTitleData::GetTitleForIDOrDefault(int argTitleID) const {
    const auto found = std::ranges::find(titles, argTitleID, &WBNTitleData::titleId);
    return found == titles.end() ? titles.at(0) : *found;
}

// In the first cycle the last listed title within reach wins. After it, the highest title level
// wins, and >= lets the later of equals win. With titles at levels 1, 10 and 20 and a player at
// level 35, the title levels are 2, 2 and 1, so the title of level 10 is the newest.
const WBNTitleData* WBNProgressionTitleData::GetNewestTitleForLevel(uint32_t argPlayerLevel) const {
    const WBNTitleData* newest = nullptr;
    uint32_t highest = 0;
    for (const WBNTitleData& title : titles) {
        if (argPlayerLevel <= cycleLength()) {
            if (title.levelEarned >= 1 && title.levelEarned <= argPlayerLevel) {
                newest = &title;
            }
        } else if (const uint32_t level = GetLevelForTitle(title.titleId, argPlayerLevel); level >= highest) {
            highest = level;
            newest = &title;
        }
    }
    return newest;
}

uint32_t WBNProgressionTitleData::GetLevelForTitle(int argTitleID, uint32_t argPlayerLevel) const {
    const uint32_t cycle = cycleLength();
    if (cycle >= argPlayerLevel) {
        return 1;
    }
    // A cycle of 0 must not be divided by. Otherwise each full cycle counts once, and the title
    // counts once more if the rest reaches its level: at level 35 with a cycle of 20, the rest is
    // 15, so a title of level 10 gives 2 and one of level 20 gives 1.
    const uint32_t cycles = cycle == 0 ? 0 : argPlayerLevel / cycle;
    const uint32_t remainder = argPlayerLevel - cycles * cycle;
    return cycles + (remainder >= GetTitleForIDOrDefault(argTitleID).levelEarned ? 1 : 0);
}

// Appends without sorting, so titles must be added in rising order of level.
void WBNProgressionTitleData::AddNewTitle(int argId, uint32_t argLevel, const std::string& argFemaleName,
                                          const std::string& argMaleName) {
    // Wraps the name in a scalar node so that the wording is built by the loader for LocString
    // values.
    const auto wording = [](const std::string& argName) {
        DataNode name;
        name.kind = DataNode::Kind::Scalar;
        name.text = argName;
        return LoadValue<LocString>(name, {});
    };
    // The struct holds the male wording first, while the parameters name the female one first.
    titles.push_back({argId, argLevel, wording(argMaleName), wording(argFemaleName)});
}
