#pragma once

#include <vector>

#include "core/text/LocKey.h"
#include "ui/views/KRTMultiLayoutUI.h"

namespace platform {
class Button;
class ScrollView;
class Text;
}  // namespace platform

/// One section of a text page: a heading over its running text. A `{0}` in the text is the game's name.
struct WBNTextPageSection {
    LocKey heading;
    LocKey body;
};

/// A text page's widgets for one layout. Its rows are made from the two hidden templates, and take the height their
/// text needs.
class WBNTextPageElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;
    void Fill(LocKey argTitle, const std::vector<WBNTextPageSection>& argSections);
    void SetCloseCallback(const Action& argCallback);

private:
    void AddRow(const Ref<Text>& argTemplate, const std::string& argText);

    Ref<Text> titleText;
    Ref<Button> closeButton;
    Ref<ScrollView> scroll;
    Ref<Text> headingTemplate;
    Ref<Text> bodyTemplate;
};

/// A page of running text under a title, such as the guide to the game or its terms, in the player's language. It
/// scrolls, and its close button and the back key close it.
class WBNTextPageController : public KRTPresentableMultiLayoutUI<WBNTextPageElements> {
public:
    static constexpr const char* TEMPLATE = "metaui/text_page";

    /// On the UI manager's stack; where there is none yet, as while the boot screen asks for consent, over everything
    /// below `argParentWithoutViews` until it is closed. Null if neither is there.
    static Ref<WBNTextPageController> Show(LocKey argTitle, const std::vector<WBNTextPageSection>& argSections,
                                           const Ref<Transform>& argParentWithoutViews = nullptr);
    /// The same, standing in for a web page that this computer could not open: under a note with that body first.
    static Ref<WBNTextPageController> ShowInPlaceOfPage(LocKey argNote, LocKey argTitle,
                                                        const std::vector<WBNTextPageSection>& argSections,
                                                        const Ref<Transform>& argParentWithoutViews = nullptr);

    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    bool HandleBackButtonPressed() override;
    void ViewWasDismissed() override;
    void Close();

private:
    bool isOnViewStack = false;
};
