/*
 * Edits a line of text from the typed characters and keys of each frame while the field has focus.
 * A click gives it focus, and OnFrame then applies the keys, places the caret and decides whether
 * the edit ends. The text is kept as UTF-8 but the caret counts UTF-32 characters, so ReadKeys
 * converts, edits and converts back. Changes made through setText or ReadKeys pass through
 * SetTextWithoutNotify, which keeps caret, label and placeholder in step with the text.
 */
#include "platform/text/InputField.h"

#include <unicode/uchar.h>

#include "platform/base/Strings.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/Image.h"
#include "platform/host/Input.h"
#include "platform/text/Text.h"

namespace platform {
namespace {

constexpr double BLINK_SECONDS = 1;
constexpr Vector2 CARET_EMS{0.08f, 1.1f};
constexpr char32_t PASSWORD_DOT = U'•';

// Judges one character against the text it would join, not the finished text. For numbers, "-"
// fits only at caret 0, and nothing goes in front of an existing one: "12" can become "-12", but
// "-12" takes no digit at caret 0. A "." or "@" fits only while the text has none.
bool Allows(InputField::ContentType type, const std::u32string& text, int caret, char32_t typed) {
    using enum InputField::ContentType;
    const bool isDigit = typed >= '0' && typed <= '9';
    const bool isAsciiLetter = typed < 0x80 && u_isalpha(static_cast<UChar32>(typed));
    const auto isFirst = [&](char32_t mark) { return typed == mark && text.find(mark) == std::u32string::npos; };
    switch (type) {
        case IntegerNumber:
        case DecimalNumber:
            return !(caret == 0 && text.starts_with('-')) &&
                   (isDigit || (caret == 0 && typed == '-') || (type == DecimalNumber && isFirst('.')));
        case Alphanumeric:
            return isDigit || isAsciiLetter;
        case Name:
            // Unlike the types above, names take letters of every script, so "é" passes.
            return u_isalpha(static_cast<UChar32>(typed)) || typed == ' ' || typed == '\'' || typed == '-';
        case EmailAddress:
            return isDigit || isAsciiLetter || isFirst('@') || std::u32string_view(U"._+-").find(typed) != text.npos;
        default:
            return true;
    }
}

}  // namespace

REGISTER_COMPONENT(InputField);

void InputField::Fields(FieldVisitor& field) {
    Selectable::Fields(field);
    field("text", text_);
    field("textComponent", textComponent, Optional);
    field("placeholder", placeholder, Optional);
    field("contentType", contentType);
    field("characterLimit", characterLimit);
}

void InputField::OnCreate() {
    Selectable::OnCreate();
    for (const Ref<Text>& text : GetComponentsInChildren<Text>()) {
        if (!textComponent && text != placeholder) {
            textComponent = text;
        }
    }
    // Typed angle brackets must show as they are, and each character must keep its place for the
    // caret. From here on textComponent is used unchecked, so one must be authored or lie below
    // the field.
    textComponent->setRichText(false);
    // Fields writes text_ directly, so the label and placeholder first learn of it here.
    SetTextWithoutNotify(text_);
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnFrame() {
    if (!isFocused_) {
        return;
    }
    const std::optional<Touch> touch = Input::touch();
    const bool touchedElsewhere =
        touch && touch->phase == TouchPhase::Began && !EventSystem::Reaches(touch->position, sceneObject());
    // Keys are read before the edit ends, so characters that arrive in the same frame as Return
    // still count.
    ReadKeys();
    ShowCaret();
    if (touchedElsewhere || Input::GetKeyDown(KeyCode::Return) || !IsInteractable()) {
        DeactivateInputField();
    }
}

void InputField::OnPointerClick(const PointerEvent&) {
    ActivateInputField();
}

void InputField::setText(const std::string& text) {
    // ReadKeys calls this each focused frame; only a real change reaches the listeners.
    if (text != text_) {
        SetTextWithoutNotify(text);
        onValueChanged.Trigger(std::string(text));
    }
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    text_ = text;
    const size_t length = Strings::ToUtf32(text_).size();
    // A shorter text pulls the caret back: from 5 in "hello" to 2 in "hi".
    caret_ = std::min(caret_, static_cast<int>(length));
    const bool hides = contentType == ContentType::Password;
    // One dot for each character, not byte, so caret positions hold for the dots too.
    textComponent->setText(hides ? Strings::FromUtf32(std::u32string(length, PASSWORD_DOT)) : text_);
    if (placeholder) {
        placeholder->setEnabled(text_.empty());
    }
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    isFocused_ = true;
    caret_ = static_cast<int>(Strings::ToUtf32(text_).size());
    caretMovedAt_ = FrameTime::current().unscaledTime;
    RefreshState();
}

void InputField::DeactivateInputField() {
    // The flag is cleared before onEndEdit triggers, so a listener that calls this again returns
    // here and the signal comes once per edit.
    if (!std::exchange(isFocused_, false)) {
        return;
    }
    if (caretImage_) {
        caretImage_->SetAlpha(0);
    }
    RefreshState();
    // Listeners get a copy, which stays the same if one of them sets the text.
    onEndEdit.Trigger(std::string(text_));
}

void InputField::ReadKeys() {
    std::u32string characters = Strings::ToUtf32(text_);
    const auto length = [&] { return static_cast<int>(characters.size()); };
    const int caretBefore = caret_;
    for (const char32_t typed : Strings::ToUtf32(Input::typedText())) {
        // Checked for each character, so a long input fills what is left: with a limit of 5, "abc"
        // and typed "xyz" give "abcxy".
        const bool hasRoom = characterLimit <= 0 || length() < characterLimit;
        if (const char32_t accepted = hasRoom ? Validate(characters, typed) : 0) {
            characters.insert(caret_++, 1, accepted);
        }
    }
    if (Input::GetKeyDown(KeyCode::Backspace) && caret_ > 0) {
        characters.erase(--caret_, 1);
    }
    if (Input::GetKeyDown(KeyCode::Delete)) {
        // At the end of the text this erases nothing.
        characters.erase(caret_, 1);
    }
    // The key states count as 0 or 1, so both arrows together cancel out. A step past either end
    // is undone by the clamp below.
    caret_ += Input::GetKeyDown(KeyCode::RightArrow) - Input::GetKeyDown(KeyCode::LeftArrow);
    caret_ = Input::GetKeyDown(KeyCode::Home) ? 0 : Input::GetKeyDown(KeyCode::End) ? length() : caret_;
    caret_ = Clamp(caret_, 0, length());
    if (caret_ != caretBefore) {
        caretMovedAt_ = FrameTime::current().unscaledTime;
    }
    setText(Strings::FromUtf32(characters));
}

// Answers the character to insert, which onValidateInput may change, or 0 for none. Control
// characters are dropped before either rule sees them.
char32_t InputField::Validate(const std::u32string& characters, char32_t typed) const {
    if (typed < ' ') {
        return 0;
    }
    if (onValidateInput) {
        return onValidateInput(Strings::FromUtf32(characters), caret_, typed);
    }
    return Allows(contentType, characters, caret_, typed) ? typed : 0;
}

void InputField::ShowCaret() {
    // A listener called from ReadKeys may have ended the edit in this frame, and the caret must
    // then stay hidden.
    if (!isFocused_) {
        return;
    }
    if (!caretImage_) {
        caretImage_ = SceneObject::Create("Caret", textComponent->transform())->AddComponent<Image>();
        caretImage_->setRaycastTarget(false);
    }
    // Lit for the first half of each period since the caret last moved: at 0.3 s it shows, at 0.7
    // s not, at 1.2 s again.
    const bool isLit = std::fmod(FrameTime::current().unscaledTime - caretMovedAt_, BLINK_SECONDS) < BLINK_SECONDS / 2;
    caretImage_->setColor(textComponent->color().WithAlpha(isLit ? 1 : 0));
    caretImage_->rectTransform().setSizeDelta(CARET_EMS * textComponent->fittedFontSize());
    caretImage_->transform().setLocalPosition({textComponent->CaretPosition(caret_), 0});
}

}  // namespace platform
