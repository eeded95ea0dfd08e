#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/assets/Texture.h"
#include "platform/base/Math.h"

namespace platform {

class DrawList;
class Material;

/// A rectangle of whole pixels, from the bottom left of its target.
struct PixelRect {
    bool operator==(const PixelRect&) const = default;
    /// Whether the two share a pixel.
    bool Overlaps(const PixelRect& other) const {
        return glm::all(glm::lessThan(min, other.min + other.size)) && glm::all(glm::lessThan(other.min, min + size));
    }

    Vector2Int min{0};
    Vector2Int size{0};
};

/// The pixels of a target of that size that a triangle with these corners, in clip space, may touch, with a pixel to
/// spare on each side for the rounding of its edges; the whole target where a corner lies behind the eye.
inline PixelRect TriangleBox(const Vector4& a, const Vector4& b, const Vector4& c, Vector2 targetSize) {
    if (a.w <= 0 || b.w <= 0 || c.w <= 0) {
        return {{0, 0}, Vector2Int(targetSize)};
    }
    const auto toPixels = [&](const Vector4& clip) { return (Vector2(clip) / clip.w * 0.5f + 0.5f) * targetSize; };
    const Vector2 pa = toPixels(a);
    const Vector2 pb = toPixels(b);
    const Vector2 pc = toPixels(c);
    const Vector2 min = glm::clamp(glm::floor(glm::min(pa, glm::min(pb, pc))) - 1.f, Vector2(0), targetSize);
    const Vector2 max = glm::clamp(glm::ceil(glm::max(pa, glm::max(pb, pc))) + 1.f, Vector2(0), targetSize);
    return {Vector2Int(min), Vector2Int(max - min)};
}

/// Where and how a draw list is drawn.
struct RenderPass {
    /// The window when there is none.
    const RenderTexture* target = nullptr;
    Matrix4 worldToClip{1};
    /// What the target is filled with first, if anything.
    std::optional<Color> clearColor;
    /// Only the pixels in these rectangles, which must not overlap, are touched, the fill included; with none, all.
    std::span<const PixelRect> only;
    /// The list's batches that are drawn: from the first up to, not including, the end.
    size_t firstBatch = 0;
    size_t endBatch = std::numeric_limits<size_t>::max();
    /// With `only`, the box of each triangle of the list on the target, one for every three of its indices in order,
    /// as `TriangleBox` finds it, where they were found already; with none, the device finds them.
    std::span<const PixelRect> triangleBoxes;
    /// Whether the driver is handed what the pass drew as it ends, to start on it while the next is gathered. A
    /// software driver wakes every one of its threads for each piece of work handed over, so a drawing of a few tiles
    /// hands over all of its passes at once, with its last.
    bool handOver = true;
};

/// What a material that does more than tint sets on its shader, for a target of that size at this moment.
struct MaterialUniforms {
    bool operator==(const MaterialUniforms&) const = default;

    Vector3 colorAdd{0};
    Vector3 effectColor{0};
    /// Strength, period in pixels, and the part of a period gone by.
    Vector3 effect{0};
};
MaterialUniforms UniformsOf(const Material& material, Vector2 targetSize);

/// Draws through OpenGL ES. All colours on the device have premultiplied alpha.
class GraphicsDevice {
public:
    /// Draws with the GL context that is current, which must outlive it. There is one device at a time.
    GraphicsDevice();
    ~GraphicsDevice();

    /// The window's device. Without a window, one is made on first use; std::runtime_error says why if it cannot be.
    static GraphicsDevice& Get();
    /// Expires when the device goes: what holds pictures made on it can tell it from a later one at its address.
    std::weak_ptr<void> life() const;

    void Draw(const DrawList& list, const RenderPass& pass);
    Bitmap ReadPixels(const RenderTexture& texture);
    /// A new picture of that size which, where the driver allows, lies in memory as the window's pixels do, so that
    /// `PutOnWindow` puts it there as a plain copy rather than a draw over the whole window.
    std::shared_ptr<RenderTexture> MakeLaidOutAsWindow(Vector2Int size);
    /// A new picture of that one's size, which lies in memory as that one does, so that copies between them are plain.
    std::shared_ptr<RenderTexture> MakeLike(const RenderTexture& picture);
    /// Copies these rectangles of one picture onto the same place in another of its size.
    void Copy(const RenderTexture& from, const RenderTexture& to, std::span<const PixelRect> rectangles);
    /// Puts a picture of the window's size on the window, pixel for pixel.
    void PutOnWindow(const RenderTexture& picture);
    /// The pixels of a rectangle of a picture as a window on the desktop keeps them: rows from the top down, each
    /// pixel one word of red, green and blue from the highest byte down, `stride` words from the start of one row to
    /// the next. Where the driver reads pixels in that order, above red comes the alpha that was drawn; elsewhere,
    /// nothing.
    void ReadAsWindowPixels(const RenderTexture& picture, const PixelRect& rectangle, uint32_t* into, size_t stride);
    std::vector<uint32_t> ReadAsWindowPixels(const RenderTexture& picture, const PixelRect& rectangle);
    /// Whether the driver draws with the processor, as on a machine without a graphics card.
    bool drawsInSoftware() const;
    /// How many times the passes drawn so far were handed over to the driver (`RenderPass::handOver`).
    size_t handOvers() const;
    /// Counts the texture as drawn now, so that it is not let go of while a picture that shows it stays on screen.
    void KeepDrawn(const Texture& texture);
    /// Frees the device's copy of each picture that has not been drawn for a while and can be read again from its
    /// source, such as an atlas page. The next draw that wants one uploads it anew.
    void ReleaseIdleTextures();
    /// Frees the device's copy of each picture that can be read again from its source and has not been drawn since
    /// that moment on the clock (`Clock::Seconds`), such as the pages of a screen gone for good, rather than a while
    /// after its last draw. A picture put on the device ahead of its first draw counts as drawn when it went on, and
    /// one drawn later goes on the device again. The frames drawn since that moment must have shown all that is on
    /// screen. Nothing without a device.
    static void LetGoOfWhatWasNotDrawnSince(double seconds);
    /// Frees the device's copy of one picture that can be read again from its source, for a screen that knows it
    /// will not draw it for a while; its next draw puts it on again. False if there was no such copy to free, as for
    /// a picture given its pixels, one not on the device, or without a device.
    static bool LetGoOf(const Texture& texture);

    /// Starts decoding a picture that is soon to be drawn on a worker thread, and hands it to the device once it is
    /// decoded, a picture a frame, so that its first draw finds it there. Only a picture that `decodesAnywhere` and
    /// is not on the device is decoded; and nothing is while no device draws. A change of the picture's content
    /// drops what is being decoded.
    static void DecodeAhead(const std::shared_ptr<Texture>& texture);
    /// Starts decoding a picture that the next frame draws on a thread of its own, beside those of other such
    /// pictures, so that the frame finds them decoded together rather than one after the other. The same pictures
    /// qualify as for `DecodeAhead`.
    static void DecodeAtOnce(const std::shared_ptr<Texture>& texture);
    /// Hands the device one picture decoded ahead, if one is ready. The cameras do it before each frame.
    void UploadDecodedAhead();

private:
    struct Resources;

    /// Has the driver start on all drawn so far.
    void HandOver();
    void BindTarget(const RenderTexture* target);
    void BindTexture(const Texture& texture);
    bool LaysOutAsWindow(const Texture& texture) const;

    std::unique_ptr<Resources> resources_;
};

}  // namespace platform
