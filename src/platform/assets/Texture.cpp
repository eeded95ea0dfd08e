#include "platform/assets/Texture.h"

#include <mutex>
#include <unordered_set>

#include "platform/assets/Sprite.h"

namespace platform {

namespace {

uint64_t NextContentVersion() {
    static std::atomic<uint64_t> last = 0;
    return ++last;
}

/// The source, noting whether each picture it gives is opaque.
std::function<Bitmap()> NotingOpacity(std::function<Bitmap()> source,
                                      const std::shared_ptr<std::atomic<bool>>& opaque) {
    return [source = std::move(source), opaque] {
        Bitmap picture = source();
        opaque->store(picture.isOpaque());
        return picture;
    };
}

/// Every texture alive, for the report of where the memory goes. Never destroyed, as textures may outlive the statics.
struct LiveTextures {
    std::mutex mutex;
    std::unordered_set<const Texture*> textures;
    std::atomic<size_t> onDevice = 0;
    std::atomic<size_t> glyphsOnDevice = 0;
};

LiveTextures& Live() {
    static auto* live = new LiveTextures;
    return *live;
}

void Enter(const Texture* texture) {
    const std::scoped_lock lock(Live().mutex);
    Live().textures.insert(texture);
}

}  // namespace

Texture::Texture(int width, int height, TextureFormat format)
    : width_(width), height_(height), format_(format), contentVersion_(NextContentVersion()) {
    Enter(this);
}

Texture::Texture(Bitmap picture)
    : width_(picture.width()),
      height_(picture.height()),
      picture_(std::move(picture)),
      givenOpaque_(picture_.isOpaque()),
      contentVersion_(NextContentVersion()) {
    Enter(this);
}

Texture::Texture(int width, int height, std::function<Bitmap()> source)
    : width_(width),
      height_(height),
      sourceOpaque_(std::make_shared<std::atomic<bool>>(false)),
      contentVersion_(NextContentVersion()) {
    source_ = NotingOpacity(std::move(source), sourceOpaque_);
    Enter(this);
}

Texture::~Texture() {
    const std::scoped_lock lock(Live().mutex);
    Live().textures.erase(this);
}

void Texture::CountOnDevice(ptrdiff_t bytes, bool glyphs) {
    Live().onDevice += size_t(bytes);
    if (glyphs) {
        Live().glyphsOnDevice += size_t(bytes);
    }
}

TextureMemory Texture::MemoryInUse() {
    TextureMemory memory{.onDevice = Live().onDevice, .glyphsOnDevice = Live().glyphsOnDevice};
    const std::scoped_lock lock(Live().mutex);
    for (const Texture* texture : Live().textures) {
        memory.keptBitmaps += texture->picture_.pixels().size() * sizeof(Color32);
        // What a worker decoded ahead waits for the device beside the picture, of the picture's size.
        if (texture->decodedAhead_.valid() &&
            texture->decodedAhead_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            memory.keptBitmaps += size_t(texture->width_) * texture->height_ * sizeof(Color32);
        }
        if (texture->format_ == TextureFormat::DistanceField) {
            memory.glyphFields += texture->distances_.size();
        }
    }
    return memory;
}

void Texture::MarkChanged() const {
    contentVersion_ = NextContentVersion();
    // What a worker is decoding ahead is the old picture. The worker finishes it, and nobody takes it.
    decodedAhead_ = {};
}

bool Texture::isOpaque() const {
    // What a camera draws into a render texture is not known here: it was made transparent, from no source.
    return format_ == TextureFormat::Rgba32 && (givenOpaque_ || (sourceOpaque_ && sourceOpaque_->load()));
}

std::shared_ptr<Texture> Texture::Find(const std::string& name) {
    const std::shared_ptr<Sprite> sprite = Sprite::Find(name);
    if (!sprite) {
        return nullptr;
    }
    const Vector2 pageSize(sprite->texture->width(), sprite->texture->height());
    const Vector2Int origin(glm::round(sprite->uv.min() * pageSize));
    const Vector2Int size(glm::round(sprite->uv.size() * pageSize));
    auto texture = std::make_shared<Texture>(size.x, size.y, [page = sprite->texture, origin, size] {
        Bitmap part(size.x, size.y);
        // The page is read for the part and let go again: kept beside it, a page would hold its whole picture for
        // one part's sake as long as the game runs.
        if (page->picture_.pixels().empty() && page->source_) {
            part.Paste(page->source_(), -origin.x, -origin.y);
        } else {
            part.Paste(page->bitmap(), -origin.x, -origin.y);
        }
        return part;
    });
    texture->name = name;
    texture->hasMipmaps = true;
    return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const auto* white = new std::shared_ptr(std::make_shared<Texture>(Bitmap(1, 1, Color32::WHITE)));
    return *white;
}

const Bitmap& Texture::bitmap() const {
    if (!readable_ || format_ != TextureFormat::Rgba32) {
        throw std::logic_error("The texture '" + name + "' is not readable");
    }
    if (picture_.pixels().empty()) {
        picture_ = source_ ? source_() : Bitmap(width_, height_);
    }
    return picture_;
}

void Texture::setBitmap(Bitmap picture) {
    width_ = picture.width();
    height_ = picture.height();
    format_ = TextureFormat::Rgba32;
    picture_ = std::move(picture);
    givenOpaque_ = picture_.isOpaque();
    MarkChanged();
    source_ = nullptr;
    sourceOpaque_.reset();
    readable_ = true;
    uploaded_.reset();
}

bool Texture::LoadImage(std::string_view bytes) {
    std::optional<Bitmap> picture = Bitmap::Decode(bytes);
    if (picture) {
        setBitmap(std::move(*picture));
    }
    return picture.has_value();
}

void Texture::WriteDistances(int x, int y, int width, int height, std::span<const uint8_t> distances) {
    if (format_ != TextureFormat::DistanceField || x < 0 || y < 0 || x + width > width_ || y + height > height_ ||
        distances.size() < size_t(width) * height) {
        throw std::out_of_range("The distances do not fit the texture");
    }
    MarkChanged();
    // The rows below the lowest written so far are all blank, and take no memory here or on the device. One more is
    // kept, for what samples just past the edge of the last rows.
    distances_.resize(std::max(distances_.size(), size_t(std::min(height_, y + height + 1)) * width_));
    for (int row = 0; row < height; ++row) {
        std::copy_n(distances.begin() + row * width, width, distances_.begin() + size_t(y + row) * width_ + x);
    }
    firstStaleRow_ = firstStaleRow_ < endStaleRow_ ? std::min(firstStaleRow_, y) : y;
    endStaleRow_ = std::max(endStaleRow_, y + height);
}

void FieldTraits<std::shared_ptr<Texture>>::Load(const DataNode& node, std::shared_ptr<Texture>& value,
                                                 const LoadContext&) {
    value = node.isNull() ? nullptr : Texture::Find(LoadValue<std::shared_ptr<Sprite>>(node)->name);
}

}  // namespace platform
