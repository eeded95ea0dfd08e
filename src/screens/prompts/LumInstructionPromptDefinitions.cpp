/*
 * Looks up lesson content by prompt type and message index, and sorts prompt types into specials,
 * boosters and obstacles. The lookups share two helpers that return null for a missing type or
 * index, which the public getters turn into an empty text, a null sprite, a zero count or false.
 * The sorting compares enum values, so it depends on the order in which InstructionPromptType
 * declares them.
 */
#include "screens/prompts/LumInstructionPromptDefinitions.h"

#include "core/logging/KRTLogger.h"
#include "engine/objects/LumObjectBase.h"
#include "platform/base/EnumNames.h"
#include "platform/base/Statics.h"
#include "screens/LumUIManager.h"

namespace Lumara {

using Definitions = LumInstructionPromptDefinitions;

REGISTER_ASSET(LumInstructionPromptDefinitions);

void InstructionPromptMessageData::Fields(FieldVisitor& argField) {
    argField("expressionType", expressionType);
    argField("headerString", headerString);
    argField("bodyString", bodyString);
}

void InstructionPromptData::Fields(FieldVisitor& argField) {
    argField("objectTypeKey", objectTypeKey);
    argField("messages", messages);
}

void LumInstructionPromptDefinitions::Fields(FieldVisitor& argField) {
    argField("instructionPrompts", instructionPrompts);
    argField("expressionSprites", expressionSprites);
}

// The ranges are half open and meet: specials run from Arrow up to Hammer, boosters from Hammer up
// to Box, and obstacles from Box onwards. A new type must be declared inside its own group, or
// these three tests will misplace it.
bool Definitions::IsInstructionPromptForSpecials(InstructionPromptType argType) {
    return argType >= InstructionPromptType::Arrow && argType < InstructionPromptType::Hammer;
}

bool Definitions::IsInstructionPromptForBooster(InstructionPromptType argType) {
    return argType >= InstructionPromptType::Hammer && argType < InstructionPromptType::Box;
}

bool Definitions::IsInstructionPromptForObstacle(InstructionPromptType argType) {
    return argType >= InstructionPromptType::Box;
}

bool Definitions::DoesSpecialTypeMatchInstructionPromptType(InstructionPromptType argType,
                                                            LumSpecialType argSpecialType) {
    switch (argSpecialType) {
        case LumSpecialType::Flyer:
            return argType == InstructionPromptType::Flyer;
        case LumSpecialType::Arrow_Horiz:
        // Both directions of the arrow share one lesson.
        case LumSpecialType::Arrow_Vert:
            return argType == InstructionPromptType::Arrow;
        case LumSpecialType::Bomb:
            return argType == InstructionPromptType::Bomb;
        case LumSpecialType::Rainbow:
            return argType == InstructionPromptType::Rainbow;
        default:
            return false;
    }
}

LumBoosterType Definitions::GetBoosterTypeForInstructionPromptType(InstructionPromptType argType) {
    if (argType < InstructionPromptType::Hammer || argType > InstructionPromptType::Shuffle) {
        return LumBoosterType::NONE;
    }
    // The cast holds only while the types from Hammer to Shuffle follow the order of
    // LumBoosterType, whose first booster has the value 0. Hammer gives 0, and a type two places
    // after it gives 2.
    return static_cast<LumBoosterType>(static_cast<int>(argType) - static_cast<int>(InstructionPromptType::Hammer));
}

// Formats the text of a key on its first request and returns the stored result afterwards. An
// invalid string gives an empty text and adds nothing to the map.
std::string Definitions::FormatSpriteAssetIcons(LocString argString) {
    static Static<std::map<LocKey, std::string>> parsedIconStrings;
    if (!argString.IsValid()) {
        return {};
    }
    // A single lookup both finds an existing entry and adds an empty one, which is filled only if
    // it is new.
    const auto [entry, isNew] = parsedIconStrings->try_emplace(argString.locKey);
    if (isNew) {
        entry->second = LumUIManager::FormatSpriteAssetIcons(argString.Get());
    }
    return entry->second;
}

// The pointer leads into the map, so it holds only as long as the entry does. None is refused even
// if the map has an entry for it, and is logged as an error like a missing type, so callers should
// check that a prompt is showing before they ask.
const InstructionPromptData* Definitions::GetInstructionPromptData(InstructionPromptType argType) const {
    const auto found = instructionPrompts.find(argType);
    if (argType == InstructionPromptType::None || found == instructionPrompts.end()) {
        KRTLogger::LogErrorFormat(
            "[LumInstructionPromptDefinitions] Could not find instruction prompt data for type: {0}",
            EnumName(argType));
        return nullptr;
    }
    return &found->second;
}

const InstructionPromptMessageData* Definitions::GetInstructionPromptMessageData(InstructionPromptType argType,
                                                                                 int argIndex) const {
    const InstructionPromptData* data = GetInstructionPromptData(argType);
    // The signed size lets a negative index be compared properly. With two messages, 0 and 1 are
    // found while -1 and 2 give null.
    return data && argIndex >= 0 && argIndex < std::ssize(data->messages) ? &data->messages[argIndex] : nullptr;
}

bool Definitions::HasInstructionPromptMessageForIndex(InstructionPromptType argType, int argIndex) const {
    return GetInstructionPromptMessageData(argType, argIndex) != nullptr;
}

// A type without data counts as 0, so a caller that takes the last index as the count less one
// gets -1, which the message lookup answers with null.
int Definitions::GetMessageCountForPromptType(InstructionPromptType argType) const {
    const InstructionPromptData* data = GetInstructionPromptData(argType);
    return data ? static_cast<int>(data->messages.size()) : 0;
}

std::string Definitions::GetInstructionPromptHeaderText(InstructionPromptType argType, int argIndex) const {
    const InstructionPromptMessageData* message = GetInstructionPromptMessageData(argType, argIndex);
    return message ? FormatSpriteAssetIcons(message->headerString) : "";
}

std::string Definitions::GetInstructionPromptBodyText(InstructionPromptType argType, int argIndex) const {
    const InstructionPromptMessageData* message = GetInstructionPromptMessageData(argType, argIndex);
    return message ? FormatSpriteAssetIcons(message->bodyString) : "";
}

std::shared_ptr<Sprite> Definitions::GetInstructionPromptExpressionSprite(InstructionPromptType argType,
                                                                          int argIndex) const {
    const InstructionPromptMessageData* message = GetInstructionPromptMessageData(argType, argIndex);
    // Looked up with at, so every expression that a message uses needs an entry among the sprites.
    return message ? expressionSprites.at(message->expressionType) : nullptr;
}

// True when the object's unique objective key equals the key stored with the lesson. A null object
// gives false, but the type is looked up first, so an unknown one is logged either way.
bool Definitions::IsObjectForInstructionPromptType(const LumObjectBase* argObject,
                                                   InstructionPromptType argType) const {
    const InstructionPromptData* data = GetInstructionPromptData(argType);
    return argObject && data && argObject->definition()->objectiveUniqueKey() == data->objectTypeKey;
}

}  // namespace Lumara
