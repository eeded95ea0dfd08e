/*
 * Draws a themed path with checkpoints and moves an arrow along it as deals are completed. Init
 * must come first: it builds the path, nodes and tweeners that the other methods use, then shows
 * the current progress at rest. SetupTraversingPathAnimation queues one tween per leg in a shared
 * sequence, and PlayMapAnimations starts that journey together with the marker, light and sign
 * tweens. Each finished leg lowers the remaining count and fills checkpoints, and the end of the
 * sequence leads either to the caller's action or to the star animation, which calls the action
 * afterwards.
 */
#include "events/weekly/WBNWeeklyEventsMapController.h"

#include "core/maths/KRTBezierPathSVGParser.h"
#include "core/screen/KRTAppScreenManager.h"
#include "events/weekly/WBNWeeklyEventsManager.h"
#include "events/weekly/WBNWeeklyEventsPathGenerator.h"
#include "metaui/audio/WBNAudioHooks.h"
#include "platform/base/Random.h"
#include "platform/canvas/Image.h"
#include "platform/render/ParticleSystem.h"
#include "platform/text/Text.h"
#include "ui/text/LocString.h"
#include "ui/tween/Tweens.h"

REGISTER_COMPONENT(WBNWeeklyEventsMapCheckpoint);
REGISTER_COMPONENT(WBNWeeklyEventsMapController);

namespace {

using Map = WBNWeeklyEventsMapController;

constexpr float DEGREES_PER_RADIAN = 57.29578f;
constexpr float GOD_RAY_TURN_SECONDS = 10;
constexpr int FINISH_PARTICLES = 125;
/// A leg's travel and its stop at the checkpoint.
constexpr float LEG_PERIOD = Map::TRAVEL_DURATION + Map::PATH_ARROW_PIP_STOP_DELAY;

// An unset reference is skipped, so optional scene parts can be left empty.
void SetActive(const Ref<RectTransform>& argRect, bool argActive) {
    if (argRect) {
        argRect->sceneObject().SetActive(argActive);
    }
}

// Multiplies the size in place, so a second call on the same rect compounds the first. It changes
// the size and not the local scale, which stays free for the scale tweens to run between fixed
// values such as 0 and 1.
void Resize(const Ref<RectTransform>& argRect, float argScale) {
    if (argRect) {
        argRect->setSizeDelta(argRect->sizeDelta() * argScale);
    }
}

// Does not test the reference, unlike the two helpers above, so the caller must pass one that is
// set.
void SetScale(const Ref<RectTransform>& argRect, float argScale) {
    argRect->setLocalScale(Vector3(argScale));
}

}  // namespace

// The sample value and both colours are not visited, because the map's Init supplies them when it
// creates the node.
void WBNWeeklyEventsMapCheckpoint::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("checkpointRect", checkpointRect);
    argField("checkpointImage", checkpointImage);
}

// The size is multiplied, not assigned, so this is meant to run once on a fresh instance. Both
// colours are kept, but only the default one is applied until the checkpoint is reached.
void WBNWeeklyEventsMapCheckpoint::Init(Vector2 argPosition, float argScaleFactor, Color argDefaultColor,
                                        Color argFilledColor) {
    checkpointRect->setAnchoredPosition(argPosition);
    checkpointRect->setSizeDelta(checkpointRect->sizeDelta() * argScaleFactor);
    defaultColor = argDefaultColor;
    filledColor = argFilledColor;
    checkpointImage->setColor(defaultColor);
}

void WBNWeeklyEventsMapCheckpoint::CheckPointAchieved() {
    checkpointImage->setColor(filledColor);
}

// Scaling to zero makes the checkpoint vanish while its object stays active.
void WBNWeeklyEventsMapCheckpoint::EndCheckPoint() {
    checkpointImage->setColor(CHECKPOINT_COLOR_END);
    checkpointRect->setLocalScale(Vector3(0));
}

