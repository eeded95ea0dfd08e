#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/assets/Texture.h"
#include "platform/render/DirtyTiles.h"
#include "platform/render/DrawList.h"

namespace platform {

class GraphicsDevice;

/// Keeps a picture of the cameras from frame to frame and brings it up to date by drawing again only its dirty tiles,
/// over a backdrop of what has stood still for a while; and puts the window's picture on the window.
class WindowPresenter {
public:
    static WindowPresenter& Get();

    /// Brings a picture that is kept from frame to frame up to date, drawing again only the pixels that change. False
    /// when nothing needed drawing. The window's own buffer is never such a picture: see `Present`. With
    /// `onlyWhatMoves`, what changed without moving waits for the next update that draws all
    /// (`DirtyTiles::Update`).
    bool RenderChanges(const RenderTexture& picture, bool onlyWhatMoves = false);
    /// A picture of the window's size for the window's frames to be drawn into, kept from one frame to the next and
    /// made anew when the window's size changes, laid out in memory as the window's pixels are where the driver
    /// allows.
    const RenderTexture& windowCopy();
    enum class Shown { Nothing, Rectangles, Whole };
    /// Brings the window's picture up to date in its copy, which then goes to the window: whole, into the window's
    /// own buffer to be swapped onto it, or only the rectangles that changed, where something can put pixels straight
    /// on the window. A window's own buffer is not drawn over, even where EGL says it is kept after a swap: on
    /// software GL under X it is not, on the boot screen. Nothing when the picture is the same as the one on the
    /// window, unless it must be shown anyway, as after the window was uncovered, when it goes whole.
    Shown Present(bool mustShow, bool onlyWhatMoves = false);
    /// Reads the pixels of the rectangle being put into memory, as `GraphicsDevice::ReadAsWindowPixels` does, rows
    /// `stride` words apart.
    using ReadRectangle = std::function<void(uint32_t* into, size_t stride)>;
    /// Puts a rectangle of pixels on the window, at a place counted from its top left, reading them where it keeps
    /// what it puts. What was put may wait to go to the window until the last rectangle of the picture is put.
    using PutRectangle = std::function<void(const PixelRect& fromTop, const ReadRectangle& read, bool last)>;
    /// With one, a picture that changed in a few places puts only those on the window, as a software driver would
    /// put the whole on it otherwise.
    void setPutRectangle(PutRectangle put) { putRectangles_ = std::move(put); }
    /// How far what moves moved on the last picture brought up to date, in pixels: see `DirtyTiles::farthestMove`.
    float farthestMove() const { return dirty_.farthestMove(); }
    /// See `DirtyTiles::setKeyBits`.
    void setKeyBits(int bits) { dirty_.setKeyBits(bits); }

private:
    /// All that a kept picture draws up to some place, kept so that the changes are drawn only over it.
    struct Backdrop {
        std::shared_ptr<RenderTexture> picture;
        DirtyTiles::Boundary until;
    };

    void UpdateBackdrop(const RenderTexture& picture);
    /// Forgets all that was drawn on another device than this one, the window's copy too.
    void FollowDevice(const GraphicsDevice& device);

    DirtyTiles dirty_;
    /// What the last picture kept between frames was drawn from.
    std::vector<DrawList> lists_;
    std::vector<DirtyTiles::Pass> passes_;
    const RenderTexture* target_ = nullptr;
    /// Of the target as this left it: another means that something else drew into it, or that it is another.
    uint64_t targetVersion_ = 0;
    std::optional<Backdrop> backdrop_;
    /// The picture of the last backdrop let go, for the next to draw into rather than make one anew on the device: the
    /// map lets its backdrop go whenever it scrolls, and makes one again each time it comes to rest.
    std::shared_ptr<RenderTexture> spareBackdrop_;
    /// How far the picture has been the same as the one before, and for how many frames in a row that far.
    DirtyTiles::Boundary still_;
    int stillFrames_ = 0;
    /// Whether the last picture was drawn whole, as cameras drew into textures.
    bool drawingWhole_ = false;
    std::shared_ptr<RenderTexture> windowCopy_;
    /// What the last update of a kept picture drew again.
    std::vector<PixelRect> changed_;
    PutRectangle putRectangles_;
    /// Of the device that all the above was drawn on.
    std::weak_ptr<void> deviceLife_;
};

/// What `WindowPresenter` does for the window, and for any other picture kept from frame to frame.
bool RenderChanges(const RenderTexture& picture);
WindowPresenter::Shown RenderCamerasToWindow(bool mustShow, bool onlyWhatMoves = false);

}  // namespace platform
