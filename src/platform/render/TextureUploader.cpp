#include "platform/render/TextureUploader.h"

#include <GLES3/gl3.h>
// After the core functions, whose types it uses.
#include <GLES2/gl2ext.h>

#include <bit>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "platform/base/Clock.h"
#include "platform/host/Screen.h"

namespace platform {
namespace {

static_assert(std::is_same_v<GLuint, unsigned>, "the uploads keep GL's names as plain unsigned numbers");

constexpr int LAST_MIPMAP_LEVEL = 2;
/// A page of glyphs starts with room for this many rows on the device, and doubles it as it fills.
constexpr int MIN_GLYPH_ROWS = 128;
/// A picture that can be read again from its source leaves the device after this long without being drawn: long
/// enough that the map's and a level's art stay while the player goes back and forth, so that only the art of places
/// left behind (a part of the map, an event, the loading screen) is read again if it is ever wanted.
constexpr double SECONDS_BEFORE_IDLE_RELEASE = 60;
/// Room made ahead for pictures of one shape is kept while they come one after another, as they do while the map
/// scrolls, and let go this long after the last: a level or a popup that follows draws none of them, and its own
/// pictures are then on the device beside the room.
constexpr double SECONDS_ROOM_KEPT = 10;
/// A frame that draws less than this share of the screen has time to spare for such work.
constexpr double LIGHT_FRAME_SHARE = 0.25;
/// The sampler takes mipmap level n where the base-2 logarithm of the texels a pixel spans lies within a half of n, and
/// magnifies the first level it holds where that logarithm is below 0, otherwise than it minifies. So a level is left
/// off the device only where every draw lies this much inside the levels kept, as the driver reckons the logarithm
/// roughly: the finer levels where every draw minifies the first level kept, the coarser where none reaches them.
constexpr float LEVEL_MARGIN = 0.1f;
/// A picture goes on the device with all its levels until draws into the window have told which they sample for this
/// long, time enough for a screen's pictures to show at every size they take as it opens; it then keeps only those.
constexpr double SECONDS_BEFORE_TRIM = 10;
/// Trimming a page takes some milliseconds, so a frame trims one picture at most, and a frame that draws much trims
/// none until one has waited this long past its time: the pages that the map put on the device together were trimmed
/// in one frame of scrolling, which made it the slowest of the scroll.
constexpr double SECONDS_TRIM_WAITS_FOR_LIGHT_FRAME = 5;

/// Decodes pictures one after another on a thread of its own, which it ends after finishing what it was given. It
/// stays only a little ahead of the device: a picture decoded and not yet taken holds megabytes, and a worker left to
/// run through a whole scroll's worth would hold as many pages at once as the device has not taken, more or fewer
/// from one run to the next as it keeps up or not.
class PictureDecoder {
public:
    /// Decoded pictures that the device has not taken, past which the worker waits.
    static constexpr size_t MOST_WAITING = 2;

    static PictureDecoder& Get() {
        static PictureDecoder decoder;
        return decoder;
    }

    /// A task that reads `source`'s picture and premultiplies it.
    static std::packaged_task<Bitmap()> Premultiplied(std::function<Bitmap()> source) {
        return std::packaged_task<Bitmap()>([source = std::move(source)] {
            Bitmap picture = source();
            picture.Premultiply();
            return picture;
        });
    }

    /// The picture of `source`, premultiplied; `key` names it for `DecodeHere`.
    std::future<Bitmap> Decode(const void* key, std::function<Bitmap()> source) {
        std::packaged_task<Bitmap()> task = Premultiplied(std::move(source));
        std::future<Bitmap> result = task.get_future();
        {
            const std::scoped_lock lock(mutex_);
            waiting_.push_back({key, std::move(task)});
        }
        wake_.notify_one();
        return result;
    }

    /// Decodes `key`'s picture on this thread if the worker has not started it, so that whoever needs it now waits
    /// for it alone rather than for those before it. Whether it did.
    bool DecodeHere(const void* key) {
        std::packaged_task<Bitmap()> task;
        {
            const std::scoped_lock lock(mutex_);
            // The latest of that key: an earlier one was dropped when the picture changed.
            const auto found = std::find_if(waiting_.rbegin(), waiting_.rend(),
                                            [key](const Waiting& waiting) { return waiting.key == key; });
            if (found == waiting_.rend()) {
                return false;
            }
            task = std::move(found->task);
            waiting_.erase(std::next(found).base());
        }
        task();
        return true;
    }

