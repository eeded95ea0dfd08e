/*
 * Follows pictures from packing through drawing to disk and back. The packer decides where
 * rectangles go, the atlas draws named textures at those places, and saving splits the result into
 * an index and an image that loading has to find in agreement. The tests also pin down that a
 * refused step, be it a picture too large, a failed save or a bad file, leaves the earlier state
 * in place.
 */
#include <gmock/gmock.h>

#include "support/IsolatedTest.h"
#include "ui/atlas/KRTAtlas.h"
#include "ui/atlas/KRTTexturePacker.h"

using namespace std::string_literals;

namespace {

constexpr Color32 RED{255, 0, 0, 255}, BLUE{0, 0, 255, 128};

class AtlasTest : public IsolatedTest {
protected:
    // Makes a texture of one colour. Its name matters, since the atlas files the sprite under it
    // and is asked for it by that name.
    static std::shared_ptr<Texture> Picture(const std::string& argName, int argWidth, int argHeight, Color32 argColor) {
        auto texture = std::make_shared<Texture>(Bitmap(argWidth, argHeight, argColor));
        texture->name = argName;
        return texture;
    }

    // The extension is not used on disk: the atlas is kept beside this path as atlas.dat for the
    // index and atlas.png for the image.
    const std::string file = data.Path("atlas.bin");
};

TEST_F(AtlasTest, TheBinGrowsUntilAllFitOrItIsTooLarge) {
    const std::vector<Vector2> squares(3, {10, 10});
    const auto results = KRTTexturePacker::PackRectangles(squares, {}, false);
    // One unit is kept free between neighbours but not after the last: the squares start at 0, 11
    // and 22, and 22 + 10 = 32 just fills the width.
    EXPECT_EQ(Vector2Int(results.width, results.height), Vector2Int(32, 16));
    EXPECT_THAT(results.packedRects,
                testing::ElementsAre(Rect{0, 0, 10, 10}, Rect{11, 0, 10, 10}, Rect{22, 0, 10, 10}));

    const auto turned = KRTTexturePacker::PackRectangles(squares, {8192, 4096, 1, 4096}, false);
    EXPECT_EQ(Vector2Int(turned.width, turned.height), Vector2Int(4096, 8192));
    EXPECT_TRUE(KRTTexturePacker::PackRectangles(squares, {0, 0, 1, 8}, true).hasFailed());
}

TEST_F(AtlasTest, EachHeuristicPicksItsOwnPlace) {
    using enum KRTTexturePacker::FreeRectChoiceHeuristic;
    // The first rectangle leaves 20 by 5 above itself and 8 by 15 to its right.
    const Vector2 above(0, 10), right(12, 0);
    // For the 4 by 5 rectangle, the space above leaves 16 and 0 over, the space to the right 4 and
    // 10. The smaller area and the shorter side (0 against 4) favour above, the longer side (10
    // against 16) favours right. The bottom-left rule compares top edges, 15 against 5. By
    // contact, above touches 5 + 4 + 4 = 13 units of edge and right only 4 + 5 = 9.
    for (const auto& [heuristic, place] : {std::pair{RectBestAreaFit, above},
                                           {RectBestShortSideFit, above},
                                           {RectBestLongSideFit, right},
                                           {RectBottomLeftRule, right},
                                           {RectContactPointRule, above}}) {
        KRTTexturePacker packer(20, 15);
        packer.Insert(12, 10, heuristic);
        EXPECT_EQ(packer.Insert(4, 5, heuristic).min(), place) << EnumName(heuristic);
        // Nothing is left for 9 by 9, as one space is 5 high and the other 8 wide; an empty
        // rectangle says so.
        EXPECT_EQ(packer.Insert(9, 9, heuristic), Rect());
    }
}

TEST_F(AtlasTest, DrawsSavesAndLoadsAnAtlas) {
    KRTAtlas atlas;
    atlas.RegenerateAtlas(std::array{Picture("red", 6, 3, RED), Picture("blue", 5, 2, BLUE)}, Color::CLEAR, nullptr,
                          false);
    // This picture is too large to pack, and the loop below must still find red and blue from the
    // call before.
    atlas.RegenerateAtlas(std::array{std::make_shared<Texture>(9000, 9000)}, Color::CLEAR, nullptr, false);
    for (const auto& [name, color] : {std::pair{"red", RED}, {"blue", BLUE}}) {
        // Sampling in the middle keeps the bilinear filter away from the edges. Blue is half
        // transparent, so its alpha has to survive the drawing as well.
        const Vector2 middle = atlas[name]->spriteRect.center();
        EXPECT_EQ(Color32::From(atlas.atlasTexture()->bitmap().SampleBilinear(middle.x, middle.y)), color);
    }

    const std::string longText(200, 'v');
    atlas.SetValidationString(longText);
    ASSERT_TRUE(atlas.SaveToFile(file));
    const std::string index = Files::Read(data.Path("atlas.dat"));
    // The text is longer than 127, so its length takes two bytes of seven bits: 200 = 72 + 128
    // gives C8, which is 72 with the continue bit, and then 1. The s suffix keeps the zero bytes,
    // at which a plain literal would end.
    EXPECT_TRUE(index.starts_with("\1\0\0\0\xC8\1"s + longText + "\2\0\0\0\3red"s));

    // Saving left the texture read-only.
    atlas.SetValidationString("newer");
    // The refused save must not have touched the index either: loading with the old long text
    // succeeds right after.
    EXPECT_FALSE(atlas.SaveToFile(file));

    KRTAtlas loaded;
    ASSERT_TRUE(loaded.LoadFromFile(file, longText));
    EXPECT_EQ(loaded["blue"]->spriteRect, atlas["blue"]->spriteRect);
    EXPECT_EQ(loaded.atlasTexture()->width(), atlas.atlasTexture()->width());
    EXPECT_FALSE(loaded["green"]);
    log.ExpectError("Unable to load sprite name from atlas: green Count: 2");

    EXPECT_TRUE(KRTAtlas::DeleteAtlasFilesForPath(file));
    EXPECT_FALSE(loaded.LoadFromFile(file, longText));
}

TEST_F(AtlasTest, BadFilesChangeNothing) {
    const std::string image = Bitmap(2, 2).EncodePng();
    const std::pair<std::string, std::string> cases[] = {
        {"\2\0\0\0\1v\0\0\0\0"s, image},         {"\1\0\0\0\1w\0\0\0\0"s, image},
        {"\1\0\0\0\xFF\xFF\xFF\xFF\7v"s, image}, {"\1\0\0\0\1v\xFF\xFF\xFF\x7F\1a"s, image},
        {"\1\0\0\0\1v\xFF\xFF\xFF\xFF"s, image}, {"\1\0\0\0\1v\0\0\0\0"s, "no image"}};
    // One atlas goes through all the cases, so a partial change would show. The picture on disk is
    // 2 wide, and a width of 5 proves that the old texture was kept. The second index carries w
    // where v is asked for, and the last case fails at the image alone.
    KRTAtlas atlas(Picture("old", 5, 5, RED), {{"kept", {0, 0, 1, 1}}});
    for (const auto& [index, png] : cases) {
        Files::Write(data.Path("atlas.dat"), index);
        Files::Write(data.Path("atlas.png"), png);
        EXPECT_FALSE(atlas.LoadFromFile(file, "v"));
        EXPECT_TRUE(atlas.ContainsSprite("kept") && atlas.Validate("") && atlas.atlasTexture()->width() == 5);
    }
}

TEST_F(AtlasTest, TheDeviceCheckAnswersAtOnceWhenItCan) {
    for (const int frames : {0, 5}) {
        std::optional<KRTTexturePacker::TexturePackerFunctionalityCheckResults> results;
        KRTTexturePacker::WaitUntilTexturePackerFunctionalityIsAvailable(
            frames, [&](auto argResults) { results = argResults; });
        // No frame is stepped between the call and this check, so the callback must have run
        // inside the call; otherwise the optional is still empty.
        EXPECT_THAT(results, testing::Optional(testing::FieldsAre(frames > 0, frames > 0 ? 1 : 0, 0)));
    }
}

}  // namespace
