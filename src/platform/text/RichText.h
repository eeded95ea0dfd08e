#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"

namespace platform {

/// What the tags say about a stretch of text.
struct TextSpan {
    std::optional<Color> color;
    float size = 0;
    bool isBold = false;
    bool isItalic = false;
    bool isUnderlined = false;
    /// An index into `RichText::links`, or -1.
    int link = -1;
    /// The name of the picture that this span's one character stands for, if any.
    std::string sprite;
};

/// A text with its tags read: `color`, `size`, `b`, `i`, `u`, `br`, `link` and `sprite name`, in any case.
/// Anything else between angle brackets is ordinary text.
struct RichText {
    static constexpr char32_t SPRITE_CHARACTER = 0xFFFC;

    static RichText Parse(std::string_view markup, float fontSize);
    /// Takes every character as it stands.
    static RichText Literal(std::string_view text, float fontSize);

    /// The text without tags and pictures.
    std::string PlainText() const;

    std::u32string characters;
    /// For each character, an index into `spans`.
    std::vector<int> spanOf;
    std::vector<TextSpan> spans;
    std::vector<std::string> links;
};

}  // namespace platform
