/*
 * Walks the game's object catalogue and checks that the sprite names in it can be found, and that
 * an object with several hit points looks different from the one it becomes when damaged.
 */
#include <gtest/gtest.h>

#include "engine/objects/LumObjectDefinitionLibrary.h"
#include "platform/assets/Sprite.h"
#include "support/SceneTest.h"

namespace Lumara {
namespace {

using PiecePicturesTest = SceneTest;

TEST_F(PiecePicturesTest, EveryObjectHasItsPictureGlowAndGoalAndEachTierLooksItsOwn) {
    // Comes first because the reference taken from Current() below has to be to the game's
    // catalogue.
    LumObjectDefinitionLibrary::UseGameCatalogue();
    const LumObjectDefinitionLibrary& library = LumObjectDefinitionLibrary::Current();
    for (const auto& data : library.objectDataList()) {
        SCOPED_TRACE(data->objectName);
        std::vector<std::string> names{data->sprite, data->glowSprite, data->objectiveSprite};
        // Colour variants join the three fixed names, so one loop checks them all.
        names.insert(names.end(), data->colorSprites.begin(), data->colorSprites.end());
        for (const std::string& name : names) {
            EXPECT_TRUE(Sprite::Find(name)) << name;
        }
        // A chest shows what it still wants instead.
        const int lower = data->definition.onDamageNextObjectInHPTier;
        if (data->definition.startHP > 1 && !data->definition.containsColorsEqualToHp) {
            const LumObjectData* next = library.GetObjectDataForKey(lower);
            // Stops the test here when the next tier's key is not in the library, since the line
            // below dereferences the pointer.
            ASSERT_TRUE(next);
            EXPECT_NE(next->sprite, data->sprite);
        }
    }
}

}  // namespace
}  // namespace Lumara
