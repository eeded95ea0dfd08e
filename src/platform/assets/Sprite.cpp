/*
 * Builds the table of the game's sprites from art/index.json and serves them by name. Pages are
 * opened with just their size known, and their pixels are decoded later through a callback. As
 * templates load their sprite fields, each sprite is noted with the thread's current watch, which
 * passes new pages on.
 */
#include "platform/assets/Sprite.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "platform/base/Files.h"
#include "platform/base/Json.h"
#include "platform/base/Paths.h"

namespace platform {
namespace {

template <int N>
glm::vec<N, float> ReadVector(const Json& list) {
    glm::vec<N, float> vector;
    for (int i = 0; i < N; ++i) {
        vector[i] = list.AsArray().at(i).AsFloat();
    }
    return vector;
}

// A PNG holds its width and height as 4-byte big-endian numbers from byte 16, after the signature
// and the first chunk's length and type. The lower two bytes of each are used, enough for 65535:
// 00 00 08 00 gives 8 << 8 | 0 = 2048.
Vector2Int ReadPngSize(const std::string& path) {
    constexpr int SIZE_OFFSET = 16;
    std::array<unsigned char, 8> bytes{};
    if (!std::ifstream(path, std::ios::binary).seekg(SIZE_OFFSET).read(reinterpret_cast<char*>(bytes.data()), 8)) {
        throw DataError(path + ": not a picture");
    }
    return {bytes[2] << 8 | bytes[3], bytes[6] << 8 | bytes[7]};
}

std::shared_ptr<Texture> OpenPage(const std::string& fileName) {
    const std::string path = Paths::Asset("art/" + fileName);
    const Vector2Int size = ReadPngSize(path);
    // The callback holds its own copy of the path, because it may run long after this function has
    // returned.
    auto page = std::make_shared<Texture>(size.x, size.y, [path] {
        std::optional<Bitmap> picture = Bitmap::Decode(Files::Read(path));
        if (!picture) {
            throw DataError(path + ": not a picture");
        }
        return std::move(*picture);
    });
    page->name = fileName;
    page->hasMipmaps = true;
    page->decodesAnywhere = true;
    return page;
}

std::shared_ptr<Sprite> ReadSprite(const JsonMember& entry, const std::shared_ptr<Texture>& page) {
    const Vector4 rect = ReadVector<4>(entry.value.Get("rect"));
    const Vector2 pageSize(page->width(), page->height());
    const Vector2 size(rect.z, rect.w);
    // The index measures from the top of the page, texture coordinates from the bottom. On a page
    // 1024 high, a rect at y = 100 with height 50 has its bottom at 1024 - 100 - 50 = 874. The
    // size is then divided by the density, so 100 pixels at density 2 are 50 design pixels.
    const Vector2 bottomLeft(rect.x, pageSize.y - rect.y - size.y);
    return std::make_shared<Sprite>(
        Sprite{.name = entry.key,
               .texture = page,
               .uv = Rect::FromMinMax(bottomLeft / pageSize, (bottomLeft + size) / pageSize),
               .size = size / entry.value.Get("density").AsFloat(),
               .border = ReadVector<4>(entry.value.Get("border")),
               .pivot = ReadVector<2>(entry.value.Get("pivot")),
               .pixelsPerUnit = entry.value.Get("pixelsPerUnit").AsFloat()});
}

using SpriteTable = std::map<std::string, std::shared_ptr<Sprite>>;

SpriteTable ReadIndex() {
    SpriteTable sprites;
    std::map<std::string, std::shared_ptr<Texture>> pages;
    const Json index = Json::Parse(Files::Read(Paths::Asset("art/index.json")));
    for (const JsonMember& entry : index.Get("sprites").AsObject()) {
        const std::string& pageName = entry.value.Get("page").AsString();
        // Sprites of one page must share one Texture, or the page would be decoded for each and
        // SpritePageWatch would report it repeatedly.
        if (!pages.contains(pageName)) {
            pages[pageName] = OpenPage(pageName);
        }
        sprites[entry.key] = ReadSprite(entry, pages[pageName]);
    }
    return sprites;
}

// The innermost watch of this thread. Each watch remembers the one it replaced.
thread_local SpritePageWatch* currentWatch = nullptr;

}  // namespace

SpritePageWatch::SpritePageWatch(std::function<void(const std::shared_ptr<Texture>&)> onPage)
    : onPage_(std::move(onPage)), outer_(std::exchange(currentWatch, this)) {}

// Watches must end in the reverse order of their creation, on the same thread, or this would
// restore the wrong one.
SpritePageWatch::~SpritePageWatch() {
    currentWatch = outer_;
}

// Tells the innermost watch alone, not the outer ones.
void SpritePageWatch::Note(const Sprite& sprite) {
    SpritePageWatch* watch = currentWatch;
    if (watch && sprite.texture && std::ranges::find(watch->seen_, sprite.texture.get()) == watch->seen_.end()) {
        // Recorded before the callback, so a call that comes back here with the same page stops at
        // the check.
        watch->seen_.push_back(sprite.texture.get());
        watch->onPage_(sprite.texture);
    }
}

// The first call reads the index, and the table is never freed. Callers share the sprite they get,
// so a change to it would show everywhere.
std::shared_ptr<Sprite> Sprite::Find(const std::string& name) {
    // The art does not change while the game runs, so one table serves every boot of the process.
    static const auto* sprites = new SpriteTable(ReadIndex());
    const auto found = sprites->find(name);
    return found == sprites->end() ? nullptr : found->second;
}

// The texture must not be null, as its name and size are read here.
std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    return std::make_shared<Sprite>(Sprite{.name = texture->name,
                                           .texture = texture,
                                           .size = {texture->width(), texture->height()},
                                           .pixelsPerUnit = pixelsPerUnit});
}

// A sprite of 200 by 100 at 100 pixels a unit measures 2 by 1. With a centred pivot it spans (-1,
// -0.5) to (1, 0.5).
Rect Sprite::localRect() const {
    const Vector2 extent = size / pixelsPerUnit;
    return Rect::FromMinMax(-pivot * extent, (1.f - pivot) * extent);
}

void FieldTraits<std::shared_ptr<Sprite>>::Load(const DataNode& node, std::shared_ptr<Sprite>& value,
                                                const LoadContext&) {
    value = Sprite::Find(node.AsString());
    // A null node may leave the field empty, but a name that finds nothing is an error.
    if (!value && !node.isNull()) {
        node.Fail("no sprite '" + node.text + "'");
    }
    if (value) {
        SpritePageWatch::Note(*value);
    }
}

}  // namespace platform
