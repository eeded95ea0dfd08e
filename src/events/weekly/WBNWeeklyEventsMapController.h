#pragma once

#include <vector>

#include "core/maths/KRTBezierPath.h"
#include "platform/scene/Template.h"
#include "ui/tween/KRTTweenSequencer.h"

namespace platform {
class Image;
class ParticleSystem;
class RawImage;
class Text;
}  // namespace platform
class WBNWeeklyEventDefinition;
class WBNWeeklyEventsPathGenerator;

/// One stop on the event's path: reached once as many deals are completed as its place in the row.
class WBNWeeklyEventsMapCheckpoint : public Component {
public:
    static constexpr Color CHECKPOINT_COLOR_END{1, 1, 1, 1};

    void Fields(FieldVisitor& argField) override;
    void Init(Vector2 argPosition, float argScaleFactor, Color argDefaultColor, Color argFilledColor);
    void CheckPointAchieved();
    void EndCheckPoint();
    RectTransform& GetCheckPointRect() const { return *checkpointRect; }

    float samplePointValue = 0;

private:
    Ref<RectTransform> checkpointRect;
    Ref<Image> checkpointImage;
    Color defaultColor, filledColor;
};

/// The map page of the weekly events: the week's journey along a dotted path, a checkpoint for each deal, an arrow
/// where the player stands, a sign with the deals left and a lit marker at the finish. After a won deal the arrow
/// travels on, and the last deal brings a star and a burst.
///
/// Positions on the path run from 0 at the start to 1 at the finish, by length.
class WBNWeeklyEventsMapController : public Component {
public:
    static constexpr float PATH_TRAVERSAL_SEQUENCE_DELAY = 0.95f;
    static constexpr float TRAVEL_DURATION = 0.2f;
    static constexpr float PATH_ARROW_PIP_STOP_DELAY = 0.4f;
    static constexpr float MILE_SIGN_START_DURATION = 0.15f;
    static constexpr float MILE_SIGN_POS_OFFSET_DURATION = 0.1f;
    static constexpr float MILE_SIGN_Y_POS_OFFSET = 30;
    static constexpr float MILE_SIGN_ANIM_SHRINK_SCALE = 0.75f;
    static constexpr TweenEasing MILE_SIGN_EASING = TweenEasing::Linear;
    static constexpr float SHRINK_ANIM_DURATION = 0.07f;
    static constexpr float PATH_ARROW_ANIM_SHRINK_SCALE = 0.7f;
    static constexpr TweenEasing PATH_ARROW_SHRINK_EASING = TweenEasing::SineInOut;
    static constexpr float MARKER_ANIM_DURATION = 0.15f;
    static constexpr float MARKER_Y_MOVE_AMOUNT_PHONE = 45;
    static constexpr float MARKER_Y_MOVE_AMOUNT_TABLET = 20;
    static constexpr float ARROW_MOVE_BETWEEN_CHECKPOINTS_SOUND_DELAY = 0.25f;
    static constexpr float ARROW_GROW_SCALE = 1.5f;
    static constexpr float ARROW_GROW_DELAY = 1.35f;
    static constexpr float ARROW_GROW_ANIMATION_DURATION = 0.15f;
    static constexpr float PING_GROW_SCALE = 9;
    static constexpr float PING_START_DELAY = 1.85f;
    static constexpr float DELAY_BETWEEN_PINGS = 0.35f;
    static constexpr float PING_ANIM_DURATION = 1.5f;
    static constexpr float DELAY_BETWEEN_PING_WAVES = 3.0f;
    /// A wave fades below nothing, so that it is gone after the first second of its cycle.
    static constexpr float PING_END_ALPHA = -3.5f;

    void Fields(FieldVisitor& argField) override;

    void Init(const WBNWeeklyEventDefinition& argDefinition, const std::vector<float>& argCheckpointValues,
              int argProgressLeft);
    /// At 0 deals left, the completed map.
    void UpdateMap(int argProgressLeft, const std::vector<float>& argCheckpointValues);
    void UpdateTraversedPath(float argValue, bool argCompleted);
    void SetEventComplete();
    void SetupMapIntermediateMarker(int argIndex, float argValue, bool argVisible);
    void SetMapMilesLeft(int argMiles);
    void SetMilesActive(bool argActive);
    void SetArrowActive(bool argActive);
    void SetUpStartImage(Color argColor);

    /// Waves from the arrow, until the map stops.
    void SetupPingSequence();
    /// The arrow's journey over those checkpoint values, the first being where it stands; nothing runs until
    /// `PlayMapAnimations`. The action always comes, also when the journey is cut short.
    void SetupTraversingPathAnimation(const std::vector<float>& argValues, Action argOnComplete, int argProgressLeft);
    void AddTweenToTraversingMapSequence(KRTTweenerPtr argTweener);
    void PlayMapAnimations();
    void PlayEventCompletionAnimation(Action argOnComplete);

