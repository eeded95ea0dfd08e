#pragma once

#include "events/daily/WBNDailyChallengeManager.h"

class ShowcaseUIManager;
class WBNDailyChallengeController;
class WBNDailyChallengeVictoryAnimation;

/// The daily challenge of the showcase, whose games are a button that wins the day that was dealt. Its scene is
/// "showcase/daily".
class ShowcaseDailyManager : public WBNDailyChallengeManager {
public:
    void DoFirstUpdate() override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

    void PlayDailyChallengeGame(DateTime argDateToPlay) override;
    void DealNextBestDailyChallengeGame() override;
    bool IsDailyChallengeInProgress(DateTime argDateToCheck) override { return dealtDate == argDateToCheck.date(); }

    /// Wins the game that was dealt, and plays what it earned.
    void Win();
    void ShowCalendar();
    void ShowTrophyRoom();
    void ReportDay() const;

protected:
    std::vector<int> GetNotificationRequestCodes() const override { return {201, 202, 203, 204, 205}; }
    std::string GetLargeNotificationIcon() const override { return "crown"; }

private:
    /// The calendar is made anew for each visit.
    void DismissCalendar();
    void ShowHelp();
    Ref<WBNDailyChallengeVictoryAnimation> Banner();

    Ref<WBNDailyChallengeController> calendar;
    Ref<WBNDailyChallengeVictoryAnimation> banner;
    DateTime dealtDate;
};

/// Adds the buttons of the daily challenge when the scene has one.
void AddDailyChallengeDemos(ShowcaseUIManager& argUI);
