/*
 * Ties a button to the promotion of one placement tag. Init hides it and subscribes to the
 * manager, and the button appears once an ad for its tag is ready. Clicks, impressions and reloads
 * go back to the manager under the same tag. For the results tray it can also add a bounce of its
 * image to a shared tween sequence.
 */
#include "ads/crosspromo/WBNCrossPromoButton.h"

#include "ads/crosspromo/WBNCrossPromoManager.h"
#include "platform/canvas/Image.h"
#include "platform/text/Text.h"
#include "ui/tween/KRTTransformTweeners.h"
#include "ui/tween/KRTTweenSequencer.h"
#include "ui/widgets/KRTButton.h"

REGISTER_COMPONENT(WBNCrossPromoButton);

void WBNCrossPromoPulse::Fields(FieldVisitor& argField) {
    argField("startAnimDelay", startAnimDelay);
    argField("buttonAnimHeight1", buttonAnimHeight1);
    argField("buttonAnimHeight2", buttonAnimHeight2);
    argField("buttonDropHeight", buttonDropHeight);
    argField("buttonAnimUp1Duration", buttonAnimUp1Duration);
    argField("buttonAnimUp2Duration", buttonAnimUp2Duration);
    argField("buttonAnimDropDuration", buttonAnimDropDuration);
    argField("buttonAnimEasing", buttonAnimEasing);
    argField("buttonAnimInBetweenDelay", buttonAnimInBetweenDelay);
}

void WBNCrossPromoButton::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("crossPromoTag", crossPromoTag);
    argField("button", button);
    argField("image", image);
    argField("buttonImageTransform", buttonImageTransform);
}

void WBNCrossPromoButton::OnDestroy() {
    // The manager may already be gone at shutdown. If it is still there, the handler must come
    // off, or the manager would go on calling a destroyed button.
    if (const auto manager = WBNCrossPromoManager::instance()) {
        manager->CrossPromoAdReady -= Bind(this, &WBNCrossPromoButton::HandleCrossPromoAdReady);
    }
}

void WBNCrossPromoButton::Init() {
    const auto manager = WBNCrossPromoManager::instance();
    if (!manager) {
        return;
    }
    sceneObject().SetActive(false);
    button->onClick += Bind(this, &WBNCrossPromoButton::ClickAction);
    // An ad that became ready before the subscription below raises no event for this button, so
    // the present state is checked once here.
    if (IsCrossPromoButtonReady()) {
        SetupCrossPromoButton();
    }
    manager->CrossPromoAdReady += Bind(this, &WBNCrossPromoButton::HandleCrossPromoAdReady);
}

bool WBNCrossPromoButton::IsCrossPromoButtonReady() const {
    const auto manager = WBNCrossPromoManager::instance();
    return manager && manager->IsCrossPromoAdReady(crossPromoTag);
}

// Asks the manager again instead of relying on the caller, so an event for a tag that no longer
// has an ad hides the button.
void WBNCrossPromoButton::SetupCrossPromoButton() {
    const bool isReady = IsCrossPromoButtonReady();
    sceneObject().SetActive(isReady);
    if (isReady) {
        image->setTexture(WBNCrossPromoManager::instance()->GetCrossPromoSpotImage(crossPromoTag));
        button->label->setText(WBNCrossPromoManager::instance()->GetCrossPromoButtonText(crossPromoTag));
    }
    // Raised whether the button was shown or hidden; listeners have to ask IsCrossPromoButtonReady
    // to tell which.
    buttonReady.Trigger(*this);
}

void WBNCrossPromoButton::HandleCrossPromoAdReady(const std::string& argTag) {
    // The event reaches the buttons of all placements, so each picks out its own tag.
    if (argTag == crossPromoTag) {
        SetupCrossPromoButton();
    }
}

void WBNCrossPromoButton::ImpressionAction() {
    WBNCrossPromoManager::instance()->CrossPromoSpotImpression(crossPromoTag);
}

void WBNCrossPromoButton::ClickAction() {
    WBNCrossPromoManager::instance()->CrossPromoAdClick(crossPromoTag);
}

void WBNCrossPromoButton::LoadNewPlacement() {
    WBNCrossPromoManager::instance()->ReloadCrossPromoAd(crossPromoTag);
}

// Adds four moves: up, below the rest position, up again and back to rest. The default pulse
// visits 50, -10, 20 and 0 and takes 0.18 + 0.14 + 0.12 + 0.14 = 0.58 seconds after argDelay. The
// pulse's own two delays are not read here, so the caller has to work them into argDelay.
void WBNCrossPromoButton::AnimateButtonPulse(KRTTweenSequencer& argSequence, const WBNCrossPromoPulse& argPulse,
                                             float argDelay) {
    // The image must be at rest when this is called, because its present position is where the
    // bounce ends.
    const Vector2 rest = buttonImageTransform->anchoredPosition();
    Vector2 from = rest;
    const auto moveTo = [&](float argHeight, float argDuration) {
        const Vector2 to = rest + Vector2(0, argHeight);
        // The exchange hands out the old position as the start and stores the new one as the start
        // of the next move.
        argSequence.AddTweener(KRTAnchoredPositionTweener::GetPooledTween(
            std::exchange(from, to), to, buttonImageTransform,
            {.duration = argDuration, .delay = argDelay, .easing = argPulse.buttonAnimEasing}));
        // Each move waits for the sum of those before it: with the defaults and no initial delay
        // they begin at 0, 0.18, 0.32 and 0.44 seconds.
        argDelay += argDuration;
    };
    moveTo(argPulse.buttonAnimHeight1, argPulse.buttonAnimUp1Duration);
    moveTo(-argPulse.buttonDropHeight, argPulse.buttonAnimDropDuration);
    moveTo(argPulse.buttonAnimHeight2, argPulse.buttonAnimUp2Duration);
    moveTo(0, argPulse.buttonAnimDropDuration);
    // Puts the image back even if the sequence is cleaned up halfway. The image may be gone by
    // then, hence the test.
    argSequence.onSequenceCleanup += [target = buttonImageTransform, rest](bool, bool) {
        if (target) {
            target->setAnchoredPosition(rest);
        }
    };
}
