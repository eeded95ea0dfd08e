/*
 * Drives tweeners, sequences and trackers through time by hand and checks what they write, what
 * they report and when they are freed. The fixture's helpers build tweens that leave traces in
 * shared places: factors in samples, callbacks in events, and the position of target. A test
 * starts them, moves time on with Step or Wait, and compares the traces, order included. The first
 * update after a start counts as time zero, so Step(0.25f, 2) leaves a one-second tween at 0.25,
 * not at 0.5.
 */
#include <gmock/gmock.h>

#include "platform/render/SpriteRenderer.h"
#include "support/ManagedTest.h"
#include "ui/tween/Tweens.h"

namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

class TweenTest : public ManagedTest {
protected:
    KRTTweenerPtr Recorded(KRTTweenTiming timing) {
        return KRTGenericTweener::Create([this](float factor) { samples.push_back(factor); }, std::move(timing));
    }
    // Goes from 0 to 1 along x, so that x() reads as the tween's eased factor.
    KRTTweenerPtr Slide(KRTTweenTiming timing) {
        return KRTPositionTweener::GetPooledTween({0, 0, 0}, {1, 0, 0}, target, KRTTweenSpace::Local,
                                                  std::move(timing));
    }
    Action Note(std::string text) {
        return [this, text] { events.push_back(text); };
    }
    // Both listeners write to events, so the tests can tell that cleanup comes before the ending.
    // An undo also counts as "undone" when the cancelled flag is set, because undo is looked at
    // first.
    std::shared_ptr<KRTTweenSequencer> Sequence(const std::vector<KRTTweenerPtr>& members) {
        auto sequence = KRTTweenSequencer::Create();
        sequence->AddTweeners(members);
        sequence->onSequenceCleanup += [this](bool, bool) { events.push_back("cleanup"); };
        sequence->onSequenceCompleted += [this](bool cancelled, bool undo) {
            events.push_back(undo ? "undone" : cancelled ? "cancelled" : "completed");
        };
        return sequence;
    }
    float x() const { return target->localPosition().x; }

    Ref<Transform> target = SceneObject::Create("Target")->transform();
    std::vector<float> samples;
    std::vector<std::string> events;
};

TEST(EasingTest, EveryStyleRunsFromZeroToOneThroughItsKnownPoints) {
    // In the order of the enumeration, at a quarter and at three quarters.
    const std::vector<std::pair<float, float>> points{
        {0.25, 0.75},      {-0.0641, 0.1826}, {0.8174, 1.0641}, {-0.0438, 1.0438}, {0.0156, 0.4219}, {0.5781, 0.9844},
        {0.0625, 0.9375},  {-0.0055, 0.0884}, {0.9116, 1.0055}, {0.0120, 0.9880},  {0.0055, 0.1768}, {0.8232, 0.9945},
        {0.0156, 0.9844},  {0.0625, 0.5625},  {0.4375, 0.9375}, {0.125, 0.875},    {0.0761, 0.6173}, {0.3827, 0.9239},
        {0.1464, 0.8536},  {0.0761, 0.6173},  {0.3827, 0.9239}, {0.1464, 0.8536},  {0.0039, 0.3164}, {0.6836, 0.9961},
        {0.03125, 0.9688}, {0.0273, 0.5273},  {0.4727, 0.9727}, {0.1172, 0.8828}};
    // The pairs are matched to the styles by index alone. A style added to the enumeration needs
    // its pair at the same place here, or this stops the test.
    ASSERT_EQ(points.size(), EnumEntries<TweenEasing>().size());
    for (size_t i = 0; i < points.size(); ++i) {
        const auto style = TweenEasing(i);
        SCOPED_TRACE(EnumName(style));
        EXPECT_NEAR(KRTEasing::EaseValue(style, 0), 0, 0.001);
        EXPECT_NEAR(KRTEasing::EaseValue(style, 0.25f), points[i].first, 0.0001);
        EXPECT_NEAR(KRTEasing::EaseValue(style, 0.75f), points[i].second, 0.0001);
        EXPECT_NEAR(KRTEasing::EaseValue(style, 1), 1, 0.001);
    }
    // ExpoOut stops 1/1024 short of 1, about 0.00098, which is why the ends above are allowed
    // 0.001 while the inner points are held to 0.0001.
    EXPECT_EQ(KRTEasing::ExpoOut(1), 1 - 1.f / 1024);
}

