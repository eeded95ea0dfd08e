/*
 * Expands one family entry of the catalogue into a full object definition for each hit point tier,
 * plus a tinted series where tinted keys are given. AddTo drives the work: for each tier
 * GetObjectData adds the pictures to the rules that GetDefinition derives, and the result goes
 * into the library with a line of introduction order. A key's place in its list, counted from 1,
 * is the number of hit points it stands for, so the order of the keys carries meaning. The members
 * have to be filled, as Fields does through its visitor, before AddTo runs.
 */
#include "engine/objects/LumObjectFamily.h"

#include <fmt/format.h>

#include "platform/base/Strings.h"

namespace Lumara {
namespace {

constexpr std::array<std::string_view, LumEngineConstants::DEFAULT_NUM_GEM_COLORS> COLOR_NAMES{"red", "yellow", "green",
                                                                                               "blue", "purple"};

// A pattern without % has nothing to replace, so all tiers share it; "crate_%" at 2 hit points
// becomes "crate_2".
std::string ForHP(std::string_view argPattern, int argHP) {
    return Strings::Replace(argPattern, "%", std::to_string(argHP));
}

}  // namespace

// Several names differ from the member they fill, such as nextTier for onDamageNextObjectInHPTier.
// What lands in rules is the template that GetDefinition copies for each tier.
void LumObjectFamily::Fields(FieldVisitor& argField) {
    argField("name", name, Required);
    argField("keys", keys, Required);
    argField("tintedKeys", tintedKeys);
    argField("introduced", introduced);
    argField("tintedIntroduced", tintedIntroduced);

    argField("category", rules.category);
    argField("specialType", specialType);
    argField("colorIndex", rules.colorIndex);
    argField("layer", rules.layer);
    argField("size", rules.size);
    argField("swap", rules.swap);
    argField("locked", rules.locked);
    argField("dropOffBottom", rules.dropOffBottom);
    argField("damagedBy", damagedBy);
    argField("containsColorsEqualToHp", rules.containsColorsEqualToHp);
    argField("onDamageReduceHP", rules.onDamageReduceHP);
    argField("startHP", rules.startHP);
    argField("nextTier", rules.onDamageNextObjectInHPTier);
    argField("replacedBy", rules.onDestroyedReplaceWithNewObjectIDList);
    argField("tintedReplacedBy", tintedReplacedBy);
    argField("triggersReplacement", rules.onClearTriggerSpawnedSpecials);
    argField("spawns", rules.onClearSpawnObjectsIDList);
    argField("spawnCount", rules.onClearSpawnObjectsCount);
    argField("goalTracking", rules.goalTrackingMethod);
    argField("objective", rules.storedObjectiveUniqueKey);

    argField("prefab", prefab);
    argField("sprite", sprite, Required);
    argField("glowSprite", glowSprite);
    argField("objectiveSprite", objectiveSprite);
}

// argHP runs from 1 to the length of the chosen list, which AddTo's loop keeps to. With keys {10,
// 11, 12}, 3 hit points give key 12 and next tier 11, while 1 hit point gives key 10 and keeps the
// startHP and next tier set in the rules.
LumObjectDefinition LumObjectFamily::GetDefinition(int argHP, bool argIsTinted) const {
    const std::vector<int>& chain = argIsTinted ? tintedKeys : keys;
    LumObjectDefinition definition = rules;
    definition.uniqueKey = chain[argHP - 1];
    definition.description = (argIsTinted ? "Tinted " : "") + name + (chain.size() > 1 ? ForHP(" %", argHP) : "");
    if (argHP > 1) {
        definition.startHP = argHP;
        definition.onDamageNextObjectInHPTier = chain[argHP - 2];
    }
    if (specialType != LumSpecialType::Invalid) {
        definition.subtype = static_cast<int>(specialType);
    }
    // For a tinted object "tile" and "neighbor" set the flags that ask for the colour;
    // "neighborWithColor" asks for it on the standard object too.
    for (const std::string& cause : damagedBy) {
        if (cause == "tile") {
            (argIsTinted ? definition.damagedByTileMatchWithColor : definition.damagedByTileMatchAnyColor) = true;
        } else if (cause == "neighbor") {
            (argIsTinted ? definition.damagedByNeighborWithColor : definition.damagedByNeighborAnyColor) = true;
        } else if (cause == "neighborWithColor") {
            definition.damagedByNeighborWithColor = true;
        } else if (cause == "specials") {
            definition.damagedBySpecials = true;
        } else {
            throw DataError(fmt::format("{}: nothing is damaged by '{}'", name, cause));
        }
    }
    if (argIsTinted) {
        // A tinted twin counts towards the same goal as the standard object.
        definition.storedObjectiveUniqueKey =
            rules.storedObjectiveUniqueKey >= 0 ? rules.storedObjectiveUniqueKey : keys.front();
        definition.onDestroyedReplaceWithNewObjectIDList =
            tintedReplacedBy.value_or(rules.onDestroyedReplaceWithNewObjectIDList);
    }
    // Derived last, because the tinted branch may have swapped the replacement list.
    definition.onDestroyedReplaceWithNewObject = !definition.onDestroyedReplaceWithNewObjectIDList.empty();
    definition.onClearSpawnObjects = !definition.onClearSpawnObjectsIDList.empty();
    return definition;
}

// The objective picture is made for 1 hit point whatever argHP is, so the tiers of a family share
// one goal icon.
LumObjectData LumObjectFamily::GetObjectData(int argHP, bool argIsTinted) const {
    LumObjectData data{.definition = GetDefinition(argHP, argIsTinted),
                       .prefab = prefab,
                       .sprite = ForHP(sprite, argHP),
                       .glowSprite = ForHP(glowSprite, argHP),
                       .objectiveSprite = ForHP(objectiveSprite.empty() ? sprite : objectiveSprite, 1)};
    data.SetObjectName(data.definition.description);
    if (argIsTinted) {
        for (const std::string_view color : COLOR_NAMES) {
            // Follows the order of COLOR_NAMES: the sprite "crate_2" gives "crate_2_red" first.
            data.colorSprites.push_back(fmt::format("{}_{}", data.sprite, color));
        }
    }
    return data;
}

// An empty key list adds nothing, so a family without tintedKeys gets no twins. An unknown cause
// of damage throws at the first tier, before the family has added anything.
void LumObjectFamily::AddTo(LumObjectDefinitionLibrary& argLibrary) const {
    for (const bool isTinted : {false, true}) {
        const int order = isTinted ? tintedIntroduced.value_or(introduced) : introduced;
        for (int hp = 1; hp <= std::ssize(isTinted ? tintedKeys : keys); ++hp) {
            const LumObjectData& data = argLibrary.AddObjectData(GetObjectData(hp, isTinted));
            argLibrary.objectIntroductionOrderListText +=
                fmt::format("\n{},{},{}", data.definition.uniqueKey, data.objectName, order);
        }
    }
}

}  // namespace Lumara
