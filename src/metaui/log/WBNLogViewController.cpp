/*
 * Shows log statements in a searchable list and mails them. The controller owns the statements and
 * handles the buttons, and passes each change to the elements of every layout, so that all of them
 * show the same. The elements turn statements into rows, which are created as needed and then
 * reused; loadedCount tells which rows hold a current statement. Loading sets the texts, clears
 * the filter, measures the rows and scrolls to the newest, in that order.
 */
#include "metaui/log/WBNLogViewController.h"

#include "core/logging/KRTLogHistory.h"
#include "platform/base/Strings.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/ScrollView.h"
#include "platform/device/Device.h"
#include "platform/text/InputField.h"
#include "platform/text/Text.h"
#include "ui/text/KRTLocalization.h"
#include "ui/tween/KRTPropertyTweeners.h"
#include "ui/views/KRTUIManager.h"

REGISTER_COMPONENT(WBNLogViewElements);
REGISTER_COMPONENT(WBNLogViewController);

namespace {

constexpr float FOLD_DURATION = 0.2f;
constexpr size_t MAX_MAIL_LENGTH = 32760;
constexpr size_t MAX_EVENT_LENGTH = 100;
// Five less than MAX_EVENT_LENGTH, which is the length of the "... (" that joins the start to the
// name.
constexpr size_t MAX_EVENT_LENGTH_WITH_NAME = 95;
constexpr std::string_view EVENT_PREFIX = "Treasure Data event";
constexpr std::string_view EVENT_NAME_KEY = "td_session_event";

// Counts code points, not bytes, so a character of several bytes is never cut apart. Shorter text
// comes back whole.
std::string FirstCharacters(const std::string& argText, size_t argCount) {
    return Strings::FromUtf32(Strings::ToUtf32(argText).substr(0, argCount));
}

/// Analytics events are long, so only their start and their name are mailed.
std::string MailLine(const std::string& argStatement) {
    const std::string start = FirstCharacters(argStatement, MAX_EVENT_LENGTH);
    // The two are equal when the statement has at most 100 characters, and then there is nothing
    // to shorten.
    if (!argStatement.starts_with(EVENT_PREFIX) || start == argStatement) {
        return argStatement;
    }
    if (!Strings::Contains(start, EVENT_NAME_KEY)) {
        // The name lies beyond the first 100 characters, so the part that holds it is put after a
        // shorter start. With a part of 40 characters, 55 of the start are kept, then "... (" and
        // the part. Splitting removes the opening bracket, and the joining text puts it back.
        for (const std::string& piece : Strings::Split(argStatement, '(')) {
            if (Strings::Contains(piece, EVENT_NAME_KEY)) {
                const size_t taken = std::min(Strings::ToUtf32(piece).size(), MAX_EVENT_LENGTH_WITH_NAME);
                return FirstCharacters(start, MAX_EVENT_LENGTH_WITH_NAME - taken) + "... (" + piece + "...";
            }
        }
    }
    return start + "...";
}

}  // namespace

void WBNLogViewElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("doneButton", doneButton);
    argField("clearButton", clearButton);
    argField("emailButton", emailButton);
    argField("searchButton", searchButton);
    argField("searchInputField", searchInputField);
    argField("logViewTemplate", logViewTemplate);
    argField("logViewLayout", logViewLayout);
    argField("logViewScroll", logViewScroll);
}

void WBNLogViewElements::Init() {
    logViewTemplate->sceneObject().SetActive(false);
}

// Adds to what the button already does, so calling it twice would make one press run both
// callbacks. The same goes for the three setters below.
void WBNLogViewElements::SetDoneButtonCallback(const Action& argCallback) {
    doneButton->onClick += argCallback;
}

void WBNLogViewElements::SetClearButtonCallback(const Action& argCallback) {
    clearButton->onClick += argCallback;
}

void WBNLogViewElements::SetEmailButtonCallback(const Action& argCallback) {
    emailButton->onClick += argCallback;
}

void WBNLogViewElements::SetSearchButtonCallback(const Action& argCallback) {
    searchButton->onClick += argCallback;
}

Ref<Text> WBNLogViewElements::CreateRow() {
    const Ref<Text> row = Instantiate(logViewTemplate, logViewLayout);
    row->GetComponent<Button>()->onClick += [row] { LogMessageClicked(row); };
    return row;
}

