#pragma once

#include <string>
#include <vector>

#include "core/Prelude.h"
#include "platform/device/Device.h"
#include "platform/scene/DataAsset.h"

/// A value for one platform. Keys and addresses belong in the build's settings, so instead of a `productionValue` an
/// entry may name the `setting` that holds it.
struct KRTEnvironmentStrings {
    void Fields(FieldVisitor& argField);

    RuntimePlatform supportedPlatform() const { return platform; }
    std::string environmentValue() const;

    RuntimePlatform platform = RuntimePlatform::Android;
    std::string productionValue;
    std::string setting;
};

/// A text that differs by platform.
class KRTPlatformStrings : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;

    /// The first entry for this platform, or else the last entry; empty when there are none.
    std::string platformValue() const;

    std::vector<KRTEnvironmentStrings> values;
};

/// A text that differs by edition. Only the free edition is built.
struct KRTSchemeStrings {
    void Fields(FieldVisitor& argField);

    const std::string& schemeValue() const { return freeValue; }

    std::string freeValue;
};
