#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/PointerEvent.h"
#include "platform/scene/Template.h"
#include "ui/views/KRTMultiLayoutElementBase.h"

namespace platform {
class CanvasGroup;
class Image;
class LayoutGroup;
class Text;
}  // namespace platform
class KRTCanvasGroupAlphaTweener;
class KRTRawImageResourceLoader;
class KRTTMPButton;

/// One page of a paged popup. Everything but its group is optional.
class WBNPaginatedPopupPage : public Component {
public:
    void Fields(FieldVisitor& argField) override;

    const Ref<CanvasGroup>& group() const { return _group; }
    const Ref<Text>& pageText() const { return _pageText; }
    const Ref<Image>& pageImage() const { return _pageImage; }
    const Ref<KRTTMPButton>& pageButton() const { return _pageButton; }
    /// The text of the page button's label; empty without one.
    std::string pageButtonLabelText() const;
    void setPageButtonLabelText(const std::string& argText);
    const Ref<KRTRawImageResourceLoader>& pageRawImageLoader() const { return _pageRawImageLoader; }

private:
    Ref<CanvasGroup> _group;
    Ref<Text> _pageText;
    Ref<Image> _pageImage;
    Ref<KRTTMPButton> _pageButton;
    Ref<KRTRawImageResourceLoader> _pageRawImageLoader;
};

/// One layout of a paged popup: a header, pages shown one at a time with a cross-fade, a row of dots, a page count,
/// and previous, next and close buttons. A horizontal swipe turns a page. The buttons, the count and the dots are
/// optional.
class WBNPaginatedPopupElements : public KRTMultiLayoutElementBase, public DragHandler {
public:
    static constexpr float PAGE_ANIMATION_DURATION = 0.35f;

    void Fields(FieldVisitor& argField) override;

    /// Takes the template's own pages.
    virtual void Init(const Action& argOnClose, const Action& argOnNext, const Action& argOnPrevious);
    /// Shows the first page. Each page has one dot.
    virtual void SetPages(const std::vector<Ref<WBNPaginatedPopupPage>>& argPages);
    virtual void ShowNextPage();
    virtual void ShowPreviousPage();
    /// Without a fade. An index out of range is ignored.
    virtual void ShowPage(int argIndex);
    virtual void UpdateNavigation();
    void OnDrag(const PointerEvent& argEvent) override;
    void OnEndDrag(const PointerEvent& argEvent) override;

    void SetHeaderText(const std::string& argText);
    const std::vector<Ref<WBNPaginatedPopupPage>>& GetPages() const { return pages; }
    Ref<WBNPaginatedPopupPage> GetDisplayedPage() const;
    const Ref<KRTTMPButton>& GetCloseButton() const { return closeButton; }
    const Ref<CanvasGroup>& GetRootGroup() const { return rootGroup; }
    int GetCurrentPageIndex() const { return currentPageIndex; }
    int GetPageCount() const { return static_cast<int>(pages.size()); }
    const std::vector<Ref<Image>>& GetPageDots() const { return pageDots; }
    /// While a page fades in.
    bool IsAnimatingNextPage() const { return inTweener != nullptr; }
    void SetOnNextButtonPressed(Action argAction) { onNextAction = std::move(argAction); }
    void SetOnPreviousButtonPressed(Action argAction) { onPreviousAction = std::move(argAction); }
    /// Adds to what the close button does.
    void SetOnCloseButtonPressed(const Action& argAction);
    void SetPrevButtonActive(bool argActive);
    void SetNextButtonActive(bool argActive);
    void SetCloseButtonInteractable(bool argInteractable);

protected:
    Ref<KRTTMPButton> closeButton;
    Ref<KRTTMPButton> prevButton;
    Ref<KRTTMPButton> nextButton;

private:
    void SwapPages(const Ref<WBNPaginatedPopupPage>& argOutgoing, const Ref<WBNPaginatedPopupPage>& argIncoming);
    void EndPageFades();
    void TurnPage(int argStep);

    Ref<CanvasGroup> rootGroup;
    Ref<Text> header;
    Ref<Text> pageCount;
    Template<Image> pageDotPrefab;
    Color pageDotActiveColor = Color::WHITE;
    Color pageDotInactiveColor = Color::WHITE;
    Ref<LayoutGroup> pageDotGroup;
    /// The least sideways movement of one drag event that turns a page, at 160 dpi.
    float pageTurnDragThreshold = 10;
    bool pageTurnedViaDrag = false;
    std::vector<Ref<Image>> pageDots;
    std::vector<Ref<WBNPaginatedPopupPage>> pages;
    int currentPageIndex = 0;
    std::shared_ptr<KRTCanvasGroupAlphaTweener> outTweener;
    std::shared_ptr<KRTCanvasGroupAlphaTweener> inTweener;
    Action onNextAction;
    Action onPreviousAction;
};