void WBNLogViewElements::LoadEntries(const std::vector<std::string>& argStatements) {
    loadedCount = argStatements.size();
    // Rows are added but never removed. After five statements and then two, there are still five
    // rows, and the last three are hidden.
    while (createdViews.size() < loadedCount) {
        createdViews.push_back(CreateRow());
    }
    for (size_t i = 0; i < loadedCount; ++i) {
        // Turns the order round: statements c, b, a, newest first, fill the rows from the top as
        // a, b, c.
        createdViews[i]->setText(argStatements[loadedCount - 1 - i]);
    }
    // An empty search matches every text, so this shows all loaded rows and hides the spare ones.
    SearchEntries("");
    // The rows need their width before their texts can be measured, and their heights before the list can scroll.
    Layout::RebuildDirty();
    for (const auto& row : createdViews) {
        row->GetComponent<LayoutElement>()->setPreferredHeight(std::min(row->preferredHeight(), COLLAPSED_TEXT_HEIGHT));
    }
    Layout::RebuildDirty();
    // Zero is the lower end, where the newest statement is.
    logViewScroll->setNormalizedPosition({0, 0});
}

void WBNLogViewElements::InputSearch(const std::string& argText) {
    searchInputField->setText(argText);
    SearchEntries(argText);
}

void WBNLogViewElements::SearchEntries(const std::string& argText) {
    const Culture& culture = KRTLocalization::currentCulture();
    const std::string wanted = culture.ToLower(argText);
    for (size_t i = 0; i < createdViews.size(); ++i) {
        const Text& row = *createdViews[i];
        // Spare rows keep their old text, so without the check against loadedCount a search could
        // bring back statements that are gone.
        row.sceneObject().SetActive(i < loadedCount && Strings::Contains(culture.ToLower(row.text()), wanted));
    }
}

std::string WBNLogViewElements::GetSearchInputFieldText() const {
    return searchInputField->text();
}

void WBNLogViewElements::LogMessageClicked(const Ref<Text>& argRow) {
    const float fullHeight = argRow->preferredHeight();
    // The whole text is already visible, so there is nothing to unfold.
    if (fullHeight < COLLAPSED_TEXT_HEIGHT) {
        return;
    }
    const auto layout = argRow->GetComponent<LayoutElement>();
    const float from = layout->preferredHeight();
    // A row at exactly the collapsed height unfolds, and one at any other height folds. With a
    // text 800 high, the first press goes from 500 to 800 and the next one back. The exact
    // comparison works because LoadEntries gives long rows this same constant.
    KRTLayoutElementTweener::GetPooledTween(from, from == COLLAPSED_TEXT_HEIGHT ? fullHeight : COLLAPSED_TEXT_HEIGHT,
                                            layout, LayoutElementProperty::PreferredHeight,
                                            {FOLD_DURATION, 0, TweenEasing::QuadOut})
        ->Start();
}

void WBNLogViewController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    KRTPresentableMultiLayoutUI::Init(argCurrentLayout, argSupportedLayouts);
    ForEachLayout([this](WBNLogViewElements& argLayout) {
        argLayout.Init();
        argLayout.SetDoneButtonCallback(Bind(this, &WBNLogViewController::OnDoneButtonPressed));
        argLayout.SetClearButtonCallback(Bind(this, &WBNLogViewController::OnClearButtonPressed));
        argLayout.SetEmailButtonCallback(Bind(this, &WBNLogViewController::OnEmailButtonPressed));
        argLayout.SetSearchButtonCallback(Bind(this, &WBNLogViewController::OnSearchButtonPressed));
    });
}

// Back does the same as the done button, so the owner's callback dismisses the view in both cases.
bool WBNLogViewController::HandleBackButtonPressed() {
    OnDoneButtonPressed();
    return true;
}

void WBNLogViewController::EmptyList() {
    logStatements.clear();
    ForEachLayout(&WBNLogViewElements::LoadEntries, logStatements);
}

void WBNLogViewController::OnClearButtonPressed() {
    // Clears the log itself as well, whereas showing the screen only empties the list.
    KRTLogger::ClearLog();
    EmptyList();
}

void WBNLogViewController::OnSearchButtonPressed() {
    // The text typed in the visible layout goes to all of them, so the search carries over when
    // the layout changes.
    ForEachLayout(&WBNLogViewElements::InputSearch, currentlyDisplayedElement()->GetSearchInputFieldText());
}

// Mails all the statements, including those that a search has hidden.
void WBNLogViewController::OnEmailButtonPressed() {
    std::string body = "(Sorted by newest first):\n\n";
    for (const std::string& statement : logStatements) {
        body += MailLine(statement) + "\n\n";
    }
    // Cut before escaping, so that no escape sequence is split, though the escaped address may be
    // longer than the limit. As the newest come first, the cut drops the oldest.
    if (!Device::OpenUrl("mailto:?subject=&body=" + Strings::UrlEscape(FirstCharacters(body, MAX_MAIL_LENGTH)))) {
        KRTUIManager::instance()->ShowMailNotOpened("");
    }
}
