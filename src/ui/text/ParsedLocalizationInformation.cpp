/*
 * Keeps a key together with its context and character limit, and collects its texts one language
 * at a time.
 */
#include "ui/text/ParsedLocalizationInformation.h"

#include "core/logging/KRTLogger.h"

ParsedLocalizationInformation::ParsedLocalizationInformation(std::string argContext, int argCharacterLimit,
                                                             std::string argKey)
    : _context(std::move(argContext)), _characterLimit(argCharacterLimit), _key(std::move(argKey)) {}

void ParsedLocalizationInformation::AddLanguageValue(const std::string& argLanguageCode, const std::string& argText) {
    // `emplace` never overwrites: a second text for "de" is dropped, and the log is the only trace
    // of it.
    if (!_languageTranslations.emplace(argLanguageCode, argText).second) {
        KRTLogger::LogErrorFormat("Trying to add a translation for {0} to the '{1}' key when one already exists.",
                                  argLanguageCode, _key);
    }
}
