/*
 * Builds message boxes from templates, acts on their widgets as a player would, and checks the
 * texts, states and callbacks that result. The fixture starts the showcase in its constructor, so
 * each test body begins with a usable `ui`. Transitions need simulated time: a test shows a box,
 * runs some seconds, and then presses a button on the layout displayed.
 */
#include <gmock/gmock.h>

#include "metaui/ShowcaseTest.h"
#include "metaui/messagebox/WBNMessageBoxController.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Toggle.h"
#include "platform/device/Device.h"
#include "platform/text/InputField.h"
#include "platform/text/Text.h"

namespace {

using testing::ElementsAre;

class MessageBoxTest : public ShowcaseTest {
protected:
    MessageBoxTest() { Start(); }

    /// The standard box with its one layout twice over, as a box for phone and tablet would have it.
    Ref<WBNMessageBoxController> CreateTwoLayoutBox() {
        // The node is defined under "templates/", but the Template below names it without that
        // prefix. It inherits the standard box and adds Layout2 beside the inherited layout, which
        // makes two.
        DataNode::Define("templates/test/two_layout_box", R"(
name: MessageBox
use: metaui/message_box
children:
  - {name: Layout2, use: metaui/message_box_layout}
)");
        return ui->InstantiateMultiLayoutUI(Template<WBNMessageBoxController>("test/two_layout_box"));
    }

    template <typename T>
    static Ref<T> Widget(const Ref<WBNMessageBoxElements>& argLayout, std::string_view argPath) {
        // Both lookups are dereferenced at once, so the path must exist below the layout and carry
        // a T.
        return argLayout->sceneObject().FindDescendant(argPath)->GetComponent<T>();
    }
};

TEST_F(MessageBoxTest, EveryLayoutKeepsTheSameTitleCheckBoxAndInput) {
    const auto box = CreateTwoLayoutBox();
    const auto& layouts = box->GetInstancedLayouts();
    ASSERT_EQ(layouts.size(), 2u);
    EXPECT_EQ(Widget<Text>(layouts[1], "Title")->text(), platform::Application::productName());
    // The second layout starts with the product name, so an empty title must overwrite that text
    // rather than count as "leave it alone".
    box->SetTitle("");
    EXPECT_EQ(Widget<Text>(layouts[1], "Title")->text(), "");

    box->SetCheckBox("Remember", false);
    Widget<Toggle>(layouts[1], "Checkbox")->setIsOn(true);
    EXPECT_TRUE(Widget<Toggle>(layouts[0], "Checkbox")->isOn());
    EXPECT_TRUE(box->IsChecked());

    // An edit in either layout is reported once and copied into the other.
    std::vector<std::string> edits;
    box->SetInputField(InputField::ContentType::Standard,
                       [&](const std::string& argText) { edits.push_back(argText); });
    Widget<InputField>(layouts[1], "Input")->setText("fox");
    EXPECT_EQ(Widget<InputField>(layouts[0], "Input")->text(), "fox");
    Widget<InputField>(layouts[0], "Input")->setText("owl");
    EXPECT_EQ(Widget<InputField>(layouts[1], "Input")->text(), "owl");
    // Set from code, each layout reports it when asked to, and none when not.
    box->SetInputFieldText("elk", true);
    box->SetInputFieldText("emu", false);
    // With two layouts, "elk" is reported once by each, while the silent "emu" adds nothing.
    EXPECT_THAT(edits, ElementsAre("fox", "owl", "elk", "elk"));
    EXPECT_EQ(box->GetInputFieldText(), "emu");
    box->sceneObject().Destroy();
}

TEST_F(MessageBoxTest, AnEmptyConfigurationShowsTheTemplatesFirstButtonWithNoActionAndNoSecond) {
    int pressed = 0;
    // An action without a label does not configure the button: the template's "OK" stays, and
    // pressing it neither runs the action nor closes the box.
    ui->ShowMessageBox({.button1Action = [&] { ++pressed; }});
    RunSeconds(0.5f);
    const auto box = ui->GetTopmostUI().As<WBNMessageBoxController>();
    const auto layout = box->currentlyDisplayedElement();
    EXPECT_EQ(Widget<Text>(layout, "Title")->text(), "");
    EXPECT_EQ(Widget<Text>(layout, "Button1/Label")->text(), "OK");
    EXPECT_FALSE(layout->sceneObject().FindDescendant("Button2")->activeSelf());
    Widget<Button>(layout, "Button1")->onClick.Trigger();
    RunSeconds(0.5f);
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(ui->IsViewDisplayed(box));
}

TEST_F(MessageBoxTest, WithoutADismissTransitionTheBoxHasGoneBeforeTheButtonsActionRuns) {
    DataNode::Define("templates/test/bare_box", R"(
name: MessageBox
use: metaui/message_box
override:
  Layout:
    components:
      WBNMessageBoxElements: {presentationParams: null}
)");
    std::vector<std::string> order;
    const auto box = ui->InstantiateMultiLayoutUI(Template<WBNMessageBoxController>("test/bare_box"));
    const Action press = [&] { order.push_back("pressed"); };
    box->SetButton1("Go", press, WBNMessageBoxButtonColor::Blue)
        .SetOnDismissedAction([&] { order.push_back("leaving"); })
        .SetOnDismissedCompleteAction([&] { order.push_back("gone"); });
    ui->ShowView(box);
    RunSeconds(0.5f);
    Widget<Button>(box->currentlyDisplayedElement(), "Button1")->onClick.Trigger();
    // No frame runs between the click and this check, so the dismissal and the action must both
    // finish inside Trigger(). With a transition, "gone" would have to wait for later frames.
    EXPECT_THAT(order, ElementsAre("leaving", "gone", "pressed"));
    RunFrames(2);
    // Destruction takes effect by the next frames, after which the Ref tests false.
    EXPECT_FALSE(box);
}

}  // namespace
