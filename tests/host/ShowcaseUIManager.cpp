/*
 * Builds a home screen of buttons, each starting one demonstration of the standard UI, and writes
 * what happens into a single line of text. DoFirstUpdate adds the buttons group by group through
 * AddDemo, whose click handler empties the reports and then runs the action; callbacks made by
 * Reporting append to them later. Sequences go through Play into a queue that DoUpdate advances
 * and OnDestroy abandons. The game itself is a flag and a count, changed by Deal, Win and Lose and
 * announced through onGameEvent. The settings and statistics lists work on the manager's own
 * members through closures.
 */
#include "host/ShowcaseUIManager.h"

#include "host/ShowcaseDailyDemos.h"
#include "host/ShowcaseMenuDemos.h"
#include "metaui/header/WBNHeaderController.h"
#include "metaui/header/WBNSetHudVisibleSequence.h"
#include "metaui/hints/WBNHintsBannerController.h"
#include "metaui/list/WBNListViewEntryModels.h"
#include "metaui/log/WBNLogViewController.h"
#include "metaui/messagebox/WBNMessageBoxController.h"
#include "metaui/prompts/WBNStandardAppRaterUIProvider.h"
#include "metaui/toasts/WBNToastController.h"
#include "metaui/toasts/WBNToastSystem.h"
#include "metaui/victory/WBNVictoryAnimation.h"
#include "metaui/victory/WBNVictoryAnimationSequence.h"
#include "metaui/victory/WBNWinningAnimationSelector.h"
#include "metaui/victory/WBNWinningSequence.h"
#include "platform/text/Text.h"
#include "ui/assets/KRTResourcesAssetLoader.h"
#include "ui/widgets/KRTButton.h"
#include "ui/widgets/KRTHotSwappers.h"

REGISTER_COMPONENT(ShowcaseUIManager);

namespace {

using HeaderButton = WBNHeaderController::HeaderButton;

// Appends a new row and returns it, so the caller can fill in the rest after it is in the list;
// both hold the same object. The argument becomes the ID and also the text, in name or, for models
// without one, in header. A model with neither member gets the ID alone, which the requires tests
// settle at compile time.
template <typename Model>
std::shared_ptr<Model> AddRow(WBNListViewEntries& argRows, const std::string& argName) {
    const auto row = std::make_shared<Model>();
    row->ID = argName;
    if constexpr (requires { row->name; }) {
        row->name = argName;
    } else if constexpr (requires { row->header; }) {
        row->header = argName;
    }
    argRows.push_back(row);
    return row;
}

}  // namespace

void ShowcaseUIManager::Fields(FieldVisitor& argField) {
    WBNStandardUIManager::Fields(argField);
    argField("definitions", definitions);
    argField("demoButtons", demoButtons);
    argField("reports", reports);
}

void ShowcaseUIManager::DoFirstUpdate() {
    WBNStandardUIManager::DoFirstUpdate();
    // AddDemo puts its buttons under demoButtons as the calls come, so the order here is the order
    // of the groups.
    AddGameDemos();
    AddDialogDemos();
    AddHudDemos();
    AddGoalsDemos();
    AddMenuDemos(*this);
    AddDailyChallengeDemos(*this);
    AddLeaguesDemos();
    AddWeeklyDemos();
    AddResultsDemos();
}

void ShowcaseUIManager::DoUpdate(KRTTimeVals argTimeVals) {
    WBNStandardUIManager::DoUpdate(argTimeVals);
    // Steps handed to Play advance through this call, once per update.
    sequences.DoUpdate(argTimeVals);
}

Ref<Transform> ShowcaseUIManager::AddDemo(const std::string& argLabel, Action argAction) {
    const auto button = Template<KRTButton>("widgets/blue_button").Instantiate(demoButtons);
    button->sceneObject().setName(argLabel);
    button->label->setText(argLabel);
    // The reports are emptied before the action runs, so what it reports at once is kept. A
    // callback still pending from an earlier demonstration can add to the new line.
    button->onClick += Bind(this, [this, argAction] {
        reports->setText("");
        argAction();
    });
    return button->transform();
}

void ShowcaseUIManager::ClearReports() {
    reports->setText("");
}