// Up to 0.25 the first easing rules alone (0.2 squared is 0.04), and from 0.75 the second does
// (0.8 stays 0.8). At 0.5, halfway through the range, the result is the mean of 0.25 and 0.5,
// which is 0.375.
TEST(EasingTest, BlendedCurveHandsOverAcrossItsRange) {
    const KRTBlendedTweenEasingCurve curve{TweenEasing::QuadIn, TweenEasing::Linear, {0.25f, 0.75f}};
    EXPECT_FLOAT_EQ(curve.Evaluate(0.2f), 0.04f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.375f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.8f), 0.8f);
}

TEST_F(TweenTest, PlayStylesSampleOnTime) {
    struct Case {
        KRTTweenTiming timing;
        float step;
        std::vector<float> expected;
    };
    // Without a delay the start is written twice: by Start, and by the first update.
    const std::vector<Case> cases{
        {{1}, 0.25f, {0, 0, 0.25f, 0.5f, 0.75f, 1, 1}},
        {{0}, 0.25f, {0, 1}},
        {{0.5f, 0.5f}, 0.2f, {0.2f, 0.6f, 1, 1}},
        {{.style = PlayStyle::PingPongOnce}, 0.75f, {0, 0, 0.75f, 0.5f, 0}},
        {{.style = PlayStyle::Loop, .runtimeLimit = 2.5f}, 0.75f, {0, 0, 0.75f, 0.5f, 1}},
        {{.style = PlayStyle::PingPong, .runtimeLimit = 4}, 0.75f, {0, 0, 0.75f, 0.5f, 0.25f, 1, 0.25f, 0}},
        {{.easing = TweenEasing::QuadIn, .curve = AnimationCurve::Linear(0, 0, 1, 2)}, 0.5f, {0, 0, 0.5f, 2, 2}}};
    for (const auto& [timing, step, expected] : cases) {
        samples.clear();
        events.clear();
        const auto tween = Recorded(timing);
        tween->onTweenBegan += Note("began");
        tween->onTweenCompleted += Note("completed");
        tween->onTweenCleanup += [this](KRTTweenerBase&) { events.push_back("cleanup"); };
        tween->Start();
        // Twelve steps are more than any case needs, so a write or callback after the end would
        // show up as an extra entry.
        Step(step, 12);
        EXPECT_THAT(samples, Pointwise(FloatNear(1e-5f), expected));
        EXPECT_THAT(events, ElementsAre("began", "completed", "cleanup"));
    }
}

// The first round freezes at 0.25 and stays silent, the second jumps to 1 and calls onComplete.
// The later Remove() finds the tween already ended and must change nothing, so one "done" is left
// from both rounds.
TEST_F(TweenTest, RemovingSnapsOrFreezesAndEndsOnlyOnce) {
    for (const bool toEnd : {false, true}) {
        const auto tween = Slide({.onComplete = Note("done")});
        tween->Start();
        Step(0.25f, 2);
        tween->Remove(toEnd, toEnd);
        Step(0.25f, 2);
        tween->Remove();
        EXPECT_EQ(x(), toEnd ? 1 : 0.25f);
        EXPECT_FALSE(tween->tweenRunning());
    }
    EXPECT_THAT(events, ElementsAre("done"));
}

// The first run leaves the scale at 3. Start must write the 2 at once, before any step, or the
// second run would show its old end for a frame.
TEST_F(TweenTest, APlainTweenerRunsAgainAfterItWasDropped) {
    const auto tween = KRTScaleTweener::Create(Vector3(2), Vector3(3), target, {.onComplete = Note("done")});
    for (int run = 0; run < 2; ++run) {
        tween->Reset();
        tween->Start();
        EXPECT_EQ(target->localScale().x, 2);
        Step(0.5f, 6);
        EXPECT_EQ(target->localScale().x, 3);
    }
    EXPECT_THAT(events, ElementsAre("done", "done"));
}

// The view holds the tween and the tween's callbacks are bound to the view, a ring that would keep
// both in memory. The delay makes sure that the view is destroyed before the first factor is due.
// The completion must still arrive, since other work may be waiting for it, and the ring must be
// gone afterwards.
TEST_F(TweenTest, ADestroyedOwnerIsNotWrittenToButItsChainCompletesAndIsFreed) {
    struct View : Component {
        KRTTweenerPtr tween;
    };
    const auto view = Add<View>();
    const std::weak_ptr<const void> memory = view->KeepAlive();
    view->tween =
        KRTGenericTweener::Create(Bind(view, [this](float factor) { samples.push_back(factor); }),
                                  {.delay = 1, .onComplete = Bind(view, [this] { events.push_back("done"); })});
    view->tween->Start();
    view->sceneObject().DestroyImmediately();
    Step(0.5f, 8);
    EXPECT_THAT(samples, ElementsAre());
    EXPECT_THAT(events, ElementsAre("done"));
    EXPECT_TRUE(memory.expired());
}

