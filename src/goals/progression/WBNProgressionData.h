#pragma once

#include "platform/scene/DataAsset.h"
#include "ui/text/LocString.h"

/// The experience of one won game.
struct WBNGameWonExpResult {
    /// A larger value takes priority in the views.
    enum class BonusType {
        None = -1,
        RegularWin,
        XpEvent,
        PerfectGame,
        FirstWinOfTheDay,
        FifthWinOfTheDay,
        TenthWinOfTheDay,
        Count
    };

    struct Bonus {
        BonusType type;
        uint32_t exp;
    };

    static bool IsNthDayBonus(BonusType argType) {
        return argType >= BonusType::FirstWinOfTheDay && argType <= BonusType::TenthWinOfTheDay;
    }
    static bool IsPriorityBonus(BonusType argType) {
        return argType == BonusType::PerfectGame || IsNthDayBonus(argType);
    }

    void AddBonus(Bonus argBonus) { bonusesApplied.push_back(argBonus); }
    void AddBonus(BonusType argType, uint32_t argExp) { AddBonus({argType, argExp}); }
    BonusType GetPriorityBonusType() const;
    bool HasExtraBonus() const { return IsPriorityBonus(GetPriorityBonusType()); }
    bool HasBonusType(BonusType argType) const;
    uint32_t GetTotalExpApplied() const;

    uint32_t baseExpAdded = 0;
    std::vector<Bonus> bonusesApplied = {};
};

/// One award, as the views replay it. Its amounts of experience are those within a level.
struct WBNProgressionDelta {
    uint32_t expAdded = 0;
    uint32_t startingLevel = 0;
    uint32_t startingExp = 0;
    uint32_t endingLevel = 0;
    uint32_t endingExp = 0;
};

/// Authored as a plain number.
struct WBNLevelData {
    /// What must be gathered within the level before.
    uint32_t experiencePointThreshold = 0;
};

template <>
struct platform::FieldTraits<WBNLevelData> {
    static void Load(const DataNode& argNode, WBNLevelData& argLevel, const LoadContext&) {
        LoadField(argNode, argLevel.experiencePointThreshold);
    }
};

/// What a win earns and what a level costs. Play starts at level 1, and the last entry holds for all later levels.
class WBNProgressionLevelData : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;

    uint32_t GetExperiencePointsNeededForLevel(uint32_t argLevel) const;
    /// At most Ranges::MOST_COUNT, the most that the game counts and shows.
    uint32_t GetTotalExperiencePointsNeededForLevel(uint32_t argLevel) const;
    /// The same in full, for a difference of two levels far along.
    uint64_t ExperienceNeededForLevel(uint32_t argLevel) const;
    virtual uint32_t GetExpEarnedOnGameWon() const { return expEarnedOnGameWon; }
    uint32_t GetRegularWinBonusXp() const { return regularWinExpBonus; }
    uint32_t GetPerfectGameBonusXp() const { return perfectGameExpBonus; }
    uint32_t GetSignificantLevelUpInterval() const { return significantLevelUpInterval; }
    uint32_t GetNthWinOfTheDayBonusXp(WBNGameWonExpResult::BonusType argType) const;

    // For tools that build a table.
    void ClearLevelData(uint32_t argLevelCount) { levelData.assign(argLevelCount, {}); }
    void AddNewLevel(uint32_t argLevel, uint32_t argExperience) { levelData.at(argLevel) = {argExperience}; }

    uint32_t expEarnedOnGameWon = 0;

private:
    uint32_t firstWinOfTheDayExpBonus = 100;
    uint32_t fifthWinOfTheDayExpBonus = 100;
    uint32_t tenthWinOfTheDayExpBonus = 100;
    uint32_t regularWinExpBonus = 50;
    uint32_t perfectGameExpBonus = 25;
    std::vector<WBNLevelData> levelData{WBNLevelData{}};
    uint32_t significantLevelUpInterval = 50;
};

/// A title in its two wordings.
struct WBNTitleData {
    void Fields(FieldVisitor& argField);

    int titleId = 0;
    uint32_t levelEarned = 0;
    LocString maleTitleId;
    LocString femaleTitleId;
};

/// The titles, ordered by level. Past the last one's level they are earned again, a title level higher. The pointers
/// that it gives lead into its list, and are null where there is no title.
class WBNProgressionTitleData : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override { argField("titles", titles); }

    /// The title earned at exactly that level.
    const WBNTitleData* GetTitleForLevel(uint32_t argLevel) const;
    std::vector<const WBNTitleData*> GetTitlesAvailableForLevel(uint32_t argLevel) const;
    /// The first title stands in for an unknown one.
    const WBNTitleData& GetTitleForIDOrDefault(int argTitleID) const;
    const WBNTitleData* GetNewestTitleForLevel(uint32_t argPlayerLevel) const;
    /// How many times the title has been earned; 1 throughout the first cycle.
    uint32_t GetLevelForTitle(int argTitleID, uint32_t argPlayerLevel) const;
    const std::vector<WBNTitleData>& GetAllTitles() const { return titles; }
    uint32_t cycleLength() const { return titles.empty() ? 0 : titles.back().levelEarned; }

    // For tools that build a table. The wordings are the names of text keys.
    void ClearTitleData() { titles.clear(); }
    void AddNewTitle(int argId, uint32_t argLevel, const std::string& argFemaleName, const std::string& argMaleName);

private:
    std::vector<WBNTitleData> titles;
};
