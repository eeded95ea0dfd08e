/*
 * Decodes PNG and JPEG files into rows of RGBA pixels, encodes them again, and offers a few
 * operations on the pixels. The files store the top row first while the bitmap stores the bottom
 * row first, so each path in or out flips the rows once. Decoding tries a direct libpng read and
 * falls back to SDL_image for the rest. PNG and JPEG encoding go through an SDL surface, whereas
 * EXR is put together by hand.
 */
#include "platform/assets/Bitmap.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/assets/Texture.h"

namespace platform {
namespace {

static_assert(sizeof(Color32) == 4, "Rows of pixels are copied as bytes");

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// A PNG of 8 bits a channel that names no colour space, read straight into the picture's rows, from the bottom up: the
/// general path holds the decoded picture twice at once, a page of some megabytes among them. None for what the
/// general path is left to read, such as deeper channels or a colour space named, which this reader would convert.
std::optional<Bitmap> DecodePlainPng(std::string_view bytes) {
    // The chunks before the pixels, after the signature: a length, a type, the data and a check each.
    for (size_t at = 8; at + 8 <= bytes.size();) {
        // The step through uint8_t matters where char is signed: 0x89 would otherwise widen to
        // 0xFFFFFF89 and flood the higher bytes of the length.
        const auto byte = [&](size_t offset) { return uint32_t(uint8_t(bytes[at + offset])); };
        const uint32_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (type == "IDAT") {
            break;
        }
        if (type == "gAMA" || type == "cHRM" || type == "iCCP" || type == "sRGB") {
            return std::nullopt;
        }
        // The 12 bytes are the length, type and check, 4 each, which the length does not count. A
        // first chunk at 8 with a length of 13 puts the next one at 33. A length that points past
        // the end stops the loop, and libpng then judges the file.
        at += size_t(length) + 12;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        return std::nullopt;
    }
    // Frees libpng's state on the early returns below. After a finished read the state is already
    // gone, and freeing again does nothing.
    const std::unique_ptr<png_image, decltype(&png_image_free)> reading(&image, png_image_free);
    // The linear flag marks 16-bit channels. The size is checked here, before memory for the
    // pixels is taken.
    if ((image.format & PNG_FORMAT_FLAG_LINEAR) != 0 ||
        std::max(image.width, image.height) > unsigned(Texture::MAX_SIZE) || image.width == 0 || image.height == 0) {
        return std::nullopt;
    }
    // Asks libpng to expand whatever the file holds, such as greys or a palette, to the four 8-bit
    // channels of Color32.
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(int(image.width), int(image.height));
    // A negative stride lays the rows out from the last in the file, the bottom, first.
    if (!png_image_finish_read(&image, nullptr, &bitmap.at(0, 0), -png_int_32(PNG_IMAGE_ROW_STRIDE(image)), nullptr)) {
        return std::nullopt;
    }
    return bitmap;
}

// Turns a row counted from the bottom into one counted from the top: in a surface of height 3, y =
// 0 is row 2. It steps by the pitch, since a surface's rows may be padded.
char* RowFromBottom(const SDL_Surface& surface, int y) {
    return static_cast<char*>(surface.pixels) + size_t(surface.h - 1 - y) * surface.pitch;
}

Surface ToSurface(const Bitmap& bitmap) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, bitmap.width(), bitmap.height(), 32, SDL_PIXELFORMAT_RGBA32),
                    SDL_FreeSurface);
    if (!surface) {
        throw std::runtime_error(SDL_GetError());
    }
    // Copied row by row, as the order is reversed and the pitch need not equal the width times 4.
    for (int y = 0; y < bitmap.height(); ++y) {
        std::memcpy(RowFromBottom(*surface, y), &bitmap.at(0, y), bitmap.width() * sizeof(Color32));
    }
    return surface;
}

void RequirePixels(const Bitmap& bitmap) {
    if (bitmap.pixels().empty()) {
        throw std::runtime_error("An empty picture cannot be encoded");
    }
}