void ShowcaseUIManager::OnDestroy() {
    // The queue is abandoned before the base tears down, since its steps can hold parts of the UI,
    // such as youWinAnimUI.
    sequences.Abandon();
    WBNStandardUIManager::OnDestroy();
}

void ShowcaseUIManager::Report(const std::string& argWhat) {
    // The separator goes in only after a first report: "first" and then "gone" reads "first,
    // gone".
    reports->setText(reports->text().empty() ? argWhat : reports->text() + ", " + argWhat);
}

Action ShowcaseUIManager::Reporting(const std::string& argWhat) {
    // The text is copied into the action, which may run long after the caller's string has gone.
    return Bind(this, [this, argWhat] { Report(argWhat); });
}

// Starts the queue only when it is idle. A step that arrives during a run just joins the queue and
// brings no callback of its own.
void ShowcaseUIManager::Play(KRTSequenceQueue::Step argStep) {
    sequences.Enqueue(std::move(argStep));
    if (!sequences.IsSequencePlaying()) {
        sequences.BeginSequences(Reporting("played"));
    }
}

void ShowcaseUIManager::AddGameDemos() {
    AddDemo("Deal", Bind(this, &ShowcaseUIManager::Deal));
    AddDemo("Win", [this] {
        // Counted before the event goes out, so a listener that asks numGamesWon() already sees
        // this win. The statistics list shows gamesWon, a separate number that this leaves alone.
        ++_numGamesWon;
        EndGame(WBNGoalTriggerGameWon());
    });
    AddDemo("Lose", [this] { EndGame(WBNGoalTriggerGameLost()); });
}

void ShowcaseUIManager::Deal() {
    _isPlaying = true;
    onGameEvent.Trigger(WBNGoalTriggerGameDealt());
}

// The flag drops before the event is raised, so a listener that asks isPlaying() hears that the
// game is over. Deal keeps the same order: flag first, then event.
void ShowcaseUIManager::EndGame(const WBNGoalTriggerGameOver& argOutcome) {
    _isPlaying = false;
    onGameEvent.Trigger(argOutcome);
}

void ShowcaseUIManager::AddDialogDemos() {
    AddDemo("Question", [this] {
        // Each callback reports a different word, so the line tells which of them ran and in what
        // order.
        ShowMessageBox({.headerText = "Light the lantern?",
                        .bodyText = "The garden is getting dark.",
                        .iconResourceName = "img_messagebox_warning",
                        .button1Text = "Not now",
                        .button1Action = Reporting("first"),
                        .button2Text = "Light it",
                        .button2Color = KRTMessageBoxConfig::GOLD,
                        .button2Action = Reporting("second"),
                        .cancelAction = Reporting("cancelled"),
                        .dismissAction = Reporting("leaving"),
                        .dismissCompleteAction = Reporting("gone")});
    });
    AddDemo("Form", Bind(this, &ShowcaseUIManager::ShowFullMessageBox));
    AddDemo("Rating", [this] {
        WBNStandardAppRaterUIProvider().ShowInGameAppRaterPrompt(
            [this](bool argRated, bool argNever) { Report(Format("rated {0} never {1}", argRated, argNever)); });
    });
    AddDemo("Waiting", [this] { ShowLoadingIndicator(Reporting("stopped waiting")); });
    AddDemo("Log", Bind(this, &ShowcaseUIManager::ShowLog));
}

// Configures the whole box before showing it. Save starts switched off because no text has been
// entered yet; after that the input callback decides. The limit of 8 matches the hint's eight
// letters.
void ShowcaseUIManager::ShowFullMessageBox() {
    const auto box = CreateMessageBox();
    box->SetMainText(R"(<link="rules"><u>Read the rules first</u></link>)")
        .EnableTouchOnTextLinks({{"rules", Bind(this, [this] { ShowInternetConnectionRequired(); })}})
        .SetSecondaryText("Name your fox", "Eight letters at most")
        .SetCheckBox("Remember it", true)
        .SetTextLink("Skip this", Reporting("skipped"))
        .SetCancelable(false)
        .SetButton1(
            "Save", [this, box] { Report("saved " + box->GetInputFieldText()); }, WBNMessageBoxButtonColor::Green)
        .SetButton1Interactable(false);
    box->SetInputFieldActive(true);
    box->SetInputFieldCharacterLimit(8);
    box->SetInputErrorText("It needs a name");
    // Button and error text move in opposite directions: "" switches the button off and the error
    // on, "Rex" the reverse.
    box->SetInputField(InputField::ContentType::Alphanumeric, [box](const std::string& argText) {
        box->SetButton1Interactable(!argText.empty()).SetInputErrorTextActive(argText.empty());
    });
    ShowView(box);
}

