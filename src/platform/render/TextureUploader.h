#pragma once

#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/assets/Texture.h"
#include "platform/base/Math.h"

namespace platform {

/// A texture's copy on the graphics device, and the target it is drawn into through, if it is one. The names are GL's,
/// of its unsigned type.
struct Texture::Uploaded {
    ~Uploaded();

    /// Whether it holds those levels of the picture's mipmaps, or all of them that a picture of its size has.
    bool Holds(std::pair<int, int> wanted) const;
    /// Counts what the device holds for it, in place of what it held before.
    void Count(size_t storedBytes, bool isGlyphs);

    std::weak_ptr<void> deviceLife;
    double lastDrawn = 0;
    unsigned texture = 0;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    unsigned framebuffer = 0;
    unsigned stencil = 0;
    /// Of a page of glyphs, the rows the device holds: those written so far, and room for more.
    int rows = 0;
    /// Of a picture, the first level of its mipmaps that the device holds and how many, and the size of the whole
    /// picture.
    int baseLevel = 0;
    int levels = 1;
    Vector2Int size{0};
    /// Since when draws into this window have told which levels they sample.
    double toldSince = 0;
    size_t bytes = 0;
    bool glyphs = false;
};

/// The storage that a picture takes on the device.
struct StorageShape {
    bool operator==(const StorageShape&) const = default;

    Vector2Int size{0};
    int levels = 1;
};

/// Storage made on the device before any picture wanted it, for pictures decoded ahead to be copied into. Making room
/// for a page costs a few milliseconds, as the driver clears memory it has just been given; copying a picture into
/// room already made costs a fraction of that.
class TexturePool {
public:
    /// The oldest room makes way for a new one past this many.
    static constexpr size_t ROOMS_KEPT = 2;

    explicit TexturePool(std::weak_ptr<void> deviceLife) : deviceLife_(std::move(deviceLife)) {}

    /// A texture name, bound, without storage.
    std::shared_ptr<Texture::Uploaded> NewName() const;
    /// Storage for that shape, bound: from the pool if it holds some, made anew if not.
    std::shared_ptr<Texture::Uploaded> Take(const StorageShape& shape);
    /// Storage for a picture of that shape, for a later upload to take.
    void MakeRoom(const StorageShape& shape);
    bool HasRoom(const StorageShape& shape) const { return Rooms(shape) > 0; }
    size_t Rooms(const StorageShape& shape) const;
    void Clear() { rooms_.clear(); }

private:
    struct Room {
        StorageShape shape;
        std::shared_ptr<Texture::Uploaded> storage;
    };

    std::weak_ptr<void> deviceLife_;
    /// Oldest first.
    std::vector<Room> rooms_;
};

/// Puts pictures on the device: on their first draw, or ahead of it once a worker has decoded them, into storage from
/// its pool. It frees what has not been drawn for a while and can be read again from its source.
class TextureUploader {
public:
    /// What it puts on the device lasts as long as `deviceLife`, and is freed with the device's context after that.
    explicit TextureUploader(const std::weak_ptr<void>& deviceLife) : pool_(deviceLife) {}

    /// Whether the texture's copy on the device is there to draw with.
    bool IsOnDevice(const Texture& texture) const;
    /// Binds the texture, uploading it first if the device lacks it, and what changed of it since. One that lies in
    /// memory as the window's pixels do gets storage of that layout, with no pixels.
    void Bind(const Texture& texture, bool laidOutAsWindow);
    /// Counts the pixels of a draw that starts now, for the guess of whether a frame has time to spare.
    void CountDraw(double pixels);
    /// Counts the texture as drawn now.
    static void KeepDrawn(const Texture& texture);
    /// Tells that a draw about to start samples the texture at between so many of its pixels to one of the target's,
    /// as the sampler may reckon them, so that a picture that lacks the levels of its mipmaps that this takes is put on
    /// again with them.
    static void NoteSampled(const Texture& texture, float fewestTexelsPerPixel, float mostTexelsPerPixel);

    void DecodeAhead(const std::shared_ptr<Texture>& texture);
    void DecodeAtOnce(const std::shared_ptr<Texture>& texture);
    void UploadDecodedAhead();
    void ReleaseIdleTextures();
    void LetGoOfWhatWasNotDrawnSince(double seconds);
    bool LetGoOf(const Texture& texture);

private:
    /// The first and last levels of its mipmaps that the picture goes on the device with: those that draws in this
    /// window sample, once settled, where it can be read again should a later draw want others; else all.
    static std::pair<int, int> LevelsFor(const Texture& texture);
    void Upload(const Texture& texture, bool laidOutAsWindow);
    /// Gives the device the rows of a page of glyphs that it has not seen, making it room for more where it needs.
    static void UploadDistances(const Texture& texture, Texture::Uploaded& uploaded);
    std::shared_ptr<Texture::Uploaded> UploadPremultiplied(const Texture& texture, const Bitmap& picture,
                                                           std::pair<int, int> levels);
    /// Moves the picture's copy on the device into storage for only those of its levels.
    void Trim(const Texture& texture, std::pair<int, int> levels);
    /// Frees the upload of an entry of `reloadable_` if it is still the texture's.
    static void LetGo(const std::pair<const Texture*, std::weak_ptr<Texture::Uploaded>>& entry);

    TexturePool pool_;
    /// The uploads that their textures can make again. An entry whose upload has gone names a texture that may be gone.
    std::vector<std::pair<const Texture*, std::weak_ptr<Texture::Uploaded>>> reloadable_;
    /// Pictures being decoded ahead, by when they were asked for.
    std::deque<std::weak_ptr<const Texture>> decodingAhead_;
    /// The storage of the last picture decoded ahead that the device took or made room for, and when: while pictures
    /// of that shape keep coming, frames that draw little make room for the next.
    std::optional<StorageShape> lastAheadShape_;
    double lastAheadTime_ = 0;
    /// The pixels drawn since the device last looked for a picture decoded ahead, more than once where passes
    /// overlap.
    double pixelsDrawn_ = std::numeric_limits<double>::infinity();
    double now_ = 0;
};

}  // namespace platform
