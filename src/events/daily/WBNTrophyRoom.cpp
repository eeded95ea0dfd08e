/*
 * Runs a screen of twelve month tiles that show the crowns and the trophy earned in each month of
 * a chosen year. The controller makes one set of tiles and moves it into whichever layout is
 * displayed, while the year buttons, year text and trophy overview belong to each layout and are
 * updated in every one. A tap on a tile or a year button reaches the controller, which brings the
 * tiles and the layouts to the same year and month. The time comes from the given provider if
 * there is one.
 */
#include "events/daily/WBNTrophyRoom.h"

#include "core/time/KRTDateTime.h"
#include "core/time/KRTUtilDates.h"
#include "events/daily/WBNDailyChallengeBanners.h"
#include "events/daily/WBNDailyChallengeManager.h"
#include "events/daily/WBNTrophyViews.h"
#include "metaui/audio/WBNAudioHooks.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/ScrollView.h"
#include "platform/text/Text.h"
#include "services/network/KRTServerTimeManager.h"
#include "ui/text/KRTLocalization.h"
#include "ui/text/LocString.h"

REGISTER_COMPONENT(WBNTrophyRoomImageButton);
REGISTER_COMPONENT(WBNTrophyRoomProxyButton);
REGISTER_COMPONENT(WBNTrophyRoomElements);
REGISTER_COMPONENT(WBNTrophyRoomController);

namespace {

using Trophy = WBNDailyChallengeTrophyType;
using Elements = WBNTrophyRoomElements;

WBNDailyChallengeManager& Manager() {
    return *WBNDailyChallengeManager::instance();
}

void PlayTap() {
    WBNAudioHooks::Play(&WBNAudioHooks::defaultButtonTapSound);
}

}  // namespace

void WBNTrophyRoomMonthButton::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("button", button);
    argField("headerLabel", headerLabel);
    argField("headerLabelColorSelected", headerLabelColorSelected);
    argField("headerLabelColorNotSelected", headerLabelColorNotSelected);
    argField("countLabel", countLabel);
    argField("countLabelColorSelected", countLabelColorSelected);
    argField("countLabelColorNotSelected", countLabelColorNotSelected);
    argField("bgImage", bgImage);
    argField("bgSelected", bgSelected);
    argField("bgNotSelected", bgNotSelected);
    argField("noTrophySelected", noTrophySelected);
    argField("noTrophyNotSelected", noTrophyNotSelected);
    argField("trophyTintColorNotSelected", trophyTintColorNotSelected);
}

void WBNTrophyRoomMonthButton::Init(int argUpdatedMonth, DateTime argCurrDateTime) {
    _month = argUpdatedMonth;
    currDateTime = argCurrDateTime;
    year = currDateTime.year();
    isSelected = _month == currDateTime.month();
    // Appends a handler, so Init is meant to run once per tile.
    button->onClick += Bind(this, &WBNTrophyRoomMonthButton::MonthSelected);
    UpdateInformation();
    UpdateView();
}

// Only stores the values. The tile shows them after UpdateInformation, which needs the year for
// the counts and for the enabled range.
void WBNTrophyRoomMonthButton::SetYear(int argUpdatedYear, bool argSelected) {
    year = argUpdatedYear;
    isSelected = argSelected;
}

void WBNTrophyRoomMonthButton::UpdateInformation() {
    const auto& manager = Manager();
    const DateTime firstDay(year, _month, 1);
    completedDays = manager.GetNumCrownsEarnedInMonth(firstDay);
    currTrophy = manager.GetTrophyTypeEarnedInMonth(firstDay);
    // The earlier of the two counts, so a month with archived records stays open even when it can
    // no longer be played.
    const DateTime earliest = std::min(manager.archives().GetOldestMonth(), manager.GetFurthestPlayableDateInThePast());
    // The lower limit is rounded down to the first of its month because firstDay is one too: with
    // an earliest day of the 17th, that month would otherwise drop out. The current month passes,
    // since its first day is not after now, and later months fail.
    setItemMonthTileEnabled(firstDay >= KRTUtil::GetFirstDayOfMonth(earliest) && firstDay <= currDateTime);
}

