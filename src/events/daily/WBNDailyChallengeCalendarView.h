#pragma once

#include "core/collections/KRTPool.h"
#include "events/daily/WBNDailyChallengeConfigs.h"
#include "ui/views/KRTMultiLayoutElementBase.h"
#include "ui/views/KRTMultiLayoutUI.h"
#include "ui/widgets/KRTHotSwappers.h"
#include "ui/widgets/KRTToggle.h"

namespace platform {
class LayoutElement;
class LayoutGroup;
class RawImage;
class Text;
}  // namespace platform

class KRTITimeProvider;
class WBNTrophyMeterView;

enum class CrownImages { Crown, JeweledCrown };
using WBNCrownImageBank = KRTTypedHotSwapImageBank<CrownImages>;

// Crowns that also mark a perfect win, for games that flag their days.
enum class WBNDailyChallengeDayStandardFlags { None, PerfectWin };
enum class StandardFlagCrownImages { Crown, JeweledCrown, PerfectWinCrown, PerfectWinJeweledCrown };
using WBNCrownStdFlagImageBank = KRTTypedHotSwapImageBank<StandardFlagCrownImages>;

/// One day of the calendar: its number, or its crown once it is solved.
class WBNDailyChallengeDayIcon : public KRTToggle {
public:
    static constexpr Color DEFAULT_PREMIUM_FUTURE_DATE_COLOR{0.972549f, 0.6862745f, 0, 1};

    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;

    void SetData(const WBNDailyChallengeDayRecord& argRecord);
    virtual void SetCrownIconFromData(bool argIsCompleted, const WBNDailyChallengeDayRecord& argRecord);
    Vector2 GetImageDimensions() const;

    int DayOfMonth() const { return date.day(); }
    bool IsPremiumDay() const { return isPremiumDay; }
    /// Tints the day while it is off, as one that can be played ahead of time.
    void SetIsPremiumDay(bool argIsPremiumDay);
    bool IsCurrentDay() const;
    void SetIsCurrentDay(bool argIsCurrentDay);
    DateTime Date() const { return date; }
    Ref<KRTHotSwapImage> crownImageView() const { return crownImage; }

    Signal<DateTime> onToggledOn;

private:
    Ref<KRTHotSwapImage> crownImage;
    Ref<Graphic> currentDayIndicator;
    Color premiumFutureDateColor = DEFAULT_PREMIUM_FUTURE_DATE_COLOR;
    Color standardColor;
    bool cachedStandardColor = false;
    DateTime date;
    bool isPremiumDay = false;
};

class WBNDailyChallengeStdFlagsDayIcon : public WBNDailyChallengeDayIcon {};

/// A month of the daily challenge as a grid of days that the player picks from.
class WBNDailyChallengesCalendarView : public Component {
public:
    static constexpr int MAX_DAYS_PER_MONTH = 31;

    void Fields(FieldVisitor& argField) override;
    void OnEnable() override;

    /// The clock and the archives must outlive the view.
    void Init(const KRTITimeProvider& argTimeProvider, const WBNDailyChallengeArchives& argDailyChallengeArchives);
    /// Rebuilds the grid when the month changes.
    virtual void SelectDay(DateTime argDate);
    void Populate();
    void Clear();
    void Refresh();
    void SetDaySelectedCallback(Callback<void(DateTime)> argCallback) { newDaySelectedCallback = argCallback.Weak(); }
    DateTime selectedDay() const { return _selectedDay; }
    const std::vector<Ref<WBNDailyChallengeDayIcon>>& activeDays() const { return activeCalendarDays; }
    int spacerCount() const { return int(activeSpacers.size()); }

private:
    void HandleDayToggledOn(DateTime argDate);
    void SwitchOnSelectedDay();

    Ref<LayoutGroup> calendarGrid;
    Template<WBNDailyChallengeDayIcon> calendarDayPrefab;
    DateTime _selectedDay;
    KRTPool<Ref<WBNDailyChallengeDayIcon>> calendarDayPool;
    std::vector<Ref<WBNDailyChallengeDayIcon>> activeCalendarDays;
    KRTPool<Ref<LayoutElement>> spacerPool;
    std::vector<Ref<LayoutElement>> activeSpacers;
    const KRTITimeProvider* timeProvider = nullptr;
    const WBNDailyChallengeArchives* dailyChallengeArchives = nullptr;
    Callback<void(DateTime)> newDaySelectedCallback;
};

/// The status of the selected day as a picture.
class WBNDailyChallengeSolvedIcon : public Component {
public:
    virtual void SetStatus(const WBNDailyChallengeDayRecord& argDayRecord) = 0;
    virtual void UnloadResources() {}
};

class WBNDailyChallengeSolvedIconImage : public WBNDailyChallengeSolvedIcon {
public:
    void Fields(FieldVisitor& argField) override;
    void SetStatus(const WBNDailyChallengeDayRecord& argDayRecord) override;

private:
    Ref<Image> image;
    std::shared_ptr<Sprite> solvedImage, solvedJeweledImage, unsolvedImage;
};

/// Takes its pictures from the manager's `uiImages`.
class WBNDailyChallengeSolvedIconRawImage : public WBNDailyChallengeSolvedIcon {
public:
    void Fields(FieldVisitor& argField) override;
    void OnDestroy() override { UnloadResources(); }
    void SetStatus(const WBNDailyChallengeDayRecord& argDayRecord) override;
    void UnloadResources() override;

private:
    Ref<RawImage> image;
    KRTAssetPtr<Texture> dayStatusAsset;
};

/// The month's background picture behind the calendar, cropped to fill its rectangle.
class WBNThemedDailyChallengeUI : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void OnFrame() override;
    void OnDestroy() override { UnloadCurrentTheme(); }

    /// The month runs from 1 to 12.
    void SetTheme(int argMonth);
    void LoadTheme(int argMonth);
    void UnloadCurrentTheme();
    void UpdateBackgroundImageUVs();

private:
    Ref<RawImage> background;
    int loadedMonth = 1;
    KRTAssetPtr<Texture> loadedBgAsset;
    bool needsToUpdateUVs = false;
};

/// The calendar of one layout of the victory banner, with the month's trophy meter.
class WBNDailyChallengesEndGameCalendarElements : public WBNDailyChallengesCalendarView,
                                                  public KRTMultiLayoutElementFields {
public:
    void Fields(FieldVisitor& argField) override;

    void SelectDay(DateTime argDate) override;
    Ref<WBNDailyChallengeDayIcon> GetDayIconForDate(DateTime argDate) const;
    void UnloadResources();
    const Ref<WBNTrophyMeterView>& trophyMeter() const { return _trophyMeter; }

private:
    Ref<Text> headerLabel;
    Ref<WBNTrophyMeterView> _trophyMeter;
    Ref<WBNThemedDailyChallengeUI> themedElements;
};

/// The calendar that the crown flies into after a win.
class WBNDailyChallengesEndGameCalendarController
    : public KRTPresentableMultiLayoutUI<WBNDailyChallengesEndGameCalendarElements> {
public:
    void ViewWasDismissed() override { ForEachLayout(&WBNDailyChallengesEndGameCalendarElements::UnloadResources); }
    bool HandleBackButtonPressed() override { return true; }
};
