/*
 * Describes the authored weekly event data to the field visitor and answers lookups on it: goal
 * templates by id, objective lists by kind, and textures. A texture is loaded when first asked for
 * and then kept by its owner. The three list getters share GetList, which logs missing or empty
 * data instead of stopping the game.
 */
#include "events/weekly/WBNWeeklyEventsData.h"

#include "core/logging/KRTLogger.h"

REGISTER_ASSET(WBNWeeklyEventsData);
REGISTER_ASSET(WBNWeeklyEventsObjectiveGroups);

namespace {

using Data = WBNWeeklyEventsData;

// The first argument is the owner's own cache member, passed by reference so that the loaded
// texture stays there. If a load yields null, nothing is cached and the next call tries again.
std::shared_ptr<Texture> LoadOnce(std::shared_ptr<Texture>& argLoaded, const KRTStringBackedAsset& argPath) {
    if (!argLoaded) {
        argLoaded = argPath.LoadFromResources<Texture>();
    }
    return argLoaded;
}

}  // namespace

void WBNEventMapTheme::Fields(FieldVisitor& argField) {
    argField("mapOriginalSize", mapOriginalSize);
    argField("mapBackgroundColor", mapBackgroundColor);
    argField("mapDecorationTexturePath", mapDecorationTexturePath);
    argField("mapPathSvgData", mapPathSvgData, Optional);
    argField("mapPathColor", mapPathColor);
    argField("mapPathFilledColor", mapPathFilledColor);
    argField("StartColor", StartColor);
    argField("playAreaLeftDecoration", playAreaLeftDecoration);
    argField("playAreaRightDecoration", playAreaRightDecoration);
}

std::shared_ptr<Texture> WBNEventMapTheme::mapDecorationTexture() const {
    return LoadOnce(loadedDecoration, mapDecorationTexturePath);
}

void WBNWeeklyEventDefinition::Fields(FieldVisitor& argField) {
    argField("locationName", locationName);
    argField("mapTheme", mapTheme);
    argField("badgeTexturePath", badgeTexturePath);
}

std::shared_ptr<Texture> WBNWeeklyEventDefinition::badgeTexture() const {
    return LoadOnce(loadedBadge, badgeTexturePath);
}

void WBNWeeklyEventsObjectives::Fields(FieldVisitor& argField) {
    argField("tutorialDealObjectives", tutorialDealObjectives);
    argField("allDealObjectives", allDealObjectives);
    argField("easyDealObjectives", easyDealObjectives);
}

void Data::Fields(FieldVisitor& argField) {
    argField("eventDefinitions", eventDefinitions);
    argField("objectiveGoalsLibrary", objectiveGoalsLibrary);
    // May be left out, so allEventObjectives can be null; GetEventObjectives checks for that.
    argField("allEventObjectives", allEventObjectives, Optional);
}

WBNGoalPtr Data::GetObjectiveGoalFromGoalID(int argGoalId) const {
    const auto found = std::ranges::find(objectiveGoalsLibrary, argGoalId, &WBNGoal::goalID);
    // Negative ids never match, even if an entry has one, and of two equal ids the first wins. The
    // result is the library's own goal, shared rather than copied, so make a runtime goal from it
    // before setting targets. The search reads through every pointer it passes, so the library
    // must hold no null entries.
    return argGoalId < 0 || found == objectiveGoalsLibrary.end() ? nullptr : *found;
}

const WBNWeeklyEventsObjectives* Data::GetEventObjectives() const {
    if (!allEventObjectives) {
        KRTLogger::LogError("GetEventObjectives() failed because allEventObjectives is null.");
    }
    return allEventObjectives.get();
}

// The pointer to member picks which list to read, so the checks are written once. The caller
// supplies the error text so that the log names the getter that was called.
Data::Objectives Data::GetList(std::vector<WBNDealObjective> WBNWeeklyEventsObjectives::*argList,
                               const char* argEmptyError) const {
    const auto* objectives = GetEventObjectives();
    if (!objectives) {
        return {};
    }
    // An empty list is logged but still returned, so callers must cope with having no objectives.
    if ((objectives->*argList).empty()) {
        KRTLogger::LogError(argEmptyError);
    }
    return objectives->*argList;
}

Data::Objectives Data::GetTutorialDealObjectives() const {
    return GetList(&WBNWeeklyEventsObjectives::tutorialDealObjectives,
                   "GetTutorialDealObjectives() failed because tutorialDealObjectives is an empty list.");
}

Data::Objectives Data::GetAllDealObjectives() const {
    return GetList(&WBNWeeklyEventsObjectives::allDealObjectives,
                   "GetAllDealObjectives() failed because allDealObjectives is an empty list.");
}

Data::Objectives Data::GetEasyDealObjectives() const {
    return GetList(&WBNWeeklyEventsObjectives::easyDealObjectives,
                   "GetEasyDealObjectives() failed because easyDealObjectives is an empty list.");
}