    /// The picture of `source`, premultiplied, decoded at once on a thread of its own beside the worker's queue: for
    /// the few pictures of the first screen, which would otherwise be decoded one after the other as it is drawn.
    std::future<Bitmap> DecodeNow(std::function<Bitmap()> source) {
        std::packaged_task<Bitmap()> task = Premultiplied(std::move(source));
        std::future<Bitmap> result = task.get_future();
        const std::scoped_lock lock(mutex_);
        helpers_.emplace_back(std::move(task));
        return result;
    }

    /// Tells how many of the pictures it decoded wait for the device now: the device counts them, as only it knows
    /// which it took or let go.
    void CountUntaken(size_t count) {
        bool hasWork = false;
        {
            const std::scoped_lock lock(mutex_);
            untaken_ = count;
            decodedSinceCount_ = 0;
            hasWork = !waiting_.empty();
        }
        // Counted every frame: the worker is woken only when it has pictures to decode, as on the idle map it has none.
        if (hasWork) {
            wake_.notify_one();
        }
    }

private:
    struct Waiting {
        const void* key;
        std::packaged_task<Bitmap()> task;
    };

    PictureDecoder() : thread_([this](const std::stop_token& stop) { Run(stop); }) {}

    void Run(const std::stop_token& stop) {
        while (true) {
            std::packaged_task<Bitmap()> task;
            {
                std::unique_lock lock(mutex_);
                if (!wake_.wait(lock, stop,
                                [this] { return !waiting_.empty() && untaken_ + decodedSinceCount_ < MOST_WAITING; })) {
                    return;
                }
                task = std::move(waiting_.front().task);
                waiting_.pop_front();
            }
            task();
            const std::scoped_lock lock(mutex_);
            ++decodedSinceCount_;
        }
    }

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<Waiting> waiting_;
    size_t untaken_ = 0;
    size_t decodedSinceCount_ = 0;
    std::vector<std::jthread> helpers_;
    // Last, so that it starts after the rest is made and stops before the rest goes.
    std::jthread thread_;
};

/// Waits until the device has done the work that it was handed, before it is handed the work of making a picture's
/// levels by drawing them or copying them into smaller storage. A software driver keeps each piece of work it is
/// handed, and every texture that piece read, until it takes that slot for new work; a burst of such pieces, as when a
/// screen opens and puts its pages on the device, filled slots that it then left alone for minutes, holding pages let
/// go or moved to smaller storage meanwhile, 20 MB in one run of two. One picture's such work in flight at a time keeps
/// the driver to few slots, which it takes again at once; a frame that puts one page on the device, as while the map
/// scrolls, waits for nothing, as the last frame's drawing has been shown.
void AwaitDevice() {
    glFinish();
}

size_t BytesOf(const StorageShape& shape) {
    size_t bytes = 0;
    for (int level = 0; level < shape.levels; ++level) {
        bytes += size_t(std::max(1, shape.size.x >> level)) * std::max(1, shape.size.y >> level) * 4;
    }
    return bytes;
}

Vector2Int SizeAtLevel(Vector2Int size, int level) {
    return glm::max(Vector2Int(1), Vector2Int(size.x >> level, size.y >> level));
}

/// Of a picture of that size, with those of its levels.
StorageShape ShapeFor(const Texture& texture, Vector2Int size, std::pair<int, int> levels) {
    // Room for every level at once: mipmaps made later would move the whole picture to a larger block.
    const Vector2Int base = SizeAtLevel(size, levels.first);
    const int largestLevel = std::bit_width(unsigned(std::max(base.x, base.y))) - 1;
    return {base, texture.hasMipmaps ? std::min(levels.second - levels.first, largestLevel) + 1 : 1};
}

constexpr std::pair ALL_LEVELS(0, LAST_MIPMAP_LEVEL);

/// Copies `count` levels of one texture, from `fromLevel`, whose whole is `fromSize`, into the bound texture's first.
void CopyLevels(unsigned from, Vector2Int fromSize, int fromLevel, int count) {
    GLint reading = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    for (int level = 0; level < count; ++level) {
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, from, fromLevel + level);
        const Vector2Int size = SizeAtLevel(fromSize, fromLevel + level);
        glCopyTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, 0, 0, size.x, size.y);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(reading));
    glDeleteFramebuffers(1, &framebuffer);
}