// A disabled tile is hidden as well as untappable. SetYear searches by this flag for the first
// month it can select.
void WBNTrophyRoomMonthButton::setItemMonthTileEnabled(bool argEnabled) {
    monthTileEnabled = argEnabled;
    button->setInteractable(argEnabled);
    sceneObject().SetActive(argEnabled);
    UpdateView();
}

void WBNTrophyRoomMonthButton::UpdateView() {
    bgImage->setSprite(isSelected ? bgSelected : bgNotSelected);
    headerLabel->setText(KRTLocalization::GetMonthName(_month, true));
    headerLabel->setColor(isSelected ? headerLabelColorSelected : headerLabelColorNotSelected);
    countLabel->setColor(isSelected ? countLabelColorSelected : countLabelColorNotSelected);
    // The year matters for February: with 5 crowns the label gets 5 and 29 in a leap year, and 5
    // and 28 otherwise.
    countLabel->setText(Format(LocStringExtentions::Get(LocKey::WBN_TROPHY_MONTH_TILE_CROWN_COUNT_FORMAT),
                               completedDays, DateTime::DaysInMonth(year, _month)));
    if (currTrophy != Trophy::None) {
        noTrophySelected->SetActive(false);
        noTrophyNotSelected->SetActive(false);
        // The subclass decides how a trophy is drawn. This runs on each redraw, so a tint that
        // depends on the selection stays current.
        ShowTrophy(currTrophy);
    } else {
        // The two may be one object, which then stays shown.
        noTrophyNotSelected->SetActive(false);
        noTrophySelected->SetActive(false);
        (isSelected ? noTrophySelected : noTrophyNotSelected)->SetActive(true);
        HideTrophyView();
    }
}

// Marks only this tile; the callback leads to the controller's SelectMonth, which clears the
// others.
void WBNTrophyRoomMonthButton::MonthSelected() {
    isSelected = true;
    UpdateView();
    if (selectedCallback) {
        selectedCallback(_month);
    }
}

void WBNTrophyRoomImageButton::Fields(FieldVisitor& argField) {
    WBNTrophyRoomMonthButton::Fields(argField);
    argField("trophyImage", trophyImage);
}

void WBNTrophyRoomImageButton::HideTrophyView() {
    trophyImage->sceneObject().SetActive(false);
}

void WBNTrophyRoomImageButton::ShowTrophy(Trophy argTrophy) {
    trophyImage->sceneObject().SetActive(true);
    if (const auto& trophies = Manager().trophies) {
        trophyImage->setMaterial(trophies->GetMaterialForTrophyType(argTrophy));
    }
}

void WBNTrophyRoomProxyButton::Fields(FieldVisitor& argField) {
    WBNTrophyRoomMonthButton::Fields(argField);
    argField("trophyProxy", trophyProxy);
}

void WBNTrophyRoomProxyButton::HideTrophyView() {
    trophyProxy->sceneObject().SetActive(false);
}

void WBNTrophyRoomProxyButton::ShowTrophy(Trophy argTrophy) {
    trophyProxy->sceneObject().SetActive(true);
    // The proxy needs the month as well, unlike the image button, which picks a material by trophy
    // type alone.
    trophyProxy->LoadTrophy(month(), argTrophy, true);
    trophyProxy->SetTintColor(selected() ? Color::WHITE : trophyTintColorNotSelected);
}

void Elements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("areBannerAdsSupported", _areBannerAdsSupported);
    argField("bannerAdPosition", bannerAdPosition);
    argField("bannerAd", _bannerAd, Optional);
    argField("monthTrophyParent", monthTrophyParent);
    argField("selectedTrophyOverview", selectedTrophyOverview);
    argField("yearText", yearText);
    argField("previousYearButton", previousYearButton);
    argField("nextYearButton", nextYearButton);
    argField("closeButton", closeButton);
    argField("helpButton", helpButton, Optional);
    argField("scrollRect", scrollRect);
}

void Elements::Init(DateTime argCurrDateTime) {
    currDateTime = argCurrDateTime;
    // The room opens at the current year, so there is no later one to go to.
    nextYearButton->setInteractable(false);
    previousYearButton->setInteractable(IsPreviousYearButtonEnabled(currDateTime.year()));
}

// With records going back to year N, the button works in N + 1 and is off in N.
bool Elements::IsPreviousYearButtonEnabled(int argCurrentYear) {
    return Manager().archives().GetOldestMonth().year() < argCurrentYear;
}

