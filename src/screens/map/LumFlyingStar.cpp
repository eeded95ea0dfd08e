/*
 * Clones a star image onto the root canvas and builds the tweens that whiten it and fly it to the
 * star meter. The flight starts from where the star is when the sequence is built, but its goal is
 * read from the header as the first pulse begins. The tweens share the star's transform and
 * images, so the star has to outlive them; it hides itself on landing and is destroyed by Remove.
 */
#include "screens/map/LumFlyingStar.h"

#include "board/audio/LumAudioHooks.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "screens/map/LumSagaMapScreenHeader.h"
#include "screens/popups/LumPrizeBoxPopupController.h"
#include "screens/world/LumSagaMapScreen.h"
#include "ui/media/KRTVibrationManager.h"
#include "ui/tween/Tweens.h"
#include "ui/views/KRTUIManager.h"

namespace Lumara {

Ref<LumFlyingStar> LumFlyingStar::CreateFrom(const Image& argSource) {
    const Ref<SceneObject> copy =
        argSource.sceneObject().Clone(KRTUIManager::instance()->GetUIRootCanvas().item1->transform());
    RectTransform& place = copy->rectTransform();
    // With both anchors on one point, the size delta is the star's full size, so it can be copied
    // from the source's rectangle whatever anchors the source has.
    place.setAnchorMin(Vector2(0.5f));
    place.setAnchorMax(Vector2(0.5f));
    place.setPivot(Vector2(0.5f));
    place.setSizeDelta(argSource.rectTransform().rect().size());
    place.setRotation(argSource.transform().rotation());
    place.setPosition(argSource.transform().position());
    place.setLocalScale(Vector3(1));
    // Later siblings are drawn over earlier ones, so an index below the popup's keeps the star
    // beneath it.
    if (const auto popup = Scene::FindComponent<LumPrizeBoxPopupController>(true)) {
        place.SetSiblingIndex(popup->transform().siblingIndex() - 1);
    }
    copy->setName("FlyingStar");
    copy->SetActive(true);

    const Ref<LumFlyingStar> star = copy->AddComponent<LumFlyingStar>();
    star->image = copy->GetComponent<Image>();
    // A clone takes over the state of its source, which may be inactive or have its image switched
    // off.
    star->image->setEnabled(true);
    star->fillImage = place.childCount() > 0 ? place.GetChild(0).GetComponent<Image>() : nullptr;
    star->burst = copy->GetComponentInChildren<ParticleSystem>(true);
    return star;
}

KRTTweenerPtr LumFlyingStar::GetWhitenTween(float argDuration) {
    if (!fillImage || fillImage->color() == Color::WHITE) {
        return nullptr;
    }
    // The starting colour is captured once; reading it anew on each step would blend from a colour
    // that has already changed.
    const auto whiten = [this, from = fillImage->color()](float argFactor) {
        fillImage->setColor(Lerp(from, Color::WHITE, argFactor));
    };
    return KRTGenericTweener::Create(Bind(this, whiten), {argDuration});
}

std::shared_ptr<KRTTweenSequencer> LumFlyingStar::GetFlightSequence(
    const LumScreenTransitionAnimationParameters& argTiming, const Action& argOnArrived) {
    const KRTTweenerPtr takeOff = GetPulseTween(argTiming.starPulseScaleFactor, argTiming.starPulseDuration, 0);
    takeOff->onTweenBegan += Bind(this, &LumFlyingStar::TakeOff);

    // The start is captured by value now, while endPosition and endSize are read through the star
    // on each step, after TakeOff has set them.
    const auto fly = [this, position = transform().position(), size = rectTransform().sizeDelta(),
                      rotation = transform().rotation()](float argFactor) {
        transform().setPosition(Lerp(position, endPosition, argFactor));
        rectTransform().setSizeDelta(Lerp(size, endSize, argFactor));
        transform().setRotation(glm::slerp(rotation, Quaternion(), argFactor));
    };
    const KRTTweenerPtr flight = KRTGenericTweener::Create(
        Bind(this, fly), {argTiming.starMoveDuration, argTiming.starPulseDuration, TweenEasing::Linear, argOnArrived});

    // The delays add up along one timeline: with a pulse of 0.2 and a move of 0.5, the flight
    // begins at 0.2 and the landing pulse at 0.7.
    const KRTTweenerPtr landing =
        GetPulseTween(argTiming.starMeterLandPulseScaleFactor, argTiming.starMeterLandPulseDuration,
                      argTiming.starPulseDuration + argTiming.starMoveDuration);
    landing->onTweenBegan += Bind(this, &LumFlyingStar::PlayBurst);
    landing->onTweenCompleted += Bind(this, &LumFlyingStar::Hide);

    const auto sequence = KRTTweenSequencer::Create();
    sequence->AddTweeners({takeOff, flight, landing});
    return sequence;
}

KRTTweenerPtr LumFlyingStar::GetPulseTween(float argPeakScale, float argDuration, float argDelay) {
    // Half a sine wave goes from 0 to 1 and back, so the scale is 1 at both ends. With a peak of
    // 1.4 it is 1.4 halfway through.
    const auto pulse = [this, argPeakScale](float argFactor) {
        SetScale(Lerp(1, argPeakScale, std::sin(PI * argFactor)));
    };
    return KRTGenericTweener::Create(Bind(this, pulse), {argDuration, argDelay});
}

void LumFlyingStar::TakeOff() {
    LumAudioHooks::instance().endLevelStarMoveToPrize.Play();
    KRTVibrationManager::instance()->Vibrate();
    PlayBurst();
    // Looked up at take-off, so the star heads for the meter of the layout displayed at that
    // moment.
    const Ref<Image> target =
        LumSagaMapScreen::instance()->headerController()->currentlyDisplayedElement()->starMeterIcon();
    endPosition = target->transform().position();
    endSize = target->rectTransform().rect().size();
}

void LumFlyingStar::PlayBurst() {
    if (burst) {
        burst->sceneObject().SetActive(true);
        burst->Play();
    }
}

/// Its sparks may play on.
void LumFlyingStar::Hide() {
    // Switches off the images alone; deactivating the object would cut off a burst that sits below
    // it.
    for (const Ref<Image>& part : {image, fillImage}) {
        if (part) {
            part->setEnabled(false);
        }
    }
}

void LumFlyingStar::Remove() {
    Hide();
    sceneObject().Destroy();
}

}  // namespace Lumara
