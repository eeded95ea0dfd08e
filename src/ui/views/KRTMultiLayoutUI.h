#pragma once

// docs/popups.md shows how to add a view.

#include <functional>
#include <vector>

#include "platform/scene/Template.h"
#include "ui/views/KRTIUIView.h"
#include "ui/views/KRTMultiLayoutElementBase.h"

class KRTIMultiLayoutUI : public virtual KRTIUIView {
public:
    virtual void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) = 0;
    virtual void HandleLayoutChanged(const KRTLayout& argCurrentLayout) = 0;
};

/// The part of `KRTMultiLayoutUI` that does not depend on the class of its elements.
class KRTMultiLayoutUIBase : public Component, public KRTIMultiLayoutUI {
public:
    void Fields(FieldVisitor& argField) override;
    void OnDestroy() override;

    /// Creates the elements and shows the matching one. `InstantiateMultiLayoutUI` calls it.
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    /// Runs twice for each screen change, whether or not the view is showing.
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;
    void ShowLayout(const KRTLayout& argLayoutToShow);
    virtual void UpdateRectTransformSize(const KRTIMultiLayoutElementFull& argElementBeingDisplayed);
    virtual bool ShouldDoSafeAreaDim();

protected:
    /// Takes in the element on that object; false if it has none of the right class.
    virtual bool AddElement(const SceneObject& argObject) = 0;
    /// The first element that matches, or else the last.
    Ref<Component> FindElement(const KRTLayout& argLayoutToMatch, bool argHideMismatches) const;

    /// The layouts' templates, for a subclass to change before `Init`.
    std::vector<Template<>>& layoutPrefabList() { return layoutPrefabs; }

    std::vector<Ref<Component>> elements;
    Ref<Component> displayedElement;

private:
    void CreateElementsForLayout(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts);
    void CreateLayoutInstance(const Template<>& argPrefab);

    std::vector<Template<>> layoutPrefabs;
};

/// A view's controller. It owns an elements object for each layout of this device and shows the one that fits. It has
/// the behaviour, and applies every change to all of them, so that a rotation finds the next one in the same state.
///
/// The field `layoutPrefabs` names the elements' templates. Without it, the elements are the object's own children.
template <typename LayoutType>
class KRTMultiLayoutUI : public KRTMultiLayoutUIBase {
public:
    Ref<LayoutType> currentlyDisplayedElement() const { return displayedElement.As<LayoutType>(); }
    const std::vector<Ref<LayoutType>>& GetInstancedLayouts() const { return instancedLayouts; }

    Ref<LayoutType> GetMatchingLayout(const KRTLayout& argLayoutToMatch, bool argHideMismatches = false) const {
        return FindElement(argLayoutToMatch, argHideMismatches).template As<LayoutType>();
    }

    /// Takes a function of a `LayoutType&`, or a method and its arguments: `ForEachLayout(&Elements::SetTitle, title)`.
    template <typename Function, typename... Args>
    void ForEachLayout(const Function& argActionToPerform, const Args&... argValues) const {
        for (size_t i = 0; i < instancedLayouts.size(); ++i) {
            std::invoke(argActionToPerform, *instancedLayouts[i], argValues...);
        }
    }

protected:
    std::vector<Ref<LayoutType>> instancedLayouts;

private:
    bool AddElement(const SceneObject& argObject) final {
        const Ref<LayoutType> element = argObject.GetComponent<LayoutType>();
        if (element) {
            instancedLayouts.push_back(element);
            elements.push_back(element);
        }
        return element != nullptr;
    }
};

/// A controller for the view stack, which takes its transitions from the displayed element.
template <typename LayoutType>
class KRTPresentableMultiLayoutUI : public KRTMultiLayoutUI<LayoutType>, public virtual KRTIPresentableUIView {
public:
    std::shared_ptr<KRTPresentationParams> GetPresentationParams() override {
        return this->currentlyDisplayedElement()->GetPresentationParams();
    }
    Ref<Transform> GetPresentationTarget() override {
        return this->currentlyDisplayedElement()->GetPresentationTarget();
    }
};

/// The same with the screen darkened behind it: the base of most popups.
template <typename LayoutType>
class KRTDimmableMultiLayoutUI : public KRTPresentableMultiLayoutUI<LayoutType>, public KRTIDimmableView {
public:
    bool ShouldDoSafeAreaDim() override { return KRTMultiLayoutUIBase::ShouldDoSafeAreaDim(); }
};