// Visits the width, the prefab and the scene references. Tweeners, sequences, the path, the node
// list and the progress count are left out, since they are built at run time.
void Map::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("mapWidth", mapWidth);
    argField("mapPathNodePrefab", mapPathNodePrefab);
    argField("mapBackground", mapBackground);
    argField("mapDecorations", mapDecorations);
    argField("mapBadge", mapBadge);
    argField("nodesContainer", nodesContainer);
    argField("dottedPath", dottedPath);
    argField("fullPath", fullPath);
    argField("pathArrow", pathArrow);
    argField("pathStar", pathStar);
    argField("mileSign", mileSign);
    argField("mileSignContent", mileSignContent);
    argField("mapMilesText", mapMilesText);
    argField("mapStartImage", mapStartImage);
    argField("mapIntermediateMarkers", mapIntermediateMarkers);
    argField("mapMarker", mapMarker);
    argField("mapEndCheckpoint", mapEndCheckpoint);
    argField("mapGodRay", mapGodRay);
    argField("mapGodRayImage", mapGodRayImage);
    argField("checkPointConfetti", checkPointConfetti);
    argField("checkpointConfettiParticles", checkpointConfettiParticles);
    argField("eventCompletionParticles", eventCompletionParticles);
    argField("pingWave1", pingWave1);
    argField("pingWave2", pingWave2);
    argField("pingWave1Image", pingWave1Image);
    argField("pingWave2Image", pingWave2Image);
}

// Expects the checkpoint values in path order: the last one is taken as the finish, and UpdateMap
// picks a value by its place in the row. The tweeners made here are only created;
// PlayMapAnimations starts them.
void Map::Init(const WBNWeeklyEventDefinition& argDefinition, const std::vector<float>& argCheckpointValues,
               int argProgressLeft) {
    const WBNEventMapTheme& theme = *argDefinition.mapTheme;
    mapBackground->setColor(theme.mapBackgroundColor);
    mapDecorations->setTexture(theme.mapDecorationTexture());
    mapBadge->setTexture(argDefinition.badgeTexture());

    // Converts the theme's original units to map units: with a width of 1500 and an original size
    // of 3000 the scale is 0.5. The lower bound of 1 avoids a division by zero.
    const float scale = mapWidth / float(std::max(1, theme.mapOriginalSize));
    // The scale goes into the parser, so points read from the path are already in map units and
    // must not be scaled again. A theme without path data gets a default path.
    bezierCurvePath_ = theme.mapPathSvgData
                           ? KRTBezierPathSVGParser::CreateBezierPathFromTextAsset(theme.mapPathSvgData->text, scale)
                           : KRTBezierPath();
    for (const auto& rect : {pathArrow, pathStar, mapMarker, mapEndCheckpoint, mapGodRay}) {
        Resize(rect, scale);
    }
    for (const auto& marker : mapIntermediateMarkers) {
        Resize(marker, scale);
    }
    dottedPath->setColor(theme.mapPathColor);
    fullPath->setColor(theme.mapPathFilledColor);
    for (const float value : argCheckpointValues) {
        const auto checkpoint = mapPathNodePrefab.Instantiate(nodesContainer);
        checkpoint->Init(Vector2(bezierCurvePath_.GetPointOnPath(value)), scale, theme.mapPathColor,
                         theme.mapPathFilledColor);
        // FillCheckpointsUpTo compares against this value, so it has to be set before UpdateMap
        // runs at the end of Init.
        checkpoint->samplePointValue = value;
        checkpointNodes_.push_back(checkpoint);
    }
    // The finish is the last checkpoint, even if that lies short of the path's end; position 1
    // serves only when there are no checkpoints.
    const Vector2 finish = argCheckpointValues.empty()
                               ? Vector2(bezierCurvePath_.GetPointOnPath(1))
                               : Vector2(bezierCurvePath_.GetPointOnPath(argCheckpointValues.back()));
    for (const auto& rect : {mapMarker, mapEndCheckpoint, mapGodRay}) {
        rect->setAnchoredPosition(finish);
    }
    dottedPath->SetPathPoints(bezierCurvePath_, scale);
    fullPath->SetPathPoints(bezierCurvePath_, scale);
    // The dotted path is drawn in full once, while the filled one starts empty and is redrawn up
    // to the arrow as progress is shown.
    dottedPath->ForceMeshRedraw(0, 1);
    fullPath->ForceMeshRedraw(0, 0);

    // Read only after the marker has been moved to the finish, because the tween below captures
    // both ends by value. Reading it earlier would make the marker jump back to its place in the
    // prefab layout.
    const Vector2 rest = mapMarker->anchoredPosition();
    const Vector2 raised = rest + Vector2(0, KRTAppScreenManager::instance()->isTablet() ? MARKER_Y_MOVE_AMOUNT_TABLET
                                                                                         : MARKER_Y_MOVE_AMOUNT_PHONE);
    SetActive(mapMarker, true);
    SetActive(mapEndCheckpoint, true);
    SetScale(mapEndCheckpoint, 0);
    SetActive(mapGodRay, true);
    mapGodRayImage->setColor(Color::WHITE.WithAlpha(0));
    // One factor drives both parts: as the marker rises from rest to its raised place, the end
    // checkpoint grows from 0 to full size beneath it.
    markerTweener =
        KRTGenericTweener::Create(Bind(this,
                                       [this, rest, raised](float argFactor) {
                                           if (!isDestroyed() && mapMarker && mapEndCheckpoint) {
                                               mapMarker->setAnchoredPosition(glm::mix(rest, raised, argFactor));
                                               SetScale(mapEndCheckpoint, argFactor);
                                           }
                                       }),
                                  {MARKER_ANIM_DURATION});
    godRayFadeInTweener = KRTUIGraphicColorTweener::Create(Color::WHITE.WithAlpha(0), Color::WHITE, mapGodRayImage,
                                                           {MARKER_ANIM_DURATION});
    // Turns a full circle every 10 seconds and loops, so it never counts as finished by itself and
    // runs until it is cancelled.
    godRayRotationTweener = KRTRotationTweener::Create(Vector3(0), Vector3(0, 0, -360), mapGodRay, KRTTweenSpace::Local,
                                                       {.duration = GOD_RAY_TURN_SECONDS, .style = PlayStyle::Loop});

    // Stored before SetUpMileSign, which writes this count on the sign.
    progressLeft_ = argProgressLeft;
    SetUpMileSign();
    SetUpStartImage(theme.mapPathFilledColor);
    // Comes last because it fills the nodes, draws the path and places the arrow, all of which
    // need the setup above.
    UpdateMap(argProgressLeft, argCheckpointValues);
}

