#include <gtest/gtest.h>

#include "platform/assets/Resources.h"

using namespace platform;

TEST(PicturesTest, EncodedPicturesComeBackTheSameWayUp) {
    Bitmap picture(16, 32, {0, 0, 255, 255});
    picture.Paste(Bitmap(99, 16, {255, 0, 0, 100}), -5, 16);
    const std::string png = picture.EncodePng();
    EXPECT_EQ(Bitmap::Decode(png)->pixels(), picture.pixels());
    EXPECT_GT(Bitmap::Decode(picture.EncodeJpeg(100))->at(8, 4).b, 240);

    for (const std::string& damaged : {std::string(), std::string("<html>"), png.substr(0, png.size() / 2)}) {
        EXPECT_FALSE(Bitmap::Decode(damaged));
    }
}

TEST(PicturesTest, PremultiplyingScalesTheColoursByTheirCover) {
    Bitmap picture(3, 1, {200, 100, 50, 255});
    picture.at(1, 0).a = 0;
    picture.at(2, 0).a = 128;
    picture.Premultiply();
    EXPECT_EQ(picture.pixels(), (std::vector<Color32>{{200, 100, 50, 255}, {0, 0, 0, 0}, {100, 50, 25, 128}}));
}

TEST(PicturesTest, ArtIsMeasuredInDesignPixelsAndCanBeCutOutOfItsPage) {
    const auto button = Sprite::Find("ui/button_green");
    EXPECT_EQ(button->size, Vector2(280, 260));
    EXPECT_TRUE(button->hasBorder());

    const auto texture = Resources::Load<Texture>("ui/button_green.png");
    const Color middle = texture->bitmap().SampleBilinear(0.5f, 0.5f);
    EXPECT_GT(middle.g, middle.r + 0.2f);
    EXPECT_EQ(texture->bitmap().at(0, texture->height() - 1).a, 0);
    EXPECT_FALSE(Resources::Load<Texture>("ui/no_such_picture"));
}

TEST(PicturesTest, ATextureIsOpaqueOnlyWhileEveryPixelOfWhatItShowsIsKnownToBe) {
    const Bitmap opaque(4, 4, {10, 20, 30, 255});
    Bitmap holed = opaque;
    holed.at(3, 0).a = 254;

    EXPECT_TRUE(Texture(opaque).isOpaque());
    EXPECT_FALSE(Texture(holed).isOpaque());
    EXPECT_FALSE(Texture(4, 4).isOpaque()) << "made transparent";
    EXPECT_FALSE(Texture(4, 4, TextureFormat::DistanceField).isOpaque());
    EXPECT_FALSE(RenderTexture(4, 4).isOpaque()) << "what cameras draw into it is not looked at";

    Texture sourced(4, 4, [&] { return opaque; });
    EXPECT_FALSE(sourced.isOpaque()) << "not known before the source has given it";
    sourced.bitmap();
    EXPECT_TRUE(sourced.isOpaque());
    sourced.setBitmap(holed);
    EXPECT_FALSE(sourced.isOpaque());
    EXPECT_TRUE(sourced.LoadImage(opaque.EncodePng()));
    EXPECT_TRUE(sourced.isOpaque());
    sourced.MakeReadOnly();
    EXPECT_TRUE(sourced.isOpaque()) << "its pixels may leave memory, and stay what they were";
}
