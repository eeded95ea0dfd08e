/*
 * Shows one level on the map: its number, colours, stars, prize box and the marks of the current
 * level. Init connects the button listeners once, and SetLevelData then fills the node from
 * LumGameLogic, both for a new level and to refresh the same one. The star methods share
 * starsRewarded, which sets how the row is laid out and so must be up to date before stars are
 * shown. The award methods prepare the node at once and return a tween for the caller to play.
 */
#include "screens/map/LumSagaMapLevelNode.h"

#include "board/audio/LumAudioHooks.h"
#include "core/scene/EngineAnimationExtensions.h"
#include "core/scene/GameObjectExtensions.h"
#include "core/scene/RectTransformExtensions.h"
#include "game/logic/LumGameLogic.h"
#include "platform/base/Format.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Text.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumGameScreenHeaderController.h"
#include "screens/map/LumSagaMap.h"
#include "screens/map/LumSagaMapDefinitions.h"
#include "screens/world/LumGameplayScreen.h"
#include "screens/world/LumSagaMapScreen.h"
#include "screens/world/LumWorldSpaceButton2D.h"
#include "ui/media/KRTVibrationManager.h"
#include "ui/text/KRTLocalization.h"
#include "ui/text/LocString.h"
#include "ui/tween/Tweens.h"
#include "ui/views/KRTUIManager.h"

namespace Lumara {

namespace {

constexpr int MAX_STARS = 3;
constexpr float STAR_APPEAR_INTERVAL = 0.2f;

// The press handlers ask here first, so a press that comes while the screen blocks input has no
// effect.
bool IsInputAllowed() {
    return LumSagaMapScreen::instance()->IsSagaMapButtonInputAllowed();
}

/// The largest square of the map that lies behind a star of the gameplay header.
Rect GetSquareOnMap(const RectTransform& argHeaderStar) {
    // The header is seen through the UI camera and the map through the screen's own, so the star's
    // rectangle is converted from one view to the other.
    const Rect area = RectTransformExtensions::GetWorldSpaceRectRelativeToCamera(
        argHeaderStar, *KRTUIManager::instance()->GetUiCamera(), *LumSagaMapScreen::instance()->screenCamera());
    return Rect::FromCenter(area.center(), Vector2(std::min(area.width, area.height)));
}

}  // namespace

REGISTER_COMPONENT(LumSagaMapLevelNode);

void LumSagaMapLevelNode::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("worldSpaceButton2D", _worldSpaceButton2D);
    argField("defaultNodeButtonContainer", defaultNodeButtonContainer);
    argField("challengeNodeButtonContainer", challengeNodeButtonContainer);
    argField("numberText", numberText);
    argField("challengeLevelEffect", challengeLevelEffect, Optional);
    argField("currentLevelEffect", currentLevelEffect);
    argField("pinObject", _pinObject);
    argField("starGroupContainer", starGroupContainer);
    argField("leftStarSpriteContainer", leftStarSpriteContainer);
    argField("centerStarSpriteContainer", centerStarSpriteContainer);
    argField("rightStarSpriteContainer", rightStarSpriteContainer);
    argField("twoStarOffsetDistance", twoStarOffsetDistance);
    argField("threeStarOffsetDistance", threeStarOffsetDistance);
    argField("prizeBoxAnimation", prizeBoxAnimation);
    argField("prizeBoxButton", prizeBoxButton, Optional);
}

void LumSagaMapLevelNode::Init() {
    // No level has index -1, so the first SetLevelData counts as a change even for level 0. The
    // colour update below copes with -1, which falls into the first colour group.
    _levelIndex = -1;
    ToggleStarsVisibility(false);
    SetNumStarsVisible(0);
    UpdateNodeButtonVisualsForLevel();
    _worldSpaceButton2D->AddOnClickListener(Bind(this, &LumSagaMapLevelNode::OnNodePressed));
    // Locked levels have a button that is not interactable, and their presses arrive through this
    // second listener.
    _worldSpaceButton2D->AddOnClickWhileNotInteractableListener(Bind(this, &LumSagaMapLevelNode::OnLockedNodePressed));
    if (prizeBoxButton) {
        prizeBoxButton->AddOnClickListener(Bind(this, [this](Vector2) { OnPrizeBoxPressed(); }));
    }
}