// Puts the sign back to its flat start scale, with a height of 0, and creates the tweens that
// unfold it and then make it hop. It runs from Init and again for each new journey, so both
// tweeners are replaced with fresh ones that PlayMapAnimations can start.
void Map::SetUpMileSign() {
    SetMapMilesLeft(progressLeft_);
    mileSign->setLocalScale(mileSignStartScale);
    mileSignScaleTweener = KRTScaleTweener::Create(mileSignStartScale, mileSignTargetScale, mileSign,
                                                   {MILE_SIGN_START_DURATION, 0, MILE_SIGN_EASING});
    mileSignScaleTweener->onTweenBegan += Bind(this, [this] {
        // The sound is skipped while the map is hidden, although the tween itself may still run.
        if (!isDestroyed() && sceneObject().activeInHierarchy()) {
            WBNAudioHooks::Play(&WBNAudioHooks::weeklyEventMileSignAppear);
        }
    });
    const Vector2 at = mileSign->anchoredPosition();
    // The delay equals the duration of the unfolding, so the hop of 30 units begins when the sign
    // has reached full height. Playing forth and back once returns it to where it was.
    milesSignPositionTweener = KRTAnchoredPositionTweener::Create(at, at + Vector2(0, MILE_SIGN_Y_POS_OFFSET), mileSign,
                                                                  {.duration = MILE_SIGN_POS_OFFSET_DURATION,
                                                                   .delay = MILE_SIGN_START_DURATION,
                                                                   .easing = MILE_SIGN_EASING,
                                                                   .style = PlayStyle::PingPongOnce});
}

