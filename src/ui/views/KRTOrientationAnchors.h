#pragma once

#include <optional>

#include "core/Prelude.h"
#include "platform/base/Signal.h"
#include "platform/host/Screen.h"
#include "platform/scene/Component.h"

namespace platform {
class Camera;
}

/// Sits on a rectangle that fills the screen, and tells when its camera's view turns. Field: `mainCamera`, optional,
/// for a scene whose camera is not the main one (the boot scene's); without it the main camera is looked up.
class KRTOrientationChangeEvent : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void OnRectChanged() override;

    /// `AutoRotation` until the first change.
    ScreenOrientation currentScreenOrientation() const { return _currentScreenOrientation; }
    /// In pixels; 0 without a camera.
    int viewWidth() const;
    int viewHeight() const;

    Signal<> changedToLandscape;
    Signal<> changedToPortrait;

private:
    Ref<Camera> viewCamera() const;

    Ref<Camera> mainCamera;
    ScreenOrientation _currentScreenOrientation = ScreenOrientation::AutoRotation;
};

/// Gives a rectangle other anchors in each orientation. Fields: `orientationReference`, and `portrait`, `landscape` and
/// optionally `tabletPortrait` and `tabletLandscape`, each as `{min: [x, y], max: [x, y]}`.
class KRTOrientationAnchors : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateOrientationAnchors();
    void SetLandscapeOrientation() { Apply(landscape, tabletLandscape); }
    void SetPortraitOrientation() { Apply(portrait, tabletPortrait); }
    /// Decided once.
    bool isTablet();

private:
    struct Anchors {
        void Fields(FieldVisitor& argField);

        Vector2 min{0};
        Vector2 max{1};
    };

    void Apply(const Anchors& argAnchors, const std::optional<Anchors>& argTabletAnchors);

    Anchors landscape;
    Anchors portrait;
    std::optional<Anchors> tabletLandscape;
    std::optional<Anchors> tabletPortrait;
    std::optional<bool> _isTablet;
    Ref<KRTOrientationChangeEvent> orientationReference;
};