void ShowcaseUIManager::ShowLog() {
    const auto log = InstantiateMultiLayoutUI<WBNLogViewController>(prefabDefs().debugLogViewPath);
    log->delOnDoneButtonPressed = [this, log] { DismissView(log); };
    ShowView(log);
    // The statements are set after the view is shown, so the entries are loaded explicitly, and
    // for each layout, not just the one on screen. The last statement spans ten lines, a long
    // entry beside two short ones.
    log->logStatements = {"Lantern lit", "Garden loaded", "Trace:\n1\n2\n3\n4\n5\n6\n7\n8\n9"};
    log->ForEachLayout(&WBNLogViewElements::LoadEntries, log->logStatements);
}

void ShowcaseUIManager::AddHudDemos() {
    AddDemo("Toasts", [this] {
        // The first toast has an icon and an action that dismisses the current toast; the second
        // has a null icon and an empty action. Their report words differ, so the line shows which
        // of them called back.
        const auto icon = KRTResourcesAssetLoader::LoadAsset<Texture>("icons/trophy");
        toastSystem->EnqueueToast(std::make_shared<WBNToastBaseConfig>(
            "A trophy is waiting", icon, 60, [this] { toastSystem->DismissCurrentToast(); }, Reporting("toast 1"),
            true));
        toastSystem->EnqueueToast(
            std::make_shared<WBNToastBaseConfig>("Well done", nullptr, 1, Action(), Reporting("toast 2")));
    });
    AddDemo("Hint",
            [this] { hintBanner->ShowBannerWithText("Match four in a row", 0.2f, 1, 0.2f, Reporting("hint faded")); });
    AddDemo("Objective", Bind(this, &ShowcaseUIManager::ShowObjective));
    // The target state is worked out at the press, as the opposite of the header's state then, and
    // not when the step gets its turn in the queue.
    AddDemo("HUD", [this] { Play(std::make_shared<WBNSetHudVisibleSequence>(!header->sceneObject().activeSelf())); });
    // Gives two buttons, "Victory" for false and "Record" for true. The flag is captured by value,
    // because the loop variable is gone by the time a button is pressed.
    for (const bool isRecord : {false, true}) {
        AddDemo(isRecord ? "Record" : "Victory", [this, isRecord] {
            Play(std::make_shared<WBNVictoryAnimationSequence>(youWinAnimUI, "You win!", "12,400 points", isRecord,
                                                               isRecord, youWinStandardFontSize,
                                                               youWinSmallerFontSize));
        });
    }
    AddDemo("Fireworks", [this] {
        const auto list = LoadAsset<WBNWinningAnimationsListSO>("tuning/winning_animations");
        // The choice is made at each press, so pressing again can play a different animation.
        Play(WBNWinningAnimationSelector(list->WinningAnimationBaseSos(), false).CreateRandomAnimation());
    });
}

// The content goes in before the two effects start, so they play over finished text and images.
// The achieved state is set before the intro too.
void ShowcaseUIManager::ShowObjective() {
    header->SetHeaderContentMode(WBNHeaderController::HeaderContentMode::Objective);
    header->SetObjectiveDescriptionText("Collect ten stars");
    header->SetObjectiveStatHeaderText("Stars");
    header->SetObjectiveStatHeaderImage(Texture::Find("icons/star"));
    header->SetObjectiveStatText("10/10");
    const KRTStringBackedTextureAsset lantern("icons/lantern");
    header->SetObjectiveDecorationImages(lantern, lantern);
    header->SetObjectiveDescriptionAchievedState(true);
    header->PlayObjectiveIntroAnimation();
    header->PlayObjectiveAchievedEffect();
}

