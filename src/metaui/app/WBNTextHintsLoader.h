#pragma once

#include "core/Prelude.h"
#include "platform/canvas/Alignment.h"
#include "platform/scene/Component.h"

namespace platform {
class Text;
}

/// Shows the next of the stored hints, which are English only, in its object's text on each start.
class WBNTextHintsLoader : public Component {
public:
    static constexpr const char* HintsTextKey = "Hints";
    static constexpr const char* CurrentHintIndexKey = "Hint_Index";
    static constexpr char HintDelimiter = '{';
    static constexpr const char* AdParamsHintKey = "Hints";

    void OnCreate() override;

    void ShowHintIfAble();
    void HideHint();
    bool isShowingHint() const;
    void SetHintTextSize(float argTextSize, const Padding& argMarginSize);

private:
    std::vector<std::string> hints;
    int hintIndex = 0;
    Ref<Text> textComponent;
};
