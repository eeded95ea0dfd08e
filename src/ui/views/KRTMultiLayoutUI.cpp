/*
 * Keeps one element per layout and shows the one that fits the current screen. `Init` comes first:
 * it gathers the elements, from templates or from the object's children, shows one, and then
 * subscribes to the manager's layout changes. Each change goes through `FindElement`, which also
 * switches the others off, then sizes and activates the choice and poses it as fully presented.
 * `displayedElement` carries that choice to the later queries.
 */
#include "ui/views/KRTMultiLayoutUI.h"

#include "core/screen/KRTAppScreenManager.h"
#include "ui/views/KRTUIManager.h"

namespace {

bool ServesDevice(const Template<>& argPrefab, LayoutDevices argDevice) {
    const auto element = argPrefab ? argPrefab->GetComponent<KRTIMultiLayoutElement>() : nullptr;
    return element && element->layoutType().IsDeviceMatch(argDevice);
}

}  // namespace

void KRTMultiLayoutUIBase::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("layoutPrefabs", layoutPrefabs);
}

void KRTMultiLayoutUIBase::OnDestroy() {
    if (const auto manager = KRTUIManager::instance()) {
        // The binding holds this view, so it must go before the view does.
        manager->onLayoutChanged -= Bind(this, &KRTMultiLayoutUIBase::HandleLayoutChanged);
    }
}

void KRTMultiLayoutUIBase::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    if (layoutPrefabs.empty()) {
        for (const auto& child : sceneObject().childObjects()) {
            AddElement(*child);
        }
    } else {
        CreateElementsForLayout(argCurrentLayout, argSupportedLayouts);
    }
    // `ShowLayout` uses the found element unchecked, so an empty list has to stop here.
    if (elements.empty()) {
        throw DataError(name() + " has no layout with elements of its class");
    }
    HandleLayoutChanged(argCurrentLayout);
    // Before there is a manager, as on the boot screen, the one layout stays.
    if (const auto manager = KRTUIManager::instance()) {
        manager->onLayoutChanged += Bind(this, &KRTMultiLayoutUIBase::HandleLayoutChanged);
    }
}

void KRTMultiLayoutUIBase::CreateElementsForLayout(const KRTLayout& argCurrentLayout,
                                                   const KRTLayout& argSupportedLayouts) {
    if (argCurrentLayout != KRTLayout::UNSET && argSupportedLayouts != KRTLayout::UNSET) {
        // Runs backwards because erasing shifts only entries already visited. Elements therefore
        // end up in reverse template order: with templates for phone, tablet portrait and tablet
        // landscape, a tablet gets landscape, then portrait, and the phone one is dropped. The
        // fallback to the last element then picks portrait.
        for (auto i = std::ssize(layoutPrefabs) - 1; i >= 0; --i) {
            if (ServesDevice(layoutPrefabs[i], argSupportedLayouts.device)) {
                CreateLayoutInstance(layoutPrefabs[i]);
            } else if (layoutPrefabs.size() > 1) {
                // The last remaining template is kept even if it doesn't serve the device, so that
                // there is something to create below.
                layoutPrefabs.erase(layoutPrefabs.begin() + i);
            }
        }
    }
    if (elements.empty()) {
        // When no template served the device, this is the first one, the only one left. With an
        // unset layout nothing was erased, and it is the last.
        CreateLayoutInstance(layoutPrefabs.back());
    }
}

void KRTMultiLayoutUIBase::CreateLayoutInstance(const Template<>& argPrefab) {
    if (!AddElement(*argPrefab.Instantiate(transform()))) {
        throw DataError(argPrefab.name() + " lacks the elements of " + name());
    }
}

Ref<Component> KRTMultiLayoutUIBase::FindElement(const KRTLayout& argLayoutToMatch, bool argHideMismatches) const {
    Ref<Component> match;
    for (const Ref<Component>& element : elements) {
        if (!match && KRTLayout::IsMatch(element.As<KRTIMultiLayoutElement>()->layoutType(), argLayoutToMatch)) {
            match = element;
        } else if (argHideMismatches) {
            // Also switches off later elements that match, since the first match wins.
            element->sceneObject().SetActive(false);
        }
    }
    // With hiding on, this fallback was switched off by the loop too; `ShowLayout` activates it
    // again.
    return match || elements.empty() ? match : elements.back();
}

void KRTMultiLayoutUIBase::ShowLayout(const KRTLayout& argLayoutToShow) {
    displayedElement = FindElement(argLayoutToShow, true);
    if (const auto full = displayedElement.As<KRTIMultiLayoutElementFull>()) {
        UpdateRectTransformSize(*full);
    }
    displayedElement->sceneObject().SetActive(true);
}

void KRTMultiLayoutUIBase::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    ShowLayout(argCurrentLayout);
    if (const auto element = displayedElement.As<KRTMultiLayoutElementBase>()) {
        element->ForceElementsToPresented();
    }
}

void KRTMultiLayoutUIBase::UpdateRectTransformSize(const KRTIMultiLayoutElementFull& argElementBeingDisplayed) {
    const auto manager = KRTUIManager::instance();
    if (argElementBeingDisplayed.constrainToSafeArea() && manager) {
        manager->UpdateFullscreenRectTransformToSafeAreaSize(rectTransform());
    } else {
        rectTransform().SetOffsets({}, {});
    }
}

bool KRTMultiLayoutUIBase::ShouldDoSafeAreaDim() {
    const Rect safeArea = KRTAppScreenManager::instance()->GetSafeAreaRect();
    if (safeArea.width >= Screen::width() && safeArea.height >= Screen::height()) {
        return false;
    }
    const auto element = displayedElement.As<KRTIMultiLayoutElementFull>();
    // This base isn't dimmable itself, so the cast asks whether the complete view is.
    return element && element->isCovering() && element->constrainToSafeArea() && dynamic_cast<KRTIDimmableView*>(this);
}
