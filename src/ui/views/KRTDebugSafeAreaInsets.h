#pragma once

#include "core/Prelude.h"
#include "platform/canvas/Alignment.h"

/// A made-up safe area, for trying a layout against a cut-out.
struct KRTDebugSafeAreaInsets {
    /// Labels a set of insets; it takes no part in the result, and neither does `inverted`.
    enum class SafeAreaType { Fullscreen, iPhoneX, iPadPro11, iPadPro13, SingleEdge, DoubleEdgeAsymmetrical, Custom };

    void Fields(FieldVisitor& argField);
    /// In pixels; the whole screen unless enabled.
    Rect GetCurrSafeAreaRect() const;

    bool enabled = false;
    SafeAreaType safeAreaType = SafeAreaType::Fullscreen;
    bool inverted = false;
    /// As fractions of the screen's width or height.
    Padding portrait;
    Padding landscape;
};
