#pragma once

#include <memory>

#include "core/Prelude.h"
#include "platform/scene/Component.h"
#include "ui/views/KRTLayout.h"

class KRTPresentationParams;

/// A view's widgets as they are arranged for some layouts.
class KRTIMultiLayoutElement {
public:
    virtual ~KRTIMultiLayoutElement() = default;
    virtual const KRTLayout& layoutType() const = 0;
};

/// What a view needs of elements that it shows and moves itself. The simple interface is a virtual base, so that
/// elements of the simple kind can be extended into full ones.
class KRTIMultiLayoutElementFull : public virtual KRTIMultiLayoutElement {
public:
    virtual Ref<Transform> GetPresentationTarget() const = 0;
    virtual std::shared_ptr<KRTPresentationParams> GetPresentationParams() const = 0;
    virtual bool isCovering() const = 0;
    virtual bool constrainToSafeArea() const = 0;
};

/// What a view reads to find, show and place one of its layouts. Fields, all optional: `layoutType`,
/// `presentationTarget`, `presentationParams`, `isCovering`, `constrainToSafeArea`. Elements that must derive from
/// something else than the element base take their layout fields from here as well.
class KRTMultiLayoutElementFields : public KRTIMultiLayoutElementFull {
public:
    const KRTLayout& layoutType() const final { return _layoutType; }
    Ref<Transform> GetPresentationTarget() const final { return presentationTarget; }
    std::shared_ptr<KRTPresentationParams> GetPresentationParams() const override { return presentationParams; }
    bool isCovering() const final { return _isCovering; }
    bool constrainToSafeArea() const final { return _constrainToSafeArea; }

protected:
    void LayoutFields(FieldVisitor& argField);

private:
    KRTLayout _layoutType;
    Ref<Transform> presentationTarget;
    std::shared_ptr<KRTPresentationParams> presentationParams;
    bool _isCovering = false;
    bool _constrainToSafeArea = false;
};

/// The base of a view's elements, which add references to their widgets and little else.
class KRTMultiLayoutElementBase : public Component, public KRTMultiLayoutElementFields {
public:
    void Fields(FieldVisitor& argField) override;

    /// Poses the presentation target as its show transition leaves it.
    void ForceElementsToPresented();
};
