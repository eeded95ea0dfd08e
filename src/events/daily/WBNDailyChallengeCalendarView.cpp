/*
 * Draws a month of daily challenges as a grid of toggles, along with the status picture, the
 * month's background and the end-game variant of the calendar. Init supplies the clock, the
 * archives and the pools, and must come before the first SelectDay for the grid to fill. SelectDay
 * stores the date, rebuilds the cells through Populate when the month changes, and switches on the
 * day's toggle. A tap travels the other way, from the toggle through the icon's signal to the
 * view's callback. Pooled cells are reused between months, so whatever Populate sets on a cell
 * must be undone or overwritten before its next use.
 */
#include "events/daily/WBNDailyChallengeCalendarView.h"

#include "core/time/KRTUtilDates.h"
#include "events/daily/WBNDailyChallengeManager.h"
#include "events/daily/WBNTrophyViews.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/Toggle.h"
#include "platform/text/Text.h"
#include "services/network/KRTServerTimeManager.h"
#include "ui/text/KRTLocalization.h"
#include "ui/views/KRTPresentationParams.h"

REGISTER_COMPONENT(WBNDailyChallengeDayIcon);
REGISTER_COMPONENT(WBNDailyChallengeStdFlagsDayIcon);
REGISTER_COMPONENT(WBNDailyChallengesCalendarView);
REGISTER_COMPONENT(WBNDailyChallengeSolvedIconImage);
REGISTER_COMPONENT(WBNDailyChallengeSolvedIconRawImage);
REGISTER_COMPONENT(WBNThemedDailyChallengeUI);
REGISTER_COMPONENT(WBNDailyChallengesEndGameCalendarElements);
REGISTER_COMPONENT(WBNDailyChallengesEndGameCalendarController);
REGISTER_ASSET(WBNCrownImageBank);
REGISTER_ASSET(WBNCrownStdFlagImageBank);

namespace {

using Status = WBNDailyChallengeDayStatus;
using ColorState = KRTToggleColorTarget::ColorState;

// Relies on the order of the enum: both completed statuses come after Attempted, so a new status
// must be placed with this comparison in mind.
bool IsCompleted(Status argStatus) {
    return argStatus > Status::Attempted;
}

// Compares the year too, so that moving from one January to the next still counts as a change of
// month.
bool IsSameMonth(DateTime argA, DateTime argB) {
    return argA.year() == argB.year() && argA.month() == argB.month();
}

}  // namespace

void WBNDailyChallengeDayIcon::Fields(FieldVisitor& argField) {
    KRTToggle::Fields(argField);
    argField("crownImage", crownImage);
    argField("currentDayIndicator", currentDayIndicator);
    argField("premiumFutureDateColor", premiumFutureDateColor);
}

// Passes on only the switch to on. When a group turns the former day off, nothing is sent, so
// listeners hear one date for each selection.
void WBNDailyChallengeDayIcon::OnCreate() {
    KRTToggle::OnCreate();
    onValueChanged += Bind(this, [this](bool argIsOn) {
        if (argIsOn) {
            onToggledOn.Trigger(date);
        }
    });
}

// The number and the crown exclude each other: a completed day hides its label and shows the
// crown, and any other status does the reverse. Both are set each time, because a pooled icon may
// come from a day of the other kind.
void WBNDailyChallengeDayIcon::SetData(const WBNDailyChallengeDayRecord& argRecord) {
    date = argRecord.date;
    const bool isCompleted = IsCompleted(argRecord.status);
    label->setText(std::to_string(date.day()));
    label->sceneObject().SetActive(!isCompleted);
    SetCrownIconFromData(isCompleted, argRecord);
    UpdateColorTargets();
}

void WBNDailyChallengeDayIcon::SetCrownIconFromData(bool argIsCompleted, const WBNDailyChallengeDayRecord& argRecord) {
    crownImage->sceneObject().SetActive(argIsCompleted);
    crownImage->SwapTo(argRecord.status == Status::CompletedOnTime ? CrownImages::JeweledCrown : CrownImages::Crown);
}

Vector2 WBNDailyChallengeDayIcon::GetImageDimensions() const {
    return crownImage->rectTransform().rect().size();
}