    void StopPathProgress() { CancelAllTweeners(); }
    void CancelAllTweeners();
    void CancelPathArrowTweeners() { EndTweener(pathArrowScaleTweener); }
    void CancelMileSignScaleTweener() { EndTweener(mileSignScaleTweener); }
    void CancelMileSignPositionTweener() { EndTweener(milesSignPositionTweener); }
    void CancelMarkerCheckpointTweener() { EndTweener(markerTweener); }
    void CancelGodRayRotationTweener() { EndTweener(godRayRotationTweener); }
    void CancelTraversingMapSequenceTweener() { traversingMapSequence->CancelSequence(); }
    void CancelPingSequenceTweener() { pingWaveSequence->CancelSequence(); }

    float pathTraversalSequenceDelay() const { return PATH_TRAVERSAL_SEQUENCE_DELAY; }
    float pathSegmentTravelDuration() const { return TRAVEL_DURATION; }
    int progressLeft() const { return progressLeft_; }
    const std::vector<Ref<WBNWeeklyEventsMapCheckpoint>>& checkpointNodes() const { return checkpointNodes_; }
    bool isArrowShown() const;
    Vector2 arrowPosition() const;
    const KRTBezierPath& bezierCurvePath() const { return bezierCurvePath_; }

private:
    static void EndTweener(const KRTTweenerPtr& argTweener);
    void SetUpMileSign();
    void PlaceArrow(float argValue);
    void FillCheckpointsUpTo(float argValue);
    void AddLeg(float argFrom, float argTo, int argLeg);
    void OnLegCompleted(float argTo);
    void OnJourneyCompleted(bool argIsCancelled, const Action& argOnComplete, int argProgressLeft);
    KRTTweenerPtr CreatePulse(const Ref<Transform>& argTarget, Vector3 argScale, float argShrink,
                              TweenEasing argEasing);
    KRTTweenerPtr CreateWave(const Ref<RectTransform>& argWave, const Ref<Image>& argImage, float argDelay);

    float mapWidth = 1500;
    Template<WBNWeeklyEventsMapCheckpoint> mapPathNodePrefab;
    Ref<Image> mapBackground;
    Ref<RawImage> mapDecorations;
    Ref<RawImage> mapBadge;
    Ref<Transform> nodesContainer;
    Ref<WBNWeeklyEventsPathGenerator> dottedPath;
    Ref<WBNWeeklyEventsPathGenerator> fullPath;
    Ref<RectTransform> pathArrow;
    Ref<RectTransform> pathStar;
    Ref<RectTransform> mileSign;
    Ref<RectTransform> mileSignContent;
    Ref<Text> mapMilesText;
    Ref<Image> mapStartImage;
    /// The first deal's marker, then the midway one.
    std::vector<Ref<RectTransform>> mapIntermediateMarkers;
    Ref<RectTransform> mapMarker;
    Ref<RectTransform> mapEndCheckpoint;
    Ref<RectTransform> mapGodRay;
    Ref<Image> mapGodRayImage;
    Ref<RectTransform> checkPointConfetti;
    Ref<ParticleSystem> checkpointConfettiParticles;
    Ref<ParticleSystem> eventCompletionParticles;
    Ref<RectTransform> pingWave1;
    Ref<RectTransform> pingWave2;
    Ref<Image> pingWave1Image;
    Ref<Image> pingWave2Image;

    std::shared_ptr<KRTTweenSequencer> traversingMapSequence = KRTTweenSequencer::Create();
    std::shared_ptr<KRTTweenSequencer> eventCompleteSequence = KRTTweenSequencer::Create();
    std::shared_ptr<KRTTweenSequencer> pingWaveSequence = KRTTweenSequencer::Create();
    KRTTweenerPtr pathArrowScaleTweener;
    KRTTweenerPtr markerTweener;
    KRTTweenerPtr mileSignScaleTweener;
    KRTTweenerPtr milesSignPositionTweener;
    KRTTweenerPtr godRayFadeInTweener;
    KRTTweenerPtr godRayRotationTweener;
    Vector3 mileSignStartScale{1, 0, 1};
    Vector3 mileSignTargetScale{1, 1, 1};
    KRTBezierPath bezierCurvePath_;
    std::vector<Ref<WBNWeeklyEventsMapCheckpoint>> checkpointNodes_;
    int progressLeft_ = 0;
    bool isJourneyPending = false;
};
