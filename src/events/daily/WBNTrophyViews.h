#pragma once

#include "events/daily/WBNDailyChallengeConfigs.h"
#include "platform/scene/Component.h"

namespace platform {
class Animation;
class EventTrigger;
class Image;
class RawImage;
class Slider;
class Text;
}  // namespace platform

class KRTBadge;
class KRTTMPButton;
class WBNTrophyMonthView;

/// Loads a month's trophy view into itself.
class WBNTrophyViewProxy : public Component {
public:
    enum class PlayModeLoadMode { Script, LoadConfigOnEnable, LoadConfigWithCurrentMonthOnEnable };

    void Fields(FieldVisitor& argField) override;
    void OnEnable() override;
    void OnDestroy() override { UnloadResources(); }

    /// The month runs from 1 to 12. The same month again only repaints the loaded view.
    void LoadTrophy(int argMonth, WBNDailyChallengeTrophyType argColor, bool argWithWreath);
    void SetTintColor(Color argNewColor);
    void UnloadResources();
    const Ref<WBNTrophyMonthView>& loadedView() const { return currentPrefab; }

private:
    int loadMonth = 1;
    bool loadWreathVisible = false;
    WBNDailyChallengeTrophyType loadTrophyColor = WBNDailyChallengeTrophyType::Bronze;
    PlayModeLoadMode loadModeType = PlayModeLoadMode::Script;
    Ref<WBNTrophyMonthView> currentPrefab;
    KRTAssetPtr<Template<>> currentPrefabAsset;
    int lastLoadMonth = 0;
};

/// The root of a month's trophy: its shape, stand and, around it, a wreath, a crown and a background.
class WBNTrophyMonthView : public Component {
public:
    static constexpr Color DEFAULT_BG_TINT{0.204f, 0.443f, 0.851f, 1};

    void Fields(FieldVisitor& argField) override;
    void OnDestroy() override { CleanupMemory(); }

    static WBNDailyChallengeTrophyType ConvertDailyChallengeTrophyToViewColor(
        WBNDailyChallengeTrophyType argChallengeTrophyType);

    void Initialize(const WBNTrophyMonthConfig& argData, WBNDailyChallengeTrophyType argTrophyColor,
                    bool argWithWreath);
    void ApplyTintColor();
    void CleanupMemory();
    Color tintColor() const { return _tintColor; }
    void setTintColor(Color argColor);
    int Month() const { return month; }

private:
    void LoadSpriteIntoUIImage(RawImage& argImage, KRTAssetPtr<Texture> argAsset);

    int month = 1;
    Color bgTint = DEFAULT_BG_TINT;
    Ref<RawImage> trophyBG, wreathLeft, wreathRight, crownTop, trophyMain, trophyStand;
    TrophyStandType standType = TrophyStandType::Normal;
    std::vector<KRTAssetPtr<Texture>> loadedAssets;
    Color _tintColor = Color::WHITE;
};

/// One of the meter's three trophies, with the crowns that it needs.
class WBNTrophyMeterTrophy : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void SetState(int argMonthId, bool argIsDecorated);
    void SetCrownRequirement(int argCrownRequirement);
    void PlayEarnedAnimation();
    void UnloadResources();
    WBNDailyChallengeTrophyType trophyType() const { return _trophyType; }

private:
    WBNDailyChallengeTrophyType _trophyType = WBNDailyChallengeTrophyType::Bronze;
    Ref<WBNTrophyViewProxy> trophyView;
    Ref<SceneObject> decorativeEffects;
    Ref<Text> crownRequirementLabel;
    Ref<Animation> stateTransitionAnimation;
};

/// A month's crowns on a bar against its days, and the trophies that they earn.
class WBNTrophyMeterView : public Component {
public:
    static constexpr float SLIDER_ANIMATION_DURATION = 0.7f;
    static constexpr float SLIDER_ANIMATION_DELAY = 0;

    void Fields(FieldVisitor& argField) override;

    void Init(const WBNDailyChallengeArchives& argDailyChallengeArchives) {
        dailyChallengeArchives = &argDailyChallengeArchives;
    }
    /// A modifier of -1 shows the month as it was before its newest crown.
    void SetStateImmediate(DateTime argMonth, int argProgressModifier);
    void AnimateState(DateTime argMonth, int argProgressModifier, Action argOnAnimationComplete);
    void UpdateCounterLabel(DateTime argMonth, int argProgressModifier);
    void UpdateCrownCountLabel(int argCurrentCrowns, int argMaxCrowns);
    void UpdateTrophyIcons(DateTime argMonth, int argProgressModifier, bool argAnimated);
    void UpdateTrophyIconForMonth(WBNTrophyMeterTrophy& argTrophy, DateTime argMonth, int argProgressModifier,
                                  bool argAnimated);
    void ForEachTrophyIcon(const std::function<void(WBNTrophyMeterTrophy&)>& argAction);
    void SetInteractionCallback(const Action& argCallback);
    void UpdateButtonBadge();
    void UnloadResources();
    /// Where the bar's fill ends, in the world.
    Vector3 GetParticleEffectTargetPosition() const;
    const Ref<Image>& crownIcon() const { return _crownIcon; }

private:
    Ref<Text> crownCountLabel;
    Ref<Slider> progressBar;
    Ref<EventTrigger> clickableArea;
    Ref<KRTTMPButton> trophyRoomButton;
    Ref<Image> _crownIcon;
    Ref<WBNTrophyMeterTrophy> bronzeTrophyMeterTrophy, silverTrophyMeterTrophy, goldTrophyMeterTrophy;
    const WBNDailyChallengeArchives* dailyChallengeArchives = nullptr;
    Ref<KRTBadge> buttonBadge;
    Action interactionCallback;
};

/// Describes one month's trophy in the trophy room.
class WBNSelectedTrophyOverview : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void SetSelectedMonth(int argYearToDisplay, int argMonthToDisplay, DateTime argCurrDateTime);

private:
    Ref<SceneObject> trophyAnimVisibility;
    Ref<WBNTrophyViewProxy> trophyMonthView;
    Ref<Image> trophyMonthImage;
    Ref<SceneObject> trophyEmptyView;
    Ref<Text> monthYearText, solvedText, numberUntilNextText;
};
