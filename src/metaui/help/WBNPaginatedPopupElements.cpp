/*
 * Keeps one layout's list of pages, shows the page at the current index and brings the dots, count
 * and buttons into line with it. Button presses and swipes do not turn the page here directly:
 * they run the stored next and previous actions, through which the controller turns every layout.
 * A turn cross-fades with two tweeners, and the one fading in marks the layout as busy. Anything
 * that replaces the visible page ends running fades first and updates the navigation last.
 */
#include "metaui/help/WBNPaginatedPopupElements.h"

#include "core/screen/KRTScreen.h"
#include "metaui/WBNWidgets.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "ui/text/LocString.h"
#include "ui/tween/KRTPropertyTweeners.h"
#include "ui/views/KRTUIManager.h"
#include "ui/widgets/KRTButton.h"
#include "ui/widgets/KRTRawImageLoaders.h"

REGISTER_COMPONENT(WBNPaginatedPopupPage);
REGISTER_COMPONENT(WBNPaginatedPopupElements);

namespace {

// Alpha is set along with the active state because a finished fade leaves a page at 0, and
// activating it alone would show nothing.
void SetShown(WBNPaginatedPopupPage& argPage, bool argShown) {
    argPage.group()->setAlpha(argShown ? 1.f : 0.f);
    argPage.sceneObject().SetActive(argShown);
}

// The caller's member is emptied before the tween is removed, so `IsAnimatingNextPage` is already
// false for any code that `Remove` sets off.
void EndFade(std::shared_ptr<KRTCanvasGroupAlphaTweener>& argFade) {
    if (const auto fade = std::exchange(argFade, nullptr)) {
        fade->Remove(true, true);
    }
}

}  // namespace

void WBNPaginatedPopupPage::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("group", _group);
    argField("pageText", _pageText, Optional);
    argField("pageImage", _pageImage, Optional);
    argField("pageButton", _pageButton, Optional);
    argField("pageRawImageLoader", _pageRawImageLoader, Optional);
}

std::string WBNPaginatedPopupPage::pageButtonLabelText() const {
    return _pageButton && _pageButton->label ? _pageButton->label->text() : std::string();
}

void WBNPaginatedPopupPage::setPageButtonLabelText(const std::string& argText) {
    if (_pageButton) {
        WBNWidgets::SetText(_pageButton->label, argText);
    }
}

void WBNPaginatedPopupElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("rootGroup", rootGroup, Optional);
    argField("header", header, Optional);
    argField("closeButton", closeButton, Optional);
    argField("prevButton", prevButton, Optional);
    argField("nextButton", nextButton, Optional);
    argField("pageCount", pageCount, Optional);
    argField("pageDotPrefab", pageDotPrefab, Optional);
    argField("pageDotActiveColor", pageDotActiveColor);
    argField("pageDotInactiveColor", pageDotInactiveColor);
    argField("pageDotGroup", pageDotGroup, Optional);
    argField("pageTurnDragThreshold", pageTurnDragThreshold);
    argField("pages", pages);
}

void WBNPaginatedPopupElements::Init(const Action& argOnClose, const Action& argOnNext, const Action& argOnPrevious) {
    SetPages(std::vector(pages));
    SetOnCloseButtonPressed(argOnClose);
    onNextAction = argOnNext;
    onPreviousAction = argOnPrevious;
    if (nextButton) {
        // The action is looked up at each press, so replacing it later through
        // `SetOnNextButtonPressed` takes effect without touching the button's handlers.
        nextButton->onClick += Bind(this, [this] { onNextAction(); });
    }
    if (prevButton) {
        prevButton->onClick += Bind(this, [this] { onPreviousAction(); });
    }
}

void WBNPaginatedPopupElements::SetPages(const std::vector<Ref<WBNPaginatedPopupPage>>& argPages) {
    pages = argPages;
    EndPageFades();
    currentPageIndex = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        SetShown(*pages[i], i == 0);
    }
    // A second set of pages takes the place of the first, dots and all.
    if (pageDotGroup && pageDotPrefab) {
        // Only the difference is made or destroyed: five dots for three pages lose the last two,
        // and three dots for five pages gain two. `UpdateNavigation` then recolours the lot.
        while (pageDots.size() > pages.size()) {
            if (const auto dot = pageDots.back()) {
                dot->sceneObject().Destroy();
            }
            pageDots.pop_back();
        }
        while (pageDots.size() < pages.size()) {
            pageDots.push_back(pageDotPrefab.Instantiate(pageDotGroup->transform()));
        }
    }
    UpdateNavigation();
}

void WBNPaginatedPopupElements::UpdateNavigation() {
    const int count = GetPageCount();
    if (pageCount) {
        // The index counts from zero and the label from one, so index 2 of 5 pages is given as 3
        // and 5.
        pageCount->setText(LocStringExtentions::Format(LocKey::WBN_PAGE_COUNT, currentPageIndex + 1, count));
    }
    for (size_t i = 0; i < pageDots.size(); ++i) {
        if (pageDots[i]) {
            pageDots[i]->setColor(static_cast<int>(i) == currentPageIndex ? pageDotActiveColor : pageDotInactiveColor);
        }
    }
    if (prevButton) {
        prevButton->setInteractable(currentPageIndex != 0);
    }
    // With a single page, index 0 is both first and last, and both buttons go off.
    if (nextButton) {
        nextButton->setInteractable(currentPageIndex + 1 != count);
    }
}

void WBNPaginatedPopupElements::ShowNextPage() {
    TurnPage(1);
}

