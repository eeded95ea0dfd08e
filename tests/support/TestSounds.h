#pragma once

#include <fmt/format.h>

#include "platform/audio/AudioClip.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"

/// A clip of that length, written into the data directory as an AU file of 1,000 frames a second.
inline std::shared_ptr<platform::AudioClip> MakeTestClip(float seconds) {
    using namespace std::string_literals;
    const auto header = ".snd\0\0\0\x18\xff\xff\xff\xff\0\0\0\x02\0\0\x03\xe8\0\0\0\x01"s;
    const auto path = platform::Paths::Join(platform::Paths::temporaryCachePath(), fmt::format("{}.au", seconds));
    platform::Files::Write(path, header + std::string(platform::RoundToInt(seconds * 1000), '\x10'));
    return platform::AudioClip::Open(path);
}
