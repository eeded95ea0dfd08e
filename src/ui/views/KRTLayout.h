#pragma once

#include "core/Prelude.h"
#include "platform/scene/Fields.h"

// Flags: a list of names in a template means any of them.
enum class LayoutDevices { Any = -1, Phone = 1, Tablet = 2 };
enum class LayoutOrientations { Any = -1, Portrait = 1, Landscape = 2 };
/// `SixteenNine` is every shape wider than 4:3.
enum class LayoutAspectRatios { Any = -1, FourThree = 1, SixteenNine = 2 };

/// A kind of screen, or a set of them: `{device: Tablet, orientation: Landscape}`.
struct KRTLayout {
    /// What the UI manager's layouts are before its first update. It matches nothing.
    static const KRTLayout UNSET;

    template <typename Flags>
    requires std::is_enum_v<Flags>
    static bool IsMatch(Flags argA, Flags argB) {
        const int a = static_cast<int>(argA), b = static_cast<int>(argB);
        return (a | b) < 0 || (a & b) > 0;
    }

    static bool IsMatch(const KRTLayout& argLayoutA, const KRTLayout& argLayoutB) {
        return argLayoutA != UNSET && argLayoutB != UNSET && argLayoutA.IsDeviceMatch(argLayoutB.device) &&
               argLayoutA.IsOrientationMatch(argLayoutB.orientation) &&
               argLayoutA.IsAspectRatioMatch(argLayoutB.aspectRatio);
    }

    bool IsDeviceMatch(LayoutDevices argDevice) const { return IsMatch(device, argDevice); }
    bool IsOrientationMatch(LayoutOrientations argOrientation) const { return IsMatch(orientation, argOrientation); }
    bool IsAspectRatioMatch(LayoutAspectRatios argAspectRatio) const { return IsMatch(aspectRatio, argAspectRatio); }

    /// Portrait and narrower than 4:3, as every phone is: a tablet's window of this shape is arranged as a phone.
    bool isPhoneShaped() const {
        return orientation == LayoutOrientations::Portrait && aspectRatio == LayoutAspectRatios::SixteenNine;
    }

    void Fields(FieldVisitor& argField);
    bool operator==(const KRTLayout&) const = default;

    LayoutDevices device = LayoutDevices::Any;
    LayoutOrientations orientation = LayoutOrientations::Any;
    LayoutAspectRatios aspectRatio = LayoutAspectRatios::Any;
};

inline constexpr KRTLayout KRTLayout::UNSET{LayoutDevices{}, LayoutOrientations{}, LayoutAspectRatios{}};
