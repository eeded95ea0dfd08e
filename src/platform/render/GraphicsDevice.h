#pragma once

#include <memory>
#include <optional>

#include "platform/assets/Texture.h"
#include "platform/base/Math.h"

namespace platform {

class DrawList;

/// Where and how a draw list is drawn.
struct RenderPass {
    /// The window when there is none.
    const RenderTexture* target = nullptr;
    Matrix4 worldToClip{1};
    /// What the target is filled with first, if anything.
    std::optional<Color> clearColor;
};

/// Draws through OpenGL ES. All colours on the device have premultiplied alpha.
class GraphicsDevice {
public:
    /// Draws with the GL context that is current, which must outlive it. There is one device at a time.
    GraphicsDevice();
    ~GraphicsDevice();

    /// The window's device. Without a window, one is made on first use; std::runtime_error says why if it cannot be.
    static GraphicsDevice& Get();

    void Draw(const DrawList& list, const RenderPass& pass);
    Bitmap ReadPixels(const RenderTexture& texture);
    /// Frees the device's copy of each picture that has not been drawn for a while and can be read again from its
    /// source, such as an atlas page. The next draw that wants one uploads it anew.
    void ReleaseIdleTextures();

    /// Starts decoding a picture that is soon to be drawn on a worker thread, and hands it to the device once it is
    /// decoded, a picture a frame, so that its first draw finds it there. Only a picture that `decodesAnywhere` and
    /// is not on the device is decoded; and nothing is while no device draws.
    static void DecodeAhead(const std::shared_ptr<Texture>& texture);
    /// Hands the device one picture decoded ahead, if one is ready. The cameras do it before each frame.
    void UploadDecodedAhead();

private:
    struct Resources;
    friend struct Texture::Uploaded;

    void BindTarget(const RenderTexture* target);
    void BindTexture(const Texture& texture);
    void Upload(const Texture& texture);
    void UploadPremultiplied(const Texture& texture, const Bitmap& picture);

    std::unique_ptr<Resources> resources_;
};

}  // namespace platform
