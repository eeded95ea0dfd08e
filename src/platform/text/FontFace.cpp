/*
 * Finds installed fonts through fontconfig and opens each with FreeType, for outlines, and
 * HarfBuzz, for shaping. Match and Covering look in the caches of one Library, which shares a face
 * among all patterns that lead to the same file and index. Shape turns characters into glyph ids
 * and positions, and those ids are what RenderField and Rasterize take, since both libraries read
 * the same file. The caches and handles are used without locks, so calls must come from one thread
 * at a time.
 */
#include "platform/text/FontFace.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <hb.h>

#include <algorithm>
#include <map>
#include <utility>

#include FT_FREETYPE_H

namespace platform {
namespace {

// Coverage pixels per field pixel, along each side. An em is thus 64 * 3 = 192 coverage pixels,
// and the margin 0.25 * 192 = 48 of them, or 16 field pixels.
constexpr int OVERSAMPLING = 3;
constexpr int RASTER_PIXELS_PER_EM = FontFace::FIELD_PIXELS_PER_EM * OVERSAMPLING;
constexpr int RASTER_MARGIN = static_cast<int>(FontFace::FIELD_SPREAD * RASTER_PIXELS_PER_EM);

template <class T, auto Release>
using Owned = std::unique_ptr<T, decltype([](T* handle) { Release(handle); })>;

using Pattern = Owned<FcPattern, FcPatternDestroy>;

// Null when the text is no valid pattern, which Library::Open accepts. The added properties steer
// the match to scalable, single-colour faces, as Rasterize loads no embedded bitmaps and keeps
// coverage only.
Pattern ParsePattern(const std::string& text) {
    return Pattern(FcNameParse(reinterpret_cast<const FcChar8*>((text + ":outline=true:color=false").c_str())));
}

// Copies the bitmap into a larger black image whose sides are multiples of OVERSAMPLING, so that
// whole blocks make up field pixels. A width of 100 needs 100 + 96 = 196 and becomes 198; the
// extra pixels go to the right and bottom, so the glyph still starts at exactly RASTER_MARGIN.
GreyImage WithMargin(const FT_Bitmap& bitmap) {
    const auto padded = [](unsigned side) {
        return (static_cast<int>(side) + 2 * RASTER_MARGIN + OVERSAMPLING - 1) / OVERSAMPLING * OVERSAMPLING;
    };
    GreyImage image{padded(bitmap.width), padded(bitmap.rows), {}};
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
        // Rows are copied one by one because a bitmap's pitch may be larger than its width.
        std::copy_n(bitmap.buffer + row * bitmap.pitch, bitmap.width,
                    &image.pixels[(row + RASTER_MARGIN) * image.width + RASTER_MARGIN]);
    }
    return image;
}

}  // namespace

struct FontFace::Handles {
    FT_Face outlines = nullptr;
    hb_font_t* shaper = nullptr;
};

/// The open faces. They depend on nothing but the machine, so a restart of the game keeps them.
class FontFace::Library {
public:
    static Library& Get() {
        static Library library;
        return library;
    }

    const FontFace* Open(const Pattern& wanted) {
        if (!wanted) {
            return nullptr;
        }
        // The configuration's rules and then the defaults must be filled in before FcFontMatch,
        // which compares complete patterns.
        FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
        FcDefaultSubstitute(wanted.get());
        FcResult result{};
        const Pattern found(FcFontMatch(config.get(), wanted.get(), &result));
        FcChar8* path = nullptr;
        int index = 0;
        if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &path) != FcResultMatch) {
            return nullptr;
        }
        FcPatternGetInteger(found.get(), FC_INDEX, 0, &index);
        // The path belongs to `found`, which outlives this call; the key in byFile is a copy.
        return Open(reinterpret_cast<const char*>(path), index);
    }

    std::map<std::string, const FontFace*> byPattern;
    std::map<char32_t, const FontFace*> byCharacter;

private:
    Library() : config(FcInitLoadConfigAndFonts(), FcConfigDestroy), freeType(nullptr, FT_Done_FreeType) {
        FT_Library opened = nullptr;
        FT_Init_FreeType(&opened);
        freeType.reset(opened);
    }

    const FontFace* Open(const char* path, int index) {
        // Two patterns that match the same file and index get the same face, so the pointer can
        // serve as the face's identity.
        std::unique_ptr<FontFace>& face = byFile[{path, index}];
        FT_Face outlines = nullptr;
        if (!face && FT_New_Face(freeType.get(), path, index, &outlines) == 0) {
            FT_Set_Pixel_Sizes(outlines, 0, RASTER_PIXELS_PER_EM);
            const Owned<hb_blob_t, hb_blob_destroy> file(hb_blob_create_from_file(path));
            // The shaper holds its own references to the face and the face to the blob, so these
            // two handles may be released at the end of the block.
            const Owned<hb_face_t, hb_face_destroy> tables(hb_face_create(file.get(), index));
            face.reset(new FontFace(std::make_unique<Handles>(Handles{outlines, hb_font_create(tables.get())})));
        }
        return face.get();
    }

    // Members are destroyed in reverse order: the faces in byFile must close before FreeType does,
    // as FT_Done_FreeType would free them first.
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config;
    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> freeType;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> byFile;
};