void LumSagaMapLevelNode::SetLevelData(int argLevelIndex) {
    const auto gameLogic = LumGameLogic::instance();
    // The challenge flag and the number depend on the level alone and are redone just when it
    // changes. The rest depends on the player's progress and is redone on each call.
    if (std::exchange(_levelIndex, argLevelIndex) != argLevelIndex) {
        isChallengeLevel = LumGameLogic::IsChallengeLevel(argLevelIndex);
        numberText->setText(ToText(argLevelIndex + 1, "N0", KRTLocalization::currentCulture()));
    }
    // Set before SetNumStarsVisible, which reads it to lay out the row.
    starsRewarded = gameLogic->GetBestStarCountForLevelIndex(argLevelIndex);
    SetNumStarsVisible(starsRewarded);
    ToggleStarsVisibility(starsRewarded > 0);
    UpdateNodeButtonVisualsForLevel();
    UpdateNumberFontSize();
    _worldSpaceButton2D->SetInteractable(LumSagaMap::IsLevelIndexUnlocked(argLevelIndex));
    SetCurrentLevelMode(argLevelIndex == gameLogic->highestUnlockedLevelIndex);
    UpdatePrizeBox();
}

void LumSagaMapLevelNode::UpdateNodeButtonVisualsForLevel() {
    defaultNodeButtonContainer->SetActive(!isChallengeLevel);
    challengeNodeButtonContainer->SetActive(isChallengeLevel);
    UpdateNodeColorForLevel();
}

// The stars and the top sprite take the colour of the level's group. The bottom sprite takes it
// too, except on a challenge level, which has a colour of its own there. The challenge sprite gets
// the plain shades without a tint.
void LumSagaMapLevelNode::UpdateNodeColorForLevel() {
    const LumSagaMapDefinitions& definitions = LumSagaMapDefinitions::instance();
    const Color tint = definitions.GetSagaMapNodeColorTintForLevelIndex(_levelIndex);
    const Color bottomColor = isChallengeLevel ? definitions.challengeLevelBottomSpriteColor : tint;
    leftStarSpriteContainer->color = centerStarSpriteContainer->color = rightStarSpriteContainer->color = tint;

    const ColorBlock& shades = definitions.buttonInteractionShades;
    _worldSpaceButton2D->SetColorBlockForSprite(BOTTOM_SPRITE_INDEX, MultiplyColorBlock(shades, bottomColor));
    _worldSpaceButton2D->SetColorBlockForSprite(TOP_SPRITE_INDEX, MultiplyColorBlock(shades, tint));
    _worldSpaceButton2D->SetColorBlockForSprite(CHALLENGE_SPRITE_INDEX, shades);
    _worldSpaceButton2D->SetColorBlockForText(LEVEL_NUMBER_TEXT_INDEX, definitions.textInteractionShades);
    if (challengeLevelEffect) {
        challengeLevelEffect->SetActive(isChallengeLevel);
    }
}

// Takes the block by value, so the shades in the shared definitions stay as they are. Just the
// four state colours are tinted; anything else in the block passes through.
ColorBlock LumSagaMapLevelNode::MultiplyColorBlock(ColorBlock argColorBlock, const Color& argColor) {
    for (Color* shade : {&argColorBlock.normalColor, &argColorBlock.highlightedColor, &argColorBlock.pressedColor,
                         &argColorBlock.disabledColor}) {
        *shade = *shade * argColor;
    }
    return argColorBlock;
}

void LumSagaMapLevelNode::UpdateNumberFontSize() {
    // The threshold is a shown level number, which is one more than the index.
    numberText->setFontSizeMax(_levelIndex + 1 >= REDUCE_NUM_FONT_SIZE_START_LEVEL_NUM ? REDUCED_NUM_FONT_SIZE
                                                                                       : DEFAULT_NUM_FONT_SIZE);
}