void WBNPaginatedPopupElements::ShowPreviousPage() {
    TurnPage(-1);
}

void WBNPaginatedPopupElements::TurnPage(int argStep) {
    const int next = currentPageIndex + argStep;
    // Pages do not wrap: with three pages, a step forward from index 2 gives 3 and is refused, as
    // is a step back from 0.
    if (IsAnimatingNextPage() || next < 0 || next >= GetPageCount()) {
        return;
    }
    // Has to be read before the index moves, since `GetDisplayedPage` looks the page up by that
    // index.
    const auto outgoing = GetDisplayedPage();
    currentPageIndex = next;
    SwapPages(outgoing, pages[next]);
    UpdateNavigation();
}

void WBNPaginatedPopupElements::SwapPages(const Ref<WBNPaginatedPopupPage>& argOutgoing,
                                          const Ref<WBNPaginatedPopupPage>& argIncoming) {
    // The busy check covers only the fade in, so a fade out may be left over. Its completion would
    // switch off its page, which may be the very one now coming back.
    EndPageFades();
    // A layout that is not on display swaps at once. It starts no tweener, so it never counts as
    // busy and is ready for the next turn.
    if (!sceneObject().activeInHierarchy()) {
        if (argOutgoing) {
            SetShown(*argOutgoing, false);
        }
        SetShown(*argIncoming, true);
        return;
    }
    const KRTTweenTiming timing{PAGE_ANIMATION_DURATION, 0, TweenEasing::IOSEaseInOut};
    if (argOutgoing) {
        KRTTweenTiming fadeOut = timing;
        // The callback holds its own reference to the page, as the index has moved on by then. The
        // page stays active until the fade ends, or it would vanish at once.
        fadeOut.onComplete = Bind(this, [this, argOutgoing] {
            WBNWidgets::SetActive(argOutgoing, false);
            outTweener = nullptr;
        });
        outTweener = KRTCanvasGroupAlphaTweener::GetPooledTween(1, 0, argOutgoing->group(), fadeOut);
        outTweener->Start();
    }
    argIncoming->sceneObject().SetActive(true);
    // Starts the page transparent, so that it cannot flash at full strength before the tween first
    // writes its alpha.
    argIncoming->group()->setAlpha(0);
    KRTTweenTiming fadeIn = timing;
    fadeIn.onComplete = Bind(this, [this] { inTweener = nullptr; });
    inTweener = KRTCanvasGroupAlphaTweener::GetPooledTween(0, 1, argIncoming->group(), fadeIn);
    inTweener->Start();
}

void WBNPaginatedPopupElements::EndPageFades() {
    EndFade(outTweener);
    EndFade(inTweener);
}

void WBNPaginatedPopupElements::ShowPage(int argIndex) {
    if (argIndex < 0 || argIndex >= GetPageCount()) {
        return;
    }
    currentPageIndex = argIndex;
    // Comes before the loop because a fade's completion hides its outgoing page; run afterwards,
    // it could hide the page just chosen.
    EndPageFades();
    for (int i = 0; i < GetPageCount(); ++i) {
        SetShown(*pages[i], i == argIndex);
    }
    UpdateNavigation();
}

void WBNPaginatedPopupElements::OnDrag(const PointerEvent& argEvent) {
    // The flag limits one drag to one page. Without it, a long swipe would turn another page as
    // soon as the fade had finished.
    if (IsAnimatingNextPage() || pageTurnedViaDrag) {
        return;
    }
    const Vector2 delta = argEvent.delta;
    // Scales the threshold to the screen's density: 10 at the standard 160 dpi becomes 20 pixels
    // at 320 dpi. It is compared with a single event's movement, not the drag's total, so a slow
    // drag may never reach it.
    const float threshold = pageTurnDragThreshold * KRTUtil::GetScreenDPI() / KRTUIManager::STANDARD_DPI;
    // Sideways movement must exceed vertical movement, so an exact diagonal does nothing. With a
    // threshold of 20, (30, 10) turns a page, while (30, 35) and (15, 0) do not.
    if (std::abs(delta.x) <= std::abs(delta.y) || std::abs(delta.x) < threshold) {
        return;
    }
    pageTurnedViaDrag = true;
    // A drag to the right brings back the page before.
    const Action turn = delta.x >= 0 ? onPreviousAction : onNextAction;
    if (turn) {
        turn();
    }
}

void WBNPaginatedPopupElements::OnEndDrag(const PointerEvent&) {
    pageTurnedViaDrag = false;
}

void WBNPaginatedPopupElements::SetHeaderText(const std::string& argText) {
    WBNWidgets::SetText(header, argText);
}

Ref<WBNPaginatedPopupPage> WBNPaginatedPopupElements::GetDisplayedPage() const {
    // An empty list leaves the index at 0 with a count of 0 and gives null, which is why
    // `SwapPages` checks the outgoing page.
    return currentPageIndex < GetPageCount() ? pages[currentPageIndex] : nullptr;
}

void WBNPaginatedPopupElements::SetOnCloseButtonPressed(const Action& argAction) {
    if (closeButton) {
        closeButton->onClick += argAction;
    }
}

void WBNPaginatedPopupElements::SetPrevButtonActive(bool argActive) {
    WBNWidgets::SetActive(prevButton, argActive);
}

void WBNPaginatedPopupElements::SetNextButtonActive(bool argActive) {
    WBNWidgets::SetActive(nextButton, argActive);
}

void WBNPaginatedPopupElements::SetCloseButtonInteractable(bool argInteractable) {
    if (closeButton) {
        closeButton->setInteractable(argInteractable);
    }
}