// No step is run here, so no ending can release the callbacks. Destroying the owner has to be
// enough for each kind that is bound: update, completion, began, easing, label text, pooled value
// and sequence listener.
TEST_F(TweenTest, WorkThatNeverStartsDoesNotKeepItsOwner) {
    struct View : Component {
        KRTTweenerPtr pulse;
        KRTTweenerPtr label;
        std::shared_ptr<KRTTweenSequencer> sequence = KRTTweenSequencer::Create();
    };
    const auto view = Add<View>();
    const std::weak_ptr<const void> memory = view->KeepAlive();
    view->pulse = KRTGenericTweener::Create(Bind(view, [](float) {}), {.onComplete = Bind(view, [] {})});
    view->pulse->onTweenBegan += Bind(view, [] {});
    view->pulse->setCustomEaseMethod(Bind(view, [](float factor) { return factor; }));
    view->label = KRTNumericLabelTweener::Create(0, 1, nullptr, Bind(view, [](float) { return std::string(); }));
    view->sequence->AddTweener(KRTFloatValueTweener::GetPooledTween(0, 1, Bind(view, [](float) {})));
    view->sequence->onSequenceCompleted += Bind(view, [](bool, bool) {});
    view->sceneObject().DestroyImmediately();
    EXPECT_TRUE(memory.expired());
}

TEST_F(TweenTest, AThrowingListenerDoesNotStopTheOthers) {
    log.ExpectError("Exception during tween's DoUpdate function");
    KRTGenericTweener::CreateDelay(0, [] { throw std::runtime_error("broken"); })->Start();
    KRTGenericTweener::CreateDelay(0, Note("second"))->Start();
    Step(0.1f);
    EXPECT_THAT(events, ElementsAre("second"));
    // Ended tweeners still count as active after the step that ended them, and the next step
    // clears them away.
    EXPECT_TRUE(tweens->AreBlockFrameRateTweenersActive());
    Step(0.1f);
    EXPECT_FALSE(tweens->AreBlockFrameRateTweenersActive());
}

// A recording tweener has no target, so the search finds the slide alone, even before its first
// update. Removal by target snaps to the end, hence the 1.
TEST_F(TweenTest, TweenersAreFoundAndStoppedByTarget) {
    Slide({})->Start();
    Recorded({})->Start();
    EXPECT_EQ(tweens->GetTweenersForTarget(target).size(), 1u);
    tweens->RemoveTweenersForTarget(target);
    EXPECT_EQ(x(), 1);
    EXPECT_FALSE(tweens->HasTweenersForTarget(target));
}

// Members run side by side, so the total is the longest of them and not the sum: 1 of the
// wrapper's delay, 0.5 of the slide's and 1 of its duration make 2.5, against 1 for the other
// member. The test gives up its own reference right after the start, and the sequence must live
// until it has reported. The inner one reports before the outer.
TEST_F(TweenTest, AnUnheldSequenceRunsItsNestedSequenceToTheEndAndIsFreed) {
    auto outer = Sequence({KRTSequenceTweener::Create(Sequence({Slide({1, 0.5f})}), 1),
                           KRTGenericTweener::CreateDelay(1, Note("first"))});
    EXPECT_EQ(outer->CalculateTotalDuration(), 2.5f);
    outer->StartSequence();
    const std::weak_ptr<KRTTweenSequencer> memory = std::exchange(outer, nullptr);
    Wait(2.4f);
    EXPECT_THAT(events, ElementsAre("first"));
    Wait(0.2f);
    EXPECT_THAT(events, ElementsAre("first", "cleanup", "completed", "cleanup", "completed"));
    EXPECT_EQ(x(), 1);
    EXPECT_TRUE(memory.expired());
}

// The permission is given once, on the outer sequence before its start, and has to reach the
// nested sequence's members as well. A tween outside the cue, even one still in its delay, holds
// the frame rate up again.
TEST_F(TweenTest, ASequenceLetToPlayAtTheIdleRateHoldsItNowhereInsideButAnotherStillDoes) {
    auto cue = Sequence({KRTSequenceTweener::Create(Sequence({Slide({1, 0.5f})})), Slide({1, 1})});
    cue->LetPlayAtIdleFrameRate();
    cue->StartSequence();
    // The nested sequence starts its members on the first step, and the manager takes them in on the next.
    Step(0.25f, 2);
    EXPECT_FALSE(tweens->AreBlockFrameRateTweenersActive()) << "neither the sequence's own nor the nested one's";
    const auto answer = Slide({1, 0.5f});
    answer->Start();
    Step(0.25f);
    EXPECT_TRUE(tweens->AreBlockFrameRateTweenersActive());
    Wait(2);
    EXPECT_EQ(x(), 1) << "it plays all the same";
    EXPECT_THAT(events, ElementsAre("cleanup", "completed", "cleanup", "completed"));
}

