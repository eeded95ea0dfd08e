#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/Sprite.h"
#include "platform/scene/DataAsset.h"

namespace platform {

/// Every shader multiplies by the colour "_Color" and adds the colour "_ColorAdd", unless it says otherwise.
enum class Shader {
    Plain,
    /// Lightens what is behind it.
    Additive,
    /// Repaints the picture in shades of "_Color", as far as "_EffectToggle" (0 to 1, by default 1) says.
    Recolor,
    /// A band of light sweeps across, "_Speed" times a second.
    Gleam,
    /// Light stripes of strength "_StripeAlpha" slide across, "_Speed" a second.
    Stripes
};

/// How something is painted: a shader and its named properties. Authored as a file (`materials/additive`) or in place:
///
///     {shader: Recolor, colors: {_Color: "#FFD36B"}, floats: {_EffectToggle: 1}, sprite: fx/shard, mainTexture: ...}
class Material : public DataAsset {
public:
    void Fields(FieldVisitor& field) override;
    std::shared_ptr<Material> Clone() const;

    /// "_Color" is always there; any other once it was authored or set.
    bool HasProperty(std::string_view property) const;
    /// Transparent black for one that it lacks.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value);
    float GetFloat(std::string_view property, float fallback = 0) const;
    void SetFloat(std::string_view property, float value);

    /// "_Color".
    Color color() const { return GetColor("_Color"); }
    void setColor(const Color& value) { SetColor("_Color", value); }

    Shader shader = Shader::Plain;
    /// For meshes and lines.
    std::shared_ptr<Texture> mainTexture;
    /// Replaces the pictures of a particle system.
    std::shared_ptr<Sprite> sprite;

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace platform