// Changes the ActiveOff colour of the one colour target that drives the toggle's own target
// graphic, and leaves the other targets as they are.
void WBNDailyChallengeDayIcon::SetIsPremiumDay(bool argIsPremiumDay) {
    isPremiumDay = argIsPremiumDay;
    for (KRTToggleColorTarget& target : colorTargets) {
        if (target.GetGraphic() != targetGraphic()) {
            continue;
        }
        // The exchange yields false on the first call only, so the original colour is read before
        // any tint is applied. Reading it again later could store the premium colour as the
        // standard one, and the tint could then not be removed.
        if (!std::exchange(cachedStandardColor, true)) {
            standardColor = target.GetColor(ColorState::ActiveOff);
        }
        target.UpdateColors(ColorState::ActiveOff, argIsPremiumDay ? premiumFutureDateColor : standardColor);
        break;
    }
    UpdateColorTargets();
}

bool WBNDailyChallengeDayIcon::IsCurrentDay() const {
    return currentDayIndicator->enabled();
}

void WBNDailyChallengeDayIcon::SetIsCurrentDay(bool argIsCurrentDay) {
    currentDayIndicator->setEnabled(argIsCurrentDay);
}

void WBNDailyChallengesCalendarView::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("calendarGrid", calendarGrid);
    argField("calendarDayPrefab", calendarDayPrefab);
}

// Clear has to run before the pools are emptied, since it hands the active cells back to them and
// unhooks their handlers.
void WBNDailyChallengesCalendarView::Init(const KRTITimeProvider& argTimeProvider,
                                          const WBNDailyChallengeArchives& argDailyChallengeArchives) {
    // A view that is set up again, as the end-game calendar is for each win, first lets go of its cells.
    Clear();
    calendarDayPool.Clear();
    spacerPool.Clear();
    timeProvider = &argTimeProvider;
    dailyChallengeArchives = &argDailyChallengeArchives;
    const auto activate = [](const auto& argItem) { argItem->sceneObject().SetActive(true); };
    const auto deactivate = [](const auto& argItem) { argItem->sceneObject().SetActive(false); };
    const auto destroy = [](const auto& argItem) { argItem->sceneObject().Destroy(); };
    calendarDayPool.Init(
        [this] {
            const auto icon = calendarDayPrefab.Instantiate(transform());
            // Starts inactive, so that the 31 icons made ahead of time stay hidden until the grid
            // needs them.
            icon->sceneObject().SetActive(false);
            return icon;
        },
        destroy, activate, deactivate);
    calendarDayPool.Prepopulate(MAX_DAYS_PER_MONTH);
    spacerPool.Init(
        [this] { return SceneObject::Create("Empty Spacer Element", transform())->AddComponent<LayoutElement>(); },
        destroy, activate, deactivate);
}

// Rebuilds the grid on each return to the screen, so changes in the archives or the date show up.
// Nothing happens before Init or while the selected day is still MinValue.
void WBNDailyChallengesCalendarView::OnEnable() {
    if (_selectedDay != DateTime::MinValue() && timeProvider) {
        Populate();
        SwitchOnSelectedDay();
    }
}

// The new date is stored first because Populate takes its month from it, and because
// HandleDayToggledOn compares against it: switching on the toggle of the stored day then doesn't
// call the callback. Going from 5 March to 9 March keeps the cells, while going to 9 April
// rebuilds them.
void WBNDailyChallengesCalendarView::SelectDay(DateTime argDate) {
    const DateTime previous = std::exchange(_selectedDay, argDate);
    if (!IsSameMonth(previous, argDate) || activeCalendarDays.empty()) {
        Populate();
    }
    SwitchOnSelectedDay();
}

void WBNDailyChallengesCalendarView::SwitchOnSelectedDay() {
    const int index = _selectedDay.day() - 1;
    // The grid is empty if Populate returned early for want of a clock or archives, and then there
    // is no toggle to switch on.
    if (index < std::ssize(activeCalendarDays)) {
        activeCalendarDays[index]->setIsOn(true);
    }
}

