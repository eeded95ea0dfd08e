/*
 * Turns markup into a list of characters, a list of style spans, and for each character the index
 * of its span. Parse cuts the text at angle brackets and hands each candidate tag to MarkupReader,
 * which changes its current style and begins a new span, or refuses, and then the bracket stays as
 * text. Literal sends text through the same reader without looking for tags. Characters join the
 * newest span, so a style must be in place before the text it applies to is appended.
 */
#include "platform/text/RichText.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/base/Strings.h"

namespace platform {
namespace {

/// Softer than the pure hues, so that they read on cream panels.
constexpr std::pair<std::string_view, std::string_view> NAMED_COLORS[] = {
    {"black", "#000000"},  {"white", "#FFFFFF"},  {"red", "#E5303A"},    {"green", "#2E9E24"}, {"blue", "#1C6FE0"},
    {"yellow", "#FFE23D"}, {"orange", "#FF8C1A"}, {"purple", "#8A3FE0"}, {"grey", "#808080"},  {"gray", "#808080"}};

// The result is a view into `text`, so it lives only as long as that does.
std::string_view Trimmed(std::string_view text, std::string_view unwanted) {
    const std::size_t first = text.find_first_not_of(unwanted);
    return first == std::string_view::npos ? "" : text.substr(first, text.find_last_not_of(unwanted) - first + 1);
}

// Nothing for an unknown name or a value without "#"; the tag is then refused and shows as text.
std::optional<Color> ReadColor(std::string_view value) {
    const std::string name = Strings::ToLower(value);
    for (const auto& [known, hex] : NAMED_COLORS) {
        if (name == known) {
            return Color::Parse(hex);
        }
    }
    return value.starts_with('#') ? Color::Parse(value) : std::nullopt;
}

/// "120" is a size, "+10" and "-10" a step from the text's own, and "80%" or "0.8em" a share of it.
std::optional<float> ReadSize(std::string_view value, float fontSize) {
    const bool isStep = value.starts_with('+') || value.starts_with('-');
    // std::from_chars reads a minus sign but not a plus.
    if (value.starts_with('+')) {
        value.remove_prefix(1);
    }
    float size = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // `end` lies within the value even when no number was read, so the unit can be cut off before
    // the error is checked.
    const std::string unit = Strings::ToLower(value.substr(end - value.data()));
    // std::from_chars also accepts "inf" and "nan", which are no sizes.
    if (error != std::errc() || !std::isfinite(size)) {
        return std::nullopt;
    }
    if (unit == "%") {
        size *= fontSize / 100;
    } else if (unit == "em") {
        size *= fontSize;
    } else if (!unit.empty() && unit != "px") {
        return std::nullopt;
    }
    // With a font size of 40, "80%" gives 32, "+50%" gives 40 + 20 = 60, and "-50" would give -10
    // and becomes 0.
    return std::max(0.f, isStep ? fontSize + size : size);
}

// Bold, italic, underline and link are plain marks that a closing tag clears, however often they
// were opened. Colours and sizes are stacks, so closing one returns to the one around it.
class MarkupReader {
public:
    // The first span must exist before any character, or spanOf would hold -1.
    explicit MarkupReader(float size) : fontSize(size) { BeginSpan(); }

    void Append(std::string_view text) {
        for (const char32_t character : Strings::ToUtf32(text)) {
            // Dropping carriage returns makes "\r\n" a single line break.
            if (character != '\r') {
                Append(character == '\t' ? U' ' : character);
            }
        }
    }

    /// Acts on what stood between the angle brackets; false when it is no tag.
    bool ReadTag(std::string_view tag) {
        const std::size_t equals = tag.find('=');
        const std::string name = Strings::ToLower(Trimmed(tag.substr(0, equals), " "));
        // All before the first "=" is the name, so in <sprite name="coin"> it is "sprite name",
        // and the value loses its quotes.
        const bool isKnown =
            equals == std::string_view::npos ? ReadBareTag(name) : Open(name, Trimmed(tag.substr(equals + 1), " \"'"));
        if (isKnown) {
            BeginSpan();
        }
        return isKnown;
    }

