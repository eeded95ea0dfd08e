/*
 * Flattens a canvas's objects into one array in drawing order, parents before children, and uses
 * it both to draw and to find what lies under a point. Draw and Raycast each call Refresh first,
 * which gathers the nodes again when the scene's structure has changed; the nodes hold raw
 * pointers, so they must not be read before that. DrawNode recurses, handing alpha and squash down
 * by value, while Raycast walks the array in a loop. Both step over a subtree by jumping to its
 * node's `end`.
 */
#include "platform/canvas/CanvasTree.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/Mask.h"
#include "platform/canvas/RectUtility.h"
#include "platform/canvas/Selectable.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

/// Like `GetComponent`, without a cast of the transform, which a tree of many objects would pay for each of them.
template <typename T>
T* FindOther(const SceneObject& object, bool enabledOnly) {
    for (const auto& component : object.addedComponents()) {
        if (enabledOnly && !component->isActiveAndEnabled()) {
            continue;
        }
        if (T* match = dynamic_cast<T*>(component.get())) {
            return match;
        }
    }
    return nullptr;
}

template <typename T>
T* FindEnabled(const SceneObject& object) {
    return FindOther<T>(object, true);
}

// The factors apply from right to left: move the centre to the origin, scale, move back. With the
// centre at x = 100 and a scale of 0.9, a point at x = 110 lands at 109.
Matrix4 ScaleAboutCenter(const RectTransform& element, float scale) {
    const Vector3 center = element.TransformPoint({element.rect().center(), 0});
    return glm::translate(glm::scale(glm::translate(Matrix4(1), center), {scale, scale, 1}), -center);
}

/// A control on an object that has a graphic is hit only through that, so switching the graphic off lets touches by.
bool IsBareControl(const SceneObject& object) {
    return FindEnabled<Control>(object) && !FindOther<Graphic>(object, false);
}

}  // namespace

void CanvasTree::Refresh() {
    if (Scene::StructureChangedSince(version_)) {
        nodes_.clear();
        Gather(canvas_.sceneObject());
        // Starts at the parent, because a group on the canvas's own object is already in the root
        // node. Counting it here too would turn an alpha of 0.5 into 0.25.
        const SceneObject* parent = canvas_.sceneObject().parentObject();
        groupsAbove_ = parent ? CanvasGroup::ChainAt(*parent) : CanvasGroup::Chain();
    }
}

void CanvasTree::Gather(SceneObject& object) {
    if (!object.activeInHierarchy()) {
        return;
    }
    // The root counts as mattering below, so it is stored before any child is gathered, and the
    // array is empty for it alone.
    const bool isRoot = nodes_.empty();
    const Canvas* nested = isRoot ? nullptr : FindOther<Canvas>(object, false);
    // A nested canvas that sorts by itself or is switched off keeps its whole subtree out of this
    // tree; any other is gathered like a plain object.
    if (nested && (nested->overrideSorting() || !nested->enabled())) {
        return;
    }
    Node node{.object = &object,
              .extras = {},
              .group = FindEnabled<CanvasGroup>(object),
              .selectable = FindEnabled<Selectable>(object),
              .clip = FindEnabled<RectMask>(object),
              .mask = FindEnabled<Mask>(object),
              .isTouchArea = IsBareControl(object)};
    bool drawsOwnChildren = false;
    for (const auto& component : object.addedComponents()) {
        auto* drawable = component->isActiveAndEnabled() ? dynamic_cast<Drawable*>(component.get()) : nullptr;
        if (!drawable || !drawable->joinsGroup() || dynamic_cast<Canvas*>(drawable)) {
            continue;
        }
        // A drawable that is a group draws what is below it, so it replaces whatever was collected
        // so far and the children get no nodes.
        if (drawable->isGroup()) {
            node.graphic = nullptr;
            node.extras = {drawable};
            drawsOwnChildren = true;
            break;
        }
        if (auto* graphic = dynamic_cast<Graphic*>(drawable); graphic && !node.graphic) {
            node.graphic = graphic;
        } else {
            node.extras.push_back(drawable);
        }
    }

    // An index, not a reference, since gathering children may reallocate the array. If the root
    // (0) has children A (1) and C (3), and A has a child B (2), the ends are 4, 3, 3 and 4 in
    // array order. An object that doesn't matter gets no node, but its children are still
    // gathered.
    const size_t index = nodes_.size();
    const bool matters = isRoot || node.graphic || !node.extras.empty() || node.group || node.selectable || node.clip ||
                         node.isTouchArea;
    if (matters) {
        nodes_.push_back(std::move(node));
    }
    if (!drawsOwnChildren) {
        for (const auto& child : object.childObjects()) {
            Gather(*child);
        }
    }
    if (matters) {
        nodes_[index].end = nodes_.size();
    }
}