// The button's own state is the only record, so the answer holds once Init or SetSelectedYear has
// run.
bool Elements::nextYearButtonEnabled() const {
    return nextYearButton->interactable();
}

bool Elements::previousYearButtonEnabled() const {
    return previousYearButton->interactable();
}

void Elements::SetSelectedMonth(int argYear, int argMonth, bool argResetScrollPosition) {
    SetSelectedYear(argYear, argResetScrollPosition);
    selectedTrophyOverview->SetSelectedMonth(argYear, argMonth, currDateTime);
}

void Elements::SetSelectedYear(int argYear, bool argResetScrollPosition) {
    nextYearButton->setInteractable(IsNextYearButtonEnabled(argYear));
    previousYearButton->setInteractable(IsPreviousYearButtonEnabled(argYear));
    yearText->setText(std::to_string(argYear));
    // A tap on a tile passes false, so the list does not move under the user; a change of year or
    // a reset passes true.
    if (argResetScrollPosition) {
        scrollRect->setVerticalNormalizedPosition(1);
    }
}

void Elements::SetTrophyRoomButtons(const std::array<Ref<WBNTrophyRoomMonthButton>, 12>& argButtons) {
    for (const auto& tile : argButtons) {
        // A tile has one parent, so this also takes it out of the layout that held it before.
        tile->transform().SetParent(monthTrophyParent, false);
        // Each tile goes in front of those already placed, so the twelve end up in reverse: after
        // two steps the order is February, January, and at the end December comes first.
        tile->transform().SetAsFirstSibling();
    }
}

void Elements::SetNextYearButtonCallback(const Action& argCallback) {
    nextYearButton->onClick += argCallback;
}

void Elements::SetPreviousYearButtonCallback(const Action& argCallback) {
    previousYearButton->onClick += argCallback;
}

void Elements::SetCloseButtonCallback(const Action& argCallback) {
    closeButton->onClick += argCallback;
}

void Elements::SetHelpButtonCallback(const Action& argCallback) {
    if (helpButton) {
        helpButton->onClick += argCallback;
    }
}

void WBNTrophyRoomController::Fields(FieldVisitor& argField) {
    KRTPresentableMultiLayoutUI::Fields(argField);
    argField("trophyMonthButtonPrefab", trophyMonthButtonPrefab);
}

void WBNTrophyRoomController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts,
                                   const KRTITimeProvider* argNetTimeProvider,
                                   const WBNDailyChallengeArchives& argDailyChallengeArchives, Action argDismiss) {
    // Clock and archives are kept as pointers, so both must outlive the controller. The clock has
    // to be stored before the shorter Init runs, which reads the time.
    dailyChallengeArchives = &argDailyChallengeArchives;
    dismissCallback = std::move(argDismiss);
    serverTimeProvider = argNetTimeProvider;
    Init(argCurrentLayout, argSupportedLayouts);
}

void WBNTrophyRoomController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    KRTPresentableMultiLayoutUI::Init(argCurrentLayout, argSupportedLayouts);
    currDateTime = GetServerDateTime();
    currDisplayedYear = currDateTime.year();
    ForEachLayout(&Elements::Init, currDateTime);
    for (int month = 1; month <= 12; ++month) {
        // Created under the controller first; SetTrophyRoomButtonsToLayout moves the tiles into
        // the displayed layout once all twelve exist.
        const auto tile = trophyMonthButtonPrefab.Instantiate(transform());
        tile->Init(month, currDateTime);
        tile->SetSelectedCallback(Bind(this, &WBNTrophyRoomController::SelectMonth));
        trophyMonthButtons[month - 1] = tile;
    }
    SetTrophyRoomButtonsToLayout();
    ForEachLayout(&Elements::SetSelectedMonth, currDisplayedYear, currDateTime.month(), true);
    ForEachLayout([this](Elements& argLayout) {
        // The year is read at the tap and not captured here, so repeated taps go on from the year
        // displayed by then.
        argLayout.SetNextYearButtonCallback(Bind(this, [this] { SetYear(currDisplayedYear + 1); }));
        argLayout.SetPreviousYearButtonCallback(Bind(this, [this] { SetYear(currDisplayedYear - 1); }));
        argLayout.SetCloseButtonCallback(Bind(this, [this] {
            if (dismissCallback) {
                dismissCallback();
            }
        }));
    });
}

