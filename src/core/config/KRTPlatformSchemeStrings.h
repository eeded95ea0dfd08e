#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "platform/device/Device.h"
#include "platform/scene/DataAsset.h"

/// A value for some editions, stores and server environments; a new entry is for all of them. Instead of a `value` it
/// may name the `setting` of the build that holds it.
struct KRTPlatformSchemeString {
    enum class PlatformTypeiOS { Free = 1, Paid = 2 };
    enum class PlatformTypeAndroid { Google = 1, Amazon = 2 };
    enum class EnvironmentType { Local = 1, Dev = 2, Test = 4, Stage = 8, Prod = 16 };

    void Fields(FieldVisitor& argField);

    /// Whether the entry has every requested flag. The other platform's flags are not looked at.
    bool IsMatch(PlatformTypeiOS argPlatformTypeiOS, PlatformTypeAndroid argPlatformTypeAndroid,
                 EnvironmentType argEnvironmentType, RuntimePlatform argCompiledPlatform = Device::PLATFORM) const;

    std::string value;
    std::string setting;
    PlatformTypeiOS platformTypeiOS{INT32_MAX};
    PlatformTypeAndroid platformTypeAndroid{INT32_MAX};
    EnvironmentType environmentType{INT32_MAX};
};

/// A text that differs by edition, store and server environment.
class KRTPlatformSchemeStrings : public DataAsset {
public:
    using Entry = KRTPlatformSchemeString;

    void Fields(FieldVisitor& argField) override;
    void OnLoaded() override { Validate(); }

    /// The first entry that matches, or else the last entry.
    std::optional<std::string> GetValue(Entry::PlatformTypeiOS argPlatformTypeiOS,
                                        Entry::PlatformTypeAndroid argPlatformTypeAndroid,
                                        Entry::EnvironmentType argEnvironmentType) const;
    /// The value for this build; empty when there are no entries.
    std::string value() const;

    /// Checks that each kind of device has exactly one entry in each environment, and sets the two flags.
    void Validate();

    std::vector<Entry> platformSchemeStrings{Entry{}};
    bool lastValidationFailedWithMissingDevice = false;
    bool lastValidationFailedWithDuplicateDevice = false;
};
