/*
 * Shows the translation of an authored key, or of an override set from code, in the text component
 * of the same object. Enabling, overriding, reverting and a language change all lead to
 * `ApplyLocalizationChange`, which picks the text. `SetTextWithModifiers` then puts back the
 * remembered size tags and changes the letter case before showing it.
 */
#include "ui/text/LocalizeText.h"

#include "core/logging/KRTLogger.h"
#include "platform/base/Strings.h"
#include "platform/text/Text.h"
#include "ui/text/KRTLocalization.h"

REGISTER_COMPONENT(LocalizeText);

namespace {

constexpr std::string_view SIZE_TAG = "<size=";
constexpr std::string_view TAG_TERMINATOR = ">";

/// The next size tag in any letter case, without its terminator; empty if there is no whole one.
std::string_view FindSizeTag(std::string_view argText, size_t argFrom) {
    // Stepping on by one passes over a '<' that opens some other tag, such as "</size>".
    for (size_t start = argFrom; (start = argText.find('<', start)) != argText.npos; ++start) {
        if (Strings::EqualsIgnoreCase(argText.substr(start, SIZE_TAG.size()), SIZE_TAG)) {
            const size_t end = argText.find(TAG_TERMINATOR, start);
            return end == argText.npos ? std::string_view() : argText.substr(start, end - start);
        }
    }
    return {};
}

// For "<size=40>Hi</size>" this gives just "<size=40". The result of `FindSizeTag` is a view into
// the text, so its address gives the position to go on from.
std::vector<std::string> ParseOriginalSizeTags(std::string_view argText) {
    std::vector<std::string> tags;
    for (auto tag = FindSizeTag(argText, 0); !tag.empty();
         tag = FindSizeTag(argText, tag.data() + tag.size() - argText.data())) {
        tags.emplace_back(tag);
    }
    return tags;
}

// Pairs tags by position: with "<size=40" remembered, "<size=60>Hallo" becomes "<size=40>Hallo".
// Tags beyond the remembered ones keep their own size.
std::string ReplaceSizeTagsWithOriginal(std::string argText, const std::vector<std::string>& argOriginals) {
    size_t from = 0;
    for (const std::string& original : argOriginals) {
        const std::string_view tag = FindSizeTag(argText, from);
        if (tag.empty()) {
            break;
        }
        // Worked out before the replacement, which can move the characters that `tag` points to.
        const size_t start = tag.data() - argText.data();
        argText.replace(start, tag.size(), original);
        from = start + original.size();
    }
    return argText;
}

}  // namespace

void LocalizeText::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("key", locKeyId);
    argField("stringMod", stringMod);
    argField("isSetInCode", isSetInCode);
}

void LocalizeText::OnEnable() {
    // A text marked as set in code is left alone here until an override gives it a key.
    if ((!isSetInCode || isOverriden) && HasValidKey()) {
        ApplyLocalizationChange();
    }
}

void LocalizeText::SetOverrideId(LocString argKey, std::vector<FormatArg> argParams) {
    locKeyOverrideId = argKey.locKey;
    isOverriden = true;
    overrideParams = std::move(argParams);
    ApplyLocalizationChange();
}

// Goes back to the authored key. If there is none, the words on display stay as they are.
void LocalizeText::RevertOverride() {
    isOverriden = false;
    locKeyOverrideId = LocKey::INVALID_KEY;
    overrideParams.clear();
    ApplyLocalizationChange();
}

void LocalizeText::ApplyLocalizationChange() {
    if (!FindTargetText()) {
        return;
    }
    if (isOverriden) {
        // Placeholders are filled in the current culture, unlike `LocStringExtentions::Format`,
        // which uses the invariant one.
        SetTextWithModifiers(FormatList(KRTLocalization::currentCulture(),
                                        KRTLocalization::GetTranslatedValue(locKeyOverrideId), overrideParams));
    } else if (HasValidKey()) {
        SetTextWithModifiers(KRTLocalization::GetTranslatedValue(locKeyId));
    }
}

bool LocalizeText::HasValidKey() const {
    return (isOverriden ? locKeyOverrideId : locKeyId) != LocKey::INVALID_KEY;
}

void LocalizeText::SetTextWithModifiers(std::string argText) {
    if (!FindTargetText()) {
        return;
    }
    if (Strings::Contains(argText, SIZE_TAG)) {
        argText = ParseAndApplySizeTags(std::move(argText));
    }
    if (stringMod != StringModification::None) {
        // This changes the tags too, so the text may then hold "<SIZE=40>", which `FindSizeTag`
        // still matches.
        argText = stringMod == StringModification::ToUpper ? Strings::ToUpper(argText) : Strings::ToLower(argText);
    }
    targetText->setText(argText);
}

void LocalizeText::HandleLocalizationWillChange() {
    // A text lays itself out afresh when the fallback fonts change, so only the old words need to go.
    if (!isDestroyed() && !isSetInCode && HasValidKey() && FindTargetText()) {
        targetText->setText("");
    }
}

void LocalizeText::HandleLocalizationChanged() {
    if (!isDestroyed()) {
        ApplyLocalizationChange();
    }
}

bool LocalizeText::FindTargetText() {
    // Looked up on first need and then kept. While it is missing, each call searches again and
    // logs a warning.
    if (!targetText) {
        targetText = GetComponent<Text>();
    }
    if (!targetText) {
        KRTLogger::LogWarning(name() + " has no text component to localize.");
    }
    return targetText != nullptr;
}

std::string LocalizeText::ParseAndApplySizeTags(std::string argText) {
    // Read once, when a translation with a size tag first arrives, and then reused. It has to
    // happen before `setText` replaces the tags being read, and it relies on the caller having
    // found `targetText`.
    if (!origSizeTags) {
        origSizeTags = ParseOriginalSizeTags(targetText->text());
    }
    return ReplaceSizeTagsWithOriginal(std::move(argText), *origSizeTags);
}
