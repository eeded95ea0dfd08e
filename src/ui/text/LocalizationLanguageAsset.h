#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "core/Prelude.h"
#include "core/text/LocKey.h"
#include "platform/scene/DataAsset.h"

/// The texts of one language, from `assets/texts/<code in lower case>.yaml`.
class LocalizationLanguageAsset : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;

    /// The stored text, which may be empty. None, after an error, for a key this language leaves out.
    std::optional<std::string> GetTranslation(LocKey argKey) const;

    std::string language;
    /// The family to prefer for this language's characters, as a fontconfig pattern. May be empty.
    std::string fallbackFont;
    std::unordered_map<LocKey, std::string> translationValues;
};
