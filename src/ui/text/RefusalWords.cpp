/*
 * Loads the texts for the system's language directly and picks one of two messages.
 */
#include "ui/text/RefusalWords.h"

#include "platform/device/Device.h"
#include "ui/text/KRTLocalization.h"
#include "ui/text/LocalizationLanguageAsset.h"

std::string RefusalWordsInDeviceLanguage(platform::Refusal argRefusal) {
    const auto texts = KRTLocalization::LoadLocalizationAsset(
        KRTLocalization::ConvertEngineLocaleToLocalization(platform::Device::systemLanguage()), false);
    const LocKey key =
        argRefusal == platform::Refusal::AlreadyRunning ? LocKey::ALREADY_RUNNING_BODY : LocKey::CANNOT_LOCK_BODY;
    // A failed load and a key without a text both end as an empty string.
    return texts ? texts->GetTranslation(key).value_or("") : "";
}
