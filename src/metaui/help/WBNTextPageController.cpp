/*
 * Shows a scrolling page of titled text sections, either as a view managed by the UI manager or,
 * where there is no manager, directly under a given parent. Both routes fill each layout by
 * cloning a heading and a body template per section. The route taken is remembered in
 * `isOnViewStack`, because it decides how the page closes: through the manager, or by destroying
 * itself.
 */
#include "metaui/help/WBNTextPageController.h"

#include "platform/canvas/Button.h"
#include "platform/canvas/ScrollView.h"
#include "platform/device/Device.h"
#include "platform/text/Text.h"
#include "ui/text/LocString.h"
#include "ui/views/KRTUIManager.h"

REGISTER_COMPONENT(WBNTextPageElements);
REGISTER_COMPONENT(WBNTextPageController);

void WBNTextPageElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("titleText", titleText);
    argField("closeButton", closeButton);
    argField("scroll", scroll);
    argField("headingTemplate", headingTemplate);
    argField("bodyTemplate", bodyTemplate);
}

void WBNTextPageElements::Fill(LocKey argTitle, const std::vector<WBNTextPageSection>& argSections) {
    // The templates serve only as sources for copies, so they are hidden here and `AddRow`
    // activates each copy. Rows are added and never cleared, so a second call would append to the
    // first.
    headingTemplate->sceneObject().SetActive(false);
    bodyTemplate->sceneObject().SetActive(false);
    titleText->setText(LocStringExtentions::Get(argTitle));
    for (const WBNTextPageSection& section : argSections) {
        AddRow(headingTemplate, LocStringExtentions::Get(section.heading));
        // Bodies are formatted with the product name as their argument, while headings are used as
        // they are.
        AddRow(bodyTemplate, LocStringExtentions::Format(section.body, Application::productName()));
    }
    // The position is relative to the content's height, so it is set after all the rows are in.
    scroll->setVerticalNormalizedPosition(1);
}

void WBNTextPageElements::AddRow(const Ref<Text>& argTemplate, const std::string& argText) {
    const Ref<Text> row = Instantiate(argTemplate, argTemplate->transform().parent());
    row->setText(argText);
    row->sceneObject().SetActive(true);
}

void WBNTextPageElements::SetCloseCallback(const Action& argCallback) {
    closeButton->onClick += argCallback;
}

Ref<WBNTextPageController> WBNTextPageController::Show(LocKey argTitle,
                                                       const std::vector<WBNTextPageSection>& argSections,
                                                       const Ref<Transform>& argParentWithoutViews) {
    const Template<WBNTextPageController> page(TEMPLATE);
    // Stays null when there is neither a manager nor a parent, so callers must check the result.
    Ref<WBNTextPageController> shown;
    if (const auto ui = KRTUIManager::instance()) {
        shown = ui->InstantiateMultiLayoutUI(page);
        shown->ForEachLayout(&WBNTextPageElements::Fill, argTitle, argSections);
        // Set before the view is shown, so that a close arriving at any point from then on takes
        // the manager's route.
        shown->isOnViewStack = true;
        ui->ShowView(shown);
    } else if (argParentWithoutViews) {
        // With no manager involved, `Init` is called by hand below; it is what connects the close
        // buttons to `Close`.
        shown = page.Instantiate(argParentWithoutViews);
        // Any layout will do: the page has one, which fits every screen.
        shown->Init(KRTLayout{}, KRTLayout{});
        shown->ForEachLayout(&WBNTextPageElements::Fill, argTitle, argSections);
    }
    return shown;
}

Ref<WBNTextPageController> WBNTextPageController::ShowInPlaceOfPage(LocKey argNote, LocKey argTitle,
                                                                    const std::vector<WBNTextPageSection>& argSections,
                                                                    const Ref<Transform>& argParentWithoutViews) {
    // The note becomes the first section, under its own heading, and the page's sections follow in
    // their order: three sections give four in all.
    std::vector<WBNTextPageSection> sections{{LocKey::LINK_NOT_OPENED_TITLE, argNote}};
    sections.insert(sections.end(), argSections.begin(), argSections.end());
    return Show(argTitle, sections, argParentWithoutViews);
}

void WBNTextPageController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    KRTPresentableMultiLayoutUI::Init(argCurrentLayout, argSupportedLayouts);
    ForEachLayout(&WBNTextPageElements::SetCloseCallback, Bind(this, &WBNTextPageController::Close));
}

bool WBNTextPageController::HandleBackButtonPressed() {
    Close();
    return true;
}

void WBNTextPageController::ViewWasDismissed() {
    // The second half of closing a managed page: `Close` only asks for dismissal, and the object
    // is destroyed once the view has gone.
    sceneObject().Destroy();
}

void WBNTextPageController::Close() {
    // A page outside the view stack gets no dismissal callback from it, so it has to destroy
    // itself here.
    if (!isOnViewStack) {
        sceneObject().Destroy();
    } else if (const auto ui = KRTUIManager::instance()) {
        ui->DismissView(this);
    }
}