void ApplySampling(const Texture& texture, int levels) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, texture.hasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    if (texture.hasMipmaps) {
        // Coarser levels would blend the neighbours on an atlas page.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    }
}

void ApplyWrapMode(TextureWrapMode mode) {
    const GLint wrap = mode == TextureWrapMode::Repeat   ? GL_REPEAT
                       : mode == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT
                                                         : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

bool Texture::Uploaded::Holds(std::pair<int, int> wanted) const {
    const int smallest = std::bit_width(unsigned(std::max(size.x, size.y))) - 1;
    return baseLevel <= wanted.first && std::min(wanted.second, smallest) < baseLevel + levels;
}

void Texture::Uploaded::Count(size_t storedBytes, bool isGlyphs) {
    CountOnDevice(-ptrdiff_t(bytes), glyphs);
    bytes = storedBytes;
    glyphs = isGlyphs;
    CountOnDevice(ptrdiff_t(bytes), glyphs);
}

Texture::Uploaded::~Uploaded() {
    CountOnDevice(-ptrdiff_t(bytes), glyphs);
    if (!deviceLife.expired()) {
        glDeleteTextures(1, &texture);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &stencil);
    }
}

std::shared_ptr<Texture::Uploaded> TexturePool::NewName() const {
    auto uploaded = std::make_shared<Texture::Uploaded>();
    uploaded->deviceLife = deviceLife_;
    glGenTextures(1, &uploaded->texture);
    glBindTexture(GL_TEXTURE_2D, uploaded->texture);
    return uploaded;
}

std::shared_ptr<Texture::Uploaded> TexturePool::Take(const StorageShape& shape) {
    const auto room = std::ranges::find(rooms_, shape, &Room::shape);
    if (room == rooms_.end()) {
        std::shared_ptr<Texture::Uploaded> made = NewName();
        glTexStorage2D(GL_TEXTURE_2D, shape.levels, GL_RGBA8, shape.size.x, shape.size.y);
        made->Count(BytesOf(shape), false);
        return made;
    }
    std::shared_ptr<Texture::Uploaded> taken = std::move(room->storage);
    rooms_.erase(room);
    glBindTexture(GL_TEXTURE_2D, taken->texture);
    return taken;
}

void TexturePool::MakeRoom(const StorageShape& shape) {
    if (rooms_.size() >= ROOMS_KEPT) {
        rooms_.erase(rooms_.begin());
    }
    std::shared_ptr<Texture::Uploaded> storage = NewName();
    glTexStorage2D(GL_TEXTURE_2D, shape.levels, GL_RGBA8, shape.size.x, shape.size.y);
    storage->Count(BytesOf(shape), false);
    rooms_.push_back({shape, std::move(storage)});
}

size_t TexturePool::Rooms(const StorageShape& shape) const {
    return size_t(std::ranges::count(rooms_, shape, &Room::shape));
}

bool TextureUploader::IsOnDevice(const Texture& texture) const {
    return texture.uploaded_ && !texture.uploaded_->deviceLife.expired();
}

void TextureUploader::CountDraw(double pixels) {
    now_ = Clock::Seconds();
    pixelsDrawn_ += pixels;
}

void TextureUploader::KeepDrawn(const Texture& texture) {
    if (texture.uploaded_) {
        texture.uploaded_->lastDrawn = Clock::Seconds();
    }
}

std::pair<int, int> TextureUploader::LevelsFor(const Texture& texture) {
    if (!texture.hasMipmaps) {
        return {0, 0};
    }
    const bool told = texture.levelsSettled_ && texture.detailWindow_ == std::pair(Screen::width(), Screen::height());
    return texture.hasMipmaps && texture.format() == TextureFormat::Rgba32 && texture.source_ && told
               ? texture.levelsDrawn_
               : ALL_LEVELS;
}

