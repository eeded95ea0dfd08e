#pragma once

#include "engine/objects/LumObjectDefinitionLibrary.h"

namespace Lumara {

/// How the catalogue's file describes objects: the rules and the look that the HP tiers of one kind, and their tinted
/// twins, have in common. The file's own comment explains the fields.
struct LumObjectFamily {
    std::string name;
    std::vector<int> keys;
    std::vector<int> tintedKeys;
    int introduced = 0;
    std::optional<int> tintedIntroduced;
    LumObjectDefinition rules{.category = LumObjectCategory::Obstacle, .layer = LumLevelLayer::Base};
    LumSpecialType specialType = LumSpecialType::Invalid;
    std::vector<std::string> damagedBy;
    std::optional<std::string> tintedReplacedBy;
    std::string prefab;
    std::string sprite;
    std::string glowSprite;
    std::string objectiveSprite;

    void Fields(FieldVisitor& argField);
    /// Throws DataError for an unknown kind of damage.
    void AddTo(LumObjectDefinitionLibrary& argLibrary) const;

private:
    LumObjectDefinition GetDefinition(int argHP, bool argIsTinted) const;
    LumObjectData GetObjectData(int argHP, bool argIsTinted) const;
};

}  // namespace Lumara
