/*
 * Collects the objects whose layout has changed and rebuilds them from the topmost group down.
 * `MarkDirty` finds that root and queues it; `RebuildDirty` empties the queue through
 * `RebuildNow`. Each rebuild measures from the children up and arranges from the parent down,
 * first for widths and then for heights.
 */
#include "platform/canvas/Layout.h"

#include <limits>

#include "platform/base/Statics.h"
#include "platform/canvas/Fitters.h"
#include "platform/canvas/LayoutGroup.h"

namespace platform {
namespace {

/// Layouts that keep resizing each other carry on in the next frame.
constexpr int MAX_ROUNDS = 8;

// `pending` lists each waiting root once. `running` is the object being rebuilt, or null outside a
// rebuild.
struct Rebuilds {
    std::vector<Ref<SceneObject>> pending;
    const SceneObject* running = nullptr;
};

Static<Rebuilds> rebuilds;

// The dynamic cast also finds interfaces such as `LayoutSource`, which do not derive from
// `Component`.
template <typename T>
std::vector<T*> EnabledOn(const SceneObject& object) {
    std::vector<T*> matches;
    for (const auto& component : object.components()) {
        if (T* match = component->enabled() ? dynamic_cast<T*>(component.get()) : nullptr) {
            matches.push_back(match);
        }
    }
    return matches;
}

template <typename T>
bool Has(const SceneObject& object) {
    return !EnabledOn<T>(object).empty();
}

// Climbs only while the direct parent has an enabled group. A plain object in between ends the
// climb, even if a group lies above it.
SceneObject& LayoutRootOf(SceneObject& object) {
    SceneObject* parent = object.parentObject();
    return parent && Has<LayoutGroup>(*parent) ? LayoutRootOf(*parent) : object;
}

// Children go first, since a group's answer is built from theirs. Below an object without a group
// nothing is measured.
void Measure(const SceneObject& object, int axis) {
    for (LayoutGroup* group : EnabledOn<LayoutGroup>(object)) {
        for (const auto& child : object.childObjects()) {
            if (child->activeSelf()) {
                Measure(*child, axis);
            }
        }
        group->Remeasure(axis);
    }
    // A parent that leaves its children their own size must find the fitted one.
    for (ContentSizeFitter* fitter : EnabledOn<ContentSizeFitter>(object)) {
        fitter->Arrange(axis);
    }
}

void Arrange(const SceneObject& object, int axis) {
    std::vector<LayoutController*> controllers = EnabledOn<LayoutController>(object);
    // An object without controllers ends the descent; layouts below it are roots of their own.
    if (controllers.empty()) {
        return;
    }
    // The object gets its own size before its children are placed in it.
    std::ranges::stable_partition(controllers,
                                  [](auto* controller) { return !dynamic_cast<LayoutGroup*>(controller); });
    for (LayoutController* controller : controllers) {
        controller->Arrange(axis);
    }
    for (const Ref<Transform>& child : object.transform().children()) {
        if (child && child->sceneObject().activeSelf()) {
            Arrange(child->sceneObject(), axis);
        }
    }
}

/// The answer of the highest priority so far.
struct Verdict {
    float value = 0;
    int priority = std::numeric_limits<int>::min();

    void Hear(float answer, int answerPriority) {
        // A negative answer counts as none. If priority 0 says 200 and priority 1 says 80, the
        // result is 80; at equal priority it would be 200.
        if (answer >= 0 && answerPriority >= priority) {
            value = answerPriority > priority ? answer : std::max(value, answer);
            priority = answerPriority;
        }
    }
};

}  // namespace

void LayoutController::SetDirty() const {
    Layout::MarkDirty(rectTransform());
}

LayoutSize Layout::SizeOf(const RectTransform& element, int axis) {
    // The three values are judged separately, so one component can decide the minimum and another
    // the preferred size.
    Verdict min, preferred, flexible;
    for (const LayoutSource* source : EnabledOn<LayoutSource>(element.sceneObject())) {
        const LayoutSize size = source->layoutSize(axis);
        min.Hear(size.min, source->layoutPriority());
        preferred.Hear(size.preferred, source->layoutPriority());
        flexible.Hear(size.flexible, source->layoutPriority());
    }
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

void Layout::MarkDirty(const RectTransform& element) {
    SceneObject& root = LayoutRootOf(element.sceneObject());
    std::vector<Ref<SceneObject>>& pending = rebuilds->pending;
    // Arranging changes rectangles, which marks the layout dirty again. Without the test for
    // `running`, a rebuild would keep queueing itself.
    if (&root != rebuilds->running && root.activeInHierarchy() && Has<LayoutController>(root) &&
        std::ranges::none_of(pending, [&](const Ref<SceneObject>& listed) { return listed == &root; })) {
        pending.emplace_back(root);
    }
}

void Layout::RebuildNow(RectTransform& element) {
    const SceneObject& object = element.sceneObject();
    // The previous value is put back at the end, so a rebuild started within another leaves the
    // outer one marked as running.
    const SceneObject* outer = std::exchange(rebuilds->running, &object);
    for (int axis = 0; axis < 2; ++axis) {
        Measure(object, axis);
        Arrange(object, axis);
    }
    rebuilds->running = outer;
}

void Layout::RebuildDirty() {
    for (int round = 0; round < MAX_ROUNDS && !rebuilds->pending.empty(); ++round) {
        // Taking the whole list first lets rebuilds queue more roots without disturbing this loop;
        // those wait for the next round.
        for (const Ref<SceneObject>& root : std::exchange(rebuilds->pending, {})) {
            if (root) {
                RebuildNow(root->rectTransform());
            }
        }
    }
}

}  // namespace platform
