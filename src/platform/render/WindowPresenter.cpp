#include "platform/render/WindowPresenter.h"

#include <functional>
#include <numeric>

#include "platform/base/Statics.h"
#include "platform/host/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"

namespace platform {
namespace {

/// A picture stays the same this many frames from some place in the order of drawing on before all drawn up to there
/// is kept in a picture of its own.
constexpr int FRAMES_BEFORE_BACKDROP = 10;
/// Up to this share of the picture, what is drawn again is a few tiles, as on the map at rest: drawn as one piece of
/// work rather than a pass at a time.
constexpr double FEW_TILES_SHARE = 0.25;

}  // namespace

WindowPresenter& WindowPresenter::Get() {
    static Static<WindowPresenter> presenter;
    return *presenter;
}

/// Keeps the backdrop while what it shows is drawn as it was, and makes one anew once the picture has been the same
/// up to a place for a while.
void WindowPresenter::UpdateBackdrop(const RenderTexture& picture) {
    const DirtyTiles::Boundary still = dirty_.stillUntil();
    stillFrames_ = still == still_ ? stillFrames_ + 1 : 0;
    still_ = still;
    // A picture drawn whole, as after a change of size, has no piece drawn as before.
    if (backdrop_ && (still.pieces < backdrop_->until.pieces || !dirty_.FollowsOn(backdrop_->until))) {
        spareBackdrop_ = std::move(backdrop_->picture);
        backdrop_.reset();
    }
    // Nothing is gained where nothing or all changes.
    if (stillFrames_ < FRAMES_BEFORE_BACKDROP || still.pieces == 0 || still.pass >= passes_.size() ||
        (backdrop_ && backdrop_->until == still)) {
        return;
    }
    GraphicsDevice& device = GraphicsDevice::Get();
    if (spareBackdrop_ &&
        (spareBackdrop_->width() != picture.width() || spareBackdrop_->height() != picture.height())) {
        spareBackdrop_.reset();
    }
    std::shared_ptr<RenderTexture> backdrop = backdrop_        ? std::move(backdrop_->picture)
                                              : spareBackdrop_ ? std::move(spareBackdrop_)
                                                               : device.MakeLike(picture);
    device.Draw({}, {.target = backdrop.get(), .clearColor = Color::BLACK});
    for (size_t index = dirty_.firstPassShown(); index < still.pass; ++index) {
        RenderPass pass = passes_[index].pass;
        pass.target = backdrop.get();
        device.Draw(*passes_[index].list, pass);
    }
    if (still.batch > 0) {
        RenderPass pass = passes_[still.pass].pass;
        pass.target = backdrop.get();
        pass.endBatch = still.batch;
        device.Draw(*passes_[still.pass].list, pass);
    }
    backdrop_ = Backdrop{std::move(backdrop), still};
}

void WindowPresenter::FollowDevice(const GraphicsDevice& device) {
    const std::weak_ptr<void> life = device.life();
    if (!deviceLife_.owner_before(life) && !life.owner_before(deviceLife_)) {
        return;
    }
    // A new device, as for a new window, holds nothing of the old one's pictures, even at the old one's address.
    deviceLife_ = life;
    dirty_.Reset();
    backdrop_.reset();
    spareBackdrop_.reset();
    stillFrames_ = 0;
    windowCopy_.reset();
}

bool WindowPresenter::RenderChanges(const RenderTexture& picture, bool onlyWhatMoves) {
    const std::vector<Ref<Camera>> cameras = Camera::all();
    GraphicsDevice& device = GraphicsDevice::Get();
    FollowDevice(device);
    if (&picture != target_ || picture.contentVersion() != targetVersion_) {
        dirty_.Reset();
        // A backdrop is made like the picture it lies under, which may lie in memory otherwise than this one.
        if (&picture != target_) {
            spareBackdrop_.reset();
        }
        target_ = &picture;
    }
    // What a camera draws into a texture shows in no triangle of its own: such frames are drawn whole.
    if (std::ranges::any_of(cameras, [](const Ref<Camera>& camera) { return camera->targetTexture != nullptr; })) {
        dirty_.Reset();
        const bool starting = !std::exchange(drawingWhole_, true);
        if (starting) {
            // Two screens cross-fade: what stood still is gone, and no frame until the fade ends is drawn over it.
            backdrop_.reset();
            spareBackdrop_.reset();
        }
        RenderCameras(&picture);
        changed_ = {{{0, 0}, {picture.width(), picture.height()}}};
        return true;
    }
    drawingWhole_ = false;
    device.UploadDecodedAhead();

    lists_.resize(cameras.size() + 1);
    passes_.clear();
    if (std::ranges::none_of(cameras, [](const Ref<Camera>& camera) { return camera->backgroundColor.has_value(); })) {
        lists_.back().Clear();
        passes_.push_back({&lists_.back(), {.clearColor = Color::BLACK}});
    }
    for (size_t index = 0; index < cameras.size(); ++index) {
        const Camera& camera = *cameras[index];
        DrawList& list = lists_[index];
        list.Clear();
        camera.Collect(list);
        passes_.push_back(
            {&list,
             {.worldToClip = camera.projection() * camera.worldToCamera(), .clearColor = camera.backgroundColor}});
    }

    changed_ = dirty_.Update(passes_, Vector2Int(picture.width(), picture.height()), onlyWhatMoves);
    const std::vector<PixelRect>& changed = changed_;
    UpdateBackdrop(picture);
    // Drawn from the backdrop on, or from the first pass shown.
    DirtyTiles::Boundary from{dirty_.firstPassShown(), 0, 0};
    if (backdrop_ && !changed.empty()) {
        from = backdrop_->until;
        device.Copy(*backdrop_->picture, picture, changed);
    }
    // A drawing of a few tiles is one piece of work for the driver, handed over with its last pass: the driver's
    // threads, woken for each, cost more than they save on so little.
    const double changedPixels =
        std::transform_reduce(changed.begin(), changed.end(), 0.0, std::plus(),
                              [](const PixelRect& rectangle) { return double(rectangle.size.x) * rectangle.size.y; });
    const bool fewTiles = changedPixels <= double(picture.width()) * picture.height() * FEW_TILES_SHARE;
    // The rectangles do not overlap, so each pass may draw into all of them before the next.
    for (size_t index = from.pass; index < passes_.size() && !changed.empty(); ++index) {
        RenderPass inChanged = passes_[index].pass;
        inChanged.target = &picture;
        inChanged.only = changed;
        inChanged.triangleBoxes = dirty_.triangleBoxes(index);
        inChanged.handOver = !fewTiles || index + 1 == passes_.size();
        if (index == from.pass && from.batch > 0) {
            inChanged.firstBatch = from.batch;
            inChanged.clearColor.reset();
        }
        device.Draw(*passes_[index].list, inChanged);
    }
    // A picture that stays on screen keeps what it shows.
    for (const DirtyTiles::Pass& pass : passes_) {
        for (const DrawList::Batch& batch : pass.list->batches()) {
            if (batch.state.texture) {
                device.KeepDrawn(*batch.state.texture);
            }
        }
    }
    device.ReleaseIdleTextures();
    targetVersion_ = picture.contentVersion();
    return !changed.empty();
}

const RenderTexture& WindowPresenter::windowCopy() {
    GraphicsDevice& device = GraphicsDevice::Get();
    FollowDevice(device);
    if (!windowCopy_ || windowCopy_->width() != Screen::width() || windowCopy_->height() != Screen::height()) {
        windowCopy_ = device.MakeLaidOutAsWindow({Screen::width(), Screen::height()});
    }
    return *windowCopy_;
}

WindowPresenter::Shown WindowPresenter::Present(bool mustShow, bool onlyWhatMoves) {
    const RenderTexture& copy = windowCopy();
    if (!RenderChanges(copy, onlyWhatMoves && !mustShow) && !mustShow) {
        return Shown::Nothing;
    }
    GraphicsDevice& device = GraphicsDevice::Get();
    const bool whole = changed_.size() == 1 && changed_[0] == PixelRect{{0, 0}, {copy.width(), copy.height()}};
    if (putRectangles_ && !mustShow && !whole) {
        for (const PixelRect& rectangle : changed_) {
            const PixelRect fromTop{{rectangle.min.x, copy.height() - rectangle.min.y - rectangle.size.y},
                                    rectangle.size};
            putRectangles_(
                fromTop,
                [&](uint32_t* into, size_t stride) { device.ReadAsWindowPixels(copy, rectangle, into, stride); },
                &rectangle == &changed_.back());
        }
        return Shown::Rectangles;
    }
    device.PutOnWindow(copy);
    return Shown::Whole;
}

bool RenderChanges(const RenderTexture& picture) {
    return WindowPresenter::Get().RenderChanges(picture);
}

WindowPresenter::Shown RenderCamerasToWindow(bool mustShow, bool onlyWhatMoves) {
    return WindowPresenter::Get().Present(mustShow, onlyWhatMoves);
}

}  // namespace platform
