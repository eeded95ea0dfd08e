/*
 * Turns entries of the `text_styles` data into shared, unchanging styles and finds the pictures
 * that stand in text. A style asked for by name is loaded once and kept, while one written in
 * place is built anew on each load. Both go through LoadStyle, which copies a base style and lays
 * the entry's own fields over it. A base is loaded through the same field traits, so styles can
 * build on one another.
 */
#include "platform/text/TextStyle.h"

#include <map>

#include "platform/assets/Sprite.h"
#include "platform/base/Statics.h"
#include "platform/base/Strings.h"

namespace platform {
namespace {

const DataNode& Section(std::string_view name) {
    return DataNode::Load("text_styles").At(name);
}

const DataNode& Entry(std::string_view section, const DataNode& name) {
    const DataNode* entry = Section(section).Find(name.AsString());
    if (!entry) {
        name.Fail("no '" + name.text + "' among the " + std::string(section) + " of text_styles.yaml");
    }
    return *entry;
}

struct AuthoredFace {
    void Fields(FieldVisitor& field) {
        field("face", pattern, Required);
        field("weight", weight);
        field("rounding", rounding);
    }

    std::string pattern;
    float weight = 0;
    float rounding = 0;
};

TextStylePtr LoadStyle(const DataNode& node) {
    TextStyle style;
    // `use` names the base and is no field of the style, so it is taken out of a copy before the
    // fields are read.
    DataNode own = node;
    if (const DataNode* base = node.Find("use")) {
        style = *LoadValue<TextStylePtr>(*base);
        std::erase_if(own.items, [](const DataNode& entry) { return entry.key == "use"; });
    } else if (!node.Find("font")) {
        // An entry with neither `use` nor `font` starts from `body`. The entry `body` must
        // therefore have a font, or a base that does not lead back to it, or the loading would
        // never end.
        style = *TextStyle::Named("body");
    }
    LoadField(own, style);
    return std::make_shared<const TextStyle>(std::move(style));
}

}  // namespace

template <>
struct FieldTraits<Font> {
    static void Load(const DataNode& node, Font& font, const LoadContext&) {
        // Faces are added one by one, so a font copied from a base style is emptied first; its
        // faces would otherwise stay beside the new ones.
        font = {};
        for (const AuthoredFace& face : LoadValue<std::vector<AuthoredFace>>(Entry("fonts", node))) {
            font.Add(face.pattern, face.weight, face.rounding);
        }
    }
};

TextStylePtr TextStyle::Named(const std::string& name) {
    static Static<std::map<std::string, TextStylePtr>> loaded;
    // The reference stays valid while LoadStyle loads a base into the same map, because a std::map
    // does not move its elements. A load that throws leaves a null entry, so the next call tries
    // again.
    TextStylePtr& style = (*loaded)[name];
    if (!style) {
        style = LoadStyle(Section("styles").At(name));
    }
    return style;
}

std::shared_ptr<Sprite> TextStyle::InlineSprite(const std::string& name) {
    const std::string lowered = Strings::ToLower(name);
    const DataNode* listed = Section("sprites").Find(lowered);
    // A name that is not listed is tried as written and then, in lower case, among the icons:
    // `Coin` is sought as `Coin`, then as `icons/coin`.
    const auto sprite = Sprite::Find(listed ? listed->AsString() : name);
    return sprite ? sprite : Sprite::Find("icons/" + lowered);
}

std::shared_ptr<Sprite> InlineSpriteSet::Find(const std::string& name) const {
    const std::string lowered = Strings::ToLower(name);
    // Where keys differ only in case, the first in the map's order wins, so `COIN` comes before
    // `coin`.
    for (const auto& [key, sprite] : sprites) {
        if (Strings::ToLower(key) == lowered) {
            return sprite;
        }
    }
    return nullptr;
}

void TextStyle::Fields(FieldVisitor& field) {
    field("font", font);
    field("boldFont", boldFont);
    field("size", size);
    field("color", color);
    field("footTint", footTint);
    field("outline", outline);
    field("outlineColor", outlineColor);
    field("shadowOffset", shadowOffset);
    field("shadowSoftness", shadowSoftness);
    field("shadowColor", shadowColor);
    field("letterSpacing", letterSpacing);
    field("lineSpacing", lineSpacing);
}

void FieldTraits<TextStylePtr>::Load(const DataNode& node, TextStylePtr& value, const LoadContext&) {
    // Entry looks the name up first, so that an unknown one is reported on the node that refers to
    // it.
    value = node.isMap() ? LoadStyle(node) : TextStyle::Named(Entry("styles", node).key);
}

}  // namespace platform
