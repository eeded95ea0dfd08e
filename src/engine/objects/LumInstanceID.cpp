#include "engine/objects/LumInstanceID.h"

#include <random>

namespace Lumara {
namespace {

constexpr int BITS_PER_CHARACTER = 8;

std::uint64_t SpellInHexadecimal(std::uint32_t argNumber) {
    std::uint64_t characters = 0;
    for (int i = 0; i < LumInstanceID::INSTANCE_ID_LENGTH; ++i, argNumber >>= 4) {
        characters = characters << BITS_PER_CHARACTER | static_cast<std::uint64_t>("0123456789abcdef"[argNumber & 0xF]);
    }
    return characters;
}

/// FNV-1a.
std::uint32_t Hash(std::string_view argText) {
    std::uint32_t hash = 2166136261;
    for (const unsigned char character : argText) {
        hash = (hash ^ character) * 16777619;
    }
    return hash;
}

}  // namespace

LumInstanceID::LumInstanceID(std::string_view argText) {
    if (argText.size() > INSTANCE_ID_LENGTH) {
        characters = SpellInHexadecimal(Hash(argText));
        return;
    }
    for (auto character = argText.rbegin(); character != argText.rend(); ++character) {
        characters = characters << BITS_PER_CHARACTER | static_cast<unsigned char>(*character);
    }
}

LumInstanceID LumInstanceID::Generate() {
    // New IDs must differ from those in a saved level, even after a restart with the same seed. So this counter takes
    // no part in seeding or in resetting; no rule depends on an ID's value. An odd stride visits every number once.
    constexpr std::uint32_t STRIDE = 0x9E3779B9;
    static std::uint32_t counter = std::random_device()();
    LumInstanceID id;
    id.characters = SpellInHexadecimal(counter += STRIDE);
    return id;
}

std::string LumInstanceID::ToString() const {
    std::string text;
    for (std::uint64_t rest = characters; rest != 0; rest >>= BITS_PER_CHARACTER) {
        text += static_cast<char>(rest);
    }
    return text;
}

}  // namespace Lumara
