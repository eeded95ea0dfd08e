#pragma once

#include <memory>
#include <span>
#include <string>

#include "core/Prelude.h"
#include "platform/assets/Material.h"
#include "platform/base/Ordered.h"

class KRTAtlas;

struct KRTAtlasSprite {
    const KRTAtlas* atlas = nullptr;
    std::string spriteName;
    /// In texture coordinates.
    Rect spriteRect;
};

/// A texture made of many, with a table of their places. It is kept on disk as an image (".png") and an index (".dat"),
/// whose paths are a given file name with those extensions.
class KRTAtlas {
public:
    using Places = OrderedMap<std::string, Rect>;

    static constexpr int ATLAS_BIN_VERSION = 1;

    static bool DeleteAtlasFilesForPath(const std::string& argFileName);

    explicit KRTAtlas(std::shared_ptr<Texture> argTexture = nullptr, const Places& argPlaces = {});
    // Its sprites point back at it.
    KRTAtlas(const KRTAtlas&) = delete;
    KRTAtlas& operator=(const KRTAtlas&) = delete;

    const std::shared_ptr<Texture>& atlasTexture() const { return texture; }
    bool ContainsSprite(const std::string& argName) const { return atlasDictionary.contains(argName); }
    /// Logs an error and gives null for an unknown name. The sprite lasts until the table is replaced.
    const KRTAtlasSprite* operator[](const std::string& argName) const;

    /// Names each sprite after its texture. If they do not fit, the atlas stays as it is.
    void RegenerateAtlas(std::span<const std::shared_ptr<Texture>> argTextures, const Color& argBackgroundColor,
                         const Material* argMaterial, bool argReadOnly);
    void Dispose();

    /// A text of the caller's choice that is saved with the atlas, to tell whether the files are out of date.
    const std::string& GetValidationString() const { return validationString; }
    void SetValidationString(std::string argText) { validationString = std::move(argText); }
    bool Validate(const std::string& argText) const { return validationString == argText; }

    /// Needs a readable texture, and leaves it read-only.
    bool SaveToFile(const std::string& argFileName);
    /// Changes nothing when it gives false.
    bool LoadFromFile(const std::string& argFileName, const std::string& argValidationString);

private:
    void SetPlaces(const Places& argPlaces);
    std::string EncodeIndex() const;

    std::shared_ptr<Texture> texture;
    OrderedMap<std::string, KRTAtlasSprite> atlasDictionary;
    std::string validationString;
};
