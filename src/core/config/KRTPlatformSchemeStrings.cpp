/*
 * Picks one text from a list by edition, store and environment, and checks that list for gaps and
 * overlaps. GetValue and Validate both rely on IsMatch, which compares bit flags. Validate only
 * records its result in two flags, which GetValue does not consult.
 */
#include "core/config/KRTPlatformSchemeStrings.h"

#include "platform/base/Settings.h"

REGISTER_ASSET(KRTPlatformSchemeStrings);

namespace {

using Edition = KRTPlatformSchemeString::PlatformTypeiOS;
using Store = KRTPlatformSchemeString::PlatformTypeAndroid;
using Environment = KRTPlatformSchemeString::EnvironmentType;

struct DeviceKind {
    RuntimePlatform platform;
    Edition edition;
    Store store;
};

// The member that a platform has no use for stays zero, and IsMatch skips it there.
constexpr DeviceKind DEVICE_KINDS[] = {
    {RuntimePlatform::IPhonePlayer, Edition::Free, {}},
    {RuntimePlatform::IPhonePlayer, Edition::Paid, {}},
    {RuntimePlatform::Android, {}, Store::Google},
    {RuntimePlatform::Android, {}, Store::Amazon},
};

template <class Flags>
bool HasAll(Flags argFlags, Flags argWanted) {
    // An entry for Dev and Test holds 2 | 4 = 6: it matches Dev, as 6 & 2 is 2, but not Prod, as 6
    // & 16 is 0.
    return (int(argFlags) & int(argWanted)) == int(argWanted);
}

}  // namespace

void KRTPlatformSchemeString::Fields(FieldVisitor& argField) {
    argField("value", value);
    argField("setting", setting);
    argField("platformTypeiOS", platformTypeiOS);
    argField("platformTypeAndroid", platformTypeAndroid);
    argField("environmentType", environmentType);
}

bool KRTPlatformSchemeString::IsMatch(Edition argPlatformTypeiOS, Store argPlatformTypeAndroid,
                                      Environment argEnvironmentType, RuntimePlatform argCompiledPlatform) const {
    // Each of the first two tests binds only on its own platform; on a third platform the
    // environment alone decides.
    return (argCompiledPlatform != RuntimePlatform::Android || HasAll(platformTypeAndroid, argPlatformTypeAndroid)) &&
           (argCompiledPlatform != RuntimePlatform::IPhonePlayer || HasAll(platformTypeiOS, argPlatformTypeiOS)) &&
           HasAll(environmentType, argEnvironmentType);
}

void KRTPlatformSchemeStrings::Fields(FieldVisitor& argField) {
    argField("platformSchemeStrings", platformSchemeStrings);
}

std::optional<std::string> KRTPlatformSchemeStrings::GetValue(Edition argPlatformTypeiOS, Store argPlatformTypeAndroid,
                                                              Environment argEnvironmentType) const {
    if (platformSchemeStrings.empty()) {
        return std::nullopt;
    }
    const auto match = std::ranges::find_if(platformSchemeStrings, [&](const Entry& argEntry) {
        return argEntry.IsMatch(argPlatformTypeiOS, argPlatformTypeAndroid, argEnvironmentType);
    });
    // The order of the entries matters: the first match wins, and the last entry doubles as the
    // fallback, so appending one changes the fallback.
    const Entry& entry = match == platformSchemeStrings.end() ? platformSchemeStrings.back() : *match;
    return entry.setting.empty() ? entry.value : Settings::GetString(entry.setting, entry.value);
}

std::string KRTPlatformSchemeStrings::value() const {
    return GetValue(Edition::Free, Store::Google, Environment::Prod).value_or("");
}

void KRTPlatformSchemeStrings::Validate() {
    // The loop only ever turns the flags on, so they must start false for a repeated check.
    lastValidationFailedWithMissingDevice = false;
    lastValidationFailedWithDuplicateDevice = false;
    for (const EnumEntry& environment : EnumEntries<Environment>()) {
        for (const DeviceKind& kind : DEVICE_KINDS) {
            // Passes each kind's own platform, so that one build checks them all. A single default
            // entry gives a count of 1 everywhere; a second one gives 2 and sets the duplicate
            // flag.
            const auto matches = std::ranges::count_if(platformSchemeStrings, [&](const Entry& argEntry) {
                return argEntry.IsMatch(kind.edition, kind.store, Environment(environment.value), kind.platform);
            });
            lastValidationFailedWithMissingDevice |= matches == 0;
            lastValidationFailedWithDuplicateDevice |= matches > 1;
        }
    }
}
