#pragma once

#include <map>
#include <string>

/// One row of a translation sheet: a key, the notes for its translators and its text in each language.
class ParsedLocalizationInformation {
public:
    ParsedLocalizationInformation(std::string argContext, int argCharacterLimit, std::string argKey);

    /// A second text for one language is an error, and the first is kept.
    void AddLanguageValue(const std::string& argLanguageCode, const std::string& argText);

    const std::string& Context() const { return _context; }
    int CharacterLimit() const { return _characterLimit; }
    const std::string& Key() const { return _key; }
    const std::map<std::string, std::string>& LanguageTranslations() const { return _languageTranslations; }

private:
    std::string _context;
    int _characterLimit;
    std::string _key;
    std::map<std::string, std::string> _languageTranslations;
};
