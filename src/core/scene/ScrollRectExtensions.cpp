/*
 * Moves a scroll view to one of its ends or to an item, and tells whether an item is in view. The
 * resets work on the normalized position, where x 0 is the left and y 1 the top, and skip the
 * setter when there is nothing to change. Going to an item moves the content itself and then
 * limits the result through the normalized position.
 */
#include "core/scene/ScrollRectExtensions.h"

#include "core/scene/RectTransformExtensions.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/canvas/Canvas.h"

namespace ScrollRectExtensions {
namespace {

void ResetTo(ScrollView& argScrollRect, Vector2 argPosition) {
    const Vector2 gap = argScrollRect.normalizedPosition() - argPosition;
    // Compares squared lengths, so positions less than 0.00001 apart count as equal.
    if (glm::dot(gap, gap) >= 1e-10f) {
        argScrollRect.setNormalizedPosition(argPosition);
    }
}

}  // namespace

void ResetToTop(ScrollView& argScrollRect) {
    if (std::abs(argScrollRect.verticalNormalizedPosition()) < 1) {
        argScrollRect.setVerticalNormalizedPosition(1);
    }
}

void ResetToBottom(ScrollView& argScrollRect) {
    // Any difference counts, so a view pulled past the bottom, at -0.1 say, is put back to 0.
    if (argScrollRect.verticalNormalizedPosition() != 0) {
        argScrollRect.setVerticalNormalizedPosition(0);
    }
}

void ResetToLeft(ScrollView& argScrollRect) {
    if (argScrollRect.horizontalNormalizedPosition() != 0) {
        argScrollRect.setHorizontalNormalizedPosition(0);
    }
}

void ResetToRight(ScrollView& argScrollRect) {
    if (std::abs(argScrollRect.horizontalNormalizedPosition()) < 1) {
        argScrollRect.setHorizontalNormalizedPosition(1);
    }
}

void ResetToBeginning(ScrollView& argScrollRect) {
    ResetTo(argScrollRect, SCROLL_RECT_TOP_LEFT);
}

void ResetToEnd(ScrollView& argScrollRect) {
    ResetTo(argScrollRect, SCROLL_RECT_BOTTOM_RIGHT);
}

Vector2 AutoPositionToItem(ScrollView& argScrollRect, const RectTransform& argTargetItem, Vector2 argOffset,
                           bool argCenter) {
    const Transform& view = argScrollRect.transform();
    if (&argTargetItem == &view) {
        Log::Error(Format("You can not auto position the scroll rect to itself!\nScroll Rect: {0}\nTarget Item:D {1}",
                          view.name(), argTargetItem.name()));
        return {};
    }
    if (!argTargetItem.IsChildOf(view)) {
        Log::Error(
            Format("You can not auto position the scroll rect ({0}) to an item ({1}) that is not a child of "
                   "the scroll rect.",
                   view.name(), argTargetItem.name()));
    }

    RectTransform& content = *argScrollRect.content;
    // Both points are taken into the scroll view's own space, so the distance comes out in its
    // units whatever its scale in the world. The offset is added before that, so it is in world
    // units.
    const Vector2 itemToContent = view.InverseTransformPoint(content.position()) -
                                  view.InverseTransformPoint(argTargetItem.position() + Vector3(argOffset, 0));
    // For a vertical view with the item's pivot 300 below the content's and an item height of 100,
    // y is 300 - 50 = 250. Centred in a viewport 400 high, it is 300 - 200 = 100.
    Vector2 position = itemToContent - (argCenter ? *argScrollRect.viewport : argTargetItem).rect().size() * 0.5f;
    // A view that scrolls along one axis keeps the content at 0 on the other.
    if (argScrollRect.horizontal != argScrollRect.vertical) {
        (argScrollRect.vertical ? position.x : position.y) = 0;
    }
    content.setAnchoredPosition(position);
    if (argScrollRect.movementType != ScrollView::MovementType::Unrestricted) {
        // An item near the end could otherwise pull the content past its edge. This has to follow
        // the move, as it corrects the position just set.
        argScrollRect.setNormalizedPosition(glm::clamp(argScrollRect.normalizedPosition(), 0.f, 1.f));
    }
    Canvas::ForceUpdateCanvases();
    // Read back rather than returning `position`, since the clamp may have changed it.
    return content.anchoredPosition();
}

bool isItemVisible(const ScrollView& argScrollRect, const RectTransform& argTargetItem) {
    const RectTransform& view = argScrollRect.rectTransform();
    if (&argTargetItem == &view) {
        Log::Warning(Format("Scroll rect checking visibility of itself!\nScroll Rect: {0}\nTarget Item:D {1}",
                            view.name(), argTargetItem.name()));
        return true;
    }
    if (!argTargetItem.IsChildOf(view)) {
        Log::Error(
            Format("You can not check for visibility of an item ({0}) that is not a child of the scroll rect "
                   "({1}).",
                   argTargetItem.name(), view.name()));
        return false;
    }
    using RectTransformExtensions::GetWorldSpaceRect;
    // An item that is partly in view counts as visible. The test uses the scroll view's own
    // rectangle, not `viewport`.
    return GetWorldSpaceRect(argTargetItem).Overlaps(GetWorldSpaceRect(view));
}

}  // namespace ScrollRectExtensions