const FontFace* FontFace::Match(const std::string& pattern) {
    Library& library = Library::Get();
    // A new entry starts as null and stays so when nothing is found, so a failed search is
    // remembered and not repeated.
    const auto [entry, isNew] = library.byPattern.try_emplace(pattern);
    if (isNew) {
        entry->second = library.Open(ParsePattern(pattern));
    }
    return entry->second;
}

const FontFace* FontFace::Covering(char32_t character) {
    Library& library = Library::Get();
    const auto [entry, isNew] = library.byCharacter.try_emplace(character);
    if (isNew) {
        const Pattern wanted = ParsePattern("sans:bold");
        const Owned<FcCharSet, FcCharSetDestroy> characters(FcCharSetCreate());
        FcCharSetAddChar(characters.get(), character);
        FcPatternAddCharSet(wanted.get(), FC_CHARSET, characters.get());
        const FontFace* face = library.Open(wanted);
        // Fontconfig answers with the nearest font even when none has the character, so the face
        // itself is asked.
        entry->second = face != nullptr && face->Has(character) ? face : nullptr;
    }
    return entry->second;
}

FontFace::FontFace(std::unique_ptr<Handles> opened) : handles(std::move(opened)) {}

FontFace::~FontFace() {
    hb_font_destroy(handles->shaper);
    FT_Done_Face(handles->outlines);
}

bool FontFace::Has(char32_t character) const {
    // Index 0 is the glyph for missing characters.
    return FT_Get_Char_Index(handles->outlines, character) != 0;
}

std::vector<FaceGlyph> FontFace::Shape(std::span<const char32_t> text) const {
    const Owned<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
    hb_buffer_set_content_type(buffer.get(), HB_BUFFER_CONTENT_TYPE_UNICODE);
    for (unsigned i = 0; i < text.size(); ++i) {
        // The character's index is its cluster, which HarfBuzz carries through to the glyphs. A
        // letter at 4 and a combining accent at 5 both come back as 4.
        hb_buffer_add(buffer.get(), text[i], i);
    }
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer.get(), hb_language_from_string("und", -1));
    // Fills in only what is still unset, here the script. Without the language set above it would
    // take the process's locale, and shaping could differ between machines.
    hb_buffer_guess_segment_properties(buffer.get());
    // Ligatures would not follow letter spacing, and would hide the caret's place between their letters.
    const hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(handles->shaper, buffer.get(), &noLigatures, 1);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    // The shaper's scale was left at its default, the font's own units per em, so this division
    // gives ems.
    const auto ems = [this](hb_position_t units) {
        return static_cast<float>(units) / static_cast<float>(handles->outlines->units_per_EM);
    };
    std::vector<FaceGlyph> glyphs;
    glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        glyphs.push_back({infos[i].codepoint, static_cast<int>(infos[i].cluster), ems(positions[i].x_advance),
                          ems(positions[i].x_offset), ems(positions[i].y_offset)});
    }
    return glyphs;
}

GlyphField FontFace::RenderField(unsigned glyph, float rounding) const {
    const GlyphRaster raster = Rasterize(glyph, rounding);
    if (raster.coverage.pixels.empty()) {
        return {};
    }
    return {MakeDistanceField(raster.coverage, raster.field), raster.left, raster.top};
}

// Returns an empty raster both when the glyph can't be loaded and when it has no ink, such as a
// space. Hinting is off because one field serves every size, and must not be fitted to this one's
// pixel grid.
GlyphRaster FontFace::Rasterize(unsigned glyph, float rounding) const {
    if (FT_Load_Glyph(handles->outlines, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
        return {};
    }
    const FT_GlyphSlotRec& slot = *handles->outlines->glyph;
    if (slot.bitmap.width == 0 || slot.bitmap.rows == 0) {
        return {};
    }
    // The slot is overwritten by the face's next load, so its pixels are copied out here. The
    // margin moves the corner left and up: with bitmap_left 6, left is (6 - 48) / 192 = -0.21875
    // em; top counts upwards, so the margin is added.
    return {WithMargin(slot.bitmap),
            {RASTER_MARGIN, rounding * RASTER_PIXELS_PER_EM, OVERSAMPLING},
            static_cast<float>(slot.bitmap_left - RASTER_MARGIN) / RASTER_PIXELS_PER_EM,
            static_cast<float>(slot.bitmap_top + RASTER_MARGIN) / RASTER_PIXELS_PER_EM};
}

}  // namespace platform
