/*
 * Keeps a material's shader, pictures and named colours and floats, and loads them from authored
 * data. Lookups fall back to a default and never add an entry.
 */
#include "platform/assets/Material.h"

namespace platform {

REGISTER_ASSET(Material);

void Material::Fields(FieldVisitor& field) {
    field("shader", shader);
    field("mainTexture", mainTexture, Optional);
    field("sprite", sprite, Optional);
    field("colors", colors_);
    field("floats", floats_);
}

// The copy has its own colours and floats, so setting one leaves the original alone, while texture
// and sprite are shared. A new field must be added here as well as in Fields.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>();
    copy->setAssetName(assetName());
    copy->shader = shader;
    copy->mainTexture = mainTexture;
    copy->sprite = sprite;
    copy->colors_ = colors_;
    copy->floats_ = floats_;
    return copy;
}

bool Material::HasProperty(std::string_view property) const {
    return property == "_Color" || colors_.contains(property) || floats_.contains(property);
}

Color Material::GetColor(std::string_view property) const {
    const auto found = colors_.find(property);
    // An unset "_Color" is white, which leaves a picture unchanged when multiplied. Other missing
    // colours are clear, which adds nothing.
    return found != colors_.end() ? found->second : property == "_Color" ? Color::WHITE : Color::CLEAR;
}

void Material::SetColor(std::string_view property, const Color& value) {
    colors_[std::string(property)] = value;
}

float Material::GetFloat(std::string_view property, float fallback) const {
    const auto found = floats_.find(property);
    return found == floats_.end() ? fallback : found->second;
}

void Material::SetFloat(std::string_view property, float value) {
    floats_[std::string(property)] = value;
}

}  // namespace platform
