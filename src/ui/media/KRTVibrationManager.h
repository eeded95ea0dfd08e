#pragma once

#include "core/singletons/KRTSingletonManagerBehaviour.h"

enum class iOSVibrationStyle { Heavy, Medium, Light, Rigid, Soft };
enum class iOSVibrationIntensity { _20, _40, _60, _80, _100 };
/// Milliseconds.
enum class AndroidVibrationDuration { _5, _10, _15, _25, _50 };
enum class AndroidVibrationAmplitude { _16, _32, _64, _128, _255 };

/// Gives one short pulse on request. The game sets all five callbacks, which say whether and how.
class KRTVibrationManager : public KRTSingletonManagerBehaviour<KRTVibrationManager> {
public:
    bool HasVibrationFeature() const;
    void Vibrate();

    Callback<bool()> getVibrationEnabled;
    Callback<iOSVibrationStyle()> getiOSVibrationStyle;
    Callback<iOSVibrationIntensity()> getiOSVibrationIntensity;
    Callback<AndroidVibrationDuration()> getAndroidVibrationDuration;
    Callback<AndroidVibrationAmplitude()> getAndroidVibrationAmplitude;

private:
    /// The first callback that is not set, or null.
    const char* FindMissingCallback() const;
};
