/*
 * Shows a weekly event's badge on an image and colours it through the image's material. A tile
 * takes an archived week, looks up its definition and passes texture, status and year to its badge
 * widget. Tint and gleam share the image's single material slot, so the last call to set either
 * decides the look.
 */
#include "events/weekly/WBNEventBadgeWidget.h"

#include "core/time/KRTUtilDates.h"
#include "events/weekly/WBNWeeklyEventsManager.h"
#include "metaui/WBNWidgets.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"

REGISTER_COMPONENT(WBNEventBadgeWidget);
REGISTER_COMPONENT(WBNEventBadgeTile);

using Badge = WBNWeeklyEventBadgeStatus;

void WBNEventBadgeWidget::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("badgeImage", badgeImage);
    argField("badgeCanvasGroup", badgeCanvasGroup);
    argField("yearLabel", yearLabel, Optional);
    argField("timerLabel", timerLabel, Optional);
    argField("timerContainer", timerContainer, Optional);
    argField("startedColor", startedColor);
    argField("midwayColor", midwayColor);
    argField("recolorEffectMaterial", recolorEffectMaterial);
    argField("gleamEffectMaterial", gleamEffectMaterial);
}

void WBNEventBadgeWidget::SetEvent(const std::shared_ptr<Texture>& argTexture, Badge argStatus,
                                   const std::string& argYear) {
    WBNWidgets::SetText(yearLabel, argYear);
    badgeImage->setTexture(argTexture);
    SetColorVersionForStatus(argStatus);
}

void WBNEventBadgeWidget::SetEvent(const WBNWeeklyEventDefinition* argDefinition) {
    // A null definition clears the picture but leaves year and material alone.
    badgeImage->setTexture(argDefinition ? argDefinition->badgeTexture() : nullptr);
}

void WBNEventBadgeWidget::SetColorVersionForStatus(Badge argStatus) {
    // The copy starts from the material now on the image, so shader values set earlier carry over,
    // and so does the gleam if it is on. Only an image without a material starts from the recolour
    // one.
    const std::shared_ptr<Material>& current = badgeImage->material() ? badgeImage->material() : recolorEffectMaterial;
    const std::shared_ptr<Material> own = current->Clone();
    badgeImage->setMaterial(own);
    switch (argStatus) {
        case Badge::STARTED:
        case Badge::MIDWAY:
            // Both unfinished states use the same effect and differ only in colour.
            own->SetColor(BADGE_TINT_SHADER_PROPERTY, argStatus == Badge::STARTED ? startedColor : midwayColor);
            own->SetFloat(BADGE_SHADER_ENABLED_PROPERTY, 1);
            break;
        case Badge::NONE:
        case Badge::COMPLETE:
            // The switch is cleared explicitly because the copied material may still have it on
            // from an earlier status.
            own->SetFloat(BADGE_SHADER_ENABLED_PROPERTY, 0);
            break;
    }
}

void WBNEventBadgeWidget::ToggleGleamEffect(bool argOn) {
    // This puts a shared material on the image in place of the tinted copy. To show a tint after
    // the gleam ends, call SetColorVersionForStatus after this, not before.
    badgeImage->setMaterial(argOn ? gleamEffectMaterial : recolorEffectMaterial);
}

void WBNEventBadgeWidget::SetTimerText(const std::string& argText) {
    WBNWidgets::SetText(timerLabel, argText);
}

void WBNEventBadgeWidget::DisplayTimerContainer(bool argVisible) {
    WBNWidgets::SetActive(timerContainer, argVisible);
}

void WBNEventBadgeWidget::SetAlpha(float argAlpha) {
    badgeCanvasGroup->setAlpha(argAlpha);
}

void WBNEventBadgeTile::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("badgeWidget", badgeWidget);
    argField("eventNameText", eventNameText);
    argField("dateText", dateText);
}

void WBNEventBadgeTile::SetEvent(const WBNWeeklyEventsWeekArchive& argRecord) {
    // The record holds only the definition's id. If no definition is found, the name and picture
    // are empty, while year, tint and date still come from the record.
    const auto* definition = WBNWeeklyEventsManager::instance()->GetWeeklyEventDefinitionById(argRecord.definitionId);
    eventNameText->setText(definition ? definition->GetEventLocationName() : "");
    badgeWidget->SetEvent(definition ? definition->badgeTexture() : nullptr, argRecord.badgeEarnedStatus,
                          ToText(argRecord.startDate.year()));
    dateText->setText(KRTUtil::GetCultureAppropriateDateTimeString(argRecord.startDate));
}

void WBNEventBadgeTile::ToggleGleamEffect(bool argOn) {
    badgeWidget->ToggleGleamEffect(argOn);
}
