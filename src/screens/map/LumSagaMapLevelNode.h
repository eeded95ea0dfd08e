#pragma once

#include "platform/scene/Component.h"
#include "ui/tween/KRTTweenSequencer.h"

namespace platform {
class Animation;
class SpriteRenderer;
class Text;
struct ColorBlock;
}  // namespace platform

namespace Lumara {

class LumWorldSpaceButton2D;

/// A level's button on the map, with its number, its best stars and perhaps a prize box. The level-end sequences change
/// its look directly; the next `SetLevelData` goes back to the stored progress.
class LumSagaMapLevelNode : public Component {
public:
    static constexpr float DEFAULT_NUM_FONT_SIZE = 12;
    static constexpr float REDUCED_NUM_FONT_SIZE = 10.5f;
    static constexpr int REDUCE_NUM_FONT_SIZE_START_LEVEL_NUM = 10000;
    // The button's targets.
    static constexpr int BOTTOM_SPRITE_INDEX = 0;
    static constexpr int TOP_SPRITE_INDEX = 1;
    static constexpr int CHALLENGE_SPRITE_INDEX = 2;
    static constexpr int LEVEL_NUMBER_TEXT_INDEX = 0;

    void Fields(FieldVisitor& argField) override;
    void Init();
    void SetLevelData(int argLevelIndex);

    int levelIndex() const { return _levelIndex; }
    Ref<LumWorldSpaceButton2D> worldSpaceButton2D() const { return _worldSpaceButton2D; }
    Ref<SceneObject> pinObject() const { return _pinObject; }

    /// The lowest and the highest world height that its button, its stars, its flames and its pin reach as they are
    /// drawn now; its glow left out, and its prize box unless asked for.
    Vector2 GetDrawnHeightRange(bool argWithPrizeBox = false) const;

    void SetCurrentLevelMode(bool argIsCurrent);
    void ToggleCurrentLevelEffect(bool argShow) { currentLevelEffect->SetActive(argShow); }

    /// Chooses the row: one star sits in the middle, two stand close, three wide.
    void SetStarsRewardedCount(int argCount) { starsRewarded = argCount; }
    /// Fills that many places of the row. Ignored for one or two stars that the row has no place for.
    void SetNumStarsVisible(int argCount);
    void ToggleStarsVisibility(bool argShow) { starGroupContainer->sceneObject().SetActive(argShow); }
    /// Empty for a star that such a row does not have.
    Ref<SpriteRenderer> GetStarContainerByIndex(int argStarIndex, int argNumStarsAwarded) const;

    void SetPrizeBoxVisible(bool argShow);
    void SetPrizeBoxOpen(bool argOpen);

    // None of these is started.
    KRTTweenerPtr GetAwardPrizeBoxSequenceTween() const;
    /// The new stars fly in from the gameplay header.
    KRTTweenerPtr GetAwardStarsSequenceTween(int argNumStarsAwarded, int argNumStarsBefore, float argDurationPerStar,
                                             bool argCleanupSelf, float argDelay);
    /// The new stars appear one by one.
    KRTTweenerPtr GetAddStarsSequenceTween(int argNumStarsAwarded, int argNumStarsBefore, float argDelay);

private:
    static ColorBlock MultiplyColorBlock(ColorBlock argColorBlock, const Color& argColor);

    void UpdateNodeButtonVisualsForLevel();
    void UpdateNodeColorForLevel();
    void UpdateNumberFontSize();
    void UpdatePrizeBox();
    void SetLeftRightStarDistance(float argDistance);
    void AddStarFlight(KRTTweenSequencer& argSequence, int argStarIndex, float argDuration, bool argCleanupSelf);
    void OnNodePressed(Vector2 argClickPosition);
    void OnLockedNodePressed();
    void OnPrizeBoxPressed();

    Ref<LumWorldSpaceButton2D> _worldSpaceButton2D;
    Ref<SceneObject> defaultNodeButtonContainer;
    Ref<SceneObject> challengeNodeButtonContainer;
    Ref<Text> numberText;
    Ref<SceneObject> challengeLevelEffect;
    Ref<SceneObject> currentLevelEffect;
    Ref<SceneObject> _pinObject;
    Ref<Transform> starGroupContainer;
    Ref<SpriteRenderer> leftStarSpriteContainer;
    Ref<SpriteRenderer> centerStarSpriteContainer;
    Ref<SpriteRenderer> rightStarSpriteContainer;
    float twoStarOffsetDistance = 0.75f;
    float threeStarOffsetDistance = 1.5f;
    /// Its clip runs from closed to open.
    Ref<Animation> prizeBoxAnimation;
    Ref<LumWorldSpaceButton2D> prizeBoxButton;

    int _levelIndex = -1;
    bool isChallengeLevel = false;
    int starsRewarded = 0;
};

}  // namespace Lumara
