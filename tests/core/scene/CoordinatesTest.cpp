/*
 * Places canvas boxes and scroll views at round coordinates and checks the helpers that convert or
 * move their rectangles. Aspect ratio values and walks along a perimeter are checked as plain
 * arithmetic, without a scene. The helpers that log an error for unusable input still return a
 * value, and the tests look at both.
 */
#include "core/scene/KRTAspectRatioLerpedValue.h"
#include "core/scene/KRTCoordinatesUtil.h"
#include "core/scene/RectExtensions.h"
#include "core/scene/RectTransformExtensions.h"
#include "core/scene/ScrollRectExtensions.h"
#include "support/CanvasTest.h"

namespace {

using namespace RectTransformExtensions;
using CoordinatesTest = CanvasTest;

TEST_F(CoordinatesTest, AnAspectRatioValueBlendsUnsortedEntriesAndHoldsItsEnds) {
    const KRTAspectRatioLerpedValue value{{{2, 20}, {1.5f, 10}}};
    for (const auto& [ratio, expected] :
         {std::pair{1.f, 10.f}, {1.5f, 10.f}, {1.75f, 15.f}, {2.f, 20.f}, {3.f, 20.f}}) {
        EXPECT_EQ(value.GetValue(ratio), expected) << ratio;
    }
    // A rectangle of 4 by 7 has the ratio 7 / 4 = 1.75 here, halfway between the entries, hence
    // 15.
    EXPECT_EQ(value.GetValue(Rect{0, 0, 4, 7}), 15);

    KRTAspectRatioLerpedValue empty;
    empty.entries.clear();
    EXPECT_EQ(empty.GetValue(1), 0);
    log.ExpectError("without any entries");
}

TEST_F(CoordinatesTest, APerimeterIsWalkedAnticlockwiseAndRoundAgain) {
    // The perimeter is 12, walked from the origin along the bottom first. Distance 5 is 4 across
    // and 1 up; 13 is once round and 1 further.
    const std::pair<float, Vector3> cases[] = {{5, {4, 1, 0}}, {7, {3, 2, 0}}, {11, {0, 1, 0}}, {13, {1, 0, 0}}};
    for (const auto& [distance, expected] : cases) {
        EXPECT_EQ(RectExtensions::GetPointOnPerimeterSegment({0, 0, 4, 2}, distance), expected) << distance;
    }
    // Without any size the perimeter is 0, and the corner is the one point there is.
    EXPECT_EQ(RectExtensions::GetRandomPointOnPerimeter({1, 2, 0, 0}), Vector3(1, 2, 0));
}

TEST_F(CoordinatesTest, ARectangleIsFoundInEachSpace) {
    Screen::setMetrics({500, 500});
    RectTransform& box = Show("rect: {x: 150, y: 225, size: [100, 50]}")->rectTransform();
    const auto world = Spawn("components: {Camera: {orthographicSize: 250}}")->GetComponent<Camera>();
    const auto rounded = [](const Rect& argRect) {
        return Rect::FromMinMax(glm::round(argRect.min()), glm::round(argRect.max()));
    };
    EXPECT_EQ(GetWorldSpaceRect(box), (Rect{100, 200, 100, 50}));
    EXPECT_EQ(GetWorldRect(box), (Rect{100, -250, 100, 50}));
    // The canvas camera shows 1000 units on 500 pixels, with the origin in the middle: x is 250 +
    // 100 / 2 = 300 and y is 250 + 200 / 2 = 350.
    EXPECT_EQ(rounded(GetScreenSpaceRect(box, *camera)), (Rect{300, 350, 50, 25}));
    EXPECT_EQ(GetScreenSpaceRect(box, *canvas, *camera), (Rect{300, 350, 50, 25}));
    // Without a camera the flipped rectangle is merely scaled by one half.
    EXPECT_EQ(GetScreenSpaceRect(box), (Rect{50, -125, 50, 25}));
    // The world camera shows 2 x 250 = 500 units on 500 pixels, so pixel 300 is 300 - 250 = 50 in
    // its world.
    EXPECT_EQ(rounded(GetWorldSpaceRectRelativeToCamera(box, *camera, *world)), (Rect{50, 100, 50, 25}));

    const Vector2 corner = GetCanvasSpacePivotPoint(box, PivotPreset::TopRight);
    EXPECT_EQ(corner, Vector2(200, -250));
    EXPECT_EQ(glm::round(KRTCoordinatesUtil::CanvasPointToWorldPoint(*canvas, *camera, corner)), Vector3(200, 250, 0));

    // Moving the pivot alone would shift the box, so the position has to change with it.
    SetPivotAndKeepPosition(box, {0, 0});
    EXPECT_EQ(GetWorldSpaceRect(box), (Rect{100, 200, 100, 50}));
}

TEST_F(CoordinatesTest, AScrollViewBringsAnItemIntoSightWithoutPassingItsEnd) {
    using namespace ScrollRectExtensions;
    ScrollView& view = *Show(R"(
        rect: {size: 200}
        components: {ScrollView: {}}
        children:
          - name: Content
            rect: {anchor: fill-top, pivot: top, h: 1000}
            children:
              - {name: Middle, rect: {size: 100}}
              - {name: Last, rect: {anchor: bottom, y: 50, size: 100}})")
                            ->GetComponent<ScrollView>();
    EXPECT_FALSE(isItemVisible(view, *Find("Middle")));
    // Middle lies 450 to 550 below the top of the content. Bringing its top to the top of the view
    // scrolls by 450; centring it takes off (200 - 100) / 2 = 50.
    EXPECT_EQ(AutoPositionToItem(view, *Find("Middle")), Vector2(0, 450));
    EXPECT_EQ(AutoPositionToItem(view, *Find("Middle"), {}, true), Vector2(0, 400));
    // Last starts at 900, but the content of 1000 in a view of 200 can scroll by no more than 800.
    EXPECT_EQ(AutoPositionToItem(view, *Find("Last")), Vector2(0, 800));
    EXPECT_TRUE(isItemVisible(view, *Find("Last")));
    ResetToTop(view);
    EXPECT_EQ(view.content->anchoredPosition(), Vector2(0));

    AutoPositionToItem(view, view.rectTransform());
    log.ExpectError("to itself");
    EXPECT_FALSE(isItemVisible(view, canvas->rectTransform()));
    log.ExpectError("not a child of the scroll rect");
}

}  // namespace