void Map::UpdateMap(int argProgressLeft, const std::vector<float>& argCheckpointValues) {
    // Counts back from the last checkpoint: with 5 values and 2 deals left the index is 5 - 1 - 2
    // = 2, the third value. A count of 0, or one that gives an index outside the row, shows the
    // completed map instead.
    const int index = int(argCheckpointValues.size()) - 1 - argProgressLeft;
    if (argProgressLeft != 0 && index >= 0 && index < std::ssize(argCheckpointValues)) {
        UpdateTraversedPath(argCheckpointValues[index], false);
    } else {
        SetEventComplete();
    }
}

// Shows a resting state without animation. When argCompleted is set, argValue is ignored.
void Map::UpdateTraversedPath(float argValue, bool argCompleted) {
    if (argCompleted) {
        SetEventComplete();
        return;
    }
    FillCheckpointsUpTo(argValue);
    fullPath->ForceMeshRedraw(0, argValue);
    SetArrowActive(true);
    PlaceArrow(argValue);
    SetActive(mapMarker, true);
    SetActive(mapEndCheckpoint, true);
    SetMilesActive(true);
}

// The comparison includes equality, so the checkpoint the arrow stands on is filled too: at 0.5,
// nodes at 0.25 and 0.5 are filled and one at 0.75 is left alone. Nodes are never set back to the
// default colour here, so a smaller value later does not undo earlier fills.
void Map::FillCheckpointsUpTo(float argValue) {
    for (const auto& checkpoint : checkpointNodes_) {
        if (checkpoint->samplePointValue <= argValue) {
            checkpoint->CheckPointAchieved();
        }
    }
}

void Map::PlaceArrow(float argValue) {
    Vector3 point, tangent;
    bezierCurvePath_.GetPointAndTanAlongPath(argValue, point, tangent);
    pathArrow->setAnchoredPosition(Vector2(point));
    // The arrow's image points up when unrotated, hence the 90 degrees taken off: a path heading
    // straight up gives 90 - 90 = 0, and one heading right gives 0 - 90 = -90, a clockwise quarter
    // turn.
    pathArrow->setLocalEulerAngles({0, 0, std::atan2(tangent.y, tangent.x) * DEGREES_PER_RADIAN - 90});
}

void Map::SetEventComplete() {
    fullPath->ForceMeshRedraw(0, 1);
    FillCheckpointsUpTo(1);
    SetMapMilesLeft(0);
    // The arrow is moved to the end although it is hidden below, because the star copies its
    // position on the next line.
    PlaceArrow(1);
    pathStar->setAnchoredPosition(pathArrow->anchoredPosition());
    SetActive(pathStar, true);
    SetActive(mapMarker, false);
    SetActive(mapEndCheckpoint, false);
    SetArrowActive(false);
}

// An index without a marker is ignored, so callers need not know how many markers the scene has. A
// marker being hidden keeps its old position.
void Map::SetupMapIntermediateMarker(int argIndex, float argValue, bool argVisible) {
    if (argIndex < 0 || argIndex >= std::ssize(mapIntermediateMarkers)) {
        return;
    }
    const Ref<RectTransform>& marker = mapIntermediateMarkers[argIndex];
    SetActive(marker, argVisible);
    if (argVisible) {
        marker->setAnchoredPosition(Vector2(bezierCurvePath_.GetPointOnPath(argValue)));
    }
}

// Changes the text only. The stored count progressLeft_ stays as it is, so SetEventComplete can
// show 0 without altering it.
void Map::SetMapMilesLeft(int argMiles) {
    mapMilesText->setText(LocStringExtentions::Format(LocKey::WBN_SPECIAL_EVENTS_MAP_MILES, argMiles));
}

void Map::SetMilesActive(bool argActive) {
    SetActive(mileSign, argActive);
}

void Map::SetArrowActive(bool argActive) {
    SetActive(pathArrow, argActive);
}

void Map::SetUpStartImage(Color argColor) {
    mapStartImage->setColor(argColor);
    mapStartImage->rectTransform().setAnchoredPosition(Vector2(bezierCurvePath_.GetPointOnPath(0)));
}

bool Map::isArrowShown() const {
    return pathArrow->sceneObject().activeSelf();
}

