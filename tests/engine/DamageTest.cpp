/*
 * Plays steps of the engine on small boards drawn as text and checks what hits do to pieces, goals
 * and score. A test draws a board with Make, adds with Put what the letters cannot show, and
 * compares the picture or the hit points afterwards. Step and AfterStep leave their board as it
 * was and give the outcome on another, which is why many tests change one detail and step the same
 * board again. GoLive changes how specials and spawns behave from that point on, so its place
 * within a test matters.
 */
#include "engine/logic/LumCascadeSimulator.h"
#include "engine/logic/LumEngineLogicApplyDamage.h"
#include "engine/logic/LumEngineLogicHints.h"
#include "platform/base/Range.h"
#include "support/EngineTest.h"

namespace Lumara {
namespace {

using namespace TextBoard;
using DamageTest = EngineTest;

// Tap only sets the special off. Its damage comes with the step that the test takes next, so
// goals, a swap or a live game can still be arranged in between.
struct SpecialTest : EngineTest {
    static Board Tap(const Rows& argRows, Vector2Int argCell) {
        const Board board = Make(argRows);
        board->AttemptToTriggerSpecialAt(argCell);
        return board;
    }
};

/// 0 when it is gone.
int HpAfter(const LumCascadeInfoPtr& argStep, const LumObjectPtr& argObject) {
    // The step works on a board of its own, where pieces keep their instance IDs; the pointer
    // passed in still shows the hit points from before.
    const LumObjectPtr after = argStep->levelState->GetObjectById(argObject->instanceID());
    return after ? after->hp() : 0;
}

TEST_F(DamageTest, OnlyTheExposedLayersOfACellAreHit) {
    const Board board = Make({"hRYGb"});
    const LumObjectList grass{Put(board, 201, {1, 0}), Put(board, 201, {2, 0}), Put(board, 201, {3, 0}),
                              Put(board, 201, {4, 0})};
    const LumObjectPtr vine = Put(board, 151, {2, 0});
    const LumObjectPtr hiddenVine = Put(board, 151, {3, 0});
    const LumObjectPtr cover = Put(board, 251, {3, 0});
    board->AttemptToTriggerSpecialAt({0, 0});

    const auto step = Step(board);
    EXPECT_EQ(Picture(*step->levelState), Rows{"..YG."});
    // The bare red gem lets the hit through to its grass. The vine takes it for the yellow gem,
    // the cover takes it for all beneath it, the second vine included, and the box is destroyed
    // but shields its grass.
    const std::vector<std::pair<LumObjectPtr, int>> expected{
        {grass[0], 0}, {grass[1], 1}, {grass[2], 1}, {grass[3], 1}, {vine, 0}, {hiddenVine, 1}, {cover, 0}};
    for (const auto& [object, hp] : expected) {
        EXPECT_EQ(HpAfter(step, object), hp) << object->ToString() << " in column " << object->position().x;
    }
}

TEST_F(DamageTest, AnObstacleTakesOneHitFromEachGroupBesideIt) {
    const Board board = Make({"RRRw", "....", "....", "YYY."});
    const LumObjectPtr box = Put(board, 123, {0, 1});
    const auto step = Step(board);
    EXPECT_EQ(HpAfter(step, box), 1);
    // The w stands right beside the red match and stays, as a hit from beside a match passes over
    // it.
    EXPECT_EQ(Picture(*step->levelState)[0], "...w");
}

TEST_F(DamageTest, BesideAMatchOnlyObstaclesAndPiecesThatCountEveryHitAreHit) {
    const Board board = Make({"RRR.", "YhB."});
    const LumObjectPtr box = Put(board, 123, {3, 0});
    // No gem counts every hit, but a piece that did would count one from beside a match too.
    LumObjectDefinition countsEveryHit = *board->PeekBaseObjectAt({2, 1})->definition();
    countsEveryHit.uniqueKey = LumEngineConstants::MINI_CARD_PACK_KEY;
    countsEveryHit.onDamageReduceHP = false;
    board->GetGemAt({2, 1})->SetGemDefinition(countsEveryHit);

    const auto step = Step(board);
    std::vector<std::pair<Vector2Int, LumObjectDamageType>> hits;
    for (const ApplyDamageData& damage : step->allDamageInfo) {
        hits.emplace_back(damage.damagePosition, damage.damageType);
    }
    using enum LumObjectDamageType;
    // Compared in order, matched cells ahead of those beside them. The yellow gem and the arrow in
    // the second row touch the match too, yet have no entry.
    EXPECT_EQ(
        hits,
        (std::vector<std::pair<Vector2Int, LumObjectDamageType>>{
            {{0, 0}, Match}, {{1, 0}, Match}, {{2, 0}, Match}, {{2, 1}, NeighborMatch}, {{3, 0}, NeighborMatch}}));
    EXPECT_TRUE(step->specialsActivated.empty()) << "the special beside the match is not set off";
    EXPECT_EQ(HpAfter(step, box), box->hp() - 1);
}

TEST_F(DamageTest, APieceThatSaysAHitCannotHurtItIsLeftAloneByEveryHitOfTheKind) {
    using enum LumObjectDamageType;
    int numSpared = 0;
    int numGemsHurtBesideAMatch = 0;
    for (const auto& data : LumObjectDefinitionLibrary::Current().objectDataList()) {
        const LumObjectDefinition& definition = data->definition;
        if (definition.category == LumObjectCategory::Invalid) {
            continue;
        }
        // Each tier as the piece reaches it, and the piece once destroyed.
        for (int hp = definition.startHP; hp >= 0; --hp) {
            for (const LumObjectDamageType type : {Match, NeighborMatch, Special, Booster, LockKey, ConditionClear}) {
                // No source, and gems of every colour, keys too, as the sources of hits.
                for (const int sourceKey : {-1, 0, 1, 2, 3, 4, 901}) {
                    // A new board for each case, with room around {1, 1} for a piece of several
                    // cells and {0, 0} left free for the source.
                    const Board board = Make({"....", "....", "....", "...."});
                    const LumObjectPtr piece = LumObjectBase::CreateInstanceFromDefinition(definition);
                    piece->SetPosition({1, 1});
                    ASSERT_TRUE(board->AddObject(piece)) << definition.uniqueKey;
                    piece->SetHP(hp);
                    // The colours that a tinted piece wants.
                    piece->AssignDynamicData(*board);
                    // The piece is told the kind of hit but not its source, so a yes promises
                    // nothing, as with an obstacle that wants another colour. Only refusals are
                    // put to the test.
                    if (piece->CanBeHurtBy(type)) {
                        numGemsHurtBesideAMatch += type == NeighborMatch && piece->IsGem();
                        continue;
                    }
                    ++numSpared;
                    const LumObjectPtr source = sourceKey < 0 ? nullptr : Put(board, sourceKey, {0, 0});
                    // Comparing the text of the whole board also catches a side effect on the
                    // source or on anything else that is saved.
                    const std::string before = board->ToString();
                    const ApplyDamageData damage{
                        .sourceObject = source, .targetObject = piece, .damagePosition = {1, 1}, .damageType = type};
                    EXPECT_FALSE(piece->ApplyDamage(*board, damage).wasObjectDamaged())
                        << definition.uniqueKey << " at " << hp << " by " << sourceKey;
                    EXPECT_EQ(board->ToString(), before) << definition.uniqueKey << " at " << hp;
                }
            }
        }
    }
    // Without this the test would pass even if no piece ever refused a hit.
    EXPECT_GT(numSpared, 0);
    EXPECT_EQ(numGemsHurtBesideAMatch, 0) << "beside a match, hits pass over every gem";
}

TEST_F(DamageTest, TintedObstaclesAndChestsWantTheirColours) {
    const Board board = Make({"GGG", "..."});
    const auto tint = [&](int argKey, int argColumn, std::vector<int> argColors) {
        const auto obstacle = Put(board, argKey, {argColumn, 1})->AsObstacle();
        obstacle->SetColorConstraints(std::move(argColors));
        return obstacle;
    };
    const auto redBox = tint(111, 0, {0});
    const auto greenBox = tint(111, 1, {2});
    tint(552, 2, {3, 2});

    const auto step = Step(board);
    EXPECT_EQ(HpAfter(step, redBox), 1);
    EXPECT_EQ(HpAfter(step, greenBox), 0);
    // The chest wanted 3 and 2. The green match, colour 2, strikes off its own and leaves the
    // other to be met.
    EXPECT_EQ(step->levelState->PeekBaseObjectAt({2, 1})->AsObstacle()->colorConstraints(), std::vector{3});

    // Two colours are more than this box with its one hit point can take, so the call logs an
    // error and the box keeps the colour it had.
    redBox->SetColorConstraints({1, 2});
    log.ExpectError("Cannot assign more color constraints than necessary to an object.");
    EXPECT_EQ(redBox->colorConstraints(), std::vector{0});
}

TEST_F(DamageTest, AClosedCardBoxHandsOnItsColourAndItsCardsCountOneAHit) {
    const Board board = Make({"RRR", "..-", "RRR"});
    const auto closed = Put(board, 511, {0, 1})->AsObstacle();
    closed->TakeColorConstraints({0});
    closed->SetOnDestroyedReplacementObjectUniqueKey(514);
    Put(board, 503, {1, 1});
    LumEngineLogic::PopulateLevelMetadata(*board, nullptr);
    EXPECT_EQ(board->GetNumLevelGoalValuesRemaining(), 7);

    const auto step = Step(board);
    const auto opened = step->levelState->PeekBaseObjectAt({0, 1})->AsObstacle();
    EXPECT_EQ(opened->colorConstraints(), std::vector{0});
    EXPECT_EQ(opened->hp(), 3) << "immune to the second group";
    // Both counted cards come from the piece in the middle, which each red group hits once. The
    // box spends the first group's hit on opening and ignores the second.
    EXPECT_EQ(step->levelState->levelGoals, (std::vector<LumLevelGoal>{{501, 6, 2}}));
}

TEST_F(DamageTest, AnOnClearKeyIsChosenLateAndAnUnknownOneSpawnsNothing) {
    const Board board = Make({"RRR", ".-Y"});
    const LumObjectPtr ball = Put(board, 801, {0, 1});
    // With the red match gone, the yellow gem is the only one left, so the rainbow that the ball
    // spawns takes its place.
    EXPECT_EQ(AfterStep(board), (Rows{"...", ".-*"}));
    ball->SetOnClearReplacementObjectUniqueKey(999);
    EXPECT_EQ(AfterStep(board), (Rows{"...", ".-Y"}));
}

TEST_F(DamageTest, ATriggeredReplacementIsRecordedOnlyInALiveGame) {
    const Board board = Make({"RRR.wwY"});
    Put(board, 811, {3, 0})->AssignDynamicData(*board);
    EXPECT_FALSE(Step(board)->DidAnyObjectsSpawn());
    EXPECT_EQ(AfterStep(board), Rows{"......Y"});
    // Outside a live game the piece goes off and leaves its cell empty. From here on the same step
    // also puts a bomb there.
    GoLive();
    EXPECT_TRUE(Step(board)->DidAnyObjectsSpawn());
    EXPECT_EQ(AfterStep(board), Rows{"...o..Y"});
}

TEST_F(DamageTest, MeetingTheCardGoalClearsEveryPack) {
    const Board board = Make({"RRR.-."});
    Put(board, 1060, {3, 0});
    Put(board, 1060, {5, 0});
    board->levelGoals = {{1060, 2}};
    EXPECT_EQ(AfterStep(board), Rows{"...?-?"});
    board->levelGoals = {{1060, 2, 1}};
    // One pack is counted already, so the single hit meets the goal of two. That clears the pack
    // behind the gap as well, which the match does not touch.
    EXPECT_EQ(AfterStep(board), Rows{"....-."});
}

TEST_F(DamageTest, AGateOpensWhenItsSubGoalIsMet) {
    const Board board = Make({"RRR-..", "----.."});
    const LumObjectPtr gate = Put(board, 1090, {4, 0});
    gate->SetSubGoal(LumLevelGoal{0, 4});
    // The gap keeps the match away from the gate, so only the count can open it. The level has no
    // goals of its own: the 1 left is the gate's, 4 reds wanted less 3 matched.
    EXPECT_EQ(Step(board)->levelState->GetNumLevelGoalValuesRemaining(), 1);
    gate->SetSubGoal(LumLevelGoal{0, 3});
    EXPECT_EQ(HpAfter(Step(board), gate), 0);
    gate->SetSubGoal(std::nullopt);
    Put(board, 500, {4, 0});
    EXPECT_EQ(board->GetNumLevelGoalValuesRemaining(), 0) << "neither has anything to count yet";
}

TEST_F(DamageTest, LocksOpenForUncoveredKeysAndADoubleLockNeedsOneOnEachSide) {
    const Board board = Make({"kkk.", "ll.."});
    Put(board, 251, {1, 0});
    Put(board, 903, {2, 1});
    const Board after = Step(board)->levelState;
    // The covered key stays and so does the lock below it. The key above the double lock's left
    // half is spent, but the lock waits for its right half.
    EXPECT_EQ(Picture(*after), (Rows{".k..", ".l??"}));
    Put(after, 901, {2, 0});
    // The left half has had its key, so a second one on that side is not used up.
    EXPECT_FALSE(Step(after)->DidAnythingHappen());
    Put(after, 901, {3, 0});
    // The key on the right completes the double lock, while the spare one on the left is still
    // there.
    EXPECT_EQ(AfterStep(after), (Rows{".kk.", ".l.."}));
    // A board read from its text knows its keys as well.
    const Board read = std::make_shared<LumLevelState>();
    ASSERT_TRUE(ILumSerializableExtensions::LoadDataFromJson(*read, after->ToString()));
    EXPECT_EQ(AfterStep(read), (Rows{".kk.", ".l.."}));
}

TEST_F(DamageTest, MachinesClearOnceTheyHaveMadeEnough) {
    const Board board = Make({"..."});
    const LumObjectPtr machine = Put(board, 1070, {0, 0});
    machine->SetTargetObjectUniqueKey(401);
    board->levelGoals = {{401, 2}};
    // Built on the board itself rather than a copy, so the spawns below change that board
    // directly.
    const auto step = std::make_shared<LumEngineCascadeInfo>(board);
    LumEngineLogic::SpawnAtPosition(step, machine, {1, 0});
    // This goes to the cell that already holds the coin. The board still has one where the goal
    // asks for two, so the machine stays until the third spawn fills another cell.
    LumEngineLogic::SpawnAtPosition(step, machine, {1, 0});
    EXPECT_EQ(Picture(*board), Rows{"?c."});
    LumEngineLogic::SpawnAtPosition(step, machine, {2, 0});
    EXPECT_EQ(Picture(*board), Rows{".cc"});
}

TEST_F(SpecialTest, Patterns) {
    // Rows of w serve as filler: three in a row stay put, and a hit removes them, so the holes
    // show which cells a special reached.
    EXPECT_EQ(AfterStep(Tap({"www", "whw", "www"}, {1, 1})), (Rows{"www", "...", "www"}));
    // From its corner the bomb empties three by three cells, so it reaches two cells each way and
    // the edge cuts off the rest.
    EXPECT_EQ(AfterStep(Tap({"owww", "wwww", "wwww", "wwww"}, {0, 0})), (Rows{"...w", "...w", "...w", "wwww"}));
    // An arrow turns when an arrow along its own line sets it off, and a rainbow ignores both.
    GoLive();
    EXPECT_EQ(AfterStep(Tap({"www", "hh*", "www"}, {0, 1})), (Rows{"w.w", "..*", "w.w"}));
}

TEST_F(SpecialTest, ADeferredSpecialDamagesOnlyItsOwnCell) {
    const Board board = Tap({"wow"}, {1, 0});
    const auto step = LumEngineLogic::GetSingleStepCascadeUpdateActions(*board, false, false);
    EXPECT_EQ(Picture(*step->levelState), Rows{"w.w"});
    // The neighbours are untouched, but the step still reports the bomb as set off, so a caller
    // can tell which blast is outstanding.
    EXPECT_EQ(step->specialsActivated, std::vector{board->PeekBaseObjectAt({1, 0})->AsSpecial()});
}

TEST_F(SpecialTest, WithoutALiveGameSpecialsFireAgainInEveryRound) {
    const Board board = Tap({"h.v", "--h"}, {0, 0});
    const LumObjectPtr wall = Put(board, 453, {1, 0});
    // Outside a live game the first arrow fires again with each round of the chain, enough to
    // break the wall within one step.
    EXPECT_EQ(HpAfter(Step(board), wall), 0);

    GoLive();
    const auto step = Step(board);
    EXPECT_EQ(HpAfter(step, wall), 2);
    std::vector<int> depths;
    std::ranges::transform(step->allDamageInfo, std::back_inserter(depths), &ApplyDamageData::damageDepth);
    // The depth grows along the chain: 0 for what the tapped arrow hits, then one more for each
    // special set off in turn.
    EXPECT_EQ(depths, (std::vector{0, 0, 1, 2}));
}

TEST_F(SpecialTest, ARainbowTakesTheSwappedColourThenAGoalsThenTheCommonest) {
    const Rows rows{"*RYGb", "YBGYR"};
    // No swap and no goal: yellow, with three gems against two red, two green and one blue, is the
    // commonest.
    EXPECT_EQ(AfterStep(Tap(rows, {0, 0})), (Rows{".R.Gb", ".BG.R"}));

    const Board withGoal = Tap(rows, {0, 0});
    withGoal->levelGoals = {{4, 5}, {2, 5}};
    // The first goal's colour, 4, is not on the board, so the second goal's green is taken. The
    // box beside a cleared green gem goes with it.
    EXPECT_EQ(AfterStep(withGoal), (Rows{".RY..", "YB.YR"}));
    withGoal->SwapObjectsAt({0, 0}, {1, 0});
    // The rainbow has changed places with a red gem, and red now comes ahead of the green goal.
    EXPECT_EQ(AfterStep(withGoal), (Rows{"..YG.", "YBGY."}));
}

TEST_F(SpecialTest, AFlyerSetsOffARainbowOnlyInFlight) {
    // On leaving, the flyer hits the cells beside it: both w go, but the rainbow next to it stays.
    EXPECT_EQ(AfterStep(Tap({"wf*", "-w-"}, {1, 0})), (Rows{"..*", "-.-"}));
    const Board board = Tap({"f-c-R", "--*--"}, {0, 0});
    board->levelGoals = {{401, 1}};
    // The coin goal draws the flyer to the rainbow beneath the coin, which goes off and takes the
    // distant red gem.
    EXPECT_EQ(AfterStep(board), (Rows{".-c-.", "--.--"}));
}

TEST_F(SpecialTest, Combinations) {
    // The piece dragged from the second cell lands on the first, where the combination goes off.
    const std::pair<Rows, Rows> cases[] = {
        {{"wwwww", "hvwww", "wwwww"}, {".wwww", ".....", ".wwww"}},
        {{"wwww", "ohww", "wwww", "wwww"}, {"....", "....", "....", "..ww"}},
        {{"wwwwww", "oowwww"}, {".....w", ".....w"}},
        {{"wwwww*", "**wwwc"}, {".....*", ".....c"}},
        {{"--wwwwwR", "*owwwwww"}, {"--www...", "..www..."}},
        {{"---b-b-w", "ff-b---w"}, {"---.-.-w", "..-.---w"}},
        {{"---bw", "fv-ww"}, {"---.w", "..-.w"}},
        {{"---wwwwb", "of-wwwww"}, {"---ww...", "..-ww..."}},
    };
    for (const auto& [before, after] : cases) {
        const Board board = Make(before);
        // 101 is the box drawn as b, which gives flyers something to aim at. Nine are more than
        // any of the boards holds, so the goal stays open.
        board->levelGoals = {{101, 9}};
        EXPECT_TRUE(LumEngineLogicHints::MakeMove(board, LumHint(std::nullopt, {0, 1}, {1, 1})).usedSpecial);
        // MakeMove plays on the board it is given, unlike Step. In the first case row 1 and column
        // 0 are empty, a cross through {0, 1}, where the dragged piece landed.
        EXPECT_EQ(Picture(*board), after);
    }
}

TEST_F(SpecialTest, TheLevelWonBonusSpendsEveryMoveOnACopy) {
    GoLive();
    levelIndex = 7;
    const Board board = Make({"R-Y-G-B-o"});
    const std::string before = board->ToString();
    // Nothing here matches or has been set off, so the counts come back just as they went in.
    EXPECT_EQ(LumCascadeSimulator::SimulateCascade(*board, {.gemsCleared = 5}), LumScoreCounters{.gemsCleared = 5});
    // The bomb in column 8 reaches two cells, as far as the blue gem in column 6: one special and
    // one gem.
    EXPECT_EQ(LumCascadeSimulator::SimulateGameWonCascade(*board).score,
              (LumScoreCounters{.gemsCleared = 1, .specialsCleared = 1, .gemsClearedBySpecialDamage = 1}));
    EXPECT_EQ(board->ToString(), before);

    // Far more moves than the four gems can use; the surplus adds nothing to the counts.
    board->movesRemainingCount = 30;
    const LumSimulationResult bonus = LumCascadeSimulator::SimulateGameWonCascade(*board);
    EXPECT_EQ(bonus.score.specialsCleared, 5) << "one for each gem, and the bomb";
    EXPECT_EQ(bonus.score.gemsClearedBySpecialDamage, 4);
    EXPECT_FALSE(bonus.levelState->ContainsAnySpecials());
}

// A level in play may be loaded with its counts at their most; what play adds keeps them there, so the next save
// holds what was read and the next start has nothing to warn of.
TEST_F(DamageTest, CountsLoadedAtTheirMostStayThereAsPlayAdds) {
    const Board board = Make({"RRR.", "YhB."});
    constexpr int MOST = platform::Ranges::MOST_COUNT;
    LumScoreCounters counters{.gemsCleared = MOST,
                              .obstaclesCleared = MOST,
                              .specialsCleared = MOST,
                              .additionalScore = MOST,
                              .gemsClearedBySpecialDamage = MOST};
    // A gem and an arrow, both destroyed by a special, push at the counts of gems, of specials and
    // of gems cleared by special damage.
    for (const Vector2Int& cell : {Vector2Int{0, 0}, Vector2Int{1, 1}}) {
        counters.UpdateScoreForObjectDestroyed(*board->PeekBaseObjectAt(cell), LumObjectDamageType::Special);
    }
    counters.UpdateScoreWithAdditionalScore(MOST);
    EXPECT_EQ(counters, (LumScoreCounters{MOST, MOST, MOST, MOST, MOST}));
    // The total is made from counts that already stand at the ceiling, so adding them up has to
    // stop there too.
    EXPECT_EQ(counters.GetTotalScore({}), MOST);
}

}  // namespace
}  // namespace Lumara
