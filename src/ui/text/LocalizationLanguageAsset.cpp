/*
 * Loads one language's name, fallback font and texts from an asset and looks the texts up by key.
 */
#include "ui/text/LocalizationLanguageAsset.h"

#include "core/logging/KRTLogger.h"

REGISTER_ASSET(LocalizationLanguageAsset);

void LocalizationLanguageAsset::Fields(FieldVisitor& argField) {
    argField("language", language, Required);
    argField("fallbackFont", fallbackFont);
    argField("texts", translationValues);
}

std::optional<std::string> LocalizationLanguageAsset::GetTranslation(LocKey argKey) const {
    if (const auto found = translationValues.find(argKey); found != translationValues.end()) {
        return found->second;
    }
    // Only an absent key is logged. An entry with an empty text is returned silently, and
    // `GetTranslatedValue` falls back to English for both.
    KRTLogger::LogErrorFormat(
        "There was no translation for {0} in the {1} language. Make sure your localization is up-to-date",
        static_cast<int>(argKey), language);
    return std::nullopt;
}
