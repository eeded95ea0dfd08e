// The leagues of the showcase, whose league games are the showcase's own game dealt from the hub. Its scene is
// "showcase/leagues".

#include "events/leagues/WBNLeaguesManager.h"
#include "events/leagues/WBNLeaguesPointsTallyBadge.h"
#include "events/leagues/WBNLeaguesResultsHeaderView.h"
#include "events/leagues/WBNLeaguesUIManager.h"
#include "events/leagues/WBNLeaguesViewText.h"
#include "goals/model/WBNGoalTrigger.h"
#include "host/ShowcaseUIManager.h"

namespace {

ShowcaseUIManager& UI() {
    return *KRTUIManager::instance().As<ShowcaseUIManager>();
}

/// One side of a league game.
struct ShowcasePlayer : WBNILeaguesPlayer {
    // The score is fixed at construction; EndGame builds both sides only once the outcome is
    // known.
    ShowcasePlayer(int argScore, bool argIsHuman) : score(argScore), isHuman(argIsHuman) {}
    int GetTotalScore() const override { return score; }
    bool IsHumanPlayer() const override { return isHuman; }

    int score;
    bool isHuman;
};

}  // namespace

/// A league game of the showcase is its game, dealt from the hub; its results are a header and the points that fly
/// from it to the hub.
class ShowcaseLeaguesManager : public WBNLeaguesManager {
public:
    void DoFirstUpdate() override {
        // Subscribed ahead of the base class's first update, so no game event raised during it is
        // missed.
        UI().onGameEvent += Bind(this, &ShowcaseLeaguesManager::HandleGameEvent);
        WBNLeaguesManager::DoFirstUpdate();
    }

    /// Under the demonstrations, hidden until a game ends.
    void SetResults(const Ref<WBNLeaguesResultsHeaderView>& argResults) {
        // Must be called before the first league deal, because dealing and ending a game both use
        // the header unchecked. The two lookups go by object name, so the prefab has to keep
        // "Points" with a "Label" beneath it.
        results = argResults;
        resultsPoints = results->sceneObject().FindDescendant("Points")->GetComponent<Image>();
        resultsPointsLabel = results->sceneObject().FindDescendant("Points/Label")->GetComponent<Text>();
    }

    void DealNextLeaguesGame() override {
        results->sceneObject().SetActive(false);
        // Raised only around Deal, so that a dealt event arriving during the call is recognised as
        // the league's. A deal started elsewhere finds it false, and HandleGameEvent then clears
        // both league flags.
        isDealing = true;
        UI().Deal();
        isDealing = false;
        // Set here as well, so the flags hold even if no dealt event arrives before Deal returns.
        isPlaying = isLeagueDeal = true;
        const auto opponents = GetActiveOpponentParticipants();
        UI().Report("dealt against " + (opponents.empty() ? std::string("nobody") : opponents.front()->name));
    }
    void ResumeGame() override { UI().Report("resumed"); }
    bool IsLeaguesGameActive() const override { return isPlaying; }
    bool IsCurrentDealLeaguesGame() const override { return isLeagueDeal; }
    void ShowAvatarSelectorView() override { UI().Report("choosing a face"); }
    std::string GetUsersCurrentName() const override {
        return LocStringExtentions::Get(LocKey::WBN_LEAGUES_PARTICIPANT_NAME_YOU);
    }
    std::shared_ptr<Sprite> GetUsersCurrAvatar() const override { return Sprite::Find("leagues/avatar_0"); }
    std::shared_ptr<Sprite> GetAvatarForUniqueBotId(int argBotId) const override {
        // An id that the configuration does not know gives a null sprite.
        const auto* bot = FindParticipantDefinitionFromConfig(argBotId);
        return bot ? bot->avatar : nullptr;
    }

private:
    // A dealt event decides whether the new game belongs to the league. While a league game is on,
    // any other event ends it: a win trigger counts as won, everything else as lost. Outside a
    // league game such events are ignored.
    void HandleGameEvent(const WBNGoalTrigger& argTrigger) {
        if (WBNGoalTrigger::Is<WBNGoalTriggerGameDealt>(&argTrigger)) {
            isPlaying = isLeagueDeal = isDealing;
        } else if (isPlaying) {
            EndGame(WBNGoalTrigger::Is<WBNGoalTriggerGameWon>(&argTrigger));
        }
    }

    /// Shows the results of the game, and then the hub.
    void EndGame(bool argWon) {
        // The bot's score of 1 lies between the human's two possible scores, so a win is 2 to 1, a
        // loss 0 to 1, and a tie cannot occur.
        const ShowcasePlayer human(argWon ? 2 : 0, true), bot(1, false);
        const WBNILeaguesPlayer* players[] = {&human, &bot};
        // Must precede the reading of pointsReceivedInLastGame and the rank below, which are to
        // describe this game. The array points at the two locals above, so it is valid only until
        // this method returns.
        UpdateLeaguesPointsForGameResult(players);
        OnLeaguesGameCompleted();
        // Cleared after the completion call, so IsLeaguesGameActive is still true during it.
        // isLeagueDeal stays set until the next deal, so the deal still counts as the league's
        // when the end of the flow is announced below.
        isPlaying = false;

        const int points = GetHumanPlayerParticipantData()->pointsReceivedInLastGame;
        results->sceneObject().SetActive(true);
        results->Populate(Bind(this, [](bool argLeft) { UI().Report(argLeft ? "left page" : "right page"); }));
        results->SetHeaderLabel(argWon ? "You won the match!" : "You lost the match.");
        resultsPointsLabel->setText(WBNLeaguesViewText::SignedPoints(points));
        UI().Report(Format("{0} {1} points, rank {2}", argWon ? "won" : "lost",
                           WBNLeaguesViewText::SignedPoints(points),
                           GetHumanPlayerParticipantData()->currentRankInTier));
        // Without a badge the points appear only in the header and the report, and nothing flies
        // to the hub.
        if (const auto& badge = uiManager->leaguesPointsTallyBadge) {
            badge->SetPointsTallyBadgePoints(points);
            badge->InitiateBadgeTransitionWithOriginImage(resultsPoints);
        }
        OnEndGameFlowFinishedForLeaguesDeal();
    }

    Ref<WBNLeaguesResultsHeaderView> results;
    Ref<Image> resultsPoints;
    Ref<Text> resultsPointsLabel;
    bool isPlaying = false;
    bool isLeagueDeal = false;
    bool isDealing = false;
};

REGISTER_COMPONENT(ShowcaseLeaguesManager);

void ShowcaseUIManager::AddLeaguesDemos() {
    const Ref<ShowcaseLeaguesManager> leagues = WBNLeaguesManager::instance().As<ShowcaseLeaguesManager>();
    if (!leagues) {
        return;
    }
    // Done before the button that opens the hub is added, since a deal from the hub needs the
    // header.
    leagues->SetResults(
        Template<WBNLeaguesResultsHeaderView>("showcase/league_results").Instantiate(demoButtons->parent()));
    AddDemo("Leagues", [leagues] { leagues->uiManager->ShowLeaguesHubUI(); });
}
