#pragma once

#include "core/sequences/KRTSequenceQueue.h"
#include "goals/model/WBNGoalTrigger.h"
#include "metaui/manager/WBNStandardUIManager.h"

namespace platform {
class Text;
}
class WBNResourcesBackgroundOption;

/// The standard UI with nothing switched off, over a home screen that has a button for each demonstration. What they
/// report is written below the buttons, where scenarios read it.
///
/// Its game is three buttons, which deal, win and lose and raise `onGameEvent`. An optional feature keeps its
/// demonstrations in a file of its own, ShowcaseFeatureDemos.cpp, as one `AddFeatureDemos` that `DoFirstUpdate` calls
/// and that adds nothing when the scene lacks the feature.
class ShowcaseUIManager : public WBNStandardUIManager {
public:
    void Fields(FieldVisitor& argField) override;
    void DoFirstUpdate() override;
    void DoUpdate(KRTTimeVals argTimeVals) override;
    void OnDestroy() override;
    const WBNStandardLazyLoadingDefinitions& prefabDefs() const override { return *definitions; }
    std::string GetMessageBoxAppIcon() override { return "img_messagebox_happy_king"; }

    /// Adds a button, whose object has the label as its name.
    Ref<Transform> AddDemo(const std::string& argLabel, Action argAction);
    /// Adds to the reports, which are joined by commas and cleared when a demonstration starts.
    void Report(const std::string& argWhat);
    void ClearReports();
    Action Reporting(const std::string& argWhat);
    void Play(KRTSequenceQueue::Step argStep);

    bool isPlaying() const { return _isPlaying; }
    int numGamesWon() const { return _numGamesWon; }
    /// Starts a game, which the features may also do.
    void Deal();
    /// A game is dealt, won or lost.
    KRTEvent<const WBNGoalTrigger&> onGameEvent;

protected:
    void SetUpHeader() override;
    void SetupToastSystem() override;
    WBNListViewEntries GetSettingsMenuEntries() override;
    WBNListViewEntries GetStatisticsMenuEntries() override;
    void HandleResetStatistics() override { gamesWon = 0; }

private:
    void AddGameDemos();
    void EndGame(const WBNGoalTriggerGameOver& argOutcome);
    void AddDialogDemos();
    void AddHudDemos();
    void AddGoalsDemos();
    /// In a scene with leagues, in their own file.
    void AddLeaguesDemos();
    void AddWeeklyDemos();
    void ShowFullMessageBox();
    void ShowLog();
    void ShowObjective();
    void AddResultsDemos();
    void ShowResults(bool argIsRanked);
    void ShowAvatarSelector();
    void ShowCustomizePicker();
    void ShowBackdrop(const WBNResourcesBackgroundOption& argBackground);

    std::shared_ptr<WBNStandardLazyLoadingDefinitions> definitions;
    Ref<Transform> demoButtons;
    Ref<Text> reports;
    KRTSequenceQueue sequences;
    /// What the avatar selector and the customization picker have chosen.
    struct Choices;
    std::shared_ptr<Choices> choices;

    // What the lists show and change.
    bool isSoundOn = true;
    bool isLeftHanded = false;
    int speed = 1;
    int gamesWon = 1234;
    bool _isPlaying = false;
    int _numGamesWon = 0;
};
