/*
 * Fills the zones of a map segment with scenery pieces taken from pools. A
 * LumSagaMapDecorationGroup is told its new segment index and first level, gives back the pieces
 * it holds, and asks LumSagaMapDecorationDefinitions for a template for each of its zone types.
 * The level picks a range, the segment's side picks a set within it, and the section index seeds
 * the weighted pick. The pools sit in one table that the groups share, so a piece given back by
 * one segment can turn up in another. Lookups go through LumSagaMap::instance(), so the map must
 * exist before a group is filled.
 */
#include "screens/map/LumSagaMapDecorations.h"

#include "platform/render/SpriteRenderer.h"

#include <map>

#include "screens/map/LumSagaMap.h"
#include "screens/map/LumSagaMapDefinitions.h"

namespace Lumara {

namespace {

using Zone = Ref<LumSagaMapDecorationZone>;

// Keyed by template name, so templates of the same name share a pool. An entry is made on the
// first request for its template.
Static<std::map<std::string, std::shared_ptr<LumSagaMapDecorationZone::Pool>>> decorationObjectPoolTable;
Static<Ref<Transform>> decorationPoolMasterContainer;

// Gives a pool's idle pieces a parent of their own. The master above them is made along with the
// first pool and hangs under the map's transform.
Ref<Transform> CreatePoolContainer(const std::string& argPrefabName) {
    Ref<Transform>& master = *decorationPoolMasterContainer;
    if (!master) {
        master = SceneObject::Create("[Decoration Pools]", LumSagaMap::instance()->transform())->transform();
    }
    return SceneObject::Create("[Pool " + argPrefabName + "]", master)->transform();
}

// The name shows a piece's state in the scene tree: new, fetched or pooled.
void SetState(const Zone& argZone, std::string argName, bool argIsActive) {
    argZone->sceneObject().setName(std::move(argName));
    argZone->sceneObject().SetActive(argIsActive);
}

}  // namespace

REGISTER_COMPONENT(LumSagaMapDecorationZone);
REGISTER_COMPONENT(LumSagaMapDecorationGroup);
REGISTER_ASSET(LumSagaMapDecorationSet);
REGISTER_ASSET(LumSagaMapDecorationDefinitions);

void LumSagaMapDecorationZone::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("guideObject", guideObject, Optional);
}

void LumSagaMapDecorationZone::OnStart() {
    if (guideObject) {
        guideObject->SetActive(false);
    }
}

// The pool is held weakly, so a piece may outlive it; the lock then fails and the piece destroys
// itself instead.
void LumSagaMapDecorationZone::ReturnToPool() {
    if (const auto pool = sourcePool.lock()) {
        pool->Return(this);
    } else {
        sceneObject().Destroy();
    }
}

void LumWeightedSagaMapDecorationZone::Fields(FieldVisitor& argField) {
    argField("zone", zone);
    argField("weight", _weight);
}

void LumSagaMapDecorationZoneTypeDefinition::Fields(FieldVisitor& argField) {
    argField("zoneType", zoneType, Required);
    argField("zonePrefabs", zonePrefabs, Required);
}

// The first definition with a matching zone type wins; later ones of the same type are not
// reached.
LumSagaMapDecorationPrefab LumSagaMapDecorationSet::GetZoneObjectForZoneType(LumSagaMapDecorationZoneType argZoneType,
                                                                             int argSectionIndex) const {
    const auto found =
        std::ranges::find(zoneDefinitions, argZoneType, &LumSagaMapDecorationZoneTypeDefinition::zoneType);
    return found == zoneDefinitions.end() ? LumSagaMapDecorationPrefab()
                                          : GetRandomZoneObjectForSet(*found, argSectionIndex);
}