void WBNDailyChallengesCalendarView::Populate() {
    Clear();
    if (!timeProvider || !dailyChallengeArchives) {
        return;
    }
    DateTime now = timeProvider->currentTime();
    // A clock that reads year 1 has no real time to offer, so the selected day stands in for
    // today: it gets the current-day mark, and the days up to it can be picked.
    if (now.year() <= 1) {
        now = _selectedDay;
    }
    const DateTime firstDay = KRTUtil::GetFirstDayOfMonth(_selectedDay);
    const Ref<Transform> grid = calendarGrid->transform();
    // Pads the first week so that day 1 falls under its weekday. If the first day has weekday
    // number 3, three spacers come first and day 1 takes the fourth cell.
    for (int i = 0; i < int(firstDay.dayOfWeek()); ++i) {
        const auto spacer = spacerPool.Fetch();
        spacer->transform().SetParent(grid, false);
        spacer->transform().SetAsLastSibling();
        activeSpacers.push_back(spacer);
    }
    const auto* manager = WBNDailyChallengeManager::instance().get();
    const Ref<ToggleGroup> group = calendarGrid->GetComponent<ToggleGroup>();
    const int days = DateTime::DaysInMonth(firstDay.year(), firstDay.month());
    for (int day = 1; day <= days; ++day) {
        const DateTime date = firstDay.AddDays(day - 1);
        const auto icon = calendarDayPool.Fetch();
        icon->sceneObject().setName(Format("Day{0}", day));
        icon->transform().SetParent(grid, false);
        // Pooled cells keep their old place among the siblings, so each one is moved to the end to
        // keep the grid in date order.
        icon->transform().SetAsLastSibling();
        icon->transform().setLocalPosition(Vector3(0));
        icon->transform().setLocalScale(Vector3(1));
        // A reused icon may still be on from its last month. It is reset silently, before the
        // group and the handler are attached, so no selection is reported.
        icon->SetIsOnWithoutNotify(false);
        icon->setGroup(group);
        icon->onToggledOn += Bind(this, &WBNDailyChallengesCalendarView::HandleDayToggledOn);
        const WBNDailyChallengeDayRecord record = dailyChallengeArchives->GetRecordForDay(date);
        icon->SetData(record);
        // A completed day is not treated as premium, whatever the manager says, so its crown keeps
        // the standard colour.
        const bool isPremium = !IsCompleted(record.status) && manager && manager->IsDatePremiumDay(date);
        if (isPremium) {
            icon->SetIsPremiumDay(true);
        }
        icon->SetIsCurrentDay(date == now.date());
        // The date is midnight at the start of its day, so today passes the comparison at any
        // hour. Later days can be picked only if they are premium.
        icon->setInteractable(date <= now || isPremium);
        activeCalendarDays.push_back(icon);
    }
}

// Undoes what Populate did to each cell. The handler must come off, or a reused icon would report
// its day twice, and the premium tint must be reset here because Populate only ever turns it on.
void WBNDailyChallengesCalendarView::Clear() {
    for (const auto& icon : activeCalendarDays) {
        icon->onToggledOn -= Bind(this, &WBNDailyChallengesCalendarView::HandleDayToggledOn);
        icon->setGroup(nullptr);
        if (icon->IsPremiumDay()) {
            icon->SetIsPremiumDay(false);
        }
        icon->SetIsCurrentDay(false);
        calendarDayPool.Return(icon);
    }
    for (const auto& spacer : activeSpacers) {
        spacerPool.Return(spacer);
    }
    activeCalendarDays.clear();
    activeSpacers.clear();
}

// Updates numbers and crowns in place from the archives. The premium tint, the current-day mark
// and whether a day can be picked stay as Populate left them.
void WBNDailyChallengesCalendarView::Refresh() {
    if (!dailyChallengeArchives) {
        return;
    }
    for (const auto& icon : activeCalendarDays) {
        icon->SetData(dailyChallengeArchives->GetRecordForDay(icon->Date()));
    }
}

// Reports the day without storing it: the selection itself moves only through SelectDay.
void WBNDailyChallengesCalendarView::HandleDayToggledOn(DateTime argDate) {
    if (argDate.date() != _selectedDay.date() && newDaySelectedCallback) {
        newDaySelectedCallback(argDate);
    }
}

void WBNDailyChallengeSolvedIconImage::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("image", image);
    argField("solvedImage", solvedImage);
    argField("solvedJeweledImage", solvedJeweledImage);
    argField("unsolvedImage", unsolvedImage);
}

// Days that were merely viewed or attempted share the unsolved picture with those never opened.
void WBNDailyChallengeSolvedIconImage::SetStatus(const WBNDailyChallengeDayRecord& argDayRecord) {
    image->setSprite(argDayRecord.status == Status::CompletedOnTime ? solvedJeweledImage
                     : argDayRecord.status == Status::CompletedLate ? solvedImage
                                                                    : unsolvedImage);
}

void WBNDailyChallengeSolvedIconRawImage::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("image", image);
}

