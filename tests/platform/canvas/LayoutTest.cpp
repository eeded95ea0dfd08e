/*
 * Checks where layout components put their children, by building small scenes from YAML and
 * comparing the rectangles that result. Show builds a scene under the canvas, Find looks its
 * objects up by name, and AreaOf gives their place in world space, where the canvas has its centre
 * at the origin and y grows upwards. After a change of size or text, RunFrames has to pass before
 * the new layout is read.
 */
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/RectUtility.h"
#include "platform/text/Text.h"
#include "support/CanvasTest.h"

namespace platform {
namespace {

class LayoutTest : public CanvasTest {
protected:
    static Rect AreaOf(std::string_view name) {
        return RectUtility::Transformed(Find(name)->rect(), Find(name)->localToWorld());
    }
};

TEST_F(LayoutTest, TheCanvasFollowsTheScreenAndZoomsItsCamera) {
    Screen::setMetrics({500, 1000});
    RunFrames();
    EXPECT_EQ(canvas->rectTransform().rect().size(), Vector2(1000, 2000));
    // Half the canvas height of 2000, so that one canvas unit is one world unit and the canvas
    // keeps a scale of 1.
    EXPECT_EQ(camera->orthographicSize, 1000);
    EXPECT_EQ(canvas->transform().worldScale(), Vector3(1));
}

TEST_F(LayoutTest, ARowSharesOutSpareRoomAndSqueezesTowardsMinimums) {
    Show(R"(
        name: Row
        rect: {size: [640, 100]}
        components: {HorizontalLayoutGroup: {padding: 10, spacing: 20, controlWidth: true, controlHeight: true}}
        children:
          - {name: A, components: {LayoutElement: {minWidth: 100, preferredWidth: 200, preferredHeight: 40}}}
          - {name: Off, active: false, components: {LayoutElement: {minWidth: 100}}}
          - {name: Free, components: {LayoutElement: {ignoreLayout: true}}}
          - {name: B, components: {LayoutElement: {preferredWidth: 100, flexibleWidth: 1, flexibleHeight: 1}}})");
    // Padding and one gap leave 640 - 20 - 20 = 600 units. A takes its preferred 200, and B its
    // 100 plus the spare 300, being the only flexible one. Off and Free take no room and add no
    // gap.
    EXPECT_EQ(AreaOf("A"), (Rect{-310, -20, 200, 40}));
    EXPECT_EQ(AreaOf("B"), (Rect{-90, -40, 400, 80}));
    EXPECT_EQ(AreaOf("Free"), AreaOf("Row"));

    Find("Row")->setSizeDelta({240, 100});
    RunFrames();
    // Now 200 units are left for preferred widths of 300. Each child gets its minimum and the same
    // share of what it wants beyond that: 100 of 200, so A has 100 + 50 and B has 0 + 50.
    EXPECT_EQ(AreaOf("A").width, 150);
    EXPECT_EQ(AreaOf("B").width, 50);
}

TEST_F(LayoutTest, NestedFittersFollowAChangedTextInTheSameFrame) {
    Show(R"(
        name: Column
        rect: {w: 400}
        components: {VerticalLayoutGroup: {padding: 5, controlWidth: true}, ContentSizeFitter: {vertical: Preferred}}
        children:
          - {name: Label, components: {Text: {text: Short}, ContentSizeFitter: {vertical: Preferred}}}
          - {name: Fixed, rect: {h: 50}})");
    const Ref<Text> label = Find<Text>("Label");
    label->setText("Long enough to take several lines");
    RunFrames();
    EXPECT_GT(label->lineCount(), 2);
    EXPECT_EQ(label->fittedFontSize(), label->fontSize());
    // The 60 is the fixed child's 50 and the padding of 5 at top and bottom.
    EXPECT_NEAR(AreaOf("Column").height, label->preferredHeight() + 60, 0.01);
    EXPECT_NEAR(AreaOf("Fixed").yMax(), AreaOf("Label").y, 0.01);
}

TEST_F(LayoutTest, AGridTakesAsManyColumnsAsFit) {
    Show(R"(
        rect: {size: [250, 400]}
        components: {GridLayoutGroup: {cellSize: 100, spacing: 20, centerLastRow: true}}
        children: [{name: A}, {name: B}, {name: C}])");
    // Two columns take 220 of the 250 units, and a third would need 340. The block of 220 by 220
    // is centred, from -110 to 110 each way.
    EXPECT_EQ(AreaOf("B"), (Rect{10, 10, 100, 100}));
    EXPECT_EQ(AreaOf("C"), (Rect{-50, -110, 100, 100}));
}

TEST_F(LayoutTest, AnAspectFitterFollowsItsParent) {
    Show(R"({name: Frame, rect: {size: [400, 100]},
             children: [{name: Picture, components: {AspectRatioFitter: {aspectRatio: 2}}}]})");
    EXPECT_EQ(AreaOf("Picture").size(), Vector2(200, 100));
    Find("Frame")->setSizeDelta({100, 400});
    RunFrames();
    EXPECT_EQ(AreaOf("Picture").size(), Vector2(100, 50));
}

TEST_F(LayoutTest, AFilledImageCoversItsShareOnTheRightSide) {
    const auto image = Show("{rect: {size: 100}, components: {Image: {fillAmount: 0.25}}}")->GetComponent<Image>();
    // A quarter of 100 units is a strip of 25. The round fills start at the top, so a quarter turn
    // covers the upper right or the upper left.
    const std::pair<Image::Fill, Rect> cases[] = {{Image::Fill::FromLeft, {-50, -50, 25, 100}},
                                                  {Image::Fill::FromTop, {-50, 25, 100, 25}},
                                                  {Image::Fill::Clockwise, {0, 0, 50, 50}},
                                                  {Image::Fill::Anticlockwise, {-50, 0, 50, 50}}};
    for (const auto& [fill, expected] : cases) {
        image->setFill(fill);
        const Rect extent = image->mesh().Extent();
        EXPECT_LT(glm::distance(extent.min(), expected.min()) + glm::distance(extent.max(), expected.max()), 0.01)
            << EnumName(fill);
    }
}

}  // namespace
}  // namespace platform
