#include "platform/text/GlyphAtlas.h"

#include "platform/base/Statics.h"
#include "platform/text/FontFace.h"

namespace platform {
namespace {

constexpr int PAGE_SIZE = 2048;
constexpr int SOLID_SIZE = 8;

}  // namespace

GlyphAtlas& GlyphAtlas::shared() {
    static Static<GlyphAtlas> atlas;
    return *atlas;
}

const GlyphAtlas::Glyph& GlyphAtlas::Find(const Typeface& typeface, unsigned id) {
    const auto [entry, isNew] = glyphs_.try_emplace({typeface.face, id, typeface.rounding});
    if (!isNew) {
        return entry->second;
    }
    if (const GlyphField field = typeface.face->RenderField(id, typeface.rounding); !field.image.pixels.empty()) {
        const Vector2 size = Vector2(field.image.width, field.image.height) / float{FontFace::FIELD_PIXELS_PER_EM};
        entry->second = Store(field.image);
        entry->second.area = {field.left, field.top - size.y, size.x, size.y};
    }
    return entry->second;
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