/// Collects what `save` writes.
std::string Encode(const Bitmap& bitmap, const std::function<int(SDL_Surface*, SDL_RWops*)>& save) {
    RequirePixels(bitmap);
    std::string bytes;
    // Lives on the stack and has just the two callbacks set below, so `save` must neither close it
    // nor read from it.
    SDL_RWops sink{};
    sink.hidden.unknown.data1 = &bytes;
    // SDL expects the number of items written, not of bytes.
    sink.write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    // Ignores the requested offset and reports the end, because bytes are only ever appended. This
    // suits encoders that write from front to back.
    sink.seek = [](SDL_RWops* self, Sint64, int) {
        return Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    // The temporary surface lives until the whole condition is evaluated, so its pointer holds
    // while `save` runs.
    if (save(ToSurface(bitmap).get(), &sink) != 0) {
        throw std::runtime_error(IMG_GetError());
    }
    return bytes;
}

// Each number is appended at the size of its own type, so the argument types are the file layout:
// a char adds 1 byte, an int or float 4, a uint64_t 8. Changing a variable's type at a call
// changes the file.
template <class... Numbers>
std::string LittleEndian(Numbers... numbers) {
    static_assert(std::endian::native == std::endian::little);
    std::string bytes;
    (bytes.append(reinterpret_cast<const char*>(&numbers), sizeof numbers), ...);
    return bytes;
}

// An attribute is its name and type, each closed by a zero, then the size of the value and the
// value itself. One more zero after the last attribute ends the header.
std::string ExrHeader(int width, int height) {
    constexpr int MAGIC = 20000630;
    constexpr int VERSION = 2;
    constexpr int FLOAT_CHANNEL = 2;
    std::string header = LittleEndian(MAGIC, VERSION);
    const auto add = [&](const std::string& name, const std::string& type, const std::string& value) {
        header += name + '\0' + type + '\0' + LittleEndian(int(value.size())) + value;
    };
    std::string channels;
    // The format wants channels sorted by name, and EncodeExr must write its values in this same
    // order. Each entry takes 1 + 1 + 4 * 4 = 18 bytes, so the list with its closing zero has 73.
    for (char channel : {'A', 'B', 'G', 'R'}) {
        channels += LittleEndian(channel, '\0', FLOAT_CHANNEL, 0, 1, 1);
    }
    add("channels", "chlist", channels + '\0');
    // The braces make a string of one zero byte, which means no compression. A literal "\0" would
    // give an empty string.
    add("compression", "compression", {'\0'});
    // The bounds are inclusive: a width of 4 is written as 0 to 3.
    add("dataWindow", "box2i", LittleEndian(0, 0, width - 1, height - 1));
    add("displayWindow", "box2i", LittleEndian(0, 0, width - 1, height - 1));
    add("lineOrder", "lineOrder", {'\0'});
    add("pixelAspectRatio", "float", LittleEndian(1.f));
    add("screenWindowCenter", "v2f", LittleEndian(0.f, 0.f));
    add("screenWindowWidth", "float", LittleEndian(1.f));
    return header + '\0';
}

}  // namespace

Bitmap::Bitmap(int width, int height, Color32 fill) : width_(width), height_(height) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("A picture cannot have a negative size");
    }
    // Widened first, so that the product is not computed in int.
    data_.assign(size_t(width) * height, fill);
}

