#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/Bitmap.h"
#include "platform/scene/Fields.h"

namespace platform {

enum class TextureFormat {
    Rgba32,
    /// One byte a pixel: the signed distance to a shape's edge. See Vertex::edge.
    DistanceField
};
enum class TextureWrapMode { Clamp, Repeat, Mirror };

/// Bytes that the pictures take, for a report of where the memory goes.
struct TextureMemory {
    /// Pictures kept in memory beside their textures, and pictures decoded ahead and not yet taken.
    size_t keptBitmaps = 0;
    /// The glyphs' distance fields kept in memory.
    size_t glyphFields = 0;
    /// What the graphics device holds: the pictures, their mipmaps, and the targets drawn into.
    size_t onDevice = 0;
    /// Of that, the glyphs' distance fields.
    size_t glyphsOnDevice = 0;
};

/// A picture to draw with. Texture coordinate (0, 0) is its bottom left corner. Nothing is decoded or sent to the
/// graphics device until somebody draws or reads it.
class Texture {
public:
    static constexpr int MAX_SIZE = 4096;

    /// Transparent.
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba32);
    explicit Texture(Bitmap picture);
    /// Calls `source` whenever the pixels are needed, and does not hold on to them for drawing.
    Texture(int width, int height, std::function<Bitmap()> source);
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// The sprite of that name as a texture of its own, or null.
    static std::shared_ptr<Texture> Find(const std::string& name);
    static const std::shared_ptr<Texture>& White();
    /// Of every texture alive, and of all that the graphics device holds.
    static TextureMemory MemoryInUse();

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }

    /// Throws std::logic_error unless the texture is readable.
    const Bitmap& bitmap() const;
    /// Replaces the picture, and the size with it.
    void setBitmap(Bitmap picture);
    /// Replaces the picture by a PNG or JPEG. False, with nothing changed, if the bytes do not decode.
    bool LoadImage(std::string_view bytes);
    bool isReadable() const { return readable_; }
    /// Whether a worker has been asked to decode the picture ahead of its first draw, which has not yet come.
    bool isDecodingAhead() const { return decodedAhead_.valid(); }
    /// Lets the copy in memory go once the graphics device has the picture.
    void MakeReadOnly() { readable_ = false; }
    /// Whether the graphics device was given the picture since it was made or last let go of it.
    bool hasDeviceCopy() const { return uploaded_ != nullptr; }

    /// Fills a rectangle of a distance field. The first row of `distances` goes to row `y`.
    void WriteDistances(int x, int y, int width, int height, std::span<const uint8_t> distances);

    /// Another number whenever the pixels may have changed, and for every texture that was ever made.
    uint64_t contentVersion() const { return contentVersion_; }
    /// Whether every pixel is known to be opaque, so that drawing it plainly hides what lies below. A picture that
    /// comes from a source is known once the source has given it.
    bool isOpaque() const;

    std::string name;
    // These two are read when the picture is first drawn.
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    bool hasMipmaps = false;
    /// Whether the source may run on another thread, so that the picture can be decoded ahead of its first draw.
    /// An atlas page's may.
    bool decodesAnywhere = false;

protected:
    void MarkChanged() const;
    /// Adds to, or takes from, the count of what the graphics device holds.
    static void CountOnDevice(ptrdiff_t bytes, bool glyphs);

    /// The copy on the graphics device.
    struct Uploaded;
    mutable std::shared_ptr<Uploaded> uploaded_;

private:
    friend class GraphicsDevice;
    friend class TexturePool;
    friend class TextureUploader;

    int width_;
    int height_;
    TextureFormat format_ = TextureFormat::Rgba32;
    bool readable_ = true;
    std::function<Bitmap()> source_;
    mutable Bitmap picture_;
    /// Of the picture given, which may have been handed to the graphics device since.
    bool givenOpaque_ = false;
    /// Set by the source, which may run on another thread, each time it gives the picture.
    std::shared_ptr<std::atomic<bool>> sourceOpaque_;
    /// The picture being decoded ahead, premultiplied.
    mutable std::future<Bitmap> decodedAhead_;
    std::vector<uint8_t> distances_;
    /// The rows of `distances_` that the graphics device has not seen.
    mutable int firstStaleRow_ = 0;
    mutable int endStaleRow_ = 0;
    /// Drawing into a render texture changes it too.
    mutable uint64_t contentVersion_;
    /// The first and last mipmap levels that draws into a window of `detailWindow_` sample, 0 being the whole picture;
    /// none while no draw has told. Once they have been told for a while they are `levelsSettled_`, and a picture that
    /// can be read again from its source goes on the device with those levels only.
    mutable std::pair<int, int> levelsDrawn_{std::numeric_limits<int>::max(), -1};
    mutable std::pair<int, int> detailWindow_{0, 0};
    mutable bool levelsSettled_ = false;
};

/// A texture that cameras draw into. It takes memory from its first use until it is released.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height) : Texture(width, height) {}

    /// Discards the contents. The texture can be drawn into again.
    void Release() {
        uploaded_.reset();
        MarkChanged();
    }
    bool isCreated() const { return uploaded_ != nullptr; }
    Bitmap ReadPixels() const;
};

/// Authored as a sprite's name.
template <>
struct FieldTraits<std::shared_ptr<Texture>> {
    static constexpr bool REQUIRED = true;
    static void Load(const DataNode& node, std::shared_ptr<Texture>& value, const LoadContext&);
};

}  // namespace platform