Vector2 Map::arrowPosition() const {
    return pathArrow->anchoredPosition();
}

// Returns an unstarted looping tween that grows the wave from the scale it has now and fades it
// out. One cycle takes 1.5 + 3 = 4.5 seconds, which includes the pause before the next wave.
KRTTweenerPtr Map::CreateWave(const Ref<RectTransform>& argWave, const Ref<Image>& argImage, float argDelay) {
    const Vector3 start = argWave->localScale();
    return KRTGenericTweener::Create(
        Bind(this,
             [this, argWave, argImage, start](float argFactor) {
                 if (!isDestroyed() && argWave && argImage) {
                     argWave->setLocalScale(glm::mix(start, Vector3(PING_GROW_SCALE), argFactor));
                     // The alpha is 1 - 4.5 * factor: 0.55 at a factor of 0.1, and 0 from about
                     // 0.22 on. The clamp keeps it at 0 for the rest of the cycle, which forms the
                     // invisible pause while the scale keeps growing.
                     argImage->setColor(Color::WHITE.WithAlpha(std::max(0.f, 1 + (PING_END_ALPHA - 1) * argFactor)));
                 }
             }),
        {.duration = PING_ANIM_DURATION + DELAY_BETWEEN_PING_WAVES, .delay = argDelay, .style = PlayStyle::Loop});
}

void Map::SetupPingSequence() {
    // The old sequence is cancelled before the member is overwritten, since this member is what
    // CancelPingSequenceTweener uses to stop it.
    pingWaveSequence->CancelSequence();
    pingWaveSequence = KRTTweenSequencer::Create();
    for (const auto& wave : {pingWave1, pingWave2}) {
        // The position is taken once, so the waves do not follow an arrow that moves later.
        wave->setAnchoredPosition(arrowPosition());
        SetActive(wave, true);
    }
    pathArrowScaleTweener = KRTScaleTweener::Create(
        Vector3(1), Vector3(ARROW_GROW_SCALE), pathArrow,
        {ARROW_GROW_ANIMATION_DURATION, ARROW_GROW_DELAY, TweenEasing::SineInOut, {}, PlayStyle::PingPongOnce});
    pingWaveSequence->AddTweener(pathArrowScaleTweener);
    pingWaveSequence->AddTweener(CreateWave(pingWave1, pingWave1Image, PING_START_DELAY));
    // The second wave starts at 1.85 + 0.35 = 2.2 seconds. Both have the same cycle length, so
    // this gap stays the same.
    pingWaveSequence->AddTweener(CreateWave(pingWave2, pingWave2Image, PING_START_DELAY + DELAY_BETWEEN_PINGS));
    // The waves loop, so the sequence ends by being cancelled, and this handler then hides
    // whatever is left of them.
    pingWaveSequence->onSequenceCompleted += Bind(this, [this](bool, bool) {
        if (!isDestroyed()) {
            SetActive(pingWave1, false);
            SetActive(pingWave2, false);
        }
    });
    pingWaveSequence->StartSequence();
}

// Values are the stops in order, so n values make n - 1 legs. The map is first set to rest at the
// first value; with 0 deals left it shows the completed state and runs the action at once, without
// any animation.
void Map::SetupTraversingPathAnimation(const std::vector<float>& argValues, Action argOnComplete, int argProgressLeft) {
    if (argValues.empty()) {
        return;
    }
    if (argProgressLeft == 0) {
        SetEventComplete();
        argOnComplete();
        return;
    }
    UpdateTraversedPath(argValues[0], false);
    // The count at the start of the journey. OnLegCompleted lowers it by one for each leg, and the
    // sign set up next displays it.
    progressLeft_ = argProgressLeft;
    SetUpMileSign();
    for (int leg = 1; leg < std::ssize(argValues); ++leg) {
        AddLeg(argValues[leg - 1], argValues[leg], leg);
    }
    traversingMapSequence->onSequenceCompleted +=
        Bind(this, [this, argOnComplete, argProgressLeft](bool argIsCancelled, bool) {
            OnJourneyCompleted(argIsCancelled, argOnComplete, argProgressLeft);
        });
    isJourneyPending = true;
}