DateTime WBNTrophyRoomController::GetServerDateTime() const {
    return serverTimeProvider ? serverTimeProvider->currentTime() : KRTDateTime::Now();
}

void WBNTrophyRoomController::SetTrophyRoomButtonsToLayout() {
    // The base shows a layout while it creates them, before the tiles exist.
    if (trophyMonthButtons.back()) {
        currentlyDisplayedElement()->SetTrophyRoomButtons(trophyMonthButtons);
    }
}

void WBNTrophyRoomController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    KRTPresentableMultiLayoutUI::HandleLayoutChanged(argCurrentLayout);
    // Comes after the base call, so that the tiles go to the layout displayed now and not to the
    // former one.
    SetTrophyRoomButtonsToLayout();
}

void WBNTrophyRoomController::SetYear(int argYear) {
    currDisplayedYear = argYear;
    PlayTap();
    for (const auto& tile : trophyMonthButtons) {
        tile->SetYear(argYear, false);
        // Sets the enabled flags for the new year, which the search below relies on.
        tile->UpdateInformation();
        tile->UpdateView();
    }
    Ref<WBNTrophyRoomMonthButton> chosen;
    if (argYear == currDateTime.year()) {
        chosen = trophyMonthButtons[currDateTime.month() - 1];
    } else {
        // The tiles lie in calendar order, so this finds the earliest open month: if records begin
        // in April, it is index 3 and month 4.
        const auto found = std::ranges::find_if(trophyMonthButtons, &WBNTrophyRoomMonthButton::itemMonthTileEnabled);
        chosen = found != trophyMonthButtons.end() ? *found : nullptr;
    }
    if (chosen) {
        chosen->setSelected(true);
        chosen->UpdateView();
    }
    // With no open month in that year, the overview still gets a valid month, January.
    ForEachLayout(&Elements::SetSelectedMonth, argYear, chosen ? chosen->month() : 1, true);
}

void WBNTrophyRoomController::SelectMonth(int argMonth) {
    PlayTap();
    ForEachLayout(&Elements::SetSelectedMonth, currDisplayedYear, argMonth, false);
    for (const auto& tile : trophyMonthButtons) {
        // The tapped tile has already marked and redrawn itself in MonthSelected, so it is
        // skipped.
        if (tile->month() != argMonth) {
            tile->setSelected(false);
            tile->UpdateView();
        }
    }
}

void WBNTrophyRoomController::ResetTrophyRoom() {
    // Asks the clock again instead of using the time stored by Init. Unlike SetYear, a reset plays
    // no tap sound.
    const DateTime now = GetServerDateTime();
    currDisplayedYear = now.year();
    for (const auto& tile : trophyMonthButtons) {
        tile->SetYear(now.year(), tile->month() == now.month());
        tile->UpdateInformation();
        tile->UpdateView();
    }
    SetTrophyRoomButtonsToLayout();
    ForEachLayout(&Elements::SetSelectedMonth, now.year(), now.month(), true);
}

// Layouts other than the displayed one go straight to their presented state, so a turn of the
// device finds them in place.
void WBNTrophyRoomController::ViewWillBeShown() {
    ForEachLayout([this](Elements& argLayout) {
        if (&argLayout != &*currentlyDisplayedElement()) {
            argLayout.ForceElementsToPresented();
        }
    });
}

bool WBNTrophyRoomController::HandleBackButtonPressed() {
    if (dismissCallback) {
        dismissCallback();
    }
    // The press counts as handled even when there is no callback to run.
    return true;
}

void WBNTrophyRoomController::SetHelpButtonCallback(const Action& argCB) {
    ForEachLayout(&Elements::SetHelpButtonCallback, argCB);
}

bool WBNTrophyRoomController::ShouldShowBannerAd() {
    // Support for banner ads is a property of the displayed layout, so the answer can change when
    // the device turns.
    return ShouldShowDailyChallengeBanner(currentlyDisplayedElement()->areBannerAdsSupported());
}

void WBNTrophyRoomController::ShowBannerAd(const std::shared_ptr<KRTInternalBannerAdDefinition>& argInternalAd) {
    ShowDailyChallengeBanner(*this, argInternalAd);
}

void WBNTrophyRoomController::HideBannerAd() {
    HideDailyChallengeBanner(*this);
}
