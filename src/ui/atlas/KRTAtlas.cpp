/*
 * Keeps a packed texture together with a table of named places, and moves both to and from a pair
 * of files. RegenerateAtlas and LoadFromFile obtain the texture and places first, then swap the
 * table through SetPlaces. The index holds a version, the validation text, a count, and a name
 * with four floats for each sprite, so EncodeIndex and DecodeIndex must change together. Damaged
 * input throws in the reading helpers, and Succeeds turns that into false.
 */
#include "ui/atlas/KRTAtlas.h"

#include "core/scene/KRTUtilImage.h"
#include "core/util/StreamExtensions.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "ui/atlas/KRTTexturePacker.h"

namespace {

// A text's length is written seven bits a byte, lowest first, with the top bit set while more follow.
constexpr int GROUP_BITS = 7;
constexpr uint8_t MORE_FOLLOW = 0x80;

std::string IndexPath(const std::string& argFileName) {
    return Paths::WithExtension(argFileName, ".dat");
}

std::string ImagePath(const std::string& argFileName) {
    return Paths::WithExtension(argFileName, ".png");
}

template <typename T>
void Append(std::string& argBytes, const T& argValue) {
    // Copies the value as it lies in memory, so the index follows the machine's byte order and `T`
    // must be trivially copyable.
    argBytes.append(reinterpret_cast<const char*>(&argValue), sizeof argValue);
}

void AppendText(std::string& argBytes, const std::string& argText) {
    size_t length = argText.size();
    // The cast keeps the low eight bits, and the flag replaces the top one, which the shift saves
    // for the next byte. A length of 300 becomes 0xAC, 0x02; one below 128 takes a single byte.
    for (; length >= MORE_FOLLOW; length >>= GROUP_BITS) {
        Append(argBytes, uint8_t(length | MORE_FOLLOW));
    }
    Append(argBytes, uint8_t(length));
    argBytes += argText;
}

void Require(bool argIsSound) {
    if (!argIsSound) {
        throw std::runtime_error("The atlas index is damaged or out of date");
    }
}

template <typename T>
T Take(std::string_view& argBytes) {
    Require(argBytes.size() >= sizeof(T));
    return StreamExtensions::ReadSafe(argBytes, T());
}

std::string TakeText(std::string_view& argBytes) {
    uint64_t length = 0;
    // Starts with the flag set so that at least one byte is read.
    uint8_t group = MORE_FOLLOW;
    for (int shift = 0; group & MORE_FOLLOW; shift += GROUP_BITS) {
        // Shifts 0, 7, 14, 21 and 28 pass, so a length has at most five bytes. Reading 0xAC, 0x02
        // gives 44 + (2 << 7) = 300.
        Require(shift < 32);
        group = Take<uint8_t>(argBytes);
        length |= uint64_t(group & ~MORE_FOLLOW) << shift;
    }
    // Removing more than the view holds would be undefined, so a length beyond the end is refused
    // first.
    Require(length <= argBytes.size());
    const std::string text(argBytes.substr(0, length));
    argBytes.remove_prefix(length);
    return text;
}

KRTAtlas::Places DecodeIndex(std::string_view argBytes, const std::string& argValidationString) {
    Require(Take<int32_t>(argBytes) == KRTAtlas::ATLAS_BIN_VERSION);
    Require(TakeText(argBytes) == argValidationString);
    const auto count = Take<int32_t>(argBytes);
    Require(count >= 0);
    KRTAtlas::Places places;
    for (int i = 0; i < count; ++i) {
        const std::string name = TakeText(argBytes);
        // A braced list is evaluated from left to right, which ties these reads to the order x, y,
        // width, height in which EncodeIndex writes them.
        const Rect place{Take<float>(argBytes), Take<float>(argBytes), Take<float>(argBytes), Take<float>(argBytes)};
        // A name that occurs twice makes the whole index invalid.
        Require(places.emplace(name, place).second);
    }
    return places;
}

template <typename Function>
bool Succeeds(Function argFunction) {
    try {
        argFunction();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

KRTAtlas::KRTAtlas(std::shared_ptr<Texture> argTexture, const Places& argPlaces) : texture(std::move(argTexture)) {
    SetPlaces(argPlaces);
}

const KRTAtlasSprite* KRTAtlas::operator[](const std::string& argName) const {
    if (const auto found = atlasDictionary.find(argName); found != atlasDictionary.end()) {
        return &found->second;
    }
    Log::Error(fmt::format("Unable to load sprite name from atlas: {} Count: {}", argName, atlasDictionary.size()));
    return nullptr;
}

void KRTAtlas::RegenerateAtlas(std::span<const std::shared_ptr<Texture>> argTextures, const Color& argBackgroundColor,
                               const Material* argMaterial, bool argReadOnly) {
    // Packing goes into a new texture, so a failure leaves the current one and its table in use.
    auto packed = std::make_shared<Texture>(2, 2);
    packed->name = "KRTAtlas";
    const KRTTexturePackerResults results =
        KRTTexturePacker::PackTextures(*packed, argTextures, {}, argBackgroundColor, argReadOnly, argMaterial);
    if (results.hasFailed()) {
        return;
    }
    Places places;
    for (size_t i = 0; i < argTextures.size(); ++i) {
        // The places are already fractions of the atlas here. The name is the key, so textures
        // need distinct names for each to be found.
        places.emplace(argTextures[i]->name, results[i]);
    }
    texture = std::move(packed);
    SetPlaces(places);
}

void KRTAtlas::Dispose() {
    atlasDictionary.clear();
    texture = nullptr;
}

bool KRTAtlas::SaveToFile(const std::string& argFileName) {
    return texture && Succeeds([&] {
               // Encoding needs the pixels, so it comes before the texture turns read-only, and a
               // failure here happens before either file is written.
               const std::string image = texture->bitmap().EncodePng();
               Files::Write(IndexPath(argFileName), EncodeIndex());
               Files::Write(ImagePath(argFileName), image);
               Texture2DExtensions::MakeReadonly(texture);
           });
}

bool KRTAtlas::LoadFromFile(const std::string& argFileName, const std::string& argValidationString) {
    return Succeeds([&] {
        // The index is checked before the image is read, so another version or validation text is
        // refused while the texture is still untouched.
        const Places places = DecodeIndex(Files::Read(IndexPath(argFileName)), argValidationString);
        const auto loaded = texture ? texture : std::make_shared<Texture>(2, 2);
        Require(loaded->LoadImage(Files::Read(ImagePath(argFileName))));
        loaded->MakeReadOnly();
        texture = loaded;
        validationString = argValidationString;
        SetPlaces(places);
    });
}

bool KRTAtlas::DeleteAtlasFilesForPath(const std::string& argFileName) {
    return Succeeds([&] {
        Files::Delete(IndexPath(argFileName));
        Files::Delete(ImagePath(argFileName));
    });
}

void KRTAtlas::SetPlaces(const Places& argPlaces) {
    atlasDictionary.clear();
    for (const auto& [name, place] : argPlaces) {
        atlasDictionary.emplace(name, KRTAtlasSprite{this, name, place});
    }
}

std::string KRTAtlas::EncodeIndex() const {
    std::string bytes;
    Append(bytes, int32_t(ATLAS_BIN_VERSION));
    AppendText(bytes, validationString);
    Append(bytes, int32_t(atlasDictionary.size()));
    for (const auto& [name, sprite] : atlasDictionary) {
        AppendText(bytes, name);
        const Rect& place = sprite.spriteRect;
        Append(bytes, std::array{place.x, place.y, place.width, place.height});
    }
    return bytes;
}
