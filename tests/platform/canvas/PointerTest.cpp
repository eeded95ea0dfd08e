/*
 * Checks which object a pointer reaches and what buttons, toggles, sliders and drag handlers make
 * of it. Scenes are built from YAML, and gestures are played at canvas points through Press, Move,
 * Release, Pull and Tap. Handlers attached before a gesture record what was heard, and the order
 * of the records matters as much as their content.
 */
#include <gmock/gmock.h>

#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/EventTrigger.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Slider.h"
#include "platform/canvas/Toggle.h"
#include "support/CanvasTest.h"

namespace platform {
namespace {

using testing::ElementsAre;

class PointerTest : public CanvasTest {
protected:
    static std::string HitAt(Vector2 point) {
        const PointerHit hit = EventSystem::Raycast(Pixel(point));
        return hit ? hit.object->name() : "";
    }
};

TEST_F(PointerTest, HitsWhatIsInFrontAndNotClippedOrLetThrough) {
    Spawn("{name: Wide, components: {BoxCollider2D: {size: 900}}}");
    Spawn("{name: Round, position: [-400, -400], components: {CircleCollider2D: {radius: 30}}}");
    Show(R"(
        children:
          - name: Raised
            rect: {x: 100, size: 50}
            components: {Image: {}, Canvas: {overrideSorting: true, sortingOrder: 1}}
          - {name: Back, rect: {size: 600}, components: {Image: {}}}
          - name: Window
            rect: {size: 100}
            components: {RectMask: {}}
            children: [{name: Clipped, rect: {size: 400}, components: {Image: {}}}]
          - {name: Ghost, components: {Image: {}, CanvasGroup: {blocksRaycasts: false}}}
          - {name: Label, components: {Text: {text: Hello}}})");

    // Clipped lies over Back as part of a later sibling. Ghost and Label come later still, but
    // Ghost's group lets the pointer through and a Text does not stop it.
    EXPECT_EQ(HitAt({0, 0}), "Clipped");
    // Clipped reaches 200 units from the centre, but its parent's mask ends at 50.
    EXPECT_EQ(HitAt({0, 100}), "Back");
    // Raised is listed before Back, and only its own canvas with a higher sorting order brings it
    // to the front.
    EXPECT_EQ(HitAt({100, 0}), "Raised");
    EXPECT_EQ(HitAt({-400, -400}), "Round");
    // 25 units off on both axes is about 35 from the centre of Round, outside its radius of 30
    // though inside its bounding square.
    EXPECT_EQ(HitAt({-425, -425}), "Wide");
    EXPECT_EQ(HitAt({480, 0}), "");
    EXPECT_TRUE(EventSystem::FindTapPoint(*Scene::Find("Back")));

    Show("{name: Cover, components: {Image: {}}}");
    EXPECT_FALSE(EventSystem::FindTapPoint(*Scene::Find("Back")));
    canvas->setEnabled(false);
    EXPECT_EQ(HitAt({100, 0}), "Wide");
}

TEST_F(PointerTest, ADragEndsThePressOfAChildButNotItsOwn) {
    const auto trigger = Show(R"(
        components: {EventTrigger: {}}
        children: [{name: Button, rect: {size: 400}, components: {Button: {}}}])")
                             ->GetComponent<EventTrigger>();
    std::vector<std::string> heard;
    // Takes whatever arguments an event passes, so one kind of handler fits them all.
    const auto note = [&](const char* name) { return [&heard, name](auto&&...) { heard.emplace_back(name); }; };
    trigger->onPointerUp += note("up");
    trigger->onPointerClick += note("click");
    trigger->onBeginDrag += note("begin");
    trigger->onEndDrag += note("end");
    Find<Button>("Button")->onClick += note("button");

    Pull({0, 0}, {5, 0});
    Release({5, 0});
    // Emptied after each gesture, so that the next is judged alone. A pull of 5 units is still a
    // click, and it belongs to the button, so the trigger hears nothing.
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("button"));
    Pull({0, 0}, {50, 0});
    Release({50, 0});
    // A pull of 50 is a drag: the trigger takes it over and the button's click is lost. The
    // trigger hears no up or click either, as the press was never its own.
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("begin", "end"));
    Pull({300, 0}, {350, 0});
    Release({350, 0});
    // This press began beside the button, on the trigger itself, which keeps it through the drag.
    EXPECT_THAT(heard, ElementsAre("begin", "up", "click", "end"));
}

TEST_F(PointerTest, AButtonClicksOnlyWhenReleasedOnItWhileInteractable) {
    const auto button =
        Show("{rect: {size: 200}, components: {Image: {}, Button: {}, CanvasGroup: {}}}")->GetComponent<Button>();
    int clicks = 0;
    button->onClick += [&] { ++clicks; };

    Press({0, 0});
    RunFrames(10);
    EXPECT_LT(button->squash(), 1);
    EXPECT_EQ(button->targetGraphic()->tint(), button->colors().pressedColor);
    Move({300, 0});
    Release({300, 0});
    button->setInteractable(false);
    Tap({0, 0});
    button->setInteractable(true);
    button->GetComponent<CanvasGroup>()->setInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 0);

    button->GetComponent<CanvasGroup>()->setInteractable(true);
    // Destroys the button from within its own click, after the first handler has counted. The
    // second tap must find nothing, and the reference must then read as empty.
    button->onClick += [&] { button->sceneObject().DestroyImmediately(); };
    Tap({0, 0});
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button);
}

TEST_F(PointerTest, AGroupKeepsExactlyOneToggleOn) {
    Show(R"(
        name: Group
        components: {ToggleGroup: {}}
        children:
          - {name: A, rect: {x: -200, size: 200}, components: {Toggle: {group: .., isOn: true}}}
          - {name: B, rect: {x: 200, size: 200}, components: {Toggle: {group: ..}}})");
    std::vector<bool> values;
    Find<Toggle>("A")->onValueChanged += [&](bool isOn) { values.push_back(isOn); };

    Tap({200, 0});
    // Tapping the toggle that is on must not turn it off, as the group would be left with none.
    Tap({200, 0});
    EXPECT_TRUE(Find<Toggle>("B")->isOn());
    EXPECT_THAT(values, ElementsAre(false));
}

TEST_F(PointerTest, ASliderFollowsTheFingerWithinItsRange) {
    const auto slider = Show(R"(
        rect: {size: [400, 100]}
        components: {Slider: {fill: Fill, maxValue: 10, wholeNumbers: true}}
        children: [{name: Fill}])")
                            ->GetComponent<Slider>();
    Press({85, 0});
    // The track runs from -200 to 200, so 85 is 285 / 400 of the way, or 7.125, which rounds to 7.
    // The fill follows the rounded value: 280 wide, not 285.
    EXPECT_EQ(slider->value(), 7);
    EXPECT_FLOAT_EQ(Find("Fill")->rect().width, 280);
    Move({450, 0});
    EXPECT_EQ(slider->value(), 10);
}

}  // namespace
}  // namespace platform
