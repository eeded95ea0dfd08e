/*
 * Picks a text by platform: platformValue chooses an entry, which then gives its own
 * productionValue or looks up the setting it names.
 */
#include "core/config/KRTPlatformStrings.h"

#include "platform/base/Settings.h"

REGISTER_ASSET(KRTPlatformStrings);

void KRTEnvironmentStrings::Fields(FieldVisitor& argField) {
    argField("platform", platform);
    argField("productionValue", productionValue);
    argField("setting", setting);
}

std::string KRTEnvironmentStrings::environmentValue() const {
    return setting.empty() ? productionValue : Settings::GetString(setting, productionValue);
}

void KRTPlatformStrings::Fields(FieldVisitor& argField) {
    argField("values", values);
}

std::string KRTPlatformStrings::platformValue() const {
    if (values.empty()) {
        return {};
    }
    const auto match = std::ranges::find(values, Device::PLATFORM, &KRTEnvironmentStrings::platform);
    // The last entry is the fallback, so order matters; back() needs the check for an empty list
    // above.
    return (match == values.end() ? values.back() : *match).environmentValue();
}

void KRTSchemeStrings::Fields(FieldVisitor& argField) {
    argField("freeValue", freeValue);
}
