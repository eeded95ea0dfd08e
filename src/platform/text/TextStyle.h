#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/scene/Fields.h"
#include "platform/text/Font.h"

namespace platform {

struct Sprite;

/// A named look for text, from `assets/text_styles.yaml`. Lengths other than `size` are in ems.
struct TextStyle {
    /// Throws `DataError` for a name that the file lacks.
    static std::shared_ptr<const TextStyle> Named(const std::string& name);
    /// The picture for `<sprite name="...">`: a name listed in the file, an icon's or any sprite's. May be null.
    static std::shared_ptr<Sprite> InlineSprite(const std::string& name);

    void Fields(FieldVisitor& field);

    Font font;
    /// For what stands in `<b>`.
    Font boldFont;
    float size = 80;
    Color color = Color::WHITE;
    /// Multiplies the colour towards the foot of each letter.
    Color footTint = Color::WHITE;
    float outline = 0;
    Color outlineColor = Color::BLACK;
    Vector2 shadowOffset{0};
    float shadowSoftness = 0;
    Color shadowColor = Color::CLEAR;
    float letterSpacing = 0;
    /// A factor on the distance between lines.
    float lineSpacing = 1;
};

using TextStylePtr = std::shared_ptr<const TextStyle>;

/// Pictures for `<sprite name="...">` that a text looks in first, such as the icons of one feature.
struct InlineSpriteSet {
    /// Names match in any case; null for one that the set lacks.
    std::shared_ptr<Sprite> Find(const std::string& name) const;

    std::map<std::string, std::shared_ptr<Sprite>> sprites;
};

/// Authored as a style's name, or as a map of fields in place, which may start from a style with `use`.
template <>
struct FieldTraits<TextStylePtr> {
    static void Load(const DataNode& node, TextStylePtr& value, const LoadContext&);
};

}  // namespace platform
