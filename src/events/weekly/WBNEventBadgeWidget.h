#pragma once

#include "core/Prelude.h"
#include "events/weekly/WBNWeeklyEventsArchives.h"
#include "platform/assets/Material.h"
#include "platform/scene/Component.h"

namespace platform {
class CanvasGroup;
class RawImage;
class Text;
class Texture;
}  // namespace platform
class WBNWeeklyEventDefinition;

/// A week's badge, tinted by how far the player got, with its year and, on the playfield button, a countdown.
class WBNEventBadgeWidget : public Component {
public:
    static constexpr const char* BADGE_TINT_SHADER_PROPERTY = "_Color";
    static constexpr const char* BADGE_SHADER_ENABLED_PROPERTY = "_EffectToggle";

    void Fields(FieldVisitor& argField) override;
    void SetEvent(const std::shared_ptr<Texture>& argTexture, WBNWeeklyEventBadgeStatus argStatus,
                  const std::string& argYear);
    /// The badge alone; the tint stays.
    void SetEvent(const WBNWeeklyEventDefinition* argDefinition);
    /// Each call gives the image a material of its own, so the shared one never changes.
    void SetColorVersionForStatus(WBNWeeklyEventBadgeStatus argStatus);
    void ToggleGleamEffect(bool argOn);
    void SetTimerText(const std::string& argText);
    void DisplayTimerContainer(bool argVisible);
    void SetAlpha(float argAlpha);
    Ref<RawImage> GetBadgeImage() const { return badgeImage; }

private:
    Ref<RawImage> badgeImage;
    Ref<CanvasGroup> badgeCanvasGroup;
    Ref<Text> yearLabel;
    Ref<Text> timerLabel;
    Ref<SceneObject> timerContainer;
    Color startedColor;
    Color midwayColor;
    std::shared_ptr<Material> recolorEffectMaterial;
    std::shared_ptr<Material> gleamEffectMaterial;
};

/// One badge of the badges page: the badge, the event's name and the date its week began.
class WBNEventBadgeTile : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void SetEvent(const WBNWeeklyEventsWeekArchive& argRecord);
    void ToggleGleamEffect(bool argOn);

private:
    Ref<WBNEventBadgeWidget> badgeWidget;
    Ref<Text> eventNameText;
    Ref<Text> dateText;
};
