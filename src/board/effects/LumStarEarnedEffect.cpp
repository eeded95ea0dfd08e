/*
 * Builds one sequence in which an earned star appears, flies to its place in the HUD and pulses
 * there. GetStarEarnedTween hangs the effect on the foreground camera, so the flight runs in the
 * camera's local space from zero to the offset of the star's container. The three tweeners are
 * added together and follow one another through their delays. The HUD image is switched off as the
 * sequence starts and shown when the star lands, and the cleanup calls back and then destroys the
 * effect.
 */
#include "board/effects/LumStarEarnedEffect.h"

#include "board/LumBoardStage.h"
#include "board/LumBoardSupport.h"
#include "game/logic/LumGameLogic.h"
#include "platform/canvas/Image.h"
#include "platform/render/Camera.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

REGISTER_COMPONENT(LumStarEarnedEffect);

namespace {

using StarSounds = std::array<KRTAudioHook LumAudioHooks::*, 3>;
constexpr StarSounds EARN_SOUNDS{&LumAudioHooks::earnFirstStar, &LumAudioHooks::earnSecondStar,
                                 &LumAudioHooks::earnThirdStar};
constexpr StarSounds MOVE_SOUNDS{&LumAudioHooks::moveFirstStar, &LumAudioHooks::moveSecondStar,
                                 &LumAudioHooks::moveThirdStar};

/// Of several stars earned at once only the highest sounds.
Action PlayingStarSound(const StarSounds& argSounds, int argStarIndex) {
    // Read when the tween is built, so the score must already include the star. With three stars
    // the highest index is 2, and stars 0 and 1 stay silent unless all sounds are asked for.
    const int highestStarIndexEarned = LumGameLogic::instance()->score().GetCurrentStarCount() - 1;
    const bool isHeard = LumAudioHooks::instance().shouldPlayAllStarSounds || argStarIndex == highestStarIndexEarned;
    // An index beyond the three sounds gives an empty action instead of reading past the array.
    if (!isHeard || argStarIndex < 0 || argStarIndex >= std::ssize(argSounds)) {
        return {};
    }
    return [sound = argSounds[argStarIndex]] { (LumAudioHooks::instance().*sound).Play(); };
}

// Runs at the landing and again at cleanup, which does no harm as both settings are fixed values.
// A null image is skipped.
void Reveal(const Ref<Image>& argStarImage) {
    if (argStarImage) {
        argStarImage->sceneObject().SetActive(true);
        argStarImage->setEnabled(true);
    }
}

}  // namespace

void LumStarEarnedEffect::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("animator", animator);
    argField("starSpriteRenderer", starSpriteRenderer);
    argField("appearParticles", appearParticles);
    argField("landParticles", landParticles);
    argField("starAppearDuration", starAppearDuration);
    argField("starMoveDuration", starMoveDuration);
    argField("landParticleDuration", landParticleDuration);
    argField("numRevolutions", numRevolutions);
    argField("pulseDuration", pulseDuration);
    argField("pulseScaleFactor", pulseScaleFactor);
    argField("moveTweenEaseType", moveTweenEaseType);
    argField("scaleTweenEaseType", scaleTweenEaseType);
    argField("rotationTweenEaseType", rotationTweenEaseType);
}

