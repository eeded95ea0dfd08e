#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/scene/Fields.h"

/// Names a text. The members are the keys of assets/texts/en.yaml (see cmake/TextKeys.cmake); a member's value is a
/// hash of its name, so it never changes while the name stays.
enum class LocKey : std::int32_t {
    INVALID_KEY = 0,
#define LOC_KEY(name, value) name = static_cast<std::int32_t>(value),
#include <LocKeys.def>
#undef LOC_KEY
};

/// Every member, `INVALID_KEY` included.
std::span<const LocKey> AllLocKeys();
bool IsDefined(LocKey argKey);
std::optional<LocKey> ParseLocKey(std::string_view argName);
/// The member's name, or the digits of a value that is no member.
std::string ToString(LocKey argKey);

/// A key is authored as its name.
template <>
struct platform::FieldTraits<LocKey> {
    static void Load(const DataNode& argNode, LocKey& argValue, const LoadContext&);
};
