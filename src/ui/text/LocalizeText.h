#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "ui/text/LocString.h"

namespace platform {
class Text;
}

/// Shows a key's text in the `Text` of its object, as in `LocalizeText: {key: WBN_PLAY, stringMod: ToUpper}`. Code can
/// put another key in its place for a while. The text is applied whenever the component is enabled; an owner that
/// wants it to follow a change of language at once subscribes the two handlers.
class LocalizeText : public Component {
public:
    enum class StringModification { None, ToUpper, ToLower };

    void Fields(FieldVisitor& argField) override;
    void OnEnable() override;

    /// The arguments are formatted in the language's culture.
    void SetOverrideId(LocString argKey, std::vector<FormatArg> argParams = {});
    void RevertOverride();
    void ApplyLocalizationChange();
    bool HasValidKey() const;
    /// Shows any text with the authored size tags and letter case.
    void SetTextWithModifiers(std::string argText);

    void HandleLocalizationWillChange();
    void HandleLocalizationChanged();

    /// Enabling leaves the text alone, unless there is an override.
    bool isSetInCode = false;
    StringModification stringMod = StringModification::None;
    LocKey locKeyId = LocKey::INVALID_KEY;

private:
    bool FindTargetText();
    std::string ParseAndApplySizeTags(std::string argText);

    bool isOverriden = false;
    LocKey locKeyOverrideId = LocKey::INVALID_KEY;
    std::vector<FormatArg> overrideParams;
    std::optional<std::vector<std::string>> origSizeTags;
    Ref<Text> targetText;
};
