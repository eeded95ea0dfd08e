#pragma once

/// The seconds that passed in one frame. Game time is real time capped at 0.2 s.
class KRTTimeVals {
public:
    constexpr KRTTimeVals() = default;
    constexpr KRTTimeVals(float argDeltaGameTime, float argDeltaRealTime)
        : _deltaGameTime(argDeltaGameTime), _deltaRealTime(argDeltaRealTime) {}

    constexpr float deltaGameTime() const { return _deltaGameTime; }
    constexpr float deltaRealTime() const { return _deltaRealTime; }

    friend constexpr KRTTimeVals operator*(KRTTimeVals argA, KRTTimeVals argB) {
        return {argA._deltaGameTime * argB._deltaGameTime, argA._deltaRealTime * argB._deltaRealTime};
    }

    static const KRTTimeVals ZERO, ONE;

private:
    float _deltaGameTime = 0;
    float _deltaRealTime = 0;
};

inline constexpr KRTTimeVals KRTTimeVals::ZERO{0, 0}, KRTTimeVals::ONE{1, 1};
