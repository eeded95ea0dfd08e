#pragma once

#include "core/Prelude.h"
#include "platform/assets/Sprite.h"
#include "platform/scene/DataAsset.h"

/// The studio's own banner, which fills the banner slot under the library's.
class KRTInternalBannerAdDefinition : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;

    std::shared_ptr<Sprite> image;
    std::string iosClickUrl;
    std::string iosKochavaLink;
    std::string androidClickUrl;
    std::string androidKochavaLink;
    std::string amazonClickUrl;
    std::string amazonKochavaLink;
};