void WBNDailyChallengeSolvedIconRawImage::SetStatus(const WBNDailyChallengeDayRecord& argDayRecord) {
    // The old picture is released first, so if there is no manager or image config the icon is
    // left without a texture instead of showing a stale status.
    UnloadResources();
    const auto manager = WBNDailyChallengeManager::instance();
    if (!manager || !manager->uiImages) {
        return;
    }
    dayStatusAsset = manager->uiImages->LoadImageForDayStatus(argDayRecord.status);
    image->setTexture(dayStatusAsset ? dayStatusAsset->asset() : nullptr);
}

// Emptying the handle first makes a repeated call harmless, and the image drops the texture before
// the asset is unloaded.
void WBNDailyChallengeSolvedIconRawImage::UnloadResources() {
    if (const auto asset = std::exchange(dayStatusAsset, nullptr)) {
        image->setTexture(nullptr);
        asset->Unload();
    }
}

void WBNThemedDailyChallengeUI::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("background", background);
}

// Keeps the background if that month is already loaded. After a failed load the handle is null, so
// the next call tries again even for the same month.
void WBNThemedDailyChallengeUI::SetTheme(int argMonth) {
    if (loadedBgAsset && loadedMonth == argMonth) {
        return;
    }
    UnloadCurrentTheme();
    LoadTheme(argMonth);
}

// Overwrites the handle without unloading what it held, so UnloadCurrentTheme has to run first, as
// it does in SetTheme.
void WBNThemedDailyChallengeUI::LoadTheme(int argMonth) {
    const auto manager = WBNDailyChallengeManager::instance();
    if (!manager || !manager->themes) {
        return;
    }
    loadedBgAsset = manager->themes->LoadBackgroundForMonth(argMonth);
    const std::shared_ptr<Texture> texture = loadedBgAsset ? loadedBgAsset->asset() : nullptr;
    if (texture) {
        // The crop starts at 1 on the axis that it leaves whole, which only a repeating texture shows in full.
        texture->wrapMode = TextureWrapMode::Repeat;
    }
    background->setTexture(texture);
    loadedMonth = argMonth;
    needsToUpdateUVs = true;
}

void WBNThemedDailyChallengeUI::OnFrame() {
    if (std::exchange(needsToUpdateUVs, false)) {
        UpdateBackgroundImageUVs();
    }
}

// Crops a square picture to the rectangle's proportions around its centre. At 200 by 100 the full
// width and the middle half of the height are used, from 0.25 to 0.75; at 100 by 200 it is the
// middle half of the width.
void WBNThemedDailyChallengeUI::UpdateBackgroundImageUVs() {
    const Vector2 size = background->rectTransform().rect().size();
    const float w = size.x;
    const float h = size.y;
    if (w <= 0 || h <= 0) {
        return;
    }
    background->setUvRect(w > h ? Rect(1, (1 - h / w) / 2, 1, h / w) : Rect((1 - w / h) / 2, 1, w / h, 1));
}

void WBNThemedDailyChallengeUI::UnloadCurrentTheme() {
    if (const auto asset = std::exchange(loadedBgAsset, nullptr)) {
        background->setTexture(nullptr);
        asset->Unload();
    }
}

void WBNDailyChallengesEndGameCalendarElements::Fields(FieldVisitor& argField) {
    WBNDailyChallengesCalendarView::Fields(argField);
    LayoutFields(argField);
    argField("headerLabel", headerLabel);
    argField("trophyMeter", _trophyMeter);
    argField("themedElements", themedElements);
}

void WBNDailyChallengesEndGameCalendarElements::SelectDay(DateTime argDate) {
    WBNDailyChallengesCalendarView::SelectDay(argDate);
    headerLabel->setText(KRTLocalization::GetMonthName(argDate.month(), true));
    themedElements->SetTheme(argDate.month());
}

// Returns null if the grid is empty or shorter than the day asked for. Only the day of the month
// is looked up, so the date should lie in the month on display.
Ref<WBNDailyChallengeDayIcon> WBNDailyChallengesEndGameCalendarElements::GetDayIconForDate(DateTime argDate) const {
    const int index = argDate.day() - 1;
    return index < std::ssize(activeDays()) ? activeDays()[index] : nullptr;
}

void WBNDailyChallengesEndGameCalendarElements::UnloadResources() {
    themedElements->UnloadCurrentTheme();
}
