#include "engine/level/LumLevelGoal.h"

#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "engine/records/LumEngineExtensions.h"
#include "platform/base/Range.h"

namespace Lumara {
namespace {

constexpr auto OBJECT_TO_CLEAR_KEY = "OBJECT_TO_CLEAR_DEFINITION_KEY";
constexpr auto NUM_CLEARS_REQUIRED_KEY = "NUM_CLEARS_REQUIRED";
constexpr auto NUM_CLEARS_COUNT_KEY = "NUM_CLEARS_COUNT";

}  // namespace

const LumObjectData* LumLevelGoal::GetObjectToClearData() const {
    const LumObjectDefinitionLibrary* library = LumObjectDefinitionLibrary::Instance();
    return library ? library->GetObjectDataForKey(objectToClearDefinitionKey) : nullptr;
}

void LumLevelGoal::SaveData(Json& argDict) const {
    argDict[OBJECT_TO_CLEAR_KEY] = objectToClearDefinitionKey;
    argDict[NUM_CLEARS_REQUIRED_KEY] = numClearsRequired;
    argDict[NUM_CLEARS_COUNT_KEY] = numClearsCount;
}

void LumLevelGoal::LoadData(const Json& argDict) {
    objectToClearDefinitionKey =
        LumObjectDefinitionLibrary::ReadDefinitionKey(argDict, OBJECT_TO_CLEAR_KEY, objectToClearDefinitionKey);
    // A goal of no clears would be won before a move.
    LumEngineExtensions::ReadInRange(argDict, NUM_CLEARS_REQUIRED_KEY, numClearsRequired, 1, MOST_CLEARS_REQUIRED);
    // A count goes on past what is required, by the pieces of one cascade more than another: never by a hundred
    // thousand.
    LumEngineExtensions::ReadInRange(argDict, NUM_CLEARS_COUNT_KEY, numClearsCount, 0, MOST_CLEARS_REQUIRED);
}

}  // namespace Lumara