void TextureUploader::NoteSampled(const Texture& texture, float fewestTexelsPerPixel, float mostTexelsPerPixel) {
    const std::pair window(Screen::width(), Screen::height());
    if (texture.detailWindow_ != window) {
        texture.detailWindow_ = window;
        texture.levelsDrawn_ = {std::numeric_limits<int>::max(), -1};
        texture.levelsSettled_ = false;
        if (texture.uploaded_) {
            texture.uploaded_->toldSince = Clock::Seconds();
        }
    }
    const float finest = std::floor(std::log2(fewestTexelsPerPixel) - LEVEL_MARGIN);
    const float coarsest = std::ceil(std::log2(mostTexelsPerPixel) + LEVEL_MARGIN - 0.5f);
    const auto clamped = [](float level) { return int(std::clamp(level, 0.f, float(LAST_MIPMAP_LEVEL))); };
    auto& [first, last] = texture.levelsDrawn_;
    first = std::min(first, clamped(finest));
    last = std::max({last, first, clamped(coarsest)});
}

void TextureUploader::Bind(const Texture& texture, bool laidOutAsWindow) {
    // A picture drawn at a size its levels on the device do not serve, as after the window grew, goes on again.
    if (!IsOnDevice(texture) || !texture.uploaded_->Holds(LevelsFor(texture))) {
        Upload(texture, laidOutAsWindow);
    }
    glBindTexture(GL_TEXTURE_2D, texture.uploaded_->texture);
    texture.uploaded_->lastDrawn = now_;
    // A texture's wrapping may change after it was first drawn.
    if (texture.uploaded_->wrapMode != texture.wrapMode) {
        ApplyWrapMode(texture.wrapMode);
        texture.uploaded_->wrapMode = texture.wrapMode;
    }
    if (texture.endStaleRow_ > texture.firstStaleRow_) {
        UploadDistances(texture, *texture.uploaded_);
    }
}

void TextureUploader::UploadDistances(const Texture& texture, Texture::Uploaded& uploaded) {
    const int written = int(texture.distances_.size() / size_t(texture.width()));
    int firstRow = texture.firstStaleRow_;
    int endRow = texture.endStaleRow_;
    if (uploaded.rows == 0 || written > uploaded.rows) {
        // The driver clears all the rows it is given at once, and keeps them, written or not. A number of rows that
        // is a power of two scales the texture coordinates exactly.
        uploaded.rows = std::min(texture.height(), int(std::bit_ceil(unsigned(std::max(written, MIN_GLYPH_ROWS)))));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.width(), uploaded.rows, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        uploaded.Count(size_t(texture.width()) * uploaded.rows, true);
        firstRow = 0;
        endRow = written;
    }
    if (endRow > firstRow) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, texture.width(), endRow - firstRow, GL_RED, GL_UNSIGNED_BYTE,
                        &texture.distances_[size_t(firstRow) * texture.width()]);
    }
    texture.firstStaleRow_ = texture.endStaleRow_ = 0;
}

void TextureUploader::Upload(const Texture& texture, bool laidOutAsWindow) {
    std::shared_ptr<Texture::Uploaded> uploaded;
    if (laidOutAsWindow) {
        uploaded = pool_.NewName();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, texture.width(), texture.height(), 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                     nullptr);
        uploaded->Count(size_t(texture.width()) * texture.height() * 4, false);
    } else if (texture.format() == TextureFormat::DistanceField) {
        uploaded = pool_.NewName();
        UploadDistances(texture, *uploaded);
    } else if (texture.decodedAhead_.valid()) {
        // Should it be on the worker already, waiting for it costs less than decoding it again.
        PictureDecoder::Get().DecodeHere(&texture);
        const Bitmap picture = texture.decodedAhead_.get();
        lastAheadShape_ = ShapeFor(texture, {picture.width(), picture.height()}, LevelsFor(texture));
        uploaded = UploadPremultiplied(texture, picture, LevelsFor(texture));
        lastAheadTime_ = now_;
    } else {
        // A picture that nobody reads again is handed over rather than copied.
        Bitmap picture = !texture.picture_.pixels().empty()
                             ? (texture.isReadable() ? texture.picture_ : std::move(texture.picture_))
                         : texture.source_ ? texture.source_()
                                           : Bitmap(texture.width(), texture.height());
        picture.Premultiply();
        uploaded = UploadPremultiplied(texture, picture, LevelsFor(texture));
    }

    ApplyWrapMode(texture.wrapMode);
    uploaded->wrapMode = texture.wrapMode;
    ApplySampling(texture, uploaded->levels);
    if (uploaded->levels > 1) {
        AwaitDevice();
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    uploaded->lastDrawn = now_;
    uploaded->toldSince = now_;
    if (texture.source_) {
        reloadable_.emplace_back(&texture, uploaded);
    }
    texture.uploaded_ = std::move(uploaded);
}

