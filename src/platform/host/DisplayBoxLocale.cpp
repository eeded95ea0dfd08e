/*
 * Readies words for a box that the X display draws: names a UTF-8 locale in the environment,
 * breaks text into one sentence a line, and tells whether the box's fonts have the glyphs for it.
 * ChooseDisplayBoxLocale has to run before a DisplayBoxFonts is made, because the constructor
 * takes its locale from the environment and the font set follows from that. The constructor copies
 * the glyph tables and closes its connection, so DrawsAll works from memory: it decodes with
 * CodePoints, then asks Font::Encode for a position and Font::Has for a glyph there.
 */
#include "platform/host/DisplayBoxLocale.h"

#include <X11/Xlib.h>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/Strings.h"

namespace platform {
namespace {

/// Whether the locale that the environment names, or that name itself, exists here and encodes in UTF-8.
bool IsUtf8(const char* name) {
    // An empty name makes newlocale read the environment. The full mask needs every category to
    // exist, so a single missing one gives the null locale.
    const locale_t locale = newlocale(LC_ALL_MASK, name, locale_t{});
    if (locale == locale_t{}) {
        return false;
    }
    // Compared before freelocale, since the string belongs to the locale.
    const bool isUtf8 = std::string_view(nl_langinfo_l(CODESET, locale)) == "UTF-8";
    freelocale(locale);
    return isUtf8;
}

/// The fonts that the display's box asks for: any upright medium face of 12 points, in every character set.
constexpr const char* BOX_FONTS = "-*-*-medium-r-normal--*-120-*-*-*-*-*-*";

/// The code points of UTF-8 text, or none where it is not UTF-8.
std::optional<std::vector<char32_t>> CodePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the length: 0xE2 >> 4 is 0xE, so three bytes. A
        // continuation byte such as 0x80 matches no case and gives 0, which ends the decoding.
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        if (length == 0 || i + length > text.size()) {
            return std::nullopt;
        }
        // Strips the length bits: for 0xC3 0xA9 the mask is 0x1F, which leaves 3, and 3 << 6 |
        // 0x29 makes 0xE9.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            point = point << 6 | (next & 0x3F);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

/// A position in a bitmap font: the row and the column of its glyph table; single-byte fonts have row 0.
struct GlyphIndex {
    unsigned row = 0;
    unsigned column = 0;
};

}  // namespace

/// One font of the box's set: the character set that its name ends in, as the C library converts to it, and which
/// places of its glyph table hold a glyph.
class DisplayBoxFonts::Font {
public:
    // A font that does not load keeps zero rows, so Has is false for it while Encode may still
    // claim characters.
    Font(Display* display, const std::string& name) {
        if (XFontStruct* font = XLoadQueryFont(display, name.c_str())) {
            firstRow_ = font->min_byte1;
            rows_ = font->max_byte1 - font->min_byte1 + 1;
            firstColumn_ = font->min_char_or_byte2;
            columns_ = font->max_char_or_byte2 - font->min_char_or_byte2 + 1;
            // All present at first: a null per_char means that the glyphs of the range share one
            // size, so none is marked as lacking.
            present_.resize(size_t{rows_} * columns_, true);
            if (font->per_char != nullptr) {
                // A glyph that the font lacks has no size at all.
                for (size_t i = 0; i < present_.size(); ++i) {
                    const XCharStruct& glyph = font->per_char[i];
                    present_[i] = glyph.width != 0 || glyph.lbearing != 0 || glyph.rbearing != 0 || glyph.ascent != 0 ||
                                  glyph.descent != 0;
                }
            }
            XFreeFont(display, font);
        }
        // The character set is the last two fields of the name: from one that ends in
        // "-70-iso8859-1" this takes "iso8859-1".
        const size_t field = name.rfind('-', name.rfind('-') - 1);
        std::string charset = field == std::string::npos ? std::string() : name.substr(field + 1);
        for (char& letter : charset) {
            letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        }
        if (charset == "iso10646-1") {
            unicode_ = true;
        } else if (charset.starts_with("iso8859-")) {
            Open("ISO-8859-" + charset.substr(8), Form::Byte);
        } else if (charset == "koi8-r") {
            Open("KOI8-R", Form::Byte);
        } else if (charset.starts_with("jisx0208")) {
            // EUC-JP holds sets that X keeps in separate fonts; the form tells Encode which part
            // of the converter's output belongs to this one.
            Open("EUC-JP", Form::TwoBytes);
        } else if (charset.starts_with("jisx0201")) {
            Open("EUC-JP", Form::HalfWidth);
        } else if (charset.starts_with("ksc5601")) {
            Open("EUC-KR", Form::TwoBytes);
        } else if (charset.starts_with("gb2312")) {
            Open("EUC-CN", Form::TwoBytes);
        } else if (charset.starts_with("big5")) {
            Open("BIG5", Form::Raw);
        }
    }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font() {
        if (converter_ != NO_CONVERTER) {
            iconv_close(converter_);
        }
    }

