#pragma once

#include "core/events/KRTEvent.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/text/Text.h"
#include "ui/views/KRTMultiLayoutUI.h"
#include "ui/widgets/KRTButton.h"

class KRTRawImageResourceLoader;

/// One page of a paged popup.
class WBNPaginatedPopupPage : public Component {
public:
    void Fields(FieldVisitor& argField) override;

    Ref<CanvasGroup> group;
    Ref<Text> pageText;
    Ref<Image> pageImage;
    Ref<KRTTMPButton> pageButton;
    Ref<KRTRawImageResourceLoader> pageRawImageLoader;
};

/// A paged popup's widgets for some layouts: its pages, one shown at a time, and the buttons that turn them.
class WBNPaginatedPopupElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;
    virtual void Init(const Action& argOnClose, const Action& argOnNext, const Action& argOnPrevious);
    void ShowNextPage() { ShowPage(currentPageIndex + 1); }
    void ShowPreviousPage() { ShowPage(currentPageIndex - 1); }
    /// Clamped to the pages there are.
    void ShowPage(int argIndex);
    virtual void UpdateNavigation();
    void SetHeaderText(const std::string& argText) { header->setText(argText); }
    void SetCloseButtonInteractable(bool argInteractable);
    const std::vector<Ref<WBNPaginatedPopupPage>>& GetPages() const { return pages; }
    int GetCurrentPageIndex() const { return currentPageIndex; }
    const Ref<KRTButton>& GetCloseButton() const { return closeButton; }

protected:
    bool IsOnLastPage() const { return currentPageIndex + 1 >= std::ssize(pages); }

private:
    Ref<Text> header;
    Ref<KRTButton> closeButton, prevButton, nextButton;
    Ref<Text> pageCount;
    std::vector<Ref<WBNPaginatedPopupPage>> pages;
    int currentPageIndex = 0;
};

/// A popup that shows pages one at a time. It never closes itself: the close action that its caller sets does.
class WBNPaginatedPopupController : public KRTDimmableMultiLayoutUI<WBNPaginatedPopupElements>, public KRTIPopup {
public:
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void SetHeader(const std::string& argText) { ForEachLayout(&WBNPaginatedPopupElements::SetHeaderText, argText); }
    /// Adds to the close actions.
    void SetOnCloseButtonPressed(const Action& argAction) { onCloseButtonPressed += argAction; }
    void ShowPage(int argIndex) { ForEachLayout(&WBNPaginatedPopupElements::ShowPage, argIndex); }
    /// Whether the close button, if there is one, takes a tap.
    bool CanBeDismissed() const;
    int GetCurrentPageIndex() const { return currentlyDisplayedElement()->GetCurrentPageIndex(); }
    int GetPageCount() const { return int(currentlyDisplayedElement()->GetPages().size()); }

    bool clickingDimmerDismissesView() const override { return CanBeDismissed(); }
    void ViewDismissedByClickingDimmer() override { OnCloseButtonPressed(); }
    void ViewWasDismissed() override { sceneObject().Destroy(); }
    bool HandleBackButtonPressed() override {
        OnCloseButtonPressed();
        return true;
    }

protected:
    virtual void OnCloseButtonPressed();

private:
    KRTEvent<> onCloseButtonPressed;
};

/// The help popup's layout, which may hold its close button back until the last page has been seen.
class WBNFTUEHelpElements : public WBNPaginatedPopupElements {
public:
    void Fields(FieldVisitor& argField) override;
    void UpdateNavigation() override;

    bool keepOpenUntilEnd = false;

private:
    bool reachedFinalPage = false;
};

/// A paged popup that explains a feature.
class WBNFTUEHelpController final : public WBNPaginatedPopupController {
public:
    /// Set before `ShowPage`, which applies it.
    void SetKeepOpenUntilEnd(bool argKeepOpen);
};