// Halving the index with its remainder added pairs the sections: 1 and 2 both give 1, 3 and 4 both
// give 2, while section 0 stands alone with 0. With a decorationGenerationSeed of -1, sections 3
// and 4 thus draw with seed 1. As the seed depends on nothing else, a segment that scrolls away
// and back gets the same pieces.
LumSagaMapDecorationPrefab LumSagaMapDecorationSet::GetRandomZoneObjectForSet(
    const LumSagaMapDecorationZoneTypeDefinition& argZoneDefinition, int argSectionIndex) {
    // A left bend and the right one after it share a seed.
    const int seed =
        argSectionIndex / 2 + argSectionIndex % 2 + LumSagaMapDefinitions::instance().decorationGenerationSeed;
    const LumWeightedSagaMapDecorationZone* pick = argZoneDefinition.zonePrefabs.GetRandomItem(seed);
    return pick ? pick->zone : LumSagaMapDecorationPrefab();
}

void LumSagaMapDecorationSetLevelRange::Fields(FieldVisitor& argField) {
    argField("leftDecorationSet", leftDecorationSet, Optional);
    argField("rightDecorationSet", rightDecorationSet, Optional);
    argField("startLevelIndex", startLevelIndex);
}

// NONE has no side and gives null, which leaves the segment bare.
const LumSagaMapDecorationSet* LumSagaMapDecorationSetLevelRange::GetDecorationSetForSegmentType(
    LumSagaMapSegmentType argSegmentType) const {
    return argSegmentType == LumSagaMapSegmentType::Left    ? leftDecorationSet.get()
           : argSegmentType == LumSagaMapSegmentType::Right ? rightDecorationSet.get()
                                                            : nullptr;
}

// Needs a map whose definitions have decorationDefinitions set.
const LumSagaMapDecorationDefinitions& LumSagaMapDecorationDefinitions::instance() {
    return *LumSagaMapDefinitions::instance().decorationDefinitions;
}

void LumSagaMapDecorationDefinitions::Fields(FieldVisitor& argField) {
    argField("levelRangeDecorationSets", levelRangeDecorationSets);
    argField("loopLevelIndex", loopLevelIndex);
}

// Picks the last range that starts at or below the level, after folding the level into the loop.
// With a loop of 30 and ranges starting at 0, 10 and 20, level 47 becomes 17 and gets the range
// that starts at 10.
const LumSagaMapDecorationSetLevelRange* LumSagaMapDecorationDefinitions::GetDecorationSetForLevelIndex(
    int argLevelIndex) const {
    // The test keeps a loop length of 0 out of the remainder.
    const int levelInLoop = loopLevelIndex > 0 ? argLevelIndex % loopLevelIndex : argLevelIndex;
    const LumSagaMapDecorationSetLevelRange* reached = nullptr;
    for (const LumSagaMapDecorationSetLevelRange& range : levelRangeDecorationSets) {
        // Stopping at the first range that starts too late relies on the rising order. The first
        // range is taken without a look at its start, so levels below it get it too.
        if (reached && levelInLoop < range.startLevelIndex) {
            break;
        }
        reached = &range;
    }
    return reached;
}

LumSagaMapDecorationPrefab LumSagaMapDecorationDefinitions::GetZoneObjectForZoneType(
    LumSagaMapSegmentType argSegmentType, LumSagaMapDecorationZoneType argZoneType, int argSectionIndex,
    int argFirstLevelIndex) const {
    const LumSagaMapDecorationSetLevelRange* range = GetDecorationSetForLevelIndex(argFirstLevelIndex);
    const LumSagaMapDecorationSet* set = range ? range->GetDecorationSetForSegmentType(argSegmentType) : nullptr;
    return set ? set->GetZoneObjectForZoneType(argZoneType, argSectionIndex) : LumSagaMapDecorationPrefab();
}

void LumSagaMapDecorationGroup::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("segmentType", segmentType);
    argField("zoneTypes", zoneTypes);
}

