/*
 * Holds the catalogue of board objects and answers searches by key, colour and special type. The
 * entries own the data in list order, while a hash map and a table indexed by key point at the
 * same objects for fast lookup. Loading expands the families into entries, and records can later
 * update or extend them. One library at a time is in use, reached through a static pointer.
 * Changes to the lookups or to that choice raise a shared counter, which tells definitions to work
 * out their lowest tier again.
 */
#include "engine/objects/LumObjectDefinitionLibrary.h"

#include "core/util/StringExtensions.h"
#include "engine/objects/LumObjectFamily.h"
#include "engine/records/LumEngineExtensions.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/base/Range.h"
#include "platform/base/Strings.h"

namespace Lumara {
namespace {

Static<std::shared_ptr<LumObjectDefinitionLibrary>> cachedInstance;

/// A reboot lets go of the library in use, which counts as a change like any other.
const struct ForgetOnReset {
    ForgetOnReset() {
        // Going through SetCachedInstance clears the plain pointer behind Current() as well, so it
        // cannot outlive the library that the shared pointer releases.
        OnResetStatics([] { LumObjectDefinitionLibrary::SetCachedInstance(nullptr); });
    }
} FORGET_ON_RESET;

/// Keys below it are found by index; the catalogue's run to a few thousand.
constexpr int MAX_INDEXED_KEY = 1 << 16;

const LumObjectDefinition* DefinitionOf(const LumObjectData* argData) {
    return argData ? &argData->definition : nullptr;
}

// Goes through the entries in list order, so among several matches the first wins, and sorting the
// library can change which one that is.
template <class Check>
const LumObjectData* FindFirst(const LumObjectDefinitionLibrary& argLibrary, Check argCheck) {
    for (const auto& data : argLibrary.objectDataList()) {
        if (argCheck(data->definition)) {
            return data.get();
        }
    }
    return nullptr;
}

// A line "5,Rock,2" maps key 5 to order 2; the name is ignored but must hold no comma, which would
// shift the order out of the third field. Lines whose key or order is negative or no number are
// skipped, which lets a heading line pass.
std::unordered_map<int, int> ParseIntroductionOrder(std::string_view argText) {
    std::unordered_map<int, int> orderByKey;
    for (const std::string& line : Strings::Split(argText, '\n', Strings::Empties::Drop)) {
        const std::vector<std::string> fields = Strings::Split(line, ',');
        if (fields.size() < 3) {
            throw DataError("An introduction order line needs a key, a name and an order: " + line);
        }
        const int key = StringExtensions::ToInt32(fields[0], -1);
        const int order = StringExtensions::ToInt32(fields[2], -1);
        if (key >= 0 && order >= 0 && !orderByKey.emplace(key, order).second) {
            throw DataError("The introduction order lists a key twice: " + line);
        }
    }
    return orderByKey;
}

}  // namespace

REGISTER_ASSET(LumObjectDefinitionLibrary);

LumObjectDefinitionLibrary* LumObjectDefinitionLibrary::Instance() {
    return cachedInstance->get();
}

int LumObjectDefinitionLibrary::ReadDefinitionKey(const Json& argDict, std::string_view argKey, int argDefault) {
    const int key = LumEngineExtensions::GetIntValue(argDict, argKey, argDefault, -1, std::numeric_limits<int>::max());
    // With no library in use there is nothing to check against, so the key is returned as read.
    if (key >= 0 && current && !current->GetObjectDataForKey(key)) {
        throw std::out_of_range("No object has the key " + std::to_string(key) + " of " + std::string(argKey));
    }
    return key;
}

void LumObjectDefinitionLibrary::ThrowNoneInUse() {
    throw std::logic_error("No object definition library is in use");
}

void LumObjectDefinitionLibrary::SetCachedInstance(std::shared_ptr<LumObjectDefinitionLibrary> argLibrary) {
    *cachedInstance = std::move(argLibrary);
    // Taken from cachedInstance because argLibrary is empty after the move.
    current = cachedInstance->get();
    ++numChanges;
}

// The asset is loaded in full before the switch, so if loading throws, the previous library stays
// in use.
void LumObjectDefinitionLibrary::UseGameCatalogue() {
    SetCachedInstance(LoadAsset<LumObjectDefinitionLibrary>(ASSET_NAME));
}

const LumObjectData* LumObjectDefinitionLibrary::FindOutsideTable(int argKey) const {
    // Index grows the table to fit each key in this range, so one that lies beyond its end belongs
    // to no entry. Only negative keys and those from 65536 up need the hash map.
    if (argKey >= 0 && argKey < MAX_INDEXED_KEY) {
        return nullptr;
    }
    const auto found = objectDataDict.find(argKey);
    return found == objectDataDict.end() ? nullptr : found->second;
}

const LumObjectData* LumObjectDefinitionLibrary::FindGemDataForColorIndex(int argColorIndex) const {
    return FindFirst(*this, [argColorIndex](const LumObjectDefinition& argDefinition) {
        return argDefinition.category == LumObjectCategory::Gem && argDefinition.colorIndex == argColorIndex;
    });
}

const LumObjectDefinition* LumObjectDefinitionLibrary::FindGemDefinitionForColorIndex(int argColorIndex) const {
    return DefinitionOf(FindGemDataForColorIndex(argColorIndex));
}

const LumObjectDefinition* LumObjectDefinitionLibrary::FindSpecialDefinitionForType(
    LumSpecialType argSpecialType) const {
    return DefinitionOf(FindFirst(*this, [argSpecialType](const LumObjectDefinition& argDefinition) {
        return argDefinition.category == LumObjectCategory::Special &&
               argDefinition.subtype == static_cast<int>(argSpecialType);
    }));
}

// Parsed on the first call and kept, so later edits to the text do not show. If parsing throws,
// nothing is kept and the next call tries again.
const std::unordered_map<int, int>& LumObjectDefinitionLibrary::GetObjectIntroductionOrderMap() const {
    if (!objectIntroductionOrderMap) {
        objectIntroductionOrderMap = ParseIntroductionOrder(objectIntroductionOrderListText);
    }
    return *objectIntroductionOrderMap;
}

// The returned reference stays valid as the list grows or is sorted, because each entry has its
// own allocation. A key already present is not refused: both entries stay in the list and lookups
// find the new one.
LumObjectData& LumObjectDefinitionLibrary::AddObjectData(LumObjectData argData) {
    LumObjectData& data = *entries.emplace_back(std::make_unique<LumObjectData>(std::move(argData)));
    Index(data);
    return data;
}

void LumObjectDefinitionLibrary::Index(LumObjectData& argData) {
    ++numChanges;
    const int key = argData.definition.uniqueKey;
    objectDataDict[key] = &argData;
    if (key >= 0 && key < MAX_INDEXED_KEY) {
        if (key >= std::ssize(objectDataByKey)) {
            // New slots are null, which reads as not found. Key 901 in an empty table makes 902
            // slots, with only the last one filled.
            objectDataByKey.resize(static_cast<std::size_t>(key) + 1);
        }
        objectDataByKey[key] = &argData;
    }
}

void LumObjectDefinitionLibrary::RebuildLookupTable() {
    // Counted here as well, since an empty library never reaches the count in Index.
    ++numChanges;
    objectDataDict.clear();
    objectDataByKey.clear();
    for (const auto& data : entries) {
        Index(*data);
    }
}

void LumObjectDefinitionLibrary::ClearAllObjectData() {
    // The entries must go first: a rebuild before this would fill the lookups with pointers to
    // entries about to be destroyed.
    entries.clear();
    RebuildLookupTable();
}

void LumObjectDefinitionLibrary::UpdateLibraryUsingImportFile() {
    if (!definitionsImportJSONFile.empty()) {
        ILumSerializableExtensions::LoadDataFromJson(*this, Files::Read(Paths::Asset(definitionsImportJSONFile)));
    }
}

void LumObjectDefinitionLibrary::UpdateLibrarySortByUniqueKeys() {
    // Only the owning pointers move, so the lookups stay valid without a rebuild. The stable sort
    // keeps entries with equal keys in order, so the later one still wins when the lookups are
    // rebuilt.
    std::ranges::stable_sort(entries, {}, [](const auto& argData) { return argData->definition.uniqueKey; });
}

// Writes definitions only, without templates or sprites. Entries that share a key share one
// record, and the last one written stays.
void LumObjectDefinitionLibrary::SaveData(Json& argDict) const {
    for (const auto& data : entries) {
        argDict[std::to_string(data->definition.uniqueKey)] = ILumSerializableExtensions::SaveData(data->definition);
    }
}

void LumObjectDefinitionLibrary::LoadData(const Json& argDict) {
    // Read from the assets, or within the save that holds them, whose report then tells them.
    Ranges::RangeReport report("The object definitions");
    for (const auto& [keyText, record] : argDict.AsObject()) {
        const int key = StringExtensions::ToInt32(keyText, -1);
        if (key < 0) {
            continue;
        }
        const auto known = objectDataDict.find(key);
        // The record is read into a copy, so a record that throws leaves the known entry as it
        // was. An entry that is already known keeps its templates and sprites.
        LumObjectDefinition definition =
            known != objectDataDict.end() ? known->second->definition : LumObjectDefinition{.uniqueKey = key};
        definition.LoadData(record);
        LumObjectData& data =
            known != objectDataDict.end() ? *known->second : AddObjectData({.definition = definition});
        data.definition = definition;
        data.SetObjectName(definition.description);
    }
    // A record can carry a UNIQUE_KEY that differs from the name it is filed under, so the lookups
    // are built afresh from the final keys.
    RebuildLookupTable();
}

void LumObjectDefinitionLibrary::Fields(FieldVisitor& argField) {
    argField("basicGemViewPrefab", basicGemViewPrefab);
    argField("defaultObstacleViewPrefab", defaultObstacleViewPrefab);
    argField("definitionsImportJSONFile", definitionsImportJSONFile);
    argField("objectIntroductionOrderListText", objectIntroductionOrderListText);
    argField("families", families);
}

void LumObjectDefinitionLibrary::OnLoaded() {
    // The exchange leaves families empty, so the raw node is not kept once its entries are made.
    for (const LumObjectFamily& family : LoadValue<std::vector<LumObjectFamily>>(std::exchange(families, {}))) {
        family.AddTo(*this);
    }
}

}  // namespace Lumara