    /// Where the character sits in this font's table, or none where its character set does not encode it.
    std::optional<GlyphIndex> Encode(char32_t point) const {
        // A Unicode font claims each point up to 0xFFFF, glyph or not, so fonts later in the set
        // are not asked for it. U+20AC goes to row 0x20, column 0xAC.
        if (unicode_) {
            return point <= 0xFFFF ? std::optional(GlyphIndex{point >> 8, point & 0xFF}) : std::nullopt;
        }
        if (converter_ == NO_CONVERTER) {
            return std::nullopt;
        }
        std::array<char, 4> in{};
        for (size_t k = 0; k < in.size(); ++k) {
            in[k] = static_cast<char>(point >> (8 * k) & 0xFF);
        }
        std::array<unsigned char, 8> out{};
        char* from = in.data();
        char* to = reinterpret_cast<char*>(out.data());
        size_t fromLeft = in.size();
        size_t toLeft = out.size();
        // Back to the initial state, so that an earlier failure does not carry over. The state
        // lives in the font, so two threads must not encode with the same one at once.
        iconv(converter_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(converter_, &from, &fromLeft, &to, &toLeft) == static_cast<size_t>(-1)) {
            return std::nullopt;
        }
        const size_t length = out.size() - toLeft;
        switch (form_) {
            case Form::Byte:
                return length == 1 ? std::optional(GlyphIndex{0, out[0]}) : std::nullopt;
            case Form::TwoBytes:
                // U+3042 comes out as A4 A2 and, without the high bits, is row 0x24, column 0x22.
                // The lower bound of 0xA1 turns away the half-width pairs, which start with 0x8E.
                if (length == 2 && out[0] >= 0xA1 && out[1] >= 0xA1) {
                    return GlyphIndex{out[0] & 0x7Fu, out[1] & 0x7Fu};
                }
                return std::nullopt;
            case Form::HalfWidth:
                // U+FF71 comes out as 8E B1: the first byte only marks the set, the second is the
                // column.
                return length == 2 && out[0] == 0x8E ? std::optional(GlyphIndex{0, out[1]}) : std::nullopt;
            case Form::Raw:
                return length == 2 ? std::optional(GlyphIndex{out[0], out[1]}) : std::nullopt;
        }
        return std::nullopt;
    }

    bool Has(GlyphIndex index) const {
        // The lower bounds come first, as the unsigned differences would wrap below them.
        if (index.row < firstRow_ || index.row - firstRow_ >= rows_ || index.column < firstColumn_ ||
            index.column - firstColumn_ >= columns_) {
            return false;
        }
        return present_[size_t{index.row - firstRow_} * columns_ + index.column - firstColumn_];
    }

private:
    enum class Form { Byte, TwoBytes, HalfWidth, Raw };
    // Also what iconv_open returns on failure, so an encoding that iconv lacks leaves a font that
    // encodes nothing.
    static inline const iconv_t NO_CONVERTER = reinterpret_cast<iconv_t>(-1);

    void Open(const std::string& encoding, Form form) {
        converter_ = iconv_open(encoding.c_str(), "UTF-32LE");
        form_ = form;
    }

