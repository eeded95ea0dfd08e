#pragma once

#include "ui/views/KRTMultiLayoutUI.h"

namespace platform {
class Button;
class InputField;
class ScrollView;
class Text;
}  // namespace platform

/// The log view's widgets and rows for one layout.
class WBNLogViewElements : public KRTMultiLayoutElementBase {
public:
    static constexpr float COLLAPSED_TEXT_HEIGHT = 500;

    void Fields(FieldVisitor& argField) override;
    void Init();

    void SetDoneButtonCallback(const Action& argCallback);
    void SetClearButtonCallback(const Action& argCallback);
    void SetEmailButtonCallback(const Action& argCallback);
    void SetSearchButtonCallback(const Action& argCallback);

    /// Takes the newest first, shows it last and scrolls there.
    void LoadEntries(const std::vector<std::string>& argStatements);
    void InputSearch(const std::string& argText);
    /// Shows only the rows that contain the text, in any letter case.
    void SearchEntries(const std::string& argText);
    std::string GetSearchInputFieldText() const;
    /// Folds or unfolds a long row.
    static void LogMessageClicked(const Ref<Text>& argRow);

private:
    Ref<Text> CreateRow();

    Ref<Button> doneButton, clearButton, emailButton, searchButton;
    Ref<InputField> searchInputField;
    /// Also has a button and a layout element.
    Ref<Text> logViewTemplate;
    Ref<RectTransform> logViewLayout;
    Ref<ScrollView> logViewScroll;
    std::vector<Ref<Text>> createdViews;
    size_t loadedCount = 0;
};

/// A debugging screen that lists, searches and mails log statements. It starts empty each time that it is shown.
class WBNLogViewController : public KRTPresentableMultiLayoutUI<WBNLogViewElements>, public KRTIFullScreenCover {
public:
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void ViewWillBeShown() override { EmptyList(); }
    void ViewWasDismissed() override { sceneObject().Destroy(); }
    bool HandleBackButtonPressed() override;
    bool IsCovering() override { return true; }

    void OnDoneButtonPressed() { delOnDoneButtonPressed(); }
    void OnClearButtonPressed();
    void OnEmailButtonPressed();
    void OnSearchButtonPressed();

    /// The owner dismisses the view from here.
    Action delOnDoneButtonPressed;
    /// Newest first.
    std::vector<std::string> logStatements;

private:
    void EmptyList();
};
