#pragma once

#include <string>

#include "platform/base/Signal.h"
#include "platform/canvas/Selectable.h"

namespace platform {

class Image;
class Text;

/// One line of text that the player types after tapping it. Return, or a touch elsewhere, ends the editing.
class InputField : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password };
    /// Given the text, the caret and a typed character, answers the character to insert, or 0 for none.
    using Validator = Callback<char32_t(const std::string& text, int caret, char32_t typed)>;

    void Fields(FieldVisitor& field) override;
    void OnCreate() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnPointerClick(const PointerEvent& event) override;

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    bool isFocused() const { return isFocused_; }
    void ActivateInputField();
    void DeactivateInputField();

    /// Unless authored, the first text below the field that is not the placeholder.
    Ref<Text> textComponent;
    /// Shown while the field is empty; may be empty.
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    /// 0 is no limit.
    int characterLimit = 0;
    /// Takes the place of the content type's own rule.
    Validator onValidateInput;

    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;

protected:
    bool isSelected() const override { return isFocused_; }

private:
    void ReadKeys();
    char32_t Validate(const std::u32string& characters, char32_t typed) const;
    void ShowCaret();

    std::string text_;
    bool isFocused_ = false;
    int caret_ = 0;
    double caretMovedAt_ = 0;
    Ref<Image> caretImage_;
};

}  // namespace platform