    unsigned firstRow_ = 0;
    unsigned rows_ = 0;
    unsigned firstColumn_ = 0;
    unsigned columns_ = 0;
    std::vector<bool> present_;
    bool unicode_ = false;
    iconv_t converter_ = NO_CONVERTER;
    Form form_ = Form::Byte;
};

namespace {

/// Sets the C library's locale to the environment's for as long as it lives, as the box does while it draws.
class EnvironmentLocale {
public:
    // The name is copied before the second call, which may overwrite the string that the first
    // returned.
    EnvironmentLocale() : before_(setlocale(LC_ALL, nullptr)) { setlocale(LC_ALL, ""); }
    EnvironmentLocale(const EnvironmentLocale&) = delete;
    EnvironmentLocale& operator=(const EnvironmentLocale&) = delete;
    ~EnvironmentLocale() { setlocale(LC_ALL, before_.c_str()); }

private:
    std::string before_;
};

}  // namespace

bool ChooseDisplayBoxLocale(const std::string& fallback) {
    if (IsUtf8("")) {
        return true;
    }
    if (!IsUtf8(fallback.c_str())) {
        return false;
    }
    // Every category: one that the machine lacks fails the whole of the box's own choice.
    setenv("LC_ALL", fallback.c_str(), 1);
    return true;
}

std::string OneSentenceALine(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::BreakIterator> sentences(
        icu::BreakIterator::createSentenceInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
        return text;
    }
    std::string lines;
    for (const std::string& paragraph : Strings::Split(text, "\n\n")) {
        const icu::UnicodeString words = icu::UnicodeString::fromUTF8(paragraph);
        // The iterator refers to the words without copying them, so they have to outlive the loop
        // below. Its positions count UTF-16 units, which is why sentences are cut from here and
        // not from the UTF-8 paragraph.
        sentences->setText(words);
        std::string broken;
        for (int32_t start = sentences->first(), end = sentences->next(); end != icu::BreakIterator::DONE;
             start = end, end = sentences->next()) {
            std::string sentence;
            words.tempSubStringBetween(start, end).toUTF8String(sentence);
            // A sentence reaches to the start of the next: "One. Two." gives "One. " first, whose
            // trailing space goes.
            while (!sentence.empty() && (sentence.back() == ' ' || sentence.back() == '\n')) {
                sentence.pop_back();
            }
            broken.append(broken.empty() ? "" : "\n").append(sentence);
        }
        lines.append(lines.empty() ? "" : "\n\n").append(broken);
    }
    return lines;
}

DisplayBoxFonts::DisplayBoxFonts(const std::string& display) {
    const EnvironmentLocale locale;
    if (!XSupportsLocale()) {
        return;
    }
    Display* connection = XOpenDisplay(display.empty() ? nullptr : display.c_str());
    if (connection == nullptr) {
        return;
    }
    char** missing = nullptr;
    int missingCount = 0;
    char* absentText = nullptr;
    if (const XFontSet set = XCreateFontSet(connection, BOX_FONTS, &missing, &missingCount, &absentText)) {
        XFontStruct** structs = nullptr;
        char** names = nullptr;
        // Both arrays belong to the set and go with it, so the names are copied before
        // XFreeFontSet.
        const int count = XFontsOfFontSet(set, &structs, &names);
        std::vector<std::string> seen;
        for (int i = 0; i < count; ++i) {
            // One font can serve several character sets of the locale; only its first place
            // counts, and the order is kept for DrawsAll.
            if (std::ranges::find(seen, names[i]) == seen.end()) {
                seen.emplace_back(names[i]);
                fonts_.push_back(std::make_unique<Font>(connection, names[i]));
            }
        }
        XFreeFontSet(connection, set);
    }
    if (missing != nullptr) {
        XFreeStringList(missing);
    }
    XCloseDisplay(connection);
}

// Defined here, where Font is complete, as destroying the pointers to it needs.
DisplayBoxFonts::~DisplayBoxFonts() = default;

bool DisplayBoxFonts::DrawsAll(std::string_view utf8) const {
    const auto points = CodePoints(utf8);
    if (!points || fonts_.empty()) {
        return false;
    }
    return std::ranges::all_of(*points, [&](char32_t point) {
        // The box breaks its lines itself.
        if (point < 0x20) {
            return true;
        }
        for (const auto& font : fonts_) {
            // The first font that encodes the character decides: if it lacks the glyph the answer
            // is false, even where a later font has one.
            if (const auto index = font->Encode(point)) {
                return font->Has(*index);
            }
        }
        return false;
    });
}

}  // namespace platform
