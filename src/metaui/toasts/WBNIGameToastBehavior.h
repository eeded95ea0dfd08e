#pragma once

class WBNToastBaseConfig;

/// What the toast system asks of the game.
class WBNIGameToastBehavior {
public:
    virtual ~WBNIGameToastBehavior() = default;

    /// Despite its name, true refuses the request.
    virtual bool CanEnqueueToast(const WBNToastBaseConfig& argConfig) = 0;
    virtual bool CanDisplayToast() = 0;
    /// Whether the time of the toast on screen runs in this frame.
    virtual bool PerUpdateCanDismissToast() = 0;
};
