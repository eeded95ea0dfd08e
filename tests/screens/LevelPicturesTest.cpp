#include <memory>

#include "board/view/LumBoardView.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "platform/assets/Sprite.h"
#include "platform/render/Camera.h"
#include "support/GameTest.h"

namespace Lumara {
namespace {

/// Draws as a window would, so that the pictures drawn go on the device.
class LevelPicturesTest : public GameTest {
protected:
    LevelPicturesTest() { scenario.onFrame += draw; }

    static const Texture& Page(const std::string& argSprite) {
        const std::shared_ptr<Sprite> sprite = Sprite::Find(argSprite);
        EXPECT_TRUE(sprite) << argSprite;
        return *sprite->texture;
    }

    static const Texture& PageOfObject(int argKey) {
        return Page(LumObjectDefinitionLibrary::Current().GetObjectDataForKey(argKey)->sprite);
    }

    bool drawing = true;

private:
    static constexpr int DRAW_EVERY = 5;

    const Action draw = [this, screen = std::make_shared<RenderTexture>(540, 960), frames = 0]() mutable {
        if (drawing && ++frames % DRAW_EVERY == 0) {
            RenderCameras(screen.get());
            screen->ReadPixels();
        }
    };
};

// A level of one theme draws the other's background nowhere, nor does the map: it leaves the device as the level is
// dealt, whichever way the theme changes, and the level's own is there for its screen.
TEST_F(LevelPicturesTest, TheOtherThemesBackgroundLeavesTheDeviceAsALevelIsDealt) {
    Start();
    const Texture& usual = Page("backgrounds/game");
    const Texture& challenge = Page("backgrounds/game_challenge");
    struct Step {
        const char* deal;
        bool isChallenge;
    };
    for (const auto& [deal, isChallenge] : {Step{"deal 4", false}, Step{"deal 20", true}, Step{"deal 5", false}}) {
        Play(std::string(deal) + "\nwait 2");
        ASSERT_EQ(game().currentLevelState()->isChallengeLevel, isChallenge) << deal;
        EXPECT_EQ(usual.hasDeviceCopy(), !isChallenge) << deal;
        EXPECT_EQ(challenge.hasDeviceCopy(), isChallenge) << deal;
    }
}

// A board dealt anew lets the pages of the pieces that the board before showed and it does not go, whether they were
// still on the board or cleared from it, and keeps those that both show (looked at before anything is drawn again).
TEST_F(LevelPicturesTest, ABoardDealtAnewLetsGoOfThePagesOfPiecesItDoesNotShow) {
    constexpr int BOX = 101;
    Start();
    const Texture& boxes = PageOfObject(BOX);
    const Texture& gems = PageOfObject(0);
    for (const bool cleared : {false, true}) {
        drawing = true;
        Play("deal 4\nput 101 3 3 4 4\nwait 1");
        ASSERT_TRUE(boxes.hasDeviceCopy()) << cleared;
        ASSERT_TRUE(gems.hasDeviceCopy()) << cleared;
        if (cleared) {
            for (const LumObjectPtr& object : game().currentLevelState()->levelObjects()) {
                if (!object->IsGem()) {
                    LumBoardView::instance()->RemoveBoardObject(object, true);
                }
            }
        }

        drawing = false;
        Play("board GBYGBGBYG YRRBYRBYR BGPRGBGPR");
        EXPECT_FALSE(boxes.hasDeviceCopy()) << cleared;
        EXPECT_TRUE(gems.hasDeviceCopy()) << cleared;
    }
}

}  // namespace
}  // namespace Lumara