// The tweens of the sequence are spaced by their own delays, counted from its start, with a period
// of 0.2 + 0.4 = 0.6 seconds. Leg 1 starts at 0.95 and ends at 1.15, and leg 2 starts at 1.55,
// which leaves a stop of 0.4 seconds. argLeg therefore counts from 1.
void Map::AddLeg(float argFrom, float argTo, int argLeg) {
    const auto leg = KRTGenericTweener::Create(Bind(this,
                                                    [this, argFrom, argTo](float argFactor) {
                                                        if (!isDestroyed()) {
                                                            const float value = argFrom + (argTo - argFrom) * argFactor;
                                                            PlaceArrow(value);
                                                            fullPath->ForceMeshRedraw(0, value);
                                                        }
                                                    }),
                                               {.duration = TRAVEL_DURATION,
                                                .delay = PATH_TRAVERSAL_SEQUENCE_DELAY + LEG_PERIOD * float(argLeg - 1),
                                                .onComplete = Bind(this, [this, argTo] { OnLegCompleted(argTo); })});
    leg->onTweenBegan += Bind(this, [this] {
        WBNAudioHooks::Play(&WBNAudioHooks::weeklyEventArrowMovesFromCheckpoint);
        // Read when the leg begins, after earlier legs have lowered the count. With 3 deals left
        // and three legs the counts seen are 3, 2 and 1, so only the third leg plays the final
        // sound.
        const bool isFinal = progressLeft_ < 2 || WBNWeeklyEventsManager::instance()->eventCompleted();
        // The delay of 0.25 seconds is slightly longer than the travel time of 0.2, so the arrival
        // sound falls just after the arrow has stopped.
        WBNAudioHooks::Play(isFinal ? &WBNAudioHooks::weeklyEventArrowArrivesAtFinalCheckpoint
                                    : &WBNAudioHooks::weeklyEventArrowArrivesAtCheckpoint,
                            {}, ARROW_MOVE_BETWEEN_CHECKPOINTS_SOUND_DELAY);
    });
    traversingMapSequence->AddTweener(leg);
}

// Shrinks the target from argScale and brings it back once, so argScale must be its normal scale.
// For the arrow this runs from 1 to 0.7 and back to 1.
KRTTweenerPtr Map::CreatePulse(const Ref<Transform>& argTarget, Vector3 argScale, float argShrink,
                               TweenEasing argEasing) {
    return KRTScaleTweener::Create(argScale, argScale * argShrink, argTarget,
                                   {SHRINK_ANIM_DURATION, 0, argEasing, {}, PlayStyle::PingPongOnce});
}

void Map::OnLegCompleted(float argTo) {
    if (isDestroyed()) {
        return;
    }
    // Lowered before it is shown, so the sign displays the deals left after this leg, and the next
    // leg sees the new count when it picks its sound.
    SetMapMilesLeft(--progressLeft_);
    FillCheckpointsUpTo(argTo);
    checkPointConfetti->setAnchoredPosition(arrowPosition());
    checkpointConfettiParticles->Emit(RandomRange(50, 80));
    // The pulses go into the same members as the earlier scale tweens, so the cancel methods reach
    // them. They are started directly and run beside the sequence during the stop.
    mileSignScaleTweener = CreatePulse(mileSign, mileSignTargetScale, MILE_SIGN_ANIM_SHRINK_SCALE, MILE_SIGN_EASING);
    pathArrowScaleTweener = CreatePulse(pathArrow, Vector3(1), PATH_ARROW_ANIM_SHRINK_SCALE, PATH_ARROW_SHRINK_EASING);
    mileSignScaleTweener->Start();
    pathArrowScaleTweener->Start();
}

// argProgressLeft is the count captured when the journey was set up, not the lowered
// progressLeft_. A journey that began with 1 deal left goes on to the star animation, while one
// that began with 2 or more calls the action directly.
void Map::OnJourneyCompleted(bool argIsCancelled, const Action& argOnComplete, int argProgressLeft) {
    // A map that is closing or gone only hands on: its caller's chain must not stall.
    if (!isDestroyed() && !argIsCancelled && argProgressLeft <= 1) {
        PlayEventCompletionAnimation(argOnComplete);
    } else {
        argOnComplete();
    }
}

