#pragma once

#include "core/Prelude.h"
#include "platform/text/Text.h"

/// For the widgets that a template may leave out: each of these skips a missing one.
namespace WBNWidgets {

inline void SetActive(const Ref<Component>& argWidget, bool argActive) {
    if (argWidget) {
        argWidget->sceneObject().SetActive(argActive);
    }
}

inline void SetActive(const Ref<SceneObject>& argObject, bool argActive) {
    if (argObject) {
        argObject->SetActive(argActive);
    }
}

inline void SetText(const Ref<Text>& argLabel, const std::string& argText) {
    if (argLabel) {
        argLabel->setText(argText);
    }
}

inline void ShowText(const Ref<Text>& argLabel, const std::string& argText) {
    SetActive(argLabel, true);
    SetText(argLabel, argText);
}

}  // namespace WBNWidgets
