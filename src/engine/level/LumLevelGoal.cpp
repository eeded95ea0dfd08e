#include "engine/level/LumLevelGoal.h"

#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "engine/records/LumEngineExtensions.h"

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
    LumEngineExtensions::ReadField(argDict, OBJECT_TO_CLEAR_KEY, objectToClearDefinitionKey);
    numClearsRequired = LumEngineExtensions::GetIntValue(argDict, NUM_CLEARS_REQUIRED_KEY);
    numClearsCount = LumEngineExtensions::GetIntValue(argDict, NUM_CLEARS_COUNT_KEY);
}

}  // namespace Lumara