    RichText result;

private:
    void Append(char32_t character) {
        result.characters.push_back(character);
        result.spanOf.push_back(static_cast<int>(result.spans.size()) - 1);
    }

    void BeginSpan() {
        // The span starts as a copy of the marks; size and colour come from the tops of their
        // stacks. Without an open colour tag the span's colour is left unset by the reader.
        TextSpan& span = result.spans.emplace_back(marks);
        span.size = sizes.empty() ? fontSize : sizes.back();
        if (!colors.empty()) {
            span.color = colors.back();
        }
    }

    bool ReadBareTag(std::string_view name) {
        const bool isOpening = !name.starts_with('/');
        const std::string_view bare = name.substr(isOpening ? 0 : 1);
        if (bare == "b") {
            marks.isBold = isOpening;
        } else if (bare == "i") {
            marks.isItalic = isOpening;
        } else if (bare == "u") {
            marks.isUnderlined = isOpening;
        } else if (name == "br") {
            Append(U'\n');
        } else if (name == "/link") {
            marks.link = -1;
        } else if (name == "/color") {
            Pop(colors);
        } else if (name == "/size") {
            Pop(sizes);
        } else {
            // A bare "<#FF8C1A>" opens a colour too, and "</color>" closes it.
            return name.starts_with('#') && Push(colors, ReadColor(name));
        }
        return true;
    }

    bool Open(std::string_view name, std::string_view value) {
        if (name == "color") {
            return Push(colors, ReadColor(value));
        }
        if (name == "size") {
            return Push(sizes, ReadSize(value, fontSize));
        }
        if (name == "link") {
            // The link's index is taken before it is added, so it points at the new entry.
            marks.link = static_cast<int>(result.links.size());
            result.links.emplace_back(value);
            return true;
        }
        if (name == "sprite name" && !value.empty()) {
            BeginSpan();
            result.spans.back().sprite = value;
            Append(RichText::SPRITE_CHARACTER);
            return true;
        }
        return false;
    }

    template <class T>
    static bool Push(std::vector<T>& stack, const std::optional<T>& value) {
        // An unreadable value, as in "<size=big>", leaves the stack alone and makes the tag count
        // as text.
        if (value) {
            stack.push_back(*value);
        }
        return value.has_value();
    }

    template <class T>
    static void Pop(std::vector<T>& stack) {
        // A closing tag without an opening one changes nothing, but is still taken out of the
        // text.
        if (!stack.empty()) {
            stack.pop_back();
        }
    }

    float fontSize;
    TextSpan marks;
    std::vector<Color> colors;
    std::vector<float> sizes;
};

}  // namespace

RichText RichText::Parse(std::string_view markup, float fontSize) {
    MarkupReader reader(fontSize);
    for (std::size_t open = markup.find('<'); open != std::string_view::npos; open = markup.find('<')) {
        reader.Append(markup.substr(0, open));
        markup.remove_prefix(open + 1);
        // Stopping at "<" as well keeps a lone bracket from swallowing a later tag: in "a < b
        // <b>c" the first stays as text and "<b>" is still read.
        const std::size_t close = markup.find_first_of("<>");
        if (close != std::string_view::npos && markup[close] == '>' && reader.ReadTag(markup.substr(0, close))) {
            markup.remove_prefix(close + 1);
        } else {
            // Only the bracket is added; what follows it is scanned again. Each pass removes at
            // least one character, so the loop ends.
            reader.Append("<");
        }
    }
    reader.Append(markup);
    return std::move(reader.result);
}

RichText RichText::Literal(std::string_view text, float fontSize) {
    MarkupReader reader(fontSize);
    reader.Append(text);
    return std::move(reader.result);
}

std::string RichText::PlainText() const {
    std::u32string letters = characters;
    // Sprites have no letter to stand for them, so their characters are left out; line breaks
    // stay.
    std::erase(letters, SPRITE_CHARACTER);
    return Strings::FromUtf32(letters);
}

}  // namespace platform
