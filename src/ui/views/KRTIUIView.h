#pragma once

// The roles that a view can play. Every view is also a `Component`.

#include <memory>

#include "core/Prelude.h"
#include "core/singletons/KRTIUpdatable.h"
#include "platform/scene/Component.h"

class KRTPresentationParams;

class KRTIUIView : public KRTIUpdatable {};

/// A view that the UI manager can push on its stack. It is updated every frame while it is there.
class KRTIPresentableUIView : public virtual KRTIUIView {
public:
    /// It is active and on top, but not on the stack yet.
    virtual void ViewWillBeShown() {}
    virtual void ViewWasShown() {}
    virtual void ViewWillBeDismissed() {}
    /// It has left the stack and is inactive.
    virtual void ViewWasDismissed() {}
    /// Whether it took the key.
    virtual bool HandleBackButtonPressed() = 0;
    /// None shows and dismisses it without a transition.
    virtual std::shared_ptr<KRTPresentationParams> GetPresentationParams() = 0;
    /// What transitions move. Empty means the view itself.
    virtual Ref<Transform> GetPresentationTarget() = 0;
};

/// A view that has the screen darkened behind it.
class KRTIDimmableView : public virtual KRTIPresentableUIView {
public:
    virtual bool onlyDimTablet() const { return false; }
    virtual bool clickingDimmerDismissesView() const { return false; }
    /// The view dismisses itself from here.
    virtual void ViewDismissedByClickingDimmer() {}
    /// Whether it wants the opaque dimmer that blacks out the screen's unsafe edges.
    virtual bool ShouldDoSafeAreaDim() = 0;
};

/// While it covers, the views below it and the persistent ones are switched off.
class KRTIFullScreenCover {
public:
    virtual ~KRTIFullScreenCover() = default;
    virtual bool IsCovering() = 0;
};

/// A view outside the stack, such as a header, that hides while the stack covers it.
class KRTIPersistentUI : public virtual KRTIUIView {};

class KRTIPopup : public virtual KRTIPresentableUIView {};
class KRTIMenu : public virtual KRTIPresentableUIView {};

enum class KRTHandedness { Left = -1, Right = 1 };

class KRTIHandednessChangedHandler {
public:
    virtual ~KRTIHandednessChangedHandler() = default;
    virtual void HandleHandednessChanged(KRTHandedness argUpdatedHandedness) = 0;
};
