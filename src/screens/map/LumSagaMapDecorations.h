#pragma once

#include <vector>

#include "core/Prelude.h"
#include "core/collections/KRTPool.h"
#include "core/random/KRTWeightedList.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/Template.h"

namespace Lumara {

enum class LumSagaMapSegmentType { NONE = -1, Left, Right };
enum class LumSagaMapDecorationZoneType { ZoneA, ZoneB, ZoneC, ZoneD, ZoneE, ZoneF, ZoneG, ZoneH };

/// A piece of scenery, laid out around the origin of the segment that shows it.
class LumSagaMapDecorationZone : public Component {
public:
    using Pool = KRTPool<Ref<LumSagaMapDecorationZone>>;

    void Fields(FieldVisitor& argField) override;
    void OnStart() override;

    void SetSourcePool(std::weak_ptr<Pool> argPool) { sourcePool = std::move(argPool); }
    /// Without a pool it is destroyed.
    void ReturnToPool();

private:
    /// An aid to laying the piece out, which players never see.
    Ref<SceneObject> guideObject;
    std::weak_ptr<Pool> sourcePool;
};

using LumSagaMapDecorationPrefab = Template<LumSagaMapDecorationZone>;

class LumWeightedSagaMapDecorationZone {
public:
    void Fields(FieldVisitor& argField);
    int weight() const { return _weight; }

    LumSagaMapDecorationPrefab zone;

private:
    int _weight = 1;
};

using LumSagaMapDecorationZoneWeightedList = KRTWeightedList<LumWeightedSagaMapDecorationZone>;

struct LumSagaMapDecorationZoneTypeDefinition {
    void Fields(FieldVisitor& argField);

    LumSagaMapDecorationZoneType zoneType = LumSagaMapDecorationZoneType::ZoneA;
    LumSagaMapDecorationZoneWeightedList zonePrefabs;
};

/// The pieces that may fill each zone of a segment.
class LumSagaMapDecorationSet : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override { argField("zoneDefinitions", zoneDefinitions); }

    /// Always the same for one segment. Empty for a zone that the set leaves bare.
    LumSagaMapDecorationPrefab GetZoneObjectForZoneType(LumSagaMapDecorationZoneType argZoneType,
                                                        int argSectionIndex) const;

private:
    static LumSagaMapDecorationPrefab GetRandomZoneObjectForSet(
        const LumSagaMapDecorationZoneTypeDefinition& argZoneDefinition, int argSectionIndex);

    std::vector<LumSagaMapDecorationZoneTypeDefinition> zoneDefinitions;
};

/// The scenery from one level on, until the next range starts.
struct LumSagaMapDecorationSetLevelRange {
    void Fields(FieldVisitor& argField);
    /// May be null.
    const LumSagaMapDecorationSet* GetDecorationSetForSegmentType(LumSagaMapSegmentType argSegmentType) const;

    std::shared_ptr<LumSagaMapDecorationSet> leftDecorationSet;
    std::shared_ptr<LumSagaMapDecorationSet> rightDecorationSet;
    int startLevelIndex = 0;
};

/// Which scenery goes with which levels.
class LumSagaMapDecorationDefinitions : public DataAsset {
public:
    /// The saga map's.
    static const LumSagaMapDecorationDefinitions& instance();

    void Fields(FieldVisitor& argField) override;

    /// Null when there are no ranges.
    const LumSagaMapDecorationSetLevelRange* GetDecorationSetForLevelIndex(int argLevelIndex) const;
    /// May be empty.
    LumSagaMapDecorationPrefab GetZoneObjectForZoneType(LumSagaMapSegmentType argSegmentType,
                                                        LumSagaMapDecorationZoneType argZoneType, int argSectionIndex,
                                                        int argFirstLevelIndex) const;

private:
    /// By rising `startLevelIndex`.
    std::vector<LumSagaMapDecorationSetLevelRange> levelRangeDecorationSets;
    /// The ranges repeat after this many levels; never, for 0.
    int loopLevelIndex = 30;
};

/// Fills a segment's zones with scenery from pools that all segments share.
class LumSagaMapDecorationGroup : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void OnSegmentIndexChanged(int argSegmentIndex, int argFirstLevelIndex);
    /// Decodes ahead the pictures of the scenery that segment would show.
    void DecodePicturesAhead(int argSegmentIndex, int argFirstLevelIndex) const;

private:
    using Pool = LumSagaMapDecorationZone::Pool;

    static Pool& GetPoolForPrefab(const LumSagaMapDecorationPrefab& argPrefab);
    /// An idle piece of that template, or a new one.
    static Ref<LumSagaMapDecorationZone> FetchPooledObjectForPrefab(const LumSagaMapDecorationPrefab& argPrefab);
    static std::shared_ptr<Pool> CreateDecorationObjectPoolForPrefab(const LumSagaMapDecorationPrefab& argPrefab);
    void GenerateForSegmentIndex(int argSegmentIndex, int argFirstLevelIndex);

    LumSagaMapSegmentType segmentType = LumSagaMapSegmentType::NONE;
    std::vector<LumSagaMapDecorationZoneType> zoneTypes{LumSagaMapDecorationZoneType::ZoneA,
                                                        LumSagaMapDecorationZoneType::ZoneB};
    std::vector<Ref<LumSagaMapDecorationZone>> zoneObjects;
};

}  // namespace Lumara
