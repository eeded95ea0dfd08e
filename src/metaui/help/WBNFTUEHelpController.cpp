#include "metaui/help/WBNFTUEHelpController.h"

#include "platform/base/Format.h"
#include "ui/widgets/KRTRawImageLoaders.h"

REGISTER_COMPONENT(WBNPaginatedPopupPage);
REGISTER_COMPONENT(WBNPaginatedPopupElements);
REGISTER_COMPONENT(WBNPaginatedPopupController);
REGISTER_COMPONENT(WBNFTUEHelpElements);
REGISTER_COMPONENT(WBNFTUEHelpController);

void WBNPaginatedPopupPage::Fields(FieldVisitor& argField) {
    argField("group", group, Optional);
    argField("pageText", pageText);
    argField("pageImage", pageImage, Optional);
    argField("pageButton", pageButton, Optional);
    argField("pageRawImageLoader", pageRawImageLoader, Optional);
}

void WBNPaginatedPopupElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("header", header);
    argField("closeButton", closeButton, Optional);
    argField("prevButton", prevButton, Optional);
    argField("nextButton", nextButton, Optional);
    argField("pageCount", pageCount, Optional);
    argField("pages", pages);
}

void WBNPaginatedPopupElements::Init(const Action& argOnClose, const Action& argOnNext, const Action& argOnPrevious) {
    if (closeButton) {
        closeButton->onClick += argOnClose;
    }
    if (nextButton) {
        nextButton->onClick += argOnNext;
    }
    if (prevButton) {
        prevButton->onClick += argOnPrevious;
    }
    ShowPage(0);
}

void WBNPaginatedPopupElements::ShowPage(int argIndex) {
    currentPageIndex = std::clamp(argIndex, 0, std::max(0, int(pages.size()) - 1));
    for (size_t i = 0; i < pages.size(); ++i) {
        pages[i]->sceneObject().SetActive(int(i) == currentPageIndex);
        if (pages[i]->group) {
            pages[i]->group->setAlpha(1);
        }
    }
    UpdateNavigation();
}

void WBNPaginatedPopupElements::UpdateNavigation() {
    if (prevButton) {
        prevButton->sceneObject().SetActive(currentPageIndex > 0);
    }
    if (nextButton) {
        nextButton->sceneObject().SetActive(!IsOnLastPage());
    }
    if (pageCount) {
        pageCount->setText(Format("{0}/{1}", currentPageIndex + 1, pages.size()));
        pageCount->sceneObject().SetActive(pages.size() > 1);
    }
}

void WBNPaginatedPopupElements::SetCloseButtonInteractable(bool argInteractable) {
    if (closeButton) {
        closeButton->setInteractable(argInteractable);
    }
}

void WBNPaginatedPopupController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    KRTDimmableMultiLayoutUI::Init(argCurrentLayout, argSupportedLayouts);
    for (const auto& layout : GetInstancedLayouts()) {
        layout->Init(Bind(this, &WBNPaginatedPopupController::OnCloseButtonPressed),
                     Bind(this, [this] { ForEachLayout(&WBNPaginatedPopupElements::ShowNextPage); }),
                     Bind(this, [this] { ForEachLayout(&WBNPaginatedPopupElements::ShowPreviousPage); }));
    }
}

bool WBNPaginatedPopupController::CanBeDismissed() const {
    const auto& close = currentlyDisplayedElement()->GetCloseButton();
    return !close || close->interactable();
}

void WBNPaginatedPopupController::OnCloseButtonPressed() {
    if (CanBeDismissed()) {
        onCloseButtonPressed.Trigger();
    }
}

void WBNFTUEHelpElements::Fields(FieldVisitor& argField) {
    WBNPaginatedPopupElements::Fields(argField);
    argField("keepOpenUntilEnd", keepOpenUntilEnd);
}

void WBNFTUEHelpElements::UpdateNavigation() {
    WBNPaginatedPopupElements::UpdateNavigation();
    reachedFinalPage = reachedFinalPage || IsOnLastPage();
    SetCloseButtonInteractable(!keepOpenUntilEnd || reachedFinalPage);
}

void WBNFTUEHelpController::SetKeepOpenUntilEnd(bool argKeepOpen) {
    ForEachLayout([argKeepOpen](WBNPaginatedPopupElements& argLayout) {
        if (auto* help = dynamic_cast<WBNFTUEHelpElements*>(&argLayout)) {
            help->keepOpenUntilEnd = argKeepOpen;
        }
    });
}