// The loop has no end of its own, so the cancel must stop it. The alpha stays at 0.25, where the
// second step left it, and the member's onComplete is not called although the sequence reports an
// undo.
TEST_F(TweenTest, CancellingASequenceFreezesEvenAPooledLoop) {
    const auto sprite = Add<SpriteRenderer>();
    const auto fade = KRTSpriteRendererColorTweener::GetPooledTween(
        Color::CLEAR, Color::BLACK, sprite, {.onComplete = Note("member"), .style = PlayStyle::Loop});
    const auto sequence = Sequence({fade});
    sequence->StartSequence();
    Step(0.25f, 2);
    sequence->CancelSequence(true, false);
    Step(0.25f, 2);
    EXPECT_EQ(sprite->color.a, 0.25f);
    EXPECT_FALSE(tweens->AreBlockFrameRateTweenersActive());
    EXPECT_THAT(events, ElementsAre("cleanup", "undone"));
}

// Removing the wrapper finishes the members in the order they were added, and the sequence then
// counts as completed, not as cancelled.
TEST_F(TweenTest, RemovingAWrapperCompletesItsMembersAndReportsNoCancellation) {
    const auto wrapper =
        KRTSequenceTweener::Create(Sequence({Slide({.onComplete = Note("a")}), Slide({.onComplete = Note("b")})}));
    wrapper->Start();
    Step(0.1f, 3);
    wrapper->Remove();
    EXPECT_THAT(events, ElementsAre("a", "b", "cleanup", "completed"));
}

// No step is run: with no members, or just a wrapper around null, both endings arrive within
// StartSequence itself.
TEST_F(TweenTest, ASequenceWithNothingLeftToRunCompletes) {
    Sequence({})->StartSequence();
    Sequence({KRTSequenceTweener::Create(nullptr)})->StartSequence();
    EXPECT_THAT(events, ElementsAre("cleanup", "completed", "cleanup", "completed"));
}

// Cleanup is reported without "completed" or "cancelled", as nothing was started. The wrapper is
// still in scope when the memory is checked, so cancelling must make it let go of its sequence.
TEST_F(TweenTest, ASequenceThatNeverPlayedCleansUpAndIsFreed) {
    auto sequence = Sequence({Slide({})});
    const auto wrapper = KRTSequenceTweener::Create(sequence);
    const std::weak_ptr<KRTTweenSequencer> memory = std::exchange(sequence, nullptr);
    wrapper->CancelSequenceTweener();
    EXPECT_THAT(events, ElementsAre("cleanup"));
    EXPECT_TRUE(memory.expired());
}

// A null member is skipped. The slide ends after 1 second, but the report waits for the nested
// tracker's 2, and the tracker must outlive the reference given up here.
TEST_F(TweenTest, AnUnheldTrackerReportsOnceAfterItsNestedTracker) {
    auto tracker = KRTTweenTracker::Create({Slide({1}), nullptr});
    tracker->TrackOtherTracker(KRTTweenTracker::Create({Recorded({.duration = 2, .onComplete = Note("nested")})}));
    tracker->onAllTweensComplete += Note("all");
    tracker->StartAllTweens(true);
    const std::weak_ptr<KRTTweenTracker> memory = std::exchange(tracker, nullptr);
    Wait(2.2f);
    EXPECT_THAT(events, ElementsAre("nested", "all"));
    EXPECT_TRUE(memory.expired());
}

// Jumping to the end and reporting are separate choices. The first round lands on 1 without a
// word, the second stays at the start and reports the member and then the whole.
TEST_F(TweenTest, AStoppedTrackerReportsOnlyWhenAsked) {
    for (const bool report : {false, true}) {
        KRTTweenTracker tracker;
        tracker.TrackTweener(Slide({.onComplete = Note("member")}));
        tracker.onAllTweensComplete += Note("all");
        tracker.StartAllTweens();
        tracker.StopAllTweens(report, !report, report);
        EXPECT_EQ(x(), report ? 0 : 1);
    }
    EXPECT_THAT(events, ElementsAre("member", "all"));
}

