#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/Prelude.h"
#include "platform/assets/Texture.h"

/// A PNG or JPEG as a read-only texture; null if the bytes do not decode.
inline std::shared_ptr<Texture> KRTDecodeTexture(std::string argName, std::string_view argBytes) {
    auto texture = std::make_shared<Texture>(1, 1);
    if (!texture->LoadImage(argBytes)) {
        return nullptr;
    }
    texture->name = std::move(argName);
    texture->MakeReadOnly();
    return texture;
}
