#pragma once

#include <span>

#include "events/weekly/WBNDealObjective.h"
#include "goals/model/WBNGoalLibrary.h"
#include "platform/assets/Texture.h"
#include "ui/assets/KRTStringBackedAsset.h"

/// The look of an event's map. Events may share one.
class WBNEventMapTheme : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;
    /// Loaded on first use.
    std::shared_ptr<Texture> mapDecorationTexture() const;

    /// The width of the art that the path was drawn for, in the path's units.
    int mapOriginalSize = 0;
    Color mapBackgroundColor;
    KRTStringBackedTextureAsset mapDecorationTexturePath;
    std::shared_ptr<TextAsset> mapPathSvgData;
    /// The path ahead, and the path behind.
    Color mapPathColor, mapPathFilledColor;
    Color StartColor;
    /// At the sides of the header's objective.
    KRTStringBackedTextureAsset playAreaLeftDecoration, playAreaRightDecoration;

private:
    mutable std::shared_ptr<Texture> loadedDecoration;
};

/// The event of one week of the year.
class WBNWeeklyEventDefinition {
public:
    void Fields(FieldVisitor& argField);
    /// Loaded on first use.
    std::shared_ptr<Texture> badgeTexture() const;
    std::string GetEventLocationName() const { return locationName.Get(); }
    std::string GetEnglishEventLocationName() const { return locationName.GetEnglish(); }

    LocString locationName;
    std::shared_ptr<WBNEventMapTheme> mapTheme;
    KRTStringBackedTextureAsset badgeTexturePath;

private:
    mutable std::shared_ptr<Texture> loadedBadge;
};

class WBNWeeklyEventsObjectives : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;

    /// The first week's, in order.
    std::vector<WBNDealObjective> tutorialDealObjectives;
    /// Whole blocks, each as long as the longest event; a week takes one block.
    std::vector<WBNDealObjective> allDealObjectives;
    /// Replacements for an objective failed twice, on deals that the others do not use.
    std::vector<WBNDealObjective> easyDealObjectives;
};

struct WBNWeeklyEventsObjectiveGroup {
    void Fields(FieldVisitor& argField) { argField("objectives", objectives); }

    std::vector<WBNGoalPtr> objectives;
};

/// An aid to authors. Nothing reads it while the game runs.
class WBNWeeklyEventsObjectiveGroups : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override { argField("objectiveGroups", objectiveGroups); }

    std::vector<WBNWeeklyEventsObjectiveGroup> objectiveGroups;
};

/// All that a game authors for its weekly events.
class WBNWeeklyEventsData : public DataAsset {
public:
    using Objectives = std::span<const WBNDealObjective>;

    void Fields(FieldVisitor& argField) override;
    WBNGoalPtr GetObjectiveGoalFromGoalID(int argGoalId) const;
    // These log an error when they have nothing to give.
    virtual const WBNWeeklyEventsObjectives* GetEventObjectives() const;
    Objectives GetTutorialDealObjectives() const;
    Objectives GetAllDealObjectives() const;
    Objectives GetEasyDealObjectives() const;

    /// One for each week of the year: 53.
    std::vector<WBNWeeklyEventDefinition> eventDefinitions;
    std::vector<WBNGoalPtr> objectiveGoalsLibrary;
    std::shared_ptr<WBNWeeklyEventsObjectives> allEventObjectives;

private:
    Objectives GetList(std::vector<WBNDealObjective> WBNWeeklyEventsObjectives::*argList,
                       const char* argEmptyError) const;
};
