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
/// something else hold one as a member and read their fields through it.
struct KRTMultiLayoutElementFields {
    void Fields(FieldVisitor& argField);

    KRTLayout layoutType;
    Ref<Transform> presentationTarget;
    std::shared_ptr<KRTPresentationParams> presentationParams;
    bool isCovering = false;
    bool constrainToSafeArea = false;
};

/// The base of a view's elements, which add references to their widgets and little else.
class KRTMultiLayoutElementBase : public Component, public KRTIMultiLayoutElementFull {
public:
    void Fields(FieldVisitor& argField) override;

    const KRTLayout& layoutType() const final { return layoutFields.layoutType; }
    Ref<Transform> GetPresentationTarget() const final { return layoutFields.presentationTarget; }
    std::shared_ptr<KRTPresentationParams> GetPresentationParams() const override {
        return layoutFields.presentationParams;
    }
    bool isCovering() const final { return layoutFields.isCovering; }
    bool constrainToSafeArea() const final { return layoutFields.constrainToSafeArea; }

    /// Poses the presentation target as its show transition leaves it.
    void ForceElementsToPresented();

private:
    KRTMultiLayoutElementFields layoutFields;
};
