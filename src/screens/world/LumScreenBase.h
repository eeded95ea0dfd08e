#pragma once

#include "core/Prelude.h"
#include "core/singletons/KRTIUpdatable.h"
#include "platform/render/Camera.h"
#include "screens/layout/LumScreenLayoutValues.h"

namespace Lumara {

class LumScreenBackground;
class LumScreenController;

/// A screen in the world: a background, a main and a foreground camera, and whatever they look at.
class LumScreenBase : public Component, public KRTIUpdatable {
public:
    void Fields(FieldVisitor& argField) override;
    virtual void Init(Ref<LumScreenController> argScreenController) { screenController = argScreenController; }

    Ref<Camera> screenCamera() const { return _screenCamera; }
    /// Draws over the HUD.
    Ref<Camera> foregroundCamera() const { return _foregroundCamera; }
    Ref<LumScreenBackground> background() const { return _background; }
    /// The cameras that draw under the HUD.
    std::vector<Ref<Camera>> sceneCameras() const;
    /// Null before `Init`.
    const LumScreenLayoutValues* layoutValues() const;

    virtual void ShowImmediately() { ToggleScreenImmediately(true); }
    virtual void HideImmediately() { ToggleScreenImmediately(false); }
    virtual void ToggleScreenImmediately(bool argIsShown);
    virtual void UpdateLayout(const LumScreenLayoutValues& argLayoutValues) = 0;
    /// Of all three cameras.
    virtual void SetCameraOrthographicSize(float argSize);
    virtual void OnScreenTransitionStateChanged(bool argIsPlaying) = 0;

protected:
    Ref<LumScreenController> screenController;

private:
    Ref<Camera> _screenCamera;
    Ref<Camera> _foregroundCamera;
    Ref<LumScreenBackground> _background;
};

}  // namespace Lumara