std::shared_ptr<Texture::Uploaded> TextureUploader::UploadPremultiplied(const Texture& texture, const Bitmap& picture,
                                                                        std::pair<int, int> levels) {
    const Vector2Int size(picture.width(), picture.height());
    const StorageShape shape = ShapeFor(texture, size, levels);
    const int baseLevel = levels.first;
    std::shared_ptr<Texture::Uploaded> uploaded;
    if (baseLevel == 0) {
        uploaded = pool_.Take(shape);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels().data());
    } else {
        // The device makes the levels as it always does, so that those it keeps have the same pixels as in a whole
        // chain; the finer ones go at once.
        std::shared_ptr<Texture::Uploaded> whole = pool_.NewName();
        glTexStorage2D(GL_TEXTURE_2D, baseLevel + 1, GL_RGBA8, size.x, size.y);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, baseLevel);
        AwaitDevice();
        glGenerateMipmap(GL_TEXTURE_2D);
        uploaded = pool_.Take(shape);
        CopyLevels(whole->texture, size, baseLevel, 1);
        // A software driver holds a deleted texture until the work that reads it has run.
        whole.reset();
        glFlush();
    }
    uploaded->baseLevel = baseLevel;
    uploaded->levels = shape.levels;
    uploaded->size = size;
    if (!texture.isReadable()) {
        texture.picture_ = {};
    }
    return uploaded;
}

void TextureUploader::DecodeAhead(const std::shared_ptr<Texture>& texture) {
    if (!texture->decodesAnywhere || !texture->source_ || IsOnDevice(*texture) || texture->decodedAhead_.valid() ||
        !texture->picture_.pixels().empty()) {
        return;
    }
    texture->decodedAhead_ = PictureDecoder::Get().Decode(texture.get(), texture->source_);
    decodingAhead_.push_back(texture);
}

void TextureUploader::DecodeAtOnce(const std::shared_ptr<Texture>& texture) {
    if (!texture->decodesAnywhere || !texture->source_ || IsOnDevice(*texture) || texture->decodedAhead_.valid() ||
        !texture->picture_.pixels().empty()) {
        return;
    }
    // Left to its first draw, which is near: the frames before it take nothing from the worker's queue for it.
    texture->decodedAhead_ = PictureDecoder::Get().DecodeNow(texture->source_);
}