std::shared_ptr<KRTSequenceTweener> LumStarEarnedEffect::GetStarEarnedTween(int argStarIndex, float argDelay,
                                                                            Action argOnCompleteCallback) {
    transform().SetParent(LumBoardStage::gameplayForegroundCamera()->transform(), false);
    transform().setLocalPosition(Vector3(0));
    transform().setLocalScale(Vector3(1));
    SetLayerOf(*this, LumBoardStage::foregroundLayer());
    const Ref<Image> starImage = LumBoardStage::GetStarImage(argStarIndex);
    const RectTransform& container = *LumBoardStage::GetStarContainer(argStarIndex);
    // The star is measured as its appearance leaves it.
    animator->clip->Sample(animator->sceneObject(), animator->clip->length());
    const Vector2 starSize =
        starSpriteRenderer->localRect().size() * Vector2(starSpriteRenderer->transform().localScale());
    // The scale that makes the star as large as its container: a star of 2 by 2 and a container of
    // 0.5 by 0.5 give 0.25 on both axes.
    const Vector3 landedScale(LumBoardStage::GetWorldSize(container) / starSize, 1);
    // Back to the first frame, or the star would show its final look before the appearance plays.
    animator->clip->Sample(animator->sceneObject(), 0);

    const auto appearance = KRTEngineAnimationTweener::Create(animator, nullptr, {starAppearDuration});
    appearance->onTweenBegan += Bind(this, [this] { appearParticles->Play(); });
    const auto flight =
        GetFlightTween(LumBoardStage::GetOffsetFromCamera(container), landedScale, container.eulerAngles().z);
    flight->onTweenBegan += PlayingStarSound(MOVE_SOUNDS, argStarIndex);
    flight->onTweenCompleted += [starImage] { Reveal(starImage); };

    const auto sequence = KRTTweenSequencer::Create();
    sequence->AddTweeners({appearance, flight, GetPulseTween(landedScale)});
    // Done at the start and not while building, so the image keeps its state during argDelay.
    sequence->onSequenceStarted += [starImage] { starImage->setEnabled(false); };
    sequence->onSequenceStarted += PlayingStarSound(EARN_SOUNDS, argStarIndex);
    // A cancelled sequence does not reveal the image, but still calls back and destroys the
    // effect. The callback goes first, while the effect exists.
    sequence->onSequenceCleanup += [=, destroyEffect = Destroying(this)](bool argIsCancelled, bool) {
        if (!argIsCancelled) {
            Reveal(starImage);
        }
        argOnCompleteCallback();
        destroyEffect();
    };
    return KRTSequenceTweener::Create(sequence, argDelay);
}

KRTTweenerPtr LumStarEarnedEffect::GetFlightTween(Vector3 argEndPosition, Vector3 argEndScale, float argEndAngle) {
    // One linear factor drives position, scale and rotation, each through its own easing, so they
    // move differently yet end together.
    const auto pose = [=, this](float argFactor) {
        const auto eased = [argFactor](TweenEasing argEasing) { return KRTEasing::EaseValue(argEasing, argFactor); };
        transform().setLocalPosition(Lerp(Vector3(0), argEndPosition, eased(moveTweenEaseType)));
        transform().setLocalScale(Lerp(Vector3(1), argEndScale, eased(scaleTweenEaseType)));
        // Full turns are added to the container's angle: 2 revolutions and an angle of 15 end at
        // 735 degrees, which looks like 15.
        transform().setLocalEulerAngles(
            {0, 0, Lerp(0, numRevolutions * 360 + argEndAngle, eased(rotationTweenEaseType))});
    };
    const auto land = [this] {
        if (landParticles) {
            // The particles move up to the effect's parent so that they outlive the effect and do
            // not follow its pulse. They are then destroyed by their own timer.
            landParticles->transform().SetParent(transform().parent());
            landParticles->transform().setLocalScale(Vector3(1));
            landParticles->Play();
            landParticles->sceneObject().Destroy(landParticleDuration);
        }
    };
    return KRTGenericTweener::Create(Callback<void(float)>(Bind(this, pose)),
                                     {starMoveDuration, starAppearDuration, TweenEasing::Linear, Bind(this, land)});
}

// Starts once appearance and flight are over, for example at 0.5 + 0.8 = 1.3 seconds. It goes out
// and back in two halves, so the star ends at its landed scale.
KRTTweenerPtr LumStarEarnedEffect::GetPulseTween(Vector3 argLandedScale) {
    return KRTScaleTweener::Create(argLandedScale, argLandedScale * pulseScaleFactor, transform(),
                                   {.duration = pulseDuration / 2,
                                    .delay = starAppearDuration + starMoveDuration,
                                    .style = PlayStyle::PingPongOnce});
}

}  // namespace Lumara
