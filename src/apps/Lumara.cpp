#include "platform/host/WindowHost.h"
#include "ui/text/KRTLocalization.h"
#include "ui/text/LocalizationLanguageAsset.h"

namespace {

/// In the device's language: the one the player chose is in the preferences, which a second game leaves alone.
std::string AlreadyRunningText() {
    const auto texts = KRTLocalization::LoadLocalizationAsset(
        KRTLocalization::ConvertEngineLocaleToLocalization(platform::Device::systemLanguage()), false);
    return texts ? texts->GetTranslation(LocKey::ALREADY_RUNNING_BODY).value_or("") : "";
}

}  // namespace

int main(int argc, char** argv) {
    return platform::RunInWindow(argc, argv, "scenes/boot", &AlreadyRunningText);
}
