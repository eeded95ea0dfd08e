/*
 * Turns text keys into names and back, from one key list that is included twice: once to fill the
 * array of keys, once to make the cases of a switch. Parsing looks names up in a map built from
 * both.
 */
#include "core/text/LocKey.h"

#include <unordered_map>

namespace {

constexpr LocKey KEYS[] = {
    LocKey::INVALID_KEY,
#define LOC_KEY(name, value) LocKey::name,
#include <LocKeys.def>
#undef LOC_KEY
};

/// None for a value that is no member. Two names with one hash would fail to compile here.
std::optional<std::string_view> NameOf(LocKey argKey) {
    switch (argKey) {
#define LOC_KEY(name, value) \
    case LocKey::name:       \
        return #name;
        // Added by hand, as in KEYS, because the included list does not hold it.
        LOC_KEY(INVALID_KEY, 0)
#include <LocKeys.def>
#undef LOC_KEY
    }
    return std::nullopt;
}

}  // namespace

std::span<const LocKey> AllLocKeys() {
    return KEYS;
}

bool IsDefined(LocKey argKey) {
    return NameOf(argKey).has_value();
}

std::optional<LocKey> ParseLocKey(std::string_view argName) {
    // Built on the first call only. The views used as map keys stay valid because they point at
    // string literals.
    static const auto keysByName = [] {
        std::unordered_map<std::string_view, LocKey> keys;
        for (const LocKey key : KEYS) {
            keys.emplace(*NameOf(key), key);
        }
        return keys;
    }();
    const auto found = keysByName.find(argName);
    return found == keysByName.end() ? std::nullopt : std::optional(found->second);
}

std::string ToString(LocKey argKey) {
    const auto name = NameOf(argKey);
    // The digits do not parse back: ParseLocKey knows names only.
    return name ? std::string(*name) : std::to_string(static_cast<int>(argKey));
}

void platform::FieldTraits<LocKey>::Load(const DataNode& argNode, LocKey& argValue, const LoadContext&) {
    // Empty text means INVALID_KEY, while an unknown name fails.
    const auto key = argNode.AsString().empty() ? LocKey::INVALID_KEY : ParseLocKey(argNode.text);
    if (!key) {
        argNode.Fail("no text key '" + argNode.text + "'");
    }
    argValue = *key;
}