void LumSagaMapDecorationGroup::OnSegmentIndexChanged(int argSegmentIndex, int argFirstLevelIndex) {
    // The list is emptied before the new pieces are added, so a piece that has gone back is no
    // longer held here. Giving back comes before fetching, which lets the same pieces serve the
    // new segment.
    for (const Zone& zone : std::exchange(zoneObjects, {})) {
        zone->ReturnToPool();
    }
    GenerateForSegmentIndex(argSegmentIndex, argFirstLevelIndex);
}

// Makes the same lookup as GenerateForSegmentIndex, so it must be given the same arguments to warm
// the right pictures. It works on the template's prototype and takes nothing from the pools.
void LumSagaMapDecorationGroup::DecodePicturesAhead(int argSegmentIndex, int argFirstLevelIndex) const {
    for (const LumSagaMapDecorationZoneType zoneType : zoneTypes) {
        const LumSagaMapDecorationPrefab prefab = LumSagaMapDecorationDefinitions::instance().GetZoneObjectForZoneType(
            segmentType, zoneType, argSegmentIndex, argFirstLevelIndex);
        if (prefab) {
            DecodeSpritesAhead(prefab.prototype()->sceneObject());
        }
    }
}

void LumSagaMapDecorationGroup::GenerateForSegmentIndex(int argSegmentIndex, int argFirstLevelIndex) {
    for (const LumSagaMapDecorationZoneType zoneType : zoneTypes) {
        const LumSagaMapDecorationPrefab prefab = LumSagaMapDecorationDefinitions::instance().GetZoneObjectForZoneType(
            segmentType, zoneType, argSegmentIndex, argFirstLevelIndex);
        if (prefab) {
            const Zone zone = FetchPooledObjectForPrefab(prefab);
            // A pooled piece comes with its container as parent. It is moved under this segment
            // with its local placement kept, then set on the segment's origin, around which it was
            // laid out.
            zone->transform().SetParent(transform(), false);
            zone->transform().setLocalPosition(Vector3(0));
            zoneObjects.push_back(zone);
        }
    }
}

LumSagaMapDecorationGroup::Pool& LumSagaMapDecorationGroup::GetPoolForPrefab(
    const LumSagaMapDecorationPrefab& argPrefab) {
    std::shared_ptr<Pool>& pool = (*decorationObjectPoolTable)[argPrefab.name()];
    if (!pool) {
        pool = CreateDecorationObjectPoolForPrefab(argPrefab);
    }
    return *pool;
}

Zone LumSagaMapDecorationGroup::FetchPooledObjectForPrefab(const LumSagaMapDecorationPrefab& argPrefab) {
    return GetPoolForPrefab(argPrefab).Fetch();
}

// The four callbacks make, destroy, fetch and take back a piece. A new piece starts inactive under
// the container and is switched on when fetched.
std::shared_ptr<LumSagaMapDecorationGroup::Pool> LumSagaMapDecorationGroup::CreateDecorationObjectPoolForPrefab(
    const LumSagaMapDecorationPrefab& argPrefab) {
    const Ref<Transform> container = CreatePoolContainer(argPrefab->name());
    const auto pool = std::make_shared<Pool>();
    // The pool keeps this callback, so a shared pointer to the pool inside it would keep the pool
    // alive for good; hence the weak one.
    pool->Init(
        [argPrefab, container, source = std::weak_ptr(pool)] {
            const Zone zone = argPrefab.Instantiate(container);
            SetState(zone, "[New]", false);
            zone->SetSourcePool(source);
            return zone;
        },
        [](const Zone& argZone) { argZone->sceneObject().Destroy(); },
        [](const Zone& argZone) { SetState(argZone, "[Fetched]", true); },
        [container](const Zone& argZone) {
            SetState(argZone, "[Pooled]", false);
            // Moving the piece back under the container detaches it from the segment that showed
            // it.
            argZone->transform().SetParent(container, false);
        });
    return pool;
}

}  // namespace Lumara