// Returns the lowest height in x and the highest in y. It starts from the node's own height, so a
// node with nothing drawn gives an empty range there. A node at 5 with sprites from 4.2 to 5.8 and
// from 5.5 to 7 gives (4.2, 7). The current level's effect is left out, as are hidden renderers
// and those without a sprite.
Vector2 LumSagaMapLevelNode::GetDrawnHeightRange(bool argWithPrizeBox) const {
    const float height = transform().position().y;
    Vector2 range(height, height);
    // Null here means that the prize box counts like the other sprites.
    const Transform* const box = prizeBoxAnimation && !argWithPrizeBox ? &prizeBoxAnimation->transform() : nullptr;
    for (const Ref<SpriteRenderer>& renderer : GetComponentsInChildren<SpriteRenderer>()) {
        const Transform& place = renderer->transform();
        if (!place.IsChildOf(currentLevelEffect->transform()) && (!box || !place.IsChildOf(*box)) && renderer->sprite &&
            renderer->sceneObject().activeInHierarchy()) {
            range = {std::min(range.x, renderer->bounds().min().y), std::max(range.y, renderer->bounds().max().y)};
        }
    }
    return range;
}

void LumSagaMapLevelNode::SetCurrentLevelMode(bool argIsCurrent) {
    transform().setLocalScale(Vector3(argIsCurrent ? LumSagaMapDefinitions::instance().currentLevelNodeScale : 1));
    ToggleCurrentLevelEffect(argIsCurrent);
    _pinObject->SetActive(argIsCurrent);
}

void LumSagaMapLevelNode::OnNodePressed(Vector2) {
    if (IsInputAllowed()) {
        // The index is read at the time of the press, so the listener added in Init stays right
        // when the node is given another level.
        LumSagaMap::instance()->OnNodeButtonPressed(_levelIndex);
    }
}

void LumSagaMapLevelNode::OnLockedNodePressed() {
    if (IsInputAllowed()) {
        LumAudioHooks::instance().lockedSagaNodeTappedSound.Play();
    }
}

// The prize box

/// The box opens by itself once the player reaches its level; a tap only says so.
void LumSagaMapLevelNode::OnPrizeBoxPressed() {
    if (IsInputAllowed()) {
        LumUIManager::gameInstance()->ShowNotice(
            LocStringExtentions::Format(LocKey::SAGA_PRIZE_BOX_NOTICE, _levelIndex + 1));
    }
}

// A box shows while it is still to be won, and also at the last awarded level as long as that
// award is recent. With level 20 as the highest awarded, a box at 30 shows closed, one at 20 shows
// open if just awarded, and one at 10 is hidden.
void LumSagaMapLevelNode::UpdatePrizeBox() {
    const auto controller = LumScreenController::instance();
    const auto gameLogic = LumGameLogic::instance();
    const int highestAwarded = controller->highestPrizeBoxAwardedLevelIndex();
    const bool isCurrent =
        highestAwarded < _levelIndex || (highestAwarded == _levelIndex && controller->sagaMapPrizeBoxRecentlyAwarded());
    SetPrizeBoxVisible(isCurrent && gameLogic->IsPrizeBoxAtLevelIndex(_levelIndex) &&
                       gameLogic->IsPrizeBoxVisibleAtLevelIndex(_levelIndex));
    SetPrizeBoxOpen(highestAwarded >= _levelIndex);
}

void LumSagaMapLevelNode::SetPrizeBoxVisible(bool argShow) {
    prizeBoxAnimation->sceneObject().SetActive(argShow);
}

// Jumps to the first or last pose of the animation without playing it.
// GetAwardPrizeBoxSequenceTween plays the same animation.
void LumSagaMapLevelNode::SetPrizeBoxOpen(bool argOpen) {
    EngineAnimationExtensions::SampleNormalizedTime(*prizeBoxAnimation, argOpen ? 1 : 0);
}

KRTTweenerPtr LumSagaMapLevelNode::GetAwardPrizeBoxSequenceTween() const {
    return KRTEngineAnimationTweener::GetPooledTween(prizeBoxAnimation);
}

// Stars

Ref<SpriteRenderer> LumSagaMapLevelNode::GetStarContainerByIndex(int argStarIndex, int argNumStarsAwarded) const {
    if (argStarIndex < 0 || argStarIndex >= argNumStarsAwarded || argNumStarsAwarded > MAX_STARS) {
        return nullptr;
    }
    const bool isFirst = argStarIndex == 0;
    const bool isLast = argStarIndex == argNumStarsAwarded - 1;
    // The two flags are equal for a lone star, which is both first and last, and for the middle
    // one of three, which is neither; both use the centre. Two stars therefore use left and right,
    // and three use left, centre and right.
    return isFirst == isLast ? centerStarSpriteContainer : isFirst ? leftStarSpriteContainer : rightStarSpriteContainer;
}

