#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "ui/assets/KRTAsset.h"

class KRTTimerBase;

struct KRTAssetReference {
    KRTLoadedAsset asset;
    bool loadedByBytes = false;
    /// What else to give back when the reference is destroyed.
    Action onDestroy = {};
    int refCount = 0;
    double destroyTimestamp = 0;
};

/// Counts the holders of a loader's assets by key. An asset that nobody holds is destroyed after a short grace
/// period, in which a new load takes it back.
class KRTAssetReferenceCounter {
public:
    static constexpr float DEFAULT_FRAME_BEFORE_DESTRUCTION = 0.1f;

    ~KRTAssetReferenceCounter();

    /// Null if the key has no reference.
    const KRTAssetReference* GetReferenceAndIncrementForKey(const std::string& argKey);
    /// Stores it with one holder, unless the key is taken.
    void AddReferenceForKey(const std::string& argKey, KRTAssetReference argReference);
    void DecrementReferenceForKey(const std::string& argKey);

    int Count() const { return int(assetReferences.size()); }
    bool Contains(const std::string& argKey) const { return assetReferences.contains(argKey); }
    void ExecuteForEachReference(const Callback<void(const std::string&, const KRTAssetReference&)>& argAction) const;
    /// "Asset: KEY Type: TYPE RefCount: N"
    static std::string Describe(const std::string& argKey, const KRTAssetReference& argReference);

private:
    void DestroyExpiredReferences();

    std::map<std::string, KRTAssetReference> assetReferences;
    /// The keys whose count fell to 0, oldest first.
    std::deque<std::string> oldAssetReferences;
    /// Only while references wait.
    std::shared_ptr<KRTTimerBase> destructionCheckTimer;
};
