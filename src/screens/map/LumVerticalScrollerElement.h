#pragma once

#include <string>

#include "core/Prelude.h"
#include "core/singletons/KRTIUpdatable.h"
#include "platform/scene/Component.h"

namespace Lumara {

/// One piece of a scroller's strip. It holds a fixed number of nodes and is reused for other places in the strip.
class LumVerticalScrollerElement : public Component, public KRTIUpdatable {
public:
    /// Takes a screen position.
    using PointerListener = Callback<void(Vector2)>;

    void Fields(FieldVisitor& argField) override;
    void DoFirstUpdate() override;

    int amountOfItemsInElement() const { return _amountOfItemsInElement; }
    // In world units.
    float distanceToNextElement() const { return _distanceToNextElement; }
    float heightFromCenterToTop() const { return _heightFromCenterToTop; }
    float heightFromCenterToBot() const { return _heightFromCenterToBot; }
    float totalHeight() const { return _heightFromCenterToTop + _heightFromCenterToBot; }

    int currentIndex() const { return _currentIndex; }
    int currentStartNodeIndex() const { return _currentStartNodeIndex; }
    /// The name of its template's root, which must differ between templates.
    const std::string& originalName() const { return _originalName; }

    void UpdateCurrentIndex(int argIndex, bool argIsInfinite, int argNodeIndex);
    void UpdateLocalPosition(Vector3 argPosition) { transform().setLocalPosition(argPosition); }

    virtual void CancelPossibleButtonClicks() = 0;
    /// Has its buttons pass their touches on, so that a drag may start on one.
    virtual void HookIntoPointerEvents(const PointerListener& argOnPointerDown, const PointerListener& argOnPointerUp,
                                       const PointerListener& argOnDrag) = 0;
    virtual void Refresh() = 0;
    /// Decodes ahead the pictures it would show in that place, so that scrolling there need not wait for them. The
    /// template's prototype answers for its instances. This does the pictures below it.
    virtual void DecodePicturesAhead(int argIndex, int argNodeIndex) const;

protected:
    virtual void OnCurrentIndexUpdated(int argNodeIndex, bool argIsInfinite) = 0;

private:
    int _amountOfItemsInElement = 0;
    float _distanceToNextElement = 0;
    float _heightFromCenterToTop = 0;
    float _heightFromCenterToBot = 0;
    int _currentIndex = 0;
    int _currentStartNodeIndex = 0;
    std::string _originalName;
};

}  // namespace Lumara
