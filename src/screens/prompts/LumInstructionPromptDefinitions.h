#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "engine/level/InstructionPromptType.h"
#include "game/inventory/LumBoosterType.h"
#include "platform/assets/Sprite.h"
#include "platform/scene/DataAsset.h"
#include "ui/text/LocString.h"

namespace Lumara {

class LumObjectBase;
enum class LumSpecialType;

enum class InstructionPromptExpressionType { Happy, Thoughtful, Determined, Kissy };

/// One thing that the guide says. Either text may be left out.
struct InstructionPromptMessageData {
    void Fields(FieldVisitor& argField);

    InstructionPromptExpressionType expressionType = InstructionPromptExpressionType::Happy;
    LocString headerString;
    LocString bodyString;
};

/// A lesson.
struct InstructionPromptData {
    void Fields(FieldVisitor& argField);

    /// The objective key of the piece that it is about.
    int objectTypeKey = -1;
    std::vector<InstructionPromptMessageData> messages;
};

/// The lessons of the tutorial levels (`tuning/instruction_prompts`). Asking about a type that has none logs an error
/// and gives null, zero or an empty text.
class LumInstructionPromptDefinitions : public DataAsset {
public:
    static bool IsInstructionPromptForSpecials(InstructionPromptType argType);
    static bool IsInstructionPromptForBooster(InstructionPromptType argType);
    static bool IsInstructionPromptForObstacle(InstructionPromptType argType);
    static bool DoesSpecialTypeMatchInstructionPromptType(InstructionPromptType argType, LumSpecialType argSpecialType);
    static LumBoosterType GetBoosterTypeForInstructionPromptType(InstructionPromptType argType);
    /// The text with its icons, in the language in which it was first asked for.
    static std::string FormatSpriteAssetIcons(LocString argString);

    void Fields(FieldVisitor& argField) override;

    const InstructionPromptData* GetInstructionPromptData(InstructionPromptType argType) const;
    const InstructionPromptMessageData* GetInstructionPromptMessageData(InstructionPromptType argType,
                                                                        int argIndex) const;
    bool HasInstructionPromptMessageForIndex(InstructionPromptType argType, int argIndex) const;
    int GetMessageCountForPromptType(InstructionPromptType argType) const;
    std::string GetInstructionPromptHeaderText(InstructionPromptType argType, int argIndex) const;
    std::string GetInstructionPromptBodyText(InstructionPromptType argType, int argIndex) const;
    std::shared_ptr<Sprite> GetInstructionPromptExpressionSprite(InstructionPromptType argType, int argIndex) const;
    bool IsObjectForInstructionPromptType(const LumObjectBase* argObject, InstructionPromptType argType) const;

private:
    std::map<InstructionPromptType, InstructionPromptData> instructionPrompts;
    std::map<InstructionPromptExpressionType, std::shared_ptr<Sprite>> expressionSprites;
};

}  // namespace Lumara
