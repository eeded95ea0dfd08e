/*
 * Watches frame times through the limiter's events and raises OnDevicePerformanceLow when their
 * average grows too far above a baseline. Each limiter update passes through ShouldMeasure, then
 * the skip counter, then the rolling average. The first average taken with a full window becomes
 * the baseline for later ones. Nothing is measured until OnAdParamsReady switches tracking on, and
 * the saved date carries the daily limit across runs.
 */
#include "core/app/KRTPerformanceMonitor.h"

#include "core/app/KRTFrameRateLimiter.h"
#include "core/app/KRTShellServices.h"
#include "core/time/KRTDateTime.h"
#include "platform/base/Parse.h"
#include "platform/scene/FrameTime.h"

namespace {

constexpr std::string_view LAST_REPORT_KEY = "last_bad_performance_date";

}  // namespace

KRTPerformanceMonitor::KRTPerformanceMonitor(Ref<KRTIAdService> argAdManager, KRTFrameRateLimiter& argFrameRateLimiter)
    : adManager(std::move(argAdManager)), frameRateLimiter(argFrameRateLimiter) {
    frameRateLimiter.OnFrameRateLimiterUpdateStart += Bind(this, &KRTPerformanceMonitor::OnFrameRateLimiterUpdateStart);
    frameRateLimiter.OnFrameRateLimiterStepDown += Bind(this, &KRTPerformanceMonitor::OnFrameRateLimiterStepDown);
}

KRTPerformanceMonitor::~KRTPerformanceMonitor() {
    // The limiter outlives this object, so its events must not keep handlers bound to it.
    frameRateLimiter.OnFrameRateLimiterUpdateStart -= Bind(this, &KRTPerformanceMonitor::OnFrameRateLimiterUpdateStart);
    frameRateLimiter.OnFrameRateLimiterStepDown -= Bind(this, &KRTPerformanceMonitor::OnFrameRateLimiterStepDown);
}

void KRTPerformanceMonitor::OnAdParamsReady() {
    badPerformanceTrackingIsOn = adManager->GetAdParamBool("bad_performance_tracking", false);
    gracePeriod = adManager->GetAdParamInt("bad_performance_grace_period", 30, 0, 60 * 60);
    rollingWindowTime = adManager->GetAdParamInt("bad_performance_rolling_window_time", 30, 1, 60 * 60);
    // Text that is not a number gives 0.5, the same as a missing setting.
    percentThreshold =
        ParseFloat(adManager->GetAdParamString("bad_performance_percent_threshold", "0.5")).value_or(0.5f);
}

void KRTPerformanceMonitor::LoadMyData(KRTIStorageReader& argReader) {
    lastBadPerformanceDateTime = argReader.GetDateTime(LAST_REPORT_KEY, {});
    hasLoggedBadPerformanceToday = lastBadPerformanceDateTime.date() == KRTDateTime::Today();
}

void KRTPerformanceMonitor::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetDateTime(LAST_REPORT_KEY, lastBadPerformanceDateTime);
}

bool KRTPerformanceMonitor::ShouldMeasure() const {
    // IsFrameRateBeingLimited is true at step 0, so its negation rejects frames at a reduced rate,
    // whose long times are intended.
    if (!badPerformanceTrackingIsOn || adManager->isShowingAd() || hasLoggedBadPerformanceToday ||
        !frameRateLimiter.IsFrameRateBeingLimited() || FrameTime::current().time <= gracePeriod) {
        return false;
    }
    const auto ui = KRTFindService<KRTIUIService>();
    return !ui || !ui->IsViewDisplayed();
}

void KRTPerformanceMonitor::OnFrameRateLimiterUpdateStart(KRTTimeVals argTimeVals) {
    if (!ShouldMeasure()) {
        return;
    }
    if (framesLeftToSkip > 0) {
        --framesLeftToSkip;
        return;
    }

    const bool windowIsFull = framesCounted >= int64_t{rollingWindowTime} * IDEAL_FPS_VALUE;
    // Counting the frame before the division keeps the divisor at least 1. Once the window is full
    // the count stands still: with 30 seconds it stays at 1800, and each new frame moves the
    // average by 1/1800 of its difference.
    framesCounted += !windowIsFull;
    deltaTimeRollingAverage =
        (argTimeVals.deltaRealTime() + deltaTimeRollingAverage * (framesCounted - 1)) / framesCounted;
    if (!windowIsFull) {
        return;
    }
    if (deltaTimeBaseline <= 0) {
        deltaTimeBaseline = deltaTimeRollingAverage;
    } else if (deltaTimeRollingAverage * percentThreshold > deltaTimeBaseline) {
        OnDevicePerformanceLow.Trigger();
        hasLoggedBadPerformanceToday = true;
        lastBadPerformanceDateTime = KRTDateTime::Now();
    }
}

void KRTPerformanceMonitor::OnFrameRateLimiterStepDown() {
    if (!frameRateLimiter.IsFrameRateBeingLimited()) {
        // The counter drops only on frames that pass ShouldMeasure, so it is the first two
        // measured frames after the return to full rate that are left out.
        framesLeftToSkip = NUM_FRAMES_TO_SKIP;
    }
}
