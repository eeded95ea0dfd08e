/*
 * Counts holders by key and delays destruction. When a count falls to 0 the key joins a queue with
 * a due time, and an interval timer destroys what is due. A new request before then takes the key
 * out of the queue again. The timer runs only while keys are queued.
 */
#include "ui/assets/KRTAssetReferenceCounter.h"

#include "core/timers/KRTTimerManager.h"
#include "platform/scene/FrameTime.h"

KRTAssetReferenceCounter::~KRTAssetReferenceCounter() {
    // The timer's callback captures `this`, so it must not outlive the counter.
    if (destructionCheckTimer) {
        destructionCheckTimer->Stop();
    }
}

const KRTAssetReference* KRTAssetReferenceCounter::GetReferenceAndIncrementForKey(const std::string& argKey) {
    const auto found = assetReferences.find(argKey);
    if (found == assetReferences.end()) {
        return nullptr;
    }
    ++found->second.refCount;
    // The expiry loop does not look at counts, so a key left in the queue would be destroyed while
    // held.
    std::erase(oldAssetReferences, argKey);
    return &found->second;
}

void KRTAssetReferenceCounter::AddReferenceForKey(const std::string& argKey, KRTAssetReference argReference) {
    argReference.refCount = 1;
    assetReferences.try_emplace(argKey, std::move(argReference));
}

void KRTAssetReferenceCounter::DecrementReferenceForKey(const std::string& argKey) {
    const auto found = assetReferences.find(argKey);
    // The test for 0 comes before the decrement, so a surplus call neither makes the count
    // negative nor queues the key twice. From 2 the count goes to 1 and returns; from 1 it goes to
    // 0 and continues.
    if (found == assetReferences.end() || found->second.refCount == 0 || --found->second.refCount > 0) {
        return;
    }
    // The delay is the same for each key, so the queue is also in order of due time and the expiry
    // loop can stop at the first key not yet due.
    found->second.destroyTimestamp = FrameTime::current().unscaledTime + DEFAULT_FRAME_BEFORE_DESTRUCTION;
    oldAssetReferences.push_back(argKey);
    if (!KRTTimerManager::instance()) {
        DestroyExpiredReferences();
    } else if (!destructionCheckTimer) {
        destructionCheckTimer =
            KRTIntervalTimer::StartNew(DEFAULT_FRAME_BEFORE_DESTRUCTION, [this] { DestroyExpiredReferences(); });
    }
}

void KRTAssetReferenceCounter::DestroyExpiredReferences() {
    const double now = FrameTime::current().unscaledTime;
    while (!oldAssetReferences.empty() && assetReferences.at(oldAssetReferences.front()).destroyTimestamp <= now) {
        // The entry leaves the map and the queue before `onDestroy` runs, so that call meets a
        // consistent counter.
        const auto expired = assetReferences.extract(oldAssetReferences.front());
        oldAssetReferences.pop_front();
        expired.mapped().onDestroy();
    }
    if (oldAssetReferences.empty() && destructionCheckTimer) {
        // Clearing the member lets the next count that falls to 0 start a new timer.
        std::exchange(destructionCheckTimer, nullptr)->Stop();
    }
}

void KRTAssetReferenceCounter::ExecuteForEachReference(
    const Callback<void(const std::string&, const KRTAssetReference&)>& argAction) const {
    for (const auto& [key, reference] : assetReferences) {
        argAction(key, reference);
    }
}

std::string KRTAssetReferenceCounter::Describe(const std::string& argKey, const KRTAssetReference& argReference) {
    return fmt::format("Asset: {} Type: {} RefCount: {}", argKey, argReference.asset.typeName(), argReference.refCount);
}