// Shows the first argCount stars in the places they have in the full row. With starsRewarded at 3
// and a count of 1, the left star shows rather than the centre one. A count of 3 or more is a full
// row whatever starsRewarded says. A negative count, or one above the row's length, leaves the
// stars as they were.
void LumSagaMapLevelNode::SetNumStarsVisible(int argCount) {
    const int count = std::min(argCount, MAX_STARS);
    const int rowLength = count == MAX_STARS ? MAX_STARS : std::min(starsRewarded, MAX_STARS);
    if (count < 0 || (count > 0 && count > rowLength)) {
        return;
    }
    // Which containers are used changes with the row's length: going from one star to two would
    // otherwise leave the centre star on beside the left and right ones.
    for (const auto& star : {leftStarSpriteContainer, centerStarSpriteContainer, rightStarSpriteContainer}) {
        star->sceneObject().SetActive(false);
    }
    for (int i = 0; i < count; ++i) {
        GetStarContainerByIndex(i, rowLength)->sceneObject().SetActive(true);
    }
    // A lone star sits in the centre, so the distance matters just for two or three.
    if (count > 0 && rowLength > 1) {
        SetLeftRightStarDistance(rowLength == 2 ? twoStarOffsetDistance : threeStarOffsetDistance);
    }
}

void LumSagaMapLevelNode::SetLeftRightStarDistance(float argDistance) {
    TransformExtensions::SetLocalPositionX(leftStarSpriteContainer->transform(), -argDistance);
    TransformExtensions::SetLocalPositionX(rightStarSpriteContainer->transform(), argDistance);
}

// The row takes its final layout at once, and AddStarFlight then hides the stars still to come.
// Going from 1 star to 3, the old star moves from the centre to the left straight away, and stars
// 1 and 2 fly in. argNumStarsAwarded may be at most MAX_STARS, as GetStarContainerByIndex has
// nothing for a longer row.
KRTTweenerPtr LumSagaMapLevelNode::GetAwardStarsSequenceTween(int argNumStarsAwarded, int argNumStarsBefore,
                                                              float argDurationPerStar, bool argCleanupSelf,
                                                              float argDelay) {
    starsRewarded = argNumStarsAwarded;
    SetNumStarsVisible(argNumStarsAwarded);
    const auto sequence = KRTTweenSequencer::Create();
    for (int star = argNumStarsBefore; star < argNumStarsAwarded; ++star) {
        AddStarFlight(*sequence, star, argDurationPerStar, argCleanupSelf);
    }
    if (argCleanupSelf) {
        // Cleanup sets the row to its final count, whatever the flights have left hidden, and
        // empties the header's score meter.
        sequence->onSequenceCleanup += Bind(this, [this, argNumStarsAwarded](bool, bool) {
            SetNumStarsVisible(argNumStarsAwarded);
            LumGameplayScreen::instance()->headerController()->SetScoreMeterNumStars(0);
        });
    }
    return KRTSequenceTweener::Create(sequence, argDelay);
}