std::optional<Bitmap> Bitmap::Decode(std::string_view bytes) {
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> file(SDL_RWFromConstMem(bytes.data(), int(bytes.size())),
                                                                  SDL_RWclose);
    if (!file || !(IMG_isPNG(file.get()) || IMG_isJPG(file.get()))) {
        return std::nullopt;
    }
    // The checks put the stream back where it was, so it can be tested again here and still be
    // loaded from its start below.
    if (IMG_isPNG(file.get())) {
        if (std::optional<Bitmap> plain = DecodePlainPng(bytes)) {
            return plain;
        }
    }
    // The 0 leaves the stream open, as `file` closes it.
    const Surface decoded(IMG_Load_RW(file.get(), 0), SDL_FreeSurface);
    if (!decoded || std::max(decoded->w, decoded->h) > Texture::MAX_SIZE) {
        return std::nullopt;
    }
    // Most pictures decode in the right order of bytes already, and a copy of a large page costs as much as its rows.
    const Surface surface =
        decoded->format->format == SDL_PIXELFORMAT_RGBA32
            ? Surface(nullptr, SDL_FreeSurface)
            : Surface(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    // `surface` is null both when no conversion was needed and when it failed. The format check
    // below tells these apart: after a failure `decoded` still has its old format.
    const SDL_Surface* pixels = surface ? surface.get() : decoded.get();
    if (pixels->format->format != SDL_PIXELFORMAT_RGBA32) {
        return std::nullopt;
    }
    Bitmap bitmap(pixels->w, pixels->h);
    for (int y = 0; y < bitmap.height_; ++y) {
        std::memcpy(&bitmap.at(0, y), RowFromBottom(*pixels, y), bitmap.width_ * sizeof(Color32));
    }
    return bitmap;
}

std::string Bitmap::EncodePng() const {
    return Encode(*this, [](SDL_Surface* surface, SDL_RWops* sink) { return IMG_SavePNG_RW(surface, sink, 0); });
}

std::string Bitmap::EncodeJpeg(int quality) const {
    return Encode(*this,
                  [&](SDL_Surface* surface, SDL_RWops* sink) { return IMG_SaveJPG_RW(surface, sink, 0, quality); });
}

// Writes the header, a table with the 8-byte offset of each line, then the lines from the top.
// Values are merely scaled to 0 to 1, and alpha stays straight.
std::string Bitmap::EncodeExr() const {
    RequirePixels(*this);
    std::string bytes = ExrHeader(width_, height_);
    const int lineSize = width_ * 4 * sizeof(float);
    // For a 2 by 2 picture, lineSize is 2 * 4 * 4 = 32. The first line starts 16 bytes after the
    // header, and the second 40 bytes later, as each line is preceded by two ints.
    const uint64_t firstLine = bytes.size() + height_ * sizeof(uint64_t);
    for (int line = 0; line < height_; ++line) {
        bytes += LittleEndian(firstLine + uint64_t(line) * (lineSize + 2 * sizeof(int)));
    }
    for (int line = 0; line < height_; ++line) {
        bytes += LittleEndian(line, lineSize);
        // Within a line the channels are not interleaved: all alphas come first, then all blues,
        // greens and reds.
        for (auto channel : {&Color32::a, &Color32::b, &Color32::g, &Color32::r}) {
            for (int x = 0; x < width_; ++x) {
                bytes += LittleEndian(at(x, height_ - 1 - line).*channel / 255.f);
            }
        }
    }
    return bytes;
}

// The bitmap must have a pixel, as clamping needs a valid range.
Color Bitmap::SampleBilinear(float u, float v) const {
    const auto pixel = [this](Vector2 place) {
        const Color32 c = at(std::clamp(int(place.x), 0, width_ - 1), std::clamp(int(place.y), 0, height_ - 1));
        return Vector4(c.r, c.g, c.b, c.a) / 255.f;
    };
    // Pixel centres lie at halves, hence the shift. With a width of 4, u = 0.5 gives 1.5, an even
    // mix of columns 1 and 2. With u = 0 it gives -0.5, whose columns -1 and 0 both clamp to 0.
    const Vector2 point = Vector2(u * width_, v * height_) - 0.5f;
    const Vector2 corner = glm::floor(point);
    const Vector2 share = point - corner;
    const Vector4 below = glm::mix(pixel(corner), pixel(corner + Vector2(1, 0)), share.x);
    const Vector4 above = glm::mix(pixel(corner + Vector2(0, 1)), pixel(corner + Vector2(1, 1)), share.x);
    const Vector4 mixed = glm::mix(below, above, share.y);
    return {mixed.x, mixed.y, mixed.z, mixed.w};
}

// Overwrites pixels, alpha included, without blending.
void Bitmap::Paste(const Bitmap& source, int x, int y) {
    const int left = std::max(x, 0);
    // With x = -2, a source 5 wide and a target 10 wide, left is 0 and count is 3, read from
    // source column 2. A count of zero or less means no overlap, and the loop does not run.
    const int count = std::min(x + source.width_, width_) - left;
    for (int row = std::max(y, 0); count > 0 && row < std::min(y + source.height_, height_); ++row) {
        std::copy_n(&source.at(left - x, row - y), count, &at(left, row));
    }
}

bool Bitmap::isOpaque() const {
    return !data_.empty() && std::ranges::all_of(data_, [](Color32 pixel) { return pixel.a == 255; });
}

void Bitmap::Premultiply() {
    // Every page of pictures passes through here on its way to the screen, and most of its pixels are either
    // opaque or clear.
    for (Color32& pixel : data_) {
        if (pixel.a == 255) {
            continue;
        }
        const unsigned alpha = pixel.a;
        // Adding 127 rounds to the nearest: 200 at alpha 128 becomes 25727 / 255 = 100. At alpha 0
        // the colour becomes black and cannot be recovered.
        pixel.r = uint8_t((pixel.r * alpha + 127) / 255);
        pixel.g = uint8_t((pixel.g * alpha + 127) / 255);
        pixel.b = uint8_t((pixel.b * alpha + 127) / 255);
    }
}

void Bitmap::Unpremultiply() {
    for (Color32& pixel : data_) {
        // Alpha 0 would divide by zero, and 255 changes nothing. The round trip is not exact: 100
        // at alpha 128 returns as 25564 / 128 = 199, not 200. The cap covers channels that exceed
        // their alpha, which would overflow a byte.
        if (pixel.a != 0 && pixel.a != 255) {
            for (uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b}) {
                *channel = uint8_t(std::min((*channel * 255 + pixel.a / 2) / pixel.a, 255));
            }
        }
    }
}

}  // namespace platform