void CanvasTree::Draw(DrawList& list, const Camera& camera) {
    Refresh();
    if (!nodes_.empty()) {
        DrawNode(0, {CanvasGroup::EffectOf(groupsAbove_).alpha, std::nullopt}, list, camera);
    }
}

void CanvasTree::DrawNode(size_t index, Inherited inherited, DrawList& list, const Camera& camera) const {
    const Node& node = nodes_[index];
    const RectTransform& element = node.object->rectTransform();
    inherited.alpha *= node.group ? node.group->alpha() : 1;
    if (inherited.alpha <= 0) {
        return;
    }
    if (const float squash = node.selectable ? node.selectable->squash() : 1; squash != 1) {
        // The new squash goes on the right, so it applies first, about the unsquashed centre, and
        // the squashes of ancestors then act on the result.
        inherited.squash = inherited.squash.value_or(Matrix4(1)) * ScaleAboutCenter(element, squash);
    }

    // Pushed before the node's own graphic, so the clip cuts that as well as the children. The
    // mask comes after it and covers the children only. Both are popped in reverse order.
    if (node.clip) {
        list.PushClip(RectUtility::Transformed(node.clip->padding.Inset(element.rect()), inherited.Place(element)));
    }
    DrawOwn(node, inherited, list, camera);
    const bool masks = node.mask && node.graphic;
    if (masks) {
        list.PushMask(node.graphic->mesh(), inherited.Place(element), node.graphic->mainTexture());
    }
    for (size_t child = index + 1; child < node.end; child = nodes_[child].end) {
        DrawNode(child, inherited, list, camera);
    }
    if (masks) {
        list.PopMask();
    }
    if (node.clip) {
        list.PopClip();
    }
}

void CanvasTree::DrawOwn(const Node& node, const Inherited& inherited, DrawList& list, const Camera& camera) {
    const RectTransform& element = node.object->rectTransform();
    if (node.graphic && (!node.mask || node.mask->showMaskGraphic)) {
        const Matrix4 toWorld = inherited.Place(element);
        const std::optional<Rect> clip = list.clip();
        // A graphic wholly outside the clip is not submitted, which also puts off building a stale
        // mesh.
        if (!clip || clip->Overlaps(RectUtility::Transformed(element.rect(), toWorld))) {
            node.graphic->Submit(list, toWorld, inherited.alpha);
        }
    }
    for (Drawable* extra : node.extras) {
        if (auto* graphic = dynamic_cast<Graphic*>(extra)) {
            graphic->Submit(list, inherited.Place(element), inherited.alpha);
        } else {
            extra->Draw(list, camera);
        }
    }
}

SceneObject* CanvasTree::Raycast(Vector2 worldPoint) {
    Refresh();
    SceneObject* hit = nullptr;
    // Later nodes are drawn over earlier ones, so the last match is the front-most and the walk
    // doesn't stop at the first.
    for (size_t index = 0; index < nodes_.size();) {
        const Node& node = nodes_[index];
        const RectTransform& element = node.object->rectTransform();
        const Vector3 scale = element.localScale();
        const Vector2 point = element.InverseTransformPoint({worldPoint, 0});
        const bool isInside = element.rect().Contains(point);
        const bool isCutOff = (node.clip && !node.clip->padding.Inset(element.rect()).Contains(point)) ||
                              (node.mask && !isInside) || (node.group && !node.group->blocksRaycasts());
        if (isCutOff || scale.x * scale.y == 0) {
            index = node.end;
            continue;
        }
        const bool takesTouches = node.isTouchArea || (node.graphic && node.graphic->raycastTarget());
        // The world scale also catches a zero scale on ancestors that have no node of their own.
        if (const Vector3 world = element.worldScale(); takesTouches && isInside && world.x * world.y != 0) {
            hit = node.object;
        }
        ++index;
    }
    // The walk tests only groups that have nodes. This asks about the hit itself, and a refusal
    // gives null, not the next object behind.
    return hit && CanvasGroup::EffectOn(*hit).blocksRaycasts ? hit : nullptr;
}

}  // namespace platform