void TextureUploader::UploadDecodedAhead() {
    now_ = Clock::Seconds();
    // The frame before drew little, such as a few sparks moving over a still screen, and this one is likely to
    // draw little too.
    const bool idle = std::exchange(pixelsDrawn_, 0) < double(Screen::width()) * Screen::height() * LIGHT_FRAME_SHARE;
    // A picture that was drawn, or that nobody holds any more, has left the queue's hands.
    std::erase_if(decodingAhead_, [](const std::weak_ptr<const Texture>& entry) {
        const std::shared_ptr<const Texture> texture = entry.lock();
        return !texture || !texture->decodedAhead_.valid();
    });
    const auto isReady = [](const std::weak_ptr<const Texture>& entry) {
        return entry.lock()->decodedAhead_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    PictureDecoder::Get().CountUntaken(size_t(std::ranges::count_if(decodingAhead_, isReady)));
    // On a virtual clock the frames come as fast as the processor allows, and a worker keeps up with them or not
    // from one run to the next: the oldest is awaited there, as a window's frames would have found it ready, so that
    // the same script puts the same pictures on the device in the same frames.
    const auto ready = Clock::isVirtual() ? decodingAhead_.begin() : std::ranges::find_if(decodingAhead_, isReady);
    if (ready != decodingAhead_.end()) {
        const std::shared_ptr<const Texture> texture = ready->lock();
        const StorageShape shape = ShapeFor(*texture, {texture->width(), texture->height()}, LevelsFor(*texture));
        // A frame that draws makes the room or fills it, not both.
        if (!idle && texture->format() != TextureFormat::DistanceField && !pool_.HasRoom(shape)) {
            pool_.MakeRoom(shape);
            // Counted as come, or the frame's end would let the room go before the next frame could fill it.
            lastAheadShape_ = shape;
            lastAheadTime_ = now_;
            return;
        }
        decodingAhead_.erase(ready);
        // What is decoded ahead is read from a source, never laid out as the window.
        Upload(*texture, false);
        return;
    }
    // While pictures of a shape come one after another, as the map's do, frames that draw little make room for more.
    if (idle && lastAheadShape_ && now_ - lastAheadTime_ < SECONDS_ROOM_KEPT &&
        pool_.Rooms(*lastAheadShape_) < TexturePool::ROOMS_KEPT) {
        pool_.MakeRoom(*lastAheadShape_);
    }
}

void TextureUploader::Trim(const Texture& texture, std::pair<int, int> levels) {
    const std::shared_ptr<Texture::Uploaded> old = texture.uploaded_;
    const StorageShape shape = ShapeFor(texture, old->size, levels);
    std::shared_ptr<Texture::Uploaded> trimmed = pool_.Take(shape);
    CopyLevels(old->texture, SizeAtLevel(old->size, old->baseLevel), levels.first - old->baseLevel, shape.levels);
    ApplyWrapMode(texture.wrapMode);
    ApplySampling(texture, shape.levels);
    trimmed->wrapMode = texture.wrapMode;
    trimmed->baseLevel = levels.first;
    trimmed->levels = shape.levels;
    trimmed->size = old->size;
    trimmed->lastDrawn = old->lastDrawn;
    trimmed->toldSince = old->toldSince;
    reloadable_.emplace_back(&texture, trimmed);
    texture.uploaded_ = std::move(trimmed);
}

void TextureUploader::ReleaseIdleTextures() {
    const double now = Clock::Seconds();
    if (now - lastAheadTime_ >= SECONDS_ROOM_KEPT) {
        pool_.Clear();
    }
    const bool light = pixelsDrawn_ < double(Screen::width()) * Screen::height() * LIGHT_FRAME_SHARE;
    const Texture* toTrim = nullptr;
    std::erase_if(reloadable_, [&](const auto& entry) {
        const std::shared_ptr<Texture::Uploaded> uploaded = entry.second.lock();
        if (uploaded && now - uploaded->lastDrawn < SECONDS_BEFORE_IDLE_RELEASE) {
            const Texture& texture = *entry.first;
            if (!texture.levelsSettled_ && texture.levelsDrawn_.second >= 0 &&
                now - uploaded->toldSince >= SECONDS_BEFORE_TRIM) {
                texture.levelsSettled_ = true;
            }
            const std::pair<int, int> levels = LevelsFor(texture);
            if (!toTrim && texture.levelsSettled_ && uploaded->Holds(levels) &&
                ShapeFor(texture, uploaded->size, levels).levels < uploaded->levels &&
                (light || now - uploaded->toldSince >= SECONDS_BEFORE_TRIM + SECONDS_TRIM_WAITS_FOR_LIGHT_FRAME)) {
                toTrim = &texture;
            }
            return false;
        }
        LetGo(entry);
        return true;
    });
    if (toTrim) {
        AwaitDevice();
        Trim(*toTrim, LevelsFor(*toTrim));
        glFlush();
    }
}

void TextureUploader::LetGoOfWhatWasNotDrawnSince(double seconds) {
    std::erase_if(reloadable_, [&](const auto& entry) {
        const std::shared_ptr<Texture::Uploaded> uploaded = entry.second.lock();
        if (uploaded && uploaded->lastDrawn >= seconds) {
            return false;
        }
        LetGo(entry);
        return true;
    });
}

bool TextureUploader::LetGoOf(const Texture& texture) {
    const auto entry = std::ranges::find_if(reloadable_, [&](const auto& each) {
        return each.first == &texture && texture.uploaded_ && each.second.lock() == texture.uploaded_;
    });
    if (entry == reloadable_.end()) {
        return false;
    }
    LetGo(*entry);
    reloadable_.erase(entry);
    return true;
}

void TextureUploader::LetGo(const std::pair<const Texture*, std::weak_ptr<Texture::Uploaded>>& entry) {
    // The texture is alive while it holds its upload, and only it does.
    if (!entry.second.expired()) {
        entry.first->uploaded_.reset();
    }
}

}  // namespace platform