// The base sets the header up first, then the fields and callbacks are added. The figures are
// fixed text, which winning or losing does not change.
void ShowcaseUIManager::SetUpHeader() {
    WBNStandardUIManager::SetUpHeader();
    header->AddField(0, "Score", "12,400");
    header->AddField(1, "Time", "2:05");
    header->AddField(2, "Moves", "31");
    header->SetStatsContainerVisiblity(true, false);
    header->SetButtonCallback(HeaderButton::Left, Bind(this, [this] { ShowSettingsMenu(); }));
    header->SetButtonCallback(HeaderButton::Right, Bind(this, &ShowcaseUIManager::ShowStatisticsMenu));
}

void ShowcaseUIManager::SetupToastSystem() {
    // Initialised before the toast type is registered. Both demonstration toasts are
    // WBNToastBaseConfig objects, so this one prefab serves them.
    toastSystem->Init(this);
    toastSystem->AddToastSupport<WBNToastBaseConfig>(
        *prefabDefs().basicToastUi.LoadFromResources<Template<WBNToastController>>());
}

// Builds new rows at each call. Their closures read and write the manager's members, not copies,
// so rebuilt rows come back with the current values.
WBNListViewEntries ShowcaseUIManager::GetSettingsMenuEntries() {
    WBNListViewEntries rows;
    const auto statistics = AddRow<WBNListViewEntryModelLink>(rows, "Your record");
    statistics->description = "Wins and streaks";
    statistics->onSelected = Bind(this, &ShowcaseUIManager::ShowStatisticsMenu);
    statistics->iconImageBank = std::make_shared<KRTHotSwapImageBank>();
    statistics->iconImageBank->items = {Sprite::Find("icons/trophy")};
    // The bank holds one sprite, so 0 is its only index.
    statistics->iconImageIndex = 0;
    AddRow<WBNListViewEntryModelLink>(rows, "Small print")->onSelected =
        Bind(this, &ShowcaseUIManager::ShowLegalSettings);
    AddRow<KRTListViewEntryModelSpacer>(rows, "Gap");

    AddRow<WBNListViewEntryModelHeader>(rows, "Playing");
    const auto sound = AddRow<WBNListViewEntryModelToggle>(rows, "Sound");
    sound->getCheckBoxValue = [this] { return isSoundOn; };
    // The assignment inside Format stores the new value and passes it on to the report in one
    // step.
    sound->setCheckBoxValue = [this](bool argIsOn) { Report(Format("sound {0}", isSoundOn = argIsOn)); };
    const auto pace = AddRow<WBNListViewEntryModelToggleGroup>(rows, "Speed");
    pace->multiSelectionOptions = {"Slow", "Normal", "Fast"};
    // An index into the three options above: the initial 1 is "Normal", and picking "Fast" stores
    // 2 and reports "speed 2".
    pace->getSelection = [this] { return speed; };
    pace->setSelection = [this](int argIndex) { Report(Format("speed {0}", speed = argIndex)); };

    AddRow<WBNListViewEntryModelHeader>(rows, "Hands")->isCollapsed = true;
    for (const bool isLeft : {true, false}) {
        const auto hand = AddRow<WBNListViewEntryModelToggle>(rows, isLeft ? "Left-handed" : "Right-handed");
        hand->displayAsRadioButton = true;
        // Both rows show one flag, so exactly one of them is marked at a time.
        hand->getCheckBoxValue = [this, isLeft] { return isLeftHanded == isLeft; };
        hand->setCheckBoxValue = [this, isLeft](bool argIsOn) {
            // The comparison is made first and its result stored: Left-handed on gives true,
            // Right-handed on gives false, and Right-handed off gives true.
            Report(Format("left {0}", isLeftHanded = isLeft == argIsOn));
            HandleHandednessChanged(isLeftHanded ? KRTHandedness::Left : KRTHandedness::Right);
            // The press also changes what the other row should show, so the menu is refreshed once
            // the flag is stored.
            RefreshSettingsMenu();
        };
    }
    return rows;
}

WBNListViewEntries ShowcaseUIManager::GetStatisticsMenuEntries() {
    WBNListViewEntries rows;
    AddRow<WBNListViewEntryModelHeader>(rows, "All time")->isCollapsible = false;
    // A function, not a finished text, so the number is read and formatted when asked for: 1234
    // becomes "1,234" where commas group thousands, and 0 after a reset.
    AddRow<WBNListViewEntryModelStat>(rows, "Games won")->stat = [this](const Culture& argCulture) {
        return ToText(gamesWon, "N0", argCulture);
    };
    return rows;
}
