#include "platform/text/GlyphAtlas.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <new>
#include <thread>

#include <pthread.h>

#include "platform/base/Statics.h"
#include "platform/text/FontFace.h"

namespace platform {
namespace {

constexpr int PAGE_SIZE = 2048;
constexpr int SOLID_SIZE = 8;
/// A screen that opens asks for a few dozen glyphs at once, more than a frame could make on one thread.
constexpr unsigned MOST_WORKERS = 3;

/// Threads that make fields ahead. They wait, without taking any time, while there is nothing to make, and live as long
/// as the process, across restarts of the game. A copy of the process made by fork has none of them: it starts its own
/// when it first asks for a field, and finds no field that one of them was making left half made.
class GlyphWorkers {
public:
    static GlyphWorkers& Get() {
        static auto* workers = new GlyphWorkers;
        return *workers;
    }

    /// Makes one waiting field on this thread; false when none waits.
    bool MakeOne() {
        std::function<void()> make;
        {
            const std::scoped_lock lock(mutex_);
            if (waiting_.empty()) {
                return false;
            }
            make = std::move(waiting_.front());
            waiting_.pop_front();
        }
        make();
        return true;
    }

    void Add(std::function<void()> make) {
        {
            const std::scoped_lock lock(mutex_);
            waiting_.push_back(std::move(make));
            if (!isRunning_) {
                isRunning_ = true;
                const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1u, MOST_WORKERS);
                for (unsigned i = 0; i < count; ++i) {
                    std::thread([this] { Run(); }).detach();
                }
            }
        }
        wake_.notify_one();
    }

private:
    GlyphWorkers() {
        pthread_atfork([] { Get().BeforeFork(); }, [] { Get().mutex_.unlock(); }, [] { Get().InTheCopy(); });
    }

    /// Holds the queue until no worker is making a field, so that the copy finds each waiting or done.
    void BeforeFork() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return numMaking_ == 0; });
        lock.release();
    }

    /// The workers and whatever waited with them stayed behind: the copy's locks and wakes start anew.
    void InTheCopy() {
        new (&mutex_) std::mutex;
        new (&wake_) std::condition_variable;
        new (&idle_) std::condition_variable;
        isRunning_ = false;
    }

    [[noreturn]] void Run() {
        while (true) {
            std::function<void()> make;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !waiting_.empty(); });
                make = std::move(waiting_.front());
                waiting_.pop_front();
                ++numMaking_;
            }
            make();
            make = nullptr;
            {
                const std::scoped_lock lock(mutex_);
                --numMaking_;
            }
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> waiting_;
    unsigned numMaking_ = 0;
    bool isRunning_ = false;
};

}  // namespace

/// One field being made: by a worker, or by whoever needs it first if no worker has started it.
class GlyphAtlas::Making {
public:
    explicit Making(GlyphRaster argRaster) : raster(std::move(argRaster)) {}

    /// Makes the field here unless another thread has started it, and then makes others while that one is not done.
    GlyphField Take() {
        Make();
        while (done.wait_for(std::chrono::seconds(0)) != std::future_status::ready && GlyphWorkers::Get().MakeOne()) {
        }
        done.wait();
        return {std::move(field), raster.left, raster.top};
    }

    void Make() {
        if (!isStarted.exchange(true)) {
            field = MakeDistanceField(raster.coverage, raster.field);
            raster.coverage = {};
            isDone.set_value();
        }
    }

private:
    GlyphRaster raster;
    GreyImage field;
    std::atomic<bool> isStarted = false;
    std::promise<void> isDone;
    std::shared_future<void> done = isDone.get_future().share();
};

GlyphAtlas& GlyphAtlas::shared() {
    static Static<GlyphAtlas> atlas;
    return *atlas;
}

const GlyphAtlas::Glyph& GlyphAtlas::Find(const Typeface& typeface, unsigned id) {
    const auto [entry, isNew] = glyphs_.try_emplace({typeface.face, id, typeface.rounding});
    if (!isNew) {
        return entry->second;
    }
    const auto making = making_.extract(entry->first);
    if (const GlyphField field = making ? making.mapped()->Take() : typeface.face->RenderField(id, typeface.rounding);
        !field.image.pixels.empty()) {
        const Vector2 size = Vector2(field.image.width, field.image.height) / float{FontFace::FIELD_PIXELS_PER_EM};
        entry->second = Store(field.image);
        entry->second.area = {field.left, field.top - size.y, size.x, size.y};
    }
    return entry->second;
}

void GlyphAtlas::Prefetch(const Typeface& typeface, unsigned id) {
    const Key key{typeface.face, id, typeface.rounding};
    if (glyphs_.contains(key) || making_.contains(key)) {
        return;
    }
    if (GlyphRaster raster = typeface.face->Rasterize(id, typeface.rounding); raster.coverage.pixels.empty()) {
        glyphs_.try_emplace(key);
    } else {
        const auto making = std::make_shared<Making>(std::move(raster));
        making_.emplace(key, making);
        GlyphWorkers::Get().Add([making] { making->Make(); });
    }
}

const GlyphAtlas::Glyph& GlyphAtlas::solid() {
    if (!solid_.page) {
        solid_ = Store({SOLID_SIZE, SOLID_SIZE, std::vector<uint8_t>(size_t{SOLID_SIZE} * SOLID_SIZE, 255)});
        solid_.uv = Rect::FromCenter(solid_.uv.center(), {});
    }
    return solid_;
}

GlyphAtlas::Glyph GlyphAtlas::Store(const GreyImage& field) {
    if (cursor_.x + field.width > PAGE_SIZE) {
        cursor_ = {0, cursor_.y + std::exchange(shelfHeight_, 0)};
    }
    if (!page_ || cursor_.y + field.height > PAGE_SIZE) {
        page_ = std::make_shared<Texture>(PAGE_SIZE, PAGE_SIZE, TextureFormat::DistanceField);
        cursor_ = {};
        shelfHeight_ = 0;
    }
    page_->WriteDistances(cursor_.x, cursor_.y, field.width, field.height, field.pixels);
    // The field's top row comes first, so it lies upside down in the page.
    const Rect uv = Rect::FromMinMax(Vector2(cursor_.x, cursor_.y + field.height) / float{PAGE_SIZE},
                                     Vector2(cursor_.x + field.width, cursor_.y) / float{PAGE_SIZE});
    cursor_.x += field.width + 1;
    shelfHeight_ = std::max(shelfHeight_, field.height + 1);
    return {page_, uv, {}};
}

}  // namespace platform
