/*
 * Rotates through hints kept in the preferences. OnCreate reads the list and the position, and
 * ShowHintIfAble shows the hint there and stores the following position, so the rotation continues
 * in the next run. In a language other than English the list is not read.
 */
#include "metaui/app/WBNTextHintsLoader.h"

#include "platform/base/Range.h"
#include "platform/base/Strings.h"
#include "platform/device/Preferences.h"
#include "platform/text/Text.h"
#include "ui/text/KRTLocalization.h"

REGISTER_COMPONENT(WBNTextHintsLoader);

void WBNTextHintsLoader::OnCreate() {
    textComponent = GetComponent<Text>();
    if (!KRTLocalization::IsLanguageEnglish()) {
        HideHint();
        return;
    }
    const Preferences& preferences = Preferences::Main();
    hintIndex = preferences.GetInt(CurrentHintIndexKey, 0, 0, Ranges::MOST_COUNT);
    if (preferences.HasKey(HintsTextKey)) {
        hints = Strings::Split(preferences.GetString(HintsTextKey), HintDelimiter);
    }
}

void WBNTextHintsLoader::ShowHintIfAble() {
    if (hints.empty() || !KRTLocalization::IsLanguageEnglish()) {
        HideHint();
        return;
    }
    // The stored position can be one past the end, or further if the list has shrunk. With three
    // hints, a stored 3 shows hint 0 and stores 1.
    if (hintIndex < 0 || hintIndex >= std::ssize(hints)) {
        hintIndex = 0;
    }
    textComponent->setText(hints[hintIndex]);
    textComponent->setEnabled(true);
    Preferences::Main().SetInt(CurrentHintIndexKey, ++hintIndex);
}

void WBNTextHintsLoader::HideHint() {
    if (textComponent) {
        textComponent->setEnabled(false);
    }
}

bool WBNTextHintsLoader::isShowingHint() const {
    return textComponent && textComponent->enabled();
}

void WBNTextHintsLoader::SetHintTextSize(float argTextSize, const Padding& argMarginSize) {
    textComponent->setFontSize(argTextSize);
    textComponent->setFontSizeMax(argTextSize);
    textComponent->setMargin(argMarginSize);
}
