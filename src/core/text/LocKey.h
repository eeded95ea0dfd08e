#pragma once

#include <cstdint>

/// Names a text. The members are the keys of assets/texts/en.yaml (see cmake/TextKeys.cmake); a member's value is a
/// hash of its name, so it never changes while the name stays.
enum class LocKey : std::int32_t {
    INVALID_KEY = 0,
#define LOC_KEY(name, value) name = static_cast<std::int32_t>(value),
#include <LocKeys.def>
#undef LOC_KEY
};
