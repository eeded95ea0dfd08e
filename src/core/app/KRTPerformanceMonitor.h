#pragma once

#include "core/events/KRTEvent.h"
#include "core/singletons/KRTTimeVals.h"
#include "core/storage/KRTISaveable.h"

class KRTFrameRateLimiter;
class KRTIAdService;

/// Reports, once a day at most, that frames at the full rate have become much slower than they were
/// at the start of the run. The limiter must outlive it.
class KRTPerformanceMonitor : public Object, public KRTISaveable {
public:
    KRTPerformanceMonitor(Ref<KRTIAdService> argAdManager, KRTFrameRateLimiter& argFrameRateLimiter);
    ~KRTPerformanceMonitor() override;

    void OnAdParamsReady();
    void LoadMyData(KRTIStorageReader& argReader) override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;

    KRTEvent<> OnDevicePerformanceLow;

private:
    static constexpr int NUM_FRAMES_TO_SKIP = 2;
    static constexpr int IDEAL_FPS_VALUE = 60;

    bool ShouldMeasure() const;
    void OnFrameRateLimiterUpdateStart(KRTTimeVals argTimeVals);
    void OnFrameRateLimiterStepDown();

    Ref<KRTIAdService> adManager;
    KRTFrameRateLimiter& frameRateLimiter;
    bool badPerformanceTrackingIsOn = false;
    int gracePeriod = 0;
    int rollingWindowTime = 0;
    float percentThreshold = 0;
    int framesLeftToSkip = 0;
    int framesCounted = 0;
    float deltaTimeRollingAverage = 0;
    float deltaTimeBaseline = 0;
    bool hasLoggedBadPerformanceToday = false;
    DateTime lastBadPerformanceDateTime;
};
