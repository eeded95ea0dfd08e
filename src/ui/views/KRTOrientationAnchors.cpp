/*
 * Signals when a camera's view changes between portrait and landscape, and lets rectangles swap
 * their anchors in answer. The event component compares the view's width and height whenever its
 * own rectangle changes, and stores the orientation before signalling. The anchor components
 * listen only while enabled, and read the stored orientation on enabling to make up for signals
 * they missed.
 */
#include "ui/views/KRTOrientationAnchors.h"

#include "core/screen/KRTScreen.h"
#include "platform/render/Camera.h"

REGISTER_COMPONENT(KRTOrientationChangeEvent);
REGISTER_COMPONENT(KRTOrientationAnchors);

void KRTOrientationChangeEvent::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("mainCamera", mainCamera, Optional);
}

Ref<Camera> KRTOrientationChangeEvent::viewCamera() const {
    return mainCamera ? mainCamera : Camera::main();
}

int KRTOrientationChangeEvent::viewWidth() const {
    const auto camera = viewCamera();
    return camera ? camera->pixelWidth() : 0;
}

int KRTOrientationChangeEvent::viewHeight() const {
    const auto camera = viewCamera();
    return camera ? camera->pixelHeight() : 0;
}

void KRTOrientationChangeEvent::OnRectChanged() {
    const int width = viewWidth(), height = viewHeight();
    const auto orientation = width < height ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
    // The stored value starts as `AutoRotation`, so the first change while enabled signals. A
    // square view, say 800 by 800, counts as landscape and signals at every rectangle change; so
    // does a missing camera, which gives 0 by 0.
    if (enabled() && (orientation != _currentScreenOrientation || width == height)) {
        // Set before the signal, so that a handler which asks for the current orientation gets the
        // new one.
        _currentScreenOrientation = orientation;
        (width < height ? changedToPortrait : changedToLandscape).Trigger();
    }
}

void KRTOrientationAnchors::Anchors::Fields(FieldVisitor& argField) {
    argField("min", min);
    argField("max", max);
}

void KRTOrientationAnchors::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("landscape", landscape);
    argField("portrait", portrait);
    argField("tabletLandscape", tabletLandscape);
    argField("tabletPortrait", tabletPortrait);
    argField("orientationReference", orientationReference);
}

void KRTOrientationAnchors::OnEnable() {
    orientationReference->changedToLandscape += Bind(this, &KRTOrientationAnchors::SetLandscapeOrientation);
    orientationReference->changedToPortrait += Bind(this, &KRTOrientationAnchors::SetPortraitOrientation);
    UpdateOrientationAnchors();
}

void KRTOrientationAnchors::OnDisable() {
    if (orientationReference) {
        orientationReference->changedToLandscape -= Bind(this, &KRTOrientationAnchors::SetLandscapeOrientation);
        orientationReference->changedToPortrait -= Bind(this, &KRTOrientationAnchors::SetPortraitOrientation);
    }
}

void KRTOrientationAnchors::UpdateOrientationAnchors() {
    // Until the reference has seen a change it still holds `AutoRotation`, which takes the
    // portrait branch.
    if (orientationReference->currentScreenOrientation() == ScreenOrientation::LandscapeLeft) {
        SetLandscapeOrientation();
    } else {
        SetPortraitOrientation();
    }
}

bool KRTOrientationAnchors::isTablet() {
    if (!_isTablet) {
        _isTablet = KRTUtil::IsDeviceTablet();
    }
    return *_isTablet;
}

void KRTOrientationAnchors::Apply(const Anchors& argAnchors, const std::optional<Anchors>& argTabletAnchors) {
    // The setters are public and may be called while this is off; `OnEnable` then applies the
    // right anchors later.
    if (isActiveAndEnabled()) {
        // A tablet without anchors of its own for this orientation uses the ordinary ones.
        const Anchors& anchors = argTabletAnchors && isTablet() ? *argTabletAnchors : argAnchors;
        rectTransform().setAnchorMin(anchors.min);
        rectTransform().setAnchorMax(anchors.max);
    }
}
