#pragma once

#include "core/Prelude.h"
#include "platform/canvas/ScrollView.h"

namespace ScrollRectExtensions {

inline constexpr Vector2 SCROLL_RECT_TOP_LEFT{0, 1};
inline constexpr Vector2 SCROLL_RECT_BOTTOM_RIGHT{1, 0};

enum class ScrollToItemDirection { Both, Horizontal, Vertical };

// These leave a view that is there already alone, and the top and right ones also a view pulled past that end.
void ResetToTop(ScrollView& argScrollRect);
void ResetToBottom(ScrollView& argScrollRect);
void ResetToLeft(ScrollView& argScrollRect);
void ResetToRight(ScrollView& argScrollRect);
void ResetToBeginning(ScrollView& argScrollRect);
void ResetToEnd(ScrollView& argScrollRect);

/// Scrolls the item to the start of the view, or to its middle. Gives the content's new anchored position.
Vector2 AutoPositionToItem(ScrollView& argScrollRect, const RectTransform& argTargetItem, Vector2 argOffset = {},
                           bool argCenter = false);
bool isItemVisible(const ScrollView& argScrollRect, const RectTransform& argTargetItem);

}  // namespace ScrollRectExtensions