// Flies a copy of the node's star from the header to the node. The real star stays in place as the
// target and is shown on landing. starsRewarded must already hold the new count, since it decides
// which container the star index means.
void LumSagaMapLevelNode::AddStarFlight(KRTTweenSequencer& argSequence, int argStarIndex, float argDuration,
                                        bool argCleanupSelf) {
    const Ref<SpriteRenderer> nodeStar = GetStarContainerByIndex(argStarIndex, starsRewarded);
    const Ref<RectTransform> headerStar =
        LumGameplayScreen::instance()->headerController()->GetStarContainerTransformForIndex(argStarIndex);
    const Ref<SceneObject> copy = nodeStar->sceneObject().Clone(nodeStar->transform().parent());
    // Just the copy changes layer, along with its children; the node's own star keeps the layer it
    // had.
    GameObjectExtensions::SetLayer(copy, LumScreenController::FOREGROUND_LAYER_INDEX, true);
    nodeStar->sceneObject().SetActive(false);
    copy->SetActive(false);

    const Vector3 startScale(GetSquareOnMap(*headerStar).size() / Vector2(nodeStar->bounds().extents()), 1);
    // Shared, so that the point taken anew when the flight begins reaches the fly function, which
    // has its own copy of the pointer. The start scale is fixed here and is not taken again.
    const auto startPoint = std::make_shared<Vector2>(GetSquareOnMap(*headerStar).center());
    const auto fly = [copy, nodeStar, startScale, startPoint](float argFactor) {
        if (copy) {
            const Transform& end = nodeStar->transform();
            // The end is read on each step, so the flight still lands on the star if the map moves
            // meanwhile. The start borrows the end's z, which keeps the copy at one depth all the
            // way.
            copy->transform().setPosition(Lerp(Vector3(*startPoint, end.position().z), end.position(), argFactor));
            copy->transform().setLocalScale(Lerp(startScale, end.localScale(), argFactor));
            copy->transform().setRotation(glm::slerp(Quaternion(), end.rotation(), argFactor));
        }
    };
    const auto tweener =
        KRTGenericTweener::Create(fly, {argDuration, argStarIndex * argDuration, TweenEasing::IOSEaseInOut});
    tweener->onTweenBegan += [=] {
        *startPoint = GetSquareOnMap(*headerStar).center();
        // A SetLevelData call during the delay would have shown this star again.
        nodeStar->sceneObject().SetActive(false);
        copy->SetActive(true);
        headerStar->sceneObject().SetActive(false);
        LumAudioHooks::instance().starFallSounds[argStarIndex].Play();
    };
    // The challenge flag is copied now, so the landing sound fits this level even if the node is
    // given another one before the star lands.
    tweener->onTweenCompleted += [nodeStar, argStarIndex, isChallenge = isChallengeLevel] {
        nodeStar->sceneObject().SetActive(true);
        const LumAudioHooks& sounds = LumAudioHooks::instance();
        (isChallenge ? sounds.challengeStarLandSounds : sounds.starLandSounds)[argStarIndex].Play();
        KRTVibrationManager::instance()->Vibrate();
    };
    tweener->onTweenCleanup += [copy](KRTTweenerBase&) {
        // The copy hangs under the node's star row and may already be gone with it.
        if (copy) {
            copy->Destroy();
        }
    };
    argSequence.AddTweener(tweener);
    // The flight hides the header's star when it begins. Without argCleanupSelf, showing it again
    // is left to the caller.
    if (argCleanupSelf) {
        argSequence.onSequenceCleanup += [headerStar](bool, bool) { headerStar->sceneObject().SetActive(true); };
    }
}

// Makes the new stars pop up in place, with no flight. The final count is stored first, so the old
// stars take their places in the full row at once. Going from 1 star to 3, the left star shows
// first, and the others get delays of 0.4 and 0.6 seconds. With no new stars the sequence is
// empty.
KRTTweenerPtr LumSagaMapLevelNode::GetAddStarsSequenceTween(int argNumStarsAwarded, int argNumStarsBefore,
                                                            float argDelay) {
    starsRewarded = argNumStarsAwarded;
    SetNumStarsVisible(std::min(argNumStarsBefore, argNumStarsAwarded));

    const auto sequence = KRTTweenSequencer::Create();
    // Capped at MAX_STARS because there are three sounds and three containers to pick from.
    for (int star = argNumStarsBefore; star < std::min(argNumStarsAwarded, MAX_STARS); ++star) {
        const auto appear = [this, star] {
            SetNumStarsVisible(star + 1);
            const LumAudioHooks& sounds = LumAudioHooks::instance();
            const std::array bubbles{&sounds.endLevelStarOnLevelBubble1, &sounds.endLevelStarOnLevelBubble2,
                                     &sounds.endLevelStarOnLevelBubble3};
            bubbles[star]->Play();
            KRTVibrationManager::instance()->Vibrate();
        };
        sequence->AddTweener(KRTGenericTweener::CreateDelay(STAR_APPEAR_INTERVAL * (star + 1), Bind(this, appear)));
    }
    return KRTSequenceTweener::Create(sequence, argDelay);
}

}  // namespace Lumara