// BackOut at 0.58 is about 1.1. A position may go past its end by that much, but the alpha is held
// at 1.
TEST_F(TweenTest, PosesOvershootButColoursDoNot) {
    const auto sprite = Add<SpriteRenderer>();
    const KRTTweenTiming timing{.easing = TweenEasing::BackOut};
    Slide(timing)->SampleTween(0.58f, false);
    KRTSpriteRendererColorTweener::GetPooledTween(Color::CLEAR, Color::BLACK, sprite, timing)
        ->SampleTween(0.58f, false);
    EXPECT_NEAR(x(), 1.1f, 0.001f);
    EXPECT_EQ(sprite->color.a, 1);
}

TEST_F(TweenTest, PathsBounceShakeAndSpinWriteTheirShapes) {
    const auto expectNear = [](Vector3 actual, Vector3 expected) { EXPECT_LT(glm::distance(actual, expected), 1e-3f); };
    // The middle point pulls the path without lying on it: half of (1, 2) plus a quarter of (2, 0)
    // is (1, 1).
    KRTBezierCurvePositionTweener::GetPooledTween({{0, 0, 0}, {1, 2, 0}, {2, 0, 0}}, target, KRTTweenSpace::Local)
        ->SampleTween(0.5f, false);
    expectNear(target->localPosition(), {1, 1, 0});

    // The shake swings about the place where it found the target, so x is 1 + 2 here, and ending
    // it puts the target back.
    const auto shake = KRTShakeTween::GetPooledTween(3, {2, 0, 0}, target);
    shake->SampleTween(0.5f, false);
    expectNear(target->localPosition(), {3, 1, 0});
    shake->EndTween(true, true);
    expectNear(target->localPosition(), {1, 1, 0});

    // Halfway along the line the target stands one unit, the curve's constant value, to the left
    // of its travel. Going to (0, 4) that is (-1, 2), and going to (-4, 0) it is (-2, -1).
    for (const Vector3& to : {Vector3(0, 4, 0), Vector3(-4, 0, 0)}) {
        KRTPositionAlongCurveTweener::GetPooledTween({}, to, target, AnimationCurve::Constant(1), KRTTweenSpace::World)
            ->SampleTween(0.5f, false);
        expectNear(target->position(), to / 2.f + Vector3(-to.y, to.x, 0) / 4.f);
    }

    // The bounce is shaped around the scale the target already has, so a resting scale other than
    // 1 is set first. The factors -0.1 and 1.1 lie outside the run, and the last must give the
    // resting scale back.
    target->setLocalScale(Vector3(2));
    const auto bounce = KRTBounceTweener::GetPooledTween({}, target);
    for (const auto& [factor, scale] :
         KRTBounceKeys{{-0.1f, {2.4f, 1.8f, 2}}, {0.175f, {2.1f, 2.1f, 2}}, {1.1f, Vector3(2)}}) {
        bounce->SampleTween(factor, false);
        expectNear(target->localScale(), scale);
    }

    // Two turns at 0.625 are 1.25 turns, or 450 degrees, which reads as 90.
    KRTSpinTween::GetPooledTween(2, target, {})->SampleTween(0.625f, false);
    expectNear(target->localEulerAngles(), {0, 0, 90});
}

// Many frames fall on one step, yet it is reported once, and the starting step counts too. The two
// 3s are the end of the first run and the start of the second.
TEST_F(TweenTest, StepsAreReportedOnceEachInBothDirections) {
    std::vector<int> steps;
    for (const auto& [from, to] : {std::pair{0, 3}, {3, 0}}) {
        KRTStepTweener::GetPooledTween(from, to, [&](int step) { steps.push_back(step); })->Start();
        Wait(1.1f);
    }
    EXPECT_THAT(steps, ElementsAre(0, 1, 2, 3, 3, 2, 1, 0));
}

// Without a clip there is no length to play for, so the result is null and an error is logged. The
// clip moves 8 units in 2 seconds, so 0.5 seconds give 2.
TEST_F(TweenTest, AClipPlaysForItsOwnLength) {
    const auto animation = target->sceneObject().AddComponent<Animation>();
    log.ExpectError("No clip and no default clip");
    EXPECT_FALSE(KRTEngineAnimationTweener::GetPooledTween(animation));

    LoadField(DataNode::Parse("{tracks: [{property: position.x, blend: Linear, keys: [[0, 0], [2, 8]]}]}", "test"),
              animation->clip);
    KRTEngineAnimationTweener::GetPooledTween(animation)->Start();
    Step(0.5f, 2);
    EXPECT_FLOAT_EQ(x(), 2);
    Step(0.5f, 4);
    EXPECT_FLOAT_EQ(x(), 8);
}

}  // namespace
