#pragma once

#include "platform/render/ParticleSystem.h"
#include "ui/views/KRTMultiLayoutUI.h"
#include "ui/widgets/KRTButton.h"

class KRTBackgroundDimmer;
class WBNLeaguesBadge;

/// The promotion popup's widgets for some layouts.
class WBNLeaguesPromotionElement : public KRTMultiLayoutElementBase {
public:
    static constexpr int CONFETTI_PARTICLE_COUNT = 125;

    void Fields(FieldVisitor& argField) override;
    void Init();
    void EmitCelebrationConfettiParticles() { confettiParticles->Emit(CONFETTI_PARTICLE_COUNT); }
    void SetNextButtonCallback(const Action& argAction);
    void SetHeaderLabel(const std::string& argText) { headerLabel->setText(argText); }
    void SetNewTierLabel(const std::string& argText) { newTierLabel->setText(argText); }
    void SetLeagueInfoLabel(const std::string& argText) { leagueInfoLabel->setText(argText); }
    void SetNextButtonLabel(const std::string& argText) { nextButton->label->setText(argText); }
    /// The element has no other label or image that it could address.
    void SetBadgeBodyImage(const std::string& argText) { SetHeaderLabel(argText); }

private:
    Ref<Text> headerLabel;
    Ref<WBNLeaguesBadge> leaguesBadge;
    Ref<Text> newTierLabel;
    Ref<Text> leagueInfoLabel;
    Ref<ParticleSystem> confettiParticles;
    Ref<KRTTMPButton> nextButton;
};

/// Congratulates the player on a new tier. Closing it hands back to the hub, which then reveals the next game.
class WBNLeaguesPromotionController : public KRTDimmableMultiLayoutUI<WBNLeaguesPromotionElement>, public KRTIPopup {
public:
    void Fields(FieldVisitor& argField) override;
    void InitLeaguesPromoteInfo() { ForEachLayout(&WBNLeaguesPromotionElement::Init); }

    void ViewWillBeShown() override;
    void ViewWillBeDismissed() override;
    void ViewWasDismissed() override;
    bool HandleBackButtonPressed() override;
    bool clickingDimmerDismissesView() const override { return true; }
    /// Closes it as the back key does.
    void ViewDismissedByClickingDimmer() override { HandleBackButtonPressed(); }

private:
    Ref<KRTBackgroundDimmer> bgDim;
};
