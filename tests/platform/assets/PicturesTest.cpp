/*
 * Checks pictures from their encoded bytes up to textures: encoding and decoding, premultiplying,
 * art loaded by name, and whether a texture counts as opaque. Most pictures are built in memory,
 * small enough for their pixels to be worked out by hand.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "platform/assets/Resources.h"

using namespace platform;

TEST(PicturesTest, EncodedPicturesComeBackTheSameWayUp) {
    Bitmap picture(16, 32, {0, 0, 255, 255});
    // Sticks out on both sides, from -5 to 93, and must be clipped to the 16 columns. Rows 0 to 15
    // stay blue, so a flipped picture would differ.
    picture.Paste(Bitmap(99, 16, {255, 0, 0, 100}), -5, 16);
    const std::string png = picture.EncodePng();
    EXPECT_EQ(Bitmap::Decode(png)->pixels(), picture.pixels());
    // JPEG loses detail, so just one pixel well inside the blue half is looked at; upside down it
    // would be red.
    EXPECT_GT(Bitmap::Decode(picture.EncodeJpeg(100))->at(8, 4).b, 240);

    for (const std::string& damaged : {std::string(), std::string("<html>"), png.substr(0, png.size() / 2)}) {
        EXPECT_FALSE(Bitmap::Decode(damaged));
    }
}

/// A PNG that names a colour space of its own is read as one that names none: its bytes as they are.
TEST(PicturesTest, APngOfAnotherGammaDecodesToTheSameBytes) {
    Bitmap picture(4, 2, {40, 120, 200, 255});
    picture.at(1, 1) = {250, 10, 90, 128};
    const std::string png = picture.EncodePng();
    // A gamma of 1 right after the header, which is the signature's 8 bytes and a chunk of 13.
    const std::string type = "gAMA";
    // The length is given because the bytes begin with a zero, at which a plain C string would
    // end.
    const std::string value("\x00\x01\x86\xa0", 4);
    // A PNG checksum covers the chunk's type and data but not its length, and is written highest
    // byte first.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), uInt(type.size()));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(value.data()), uInt(value.size()));
    std::string chunk("\x00\x00\x00\x04", 4);
    chunk += type + value;
    for (int shift = 24; shift >= 0; shift -= 8) {
        chunk += char((crc >> shift) & 0xff);
    }
    // The header chunk takes 25 bytes: 4 of length, 4 of type, 13 of data and 4 of checksum.
    const std::string linear = png.substr(0, 8 + 25) + chunk + png.substr(8 + 25);
    EXPECT_EQ(Bitmap::Decode(linear)->pixels(), picture.pixels());
}

TEST(PicturesTest, PremultiplyingScalesTheColoursByTheirCover) {
    Bitmap picture(3, 1, {200, 100, 50, 255});
    picture.at(1, 0).a = 0;
    picture.at(2, 0).a = 128;
    picture.Premultiply();
    // At a cover of 128, 200 becomes 200 * 128 / 255, about 100.4, and is stored as 100. Without
    // cover the colour is lost altogether.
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
    // One pixel a single step below 255 is enough to make the whole picture not opaque.
    holed.at(3, 0).a = 254;

    EXPECT_TRUE(Texture(opaque).isOpaque());
    EXPECT_FALSE(Texture(holed).isOpaque());
    EXPECT_FALSE(Texture(4, 4).isOpaque()) << "made transparent";
    EXPECT_FALSE(Texture(4, 4, TextureFormat::DistanceField).isOpaque());
    EXPECT_FALSE(RenderTexture(4, 4).isOpaque()) << "what cameras draw into it is not looked at";

    Texture sourced(4, 4, [&] { return opaque; });
    EXPECT_FALSE(sourced.isOpaque()) << "not known before the source has given it";
    // Called for its effect: it makes the texture fetch its pixels from the source.
    sourced.bitmap();
    EXPECT_TRUE(sourced.isOpaque());
    sourced.setBitmap(holed);
    EXPECT_FALSE(sourced.isOpaque());
    EXPECT_TRUE(sourced.LoadImage(opaque.EncodePng()));
    EXPECT_TRUE(sourced.isOpaque());
    sourced.MakeReadOnly();
    EXPECT_TRUE(sourced.isOpaque()) << "its pixels may leave memory, and stay what they were";
}