// The sequence's completion handler is shared, so a tween added here can hold back the journey's
// end. Adding one does not mark a journey as pending; only SetupTraversingPathAnimation does that.
void Map::AddTweenToTraversingMapSequence(KRTTweenerPtr argTweener) {
    traversingMapSequence->AddTweener(std::move(argTweener));
}

// Can be called repeatedly: the pending flag lets each journey start once, and tweens that are
// running or completed are not started again. Tweeners that have not been created yet are skipped.
void Map::PlayMapAnimations() {
    if (isJourneyPending && !traversingMapSequence->isPlaying()) {
        isJourneyPending = false;
        traversingMapSequence->StartSequence();
    }
    for (const KRTTweenerPtr& tweener : {markerTweener, godRayFadeInTweener, godRayRotationTweener}) {
        if (tweener && !tweener->tweenRunning() && !tweener->tweenCompleted()) {
            tweener->Start();
        }
    }
    const auto isRunning = [](const KRTTweenerPtr& argTweener) { return argTweener && argTweener->tweenRunning(); };
    // The sign's two tweens are handled as a pair, because the hop is timed to follow the
    // unfolding. While either one runs, neither is started.
    if (!isRunning(milesSignPositionTweener) && !isRunning(mileSignScaleTweener)) {
        for (const KRTTweenerPtr& tweener : {milesSignPositionTweener, mileSignScaleTweener}) {
            if (tweener && !tweener->tweenCompleted()) {
                tweener->Start();
            }
        }
    }
}

void Map::PlayEventCompletionAnimation(Action argOnComplete) {
    // Comes first so that no journey, pulse or wave still running can overwrite the completed
    // state set next.
    CancelAllTweeners();
    SetEventComplete();
    eventCompletionParticles->Emit(FINISH_PARTICLES);
    SetScale(pathArrow, 1);
    SetScale(pathStar, 0);
    SetActive(mapMarker, false);
    eventCompleteSequence = KRTTweenSequencer::Create();
    mileSignScaleTweener =
        CreatePulse(mileSignContent, mileSignTargetScale, MILE_SIGN_ANIM_SHRINK_SCALE, MILE_SIGN_EASING);
    // The delays overlap the steps: the star grows to double size by 0.3 seconds, spins from 0.05
    // to 0.8, and settles back to normal size from 0.75 to 1.05. The caller's action follows when
    // the whole sequence is done.
    eventCompleteSequence->AddTweeners({
        KRTScaleTweener::Create(Vector3(1), Vector3(0), pathArrow, {0.1f}),
        KRTScaleTweener::Create(Vector3(0), Vector3(2), pathStar, {0.3f}),
        KRTRotationTweener::Create(Vector3(0), Vector3(0, 0, -360), pathStar, KRTTweenSpace::Local, {0.75f, 0.05f}),
        KRTScaleTweener::Create(Vector3(2), Vector3(1), pathStar, {0.3f, 0.75f, TweenEasing::ElasticInOut}),
        mileSignScaleTweener,
    });
    eventCompleteSequence->onSequenceCompleted += Bind(this, [argOnComplete](bool, bool) { argOnComplete(); });
    eventCompleteSequence->StartSequence();
}

// Single tweeners are empty until Init or a setup method creates them, hence the test. The
// sequences need none, as they exist from construction.
void Map::EndTweener(const KRTTweenerPtr& argTweener) {
    if (argTweener) {
        argTweener->Remove(true, false);
    }
}

void Map::CancelAllTweeners() {
    CancelPathArrowTweeners();
    CancelMileSignScaleTweener();
    CancelMileSignPositionTweener();
    CancelMarkerCheckpointTweener();
    CancelGodRayRotationTweener();
    // Cleared before the sequence is cancelled, so a later PlayMapAnimations, even one called from
    // the journey's completion action, does not start the abandoned journey.
    isJourneyPending = false;
    CancelTraversingMapSequenceTweener();
    CancelPingSequenceTweener();
}
