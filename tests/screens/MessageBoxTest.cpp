/*
 * Drives the message box that the new-feature-popup command opens. One test asks it for pictures
 * that do not exist and then for one that does, reading the log between; the other gives its main
 * text a set of inline icons and takes it away again.
 */
#include "platform/text/Text.h"
#include "platform/text/TextStyle.h"
#include "screens/LumUIManager.h"
#include "screens/popups/LumMessageBoxController.h"
#include "support/GameTest.h"

namespace Lumara {
namespace {

class MessageBoxTest : public GameTest {
protected:
    // The result may be null, and the ASSERT macros cannot be used in a function that returns a
    // value, so the tests check it themselves.
    Ref<LumMessageBoxController> OpenNewFeatureBox() {
        Start();
        Play("new-feature-popup\nwait 1");
        return Scene::FindComponent<LumMessageBoxController>(true);
    }
};

TEST_F(MessageBoxTest, APictureThatIsNotThereIsLoggedWithItsPathAndLeavesTheBoxWithoutOne) {
    const auto box = OpenNewFeatureBox();
    ASSERT_TRUE(box);
    // All three names below contain this text, so the errors they log do not fail the scenario
    // when Play runs frames later on.
    scenario.AllowError("no_such_picture");
    ASSERT_TRUE(box->GetSpriteImage()->sceneObject().activeSelf());
    // A name without an extension gets ".png" and one with an extension keeps it. The dot in
    // "folder.v2" belongs to the folder, so that name still gets ".png".
    const struct {
        const char* name;
        const char* path;
    } cases[] = {
        {"no_such_picture", "Resources/MessageBox_Images/no_such_picture.png"},
        {"no_such_picture.jpg", "Resources/MessageBox_Images/no_such_picture.jpg"},
        {"folder.v2/no_such_picture", "Resources/MessageBox_Images/folder.v2/no_such_picture.png"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        box->SetSpriteImage(each.name);
        const std::vector<std::string> errors = log.TakeErrors();
        // The closing quote right after the name keeps "no_such_picture" from matching a message
        // about "no_such_picture.jpg".
        EXPECT_THAT(errors, testing::Contains(testing::HasSubstr(std::string("Messagebox sprite image \"") + each.name +
                                                                 "\" not found! Resources/")));
        EXPECT_THAT(errors, testing::Contains(testing::EndsWith(std::string("! ") + each.path)));
    }
    // The picture that loaded before has been let go, so none is shown, and the box still closes.
    EXPECT_FALSE(box->GetSpriteImage()->sceneObject().activeSelf());
    box->SetSpriteImage("IMG_messagebox_Lives_Currency");
    EXPECT_TRUE(box->GetSpriteImage()->sceneObject().activeSelf());
    Play("tap \"+10\"\nwait 1");
    EXPECT_FALSE(KRTUIManager::instance()->IsViewDisplayed(box.get()));
}

TEST_F(MessageBoxTest, TheMainTextTakesTheBoxsOwnIcons) {
    const auto box = OpenNewFeatureBox();
    ASSERT_TRUE(box);
    const auto icons = std::make_shared<InlineSpriteSet>(
        InlineSpriteSet{.sprites = {{"feature", TextStyle::InlineSprite("currency")}}});
    box->SetMainText(R"(<sprite name="feature"> for you)");
    box->SetTMPSpriteAssetForMainText(icons);
    // With no layouts the loops below would pass without having looked at anything.
    ASSERT_FALSE(box->GetInstancedLayouts().empty());
    for (const auto& layout : box->GetInstancedLayouts()) {
        EXPECT_EQ(layout->GetMainTextObject()->inlineSprites(), icons);
    }
    box->SetTMPSpriteAssetForMainText(nullptr);
    for (const auto& layout : box->GetInstancedLayouts()) {
        EXPECT_FALSE(layout->GetMainTextObject()->inlineSprites());
    }
}

}  // namespace
}  // namespace Lumara
