#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Color32.h"

namespace platform {

/// A picture in memory, with straight alpha. Rows run from the bottom up, as texture coordinates do.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Color32 fill = {0, 0, 0, 0});

    /// None unless the bytes are a whole PNG or JPEG of a size that a texture can have.
    static std::optional<Bitmap> Decode(std::string_view bytes);
    // The encoders throw std::runtime_error for an empty bitmap.
    std::string EncodePng() const;
    std::string EncodeJpeg(int quality) const;
    /// Uncompressed, with a 32-bit float for each channel.
    std::string EncodeExr() const;

    int width() const { return width_; }
    int height() const { return height_; }
    Color32& at(int x, int y) { return data_[size_t(y) * width_ + x]; }
    const Color32& at(int x, int y) const { return data_[size_t(y) * width_ + x]; }
    const std::vector<Color32>& pixels() const { return data_; }
    /// Whether it has pixels and every one of them is opaque.
    bool isOpaque() const;

    /// Blends the four pixels around a point given as fractions of the size. The edges continue outwards.
    Color SampleBilinear(float u, float v) const;
    /// Copies `source` in with its bottom left corner at (x, y), leaving out what falls outside.
    void Paste(const Bitmap& source, int x, int y);

    void Premultiply();
    void Unpremultiply();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> data_;
};

}  // namespace platform
