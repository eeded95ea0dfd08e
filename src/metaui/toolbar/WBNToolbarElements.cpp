/*
 * Drives a bar of up to five buttons by slot: a call that names a slot finds its button through
 * GetButton, then changes its picture, label, listeners, flashing or badge. Flashing rests on two
 * stores: flashingButtons remembers which buttons are marked, and flashData holds the timing for
 * each slot. The timing is read when a flash starts, so it should be set before the button is
 * marked. A change of hand mirrors the children of the plain bar, but docks the vertical bar at
 * the other side. Slots stay tied to their buttons through both.
 */
#include "metaui/toolbar/WBNToolbarElements.h"

#include "core/logging/KRTLogger.h"
#include "metaui/WBNWidgets.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectUtility.h"
#include "ui/widgets/KRTBadge.h"
#include "ui/widgets/KRTButton.h"
#include "ui/widgets/KRTImageFlasher.h"

REGISTER_COMPONENT(WBNToolbarElements);
REGISTER_COMPONENT(WBNVerticalToolbarElements);

namespace {

// Must equal the number of values in WBNToolbarButtonSlot, because a slot's number is used as its
// index into the flash data.
constexpr int SLOT_COUNT = 5;
constexpr float STOPPED_FLASH_INTENSITY = 0.9f;

// Gives null when the button's target graphic is not an Image, so callers test the result. The
// button itself must exist.
Ref<Image> ImageOf(const Ref<KRTTMPButton>& argButton) {
    return argButton->targetGraphic().As<Image>();
}

}  // namespace

void WBNToolbarElements::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("layoutType", _layoutType);
    argField("toolbarContainerRect", toolbarContainerRect);
    argField("buttonParent", buttonParent);
    argField("farLeftButton", farLeftButton, Optional);
    argField("midLeftButton", midLeftButton, Optional);
    argField("centerButton", centerButton, Optional);
    argField("midRightButton", midRightButton, Optional);
    argField("farRightButton", farRightButton, Optional);
}

Ref<KRTTMPButton> WBNToolbarElements::GetButton(WBNToolbarButtonSlot argSlot) const {
    switch (argSlot) {
        case WBNToolbarButtonSlot::FarLeft:
            return farLeftButton;
        case WBNToolbarButtonSlot::MidLeft:
            return midLeftButton;
        case WBNToolbarButtonSlot::MidRight:
            return midRightButton;
        case WBNToolbarButtonSlot::FarRight:
            return farRightButton;
        // Center has no case of its own and lands here with any stray value. FlashDataFor treats a
        // stray value differently: it falls back to the far left's entry.
        default:
            return centerButton;
    }
}

void WBNToolbarElements::SetButton(WBNToolbarButtonSlot argSlot, const std::shared_ptr<Sprite>& argSprite,
                                   const std::string& argLabel, const Action& argOnClick) {
    const auto button = GetButton(argSlot);
    if (const auto image = ImageOf(button)) {
        image->setSprite(argSprite);
        RectTransform& rect = image->rectTransform();
        // The height stays and the width follows the sprite's proportions: at a height of 80, a
        // sprite of 200 by 100 gives a width of 160. A null sprite leaves the size alone, and the
        // test for a height above zero prevents a division by zero.
        if (argSprite && argSprite->size.y > 0) {
            const float height = rect.sizeDelta().y;
            rect.setSizeDelta({height * argSprite->size.x / argSprite->size.y, height});
        }
    }
    WBNWidgets::SetText(button->label, argLabel);
    SetButtonCallback(argSlot, argOnClick);
}

void WBNToolbarElements::SetButtonCallback(WBNToolbarButtonSlot argSlot, const Action& argOnClick) {
    if (const auto button = GetButton(argSlot)) {
        // Clearing first keeps repeated set-ups from piling up, so one click runs only the latest
        // of the actions added here.
        button->onClick.Clear();
        button->onClick += argOnClick;
    }
}

// Unlike SetButton, this keeps the image's size, so a sprite of other proportions is drawn in the
// old rectangle.
void WBNToolbarElements::SetButtonImage(WBNToolbarButtonSlot argSlot, const std::shared_ptr<Sprite>& argSprite) {
    if (const auto button = GetButton(argSlot)) {
        if (const auto image = ImageOf(button)) {
            image->setSprite(argSprite);
        }
    }
}

void WBNToolbarElements::SetPressReleaseToolbarButtonCallbacks(WBNToolbarButtonSlot argSlot, const Action& argOnPress,
                                                               const Action& argOnRelease) {
    // A button of another type ends up as null here, just like a missing one, and the call then
    // does nothing.
    if (const auto button = GetButton(argSlot).As<KRTPressReleaseTMPButton>()) {
        button->onPress.Clear();
        button->onPress += argOnPress;
        button->onRelease.Clear();
        button->onRelease += argOnRelease;
    }
}

void WBNToolbarElements::SetButtonInteractable(WBNToolbarButtonSlot argSlot, bool argInteractable) {
    const auto button = GetButton(argSlot);
    if (!button) {
        return;
    }
    button->setInteractable(argInteractable);
    // The list holds buttons rather than slots. A button marked while it could not be pressed has
    // not begun to flash yet, and this is where its flash is started.
    if (std::ranges::find(flashingButtons, button) != flashingButtons.end()) {
        FlashButton(argSlot);
    }
}

void WBNToolbarElements::SetAllButtonsInteractable(bool argInteractable) {
    for (const auto slot : {WBNToolbarButtonSlot::FarLeft, WBNToolbarButtonSlot::MidLeft, WBNToolbarButtonSlot::Center,
                            WBNToolbarButtonSlot::MidRight, WBNToolbarButtonSlot::FarRight}) {
        SetButtonInteractable(slot, argInteractable);
    }
}

void WBNToolbarElements::ShowToolbarButton(WBNToolbarButtonSlot argSlot, bool argShow) {
    WBNWidgets::SetActive(GetButton(argSlot), argShow);
}

void WBNToolbarElements::SetButtonFlashing(WBNToolbarButtonSlot argSlot, bool argFlashing) {
    const auto button = GetButton(argSlot);
    if (!button) {
        return;
    }
    // Removing the button first keeps it in the list at most once, however often it is marked, so
    // a single call with false is enough to unmark it.
    std::erase(flashingButtons, button);
    if (argFlashing) {
        flashingButtons.push_back(button);
        // A button that is not interactable is only marked for now; SetButtonInteractable starts
        // the flash later.
        if (button->interactable()) {
            FlashButton(argSlot);
        }
    } else if (const auto flasher = button->GetComponent<KRTImageFlasher>()) {
        flasher->SetFlashing(false, STOPPED_FLASH_INTENSITY, BUTTON_FLASH_DEFAULT_CYCLE_SECS,
                             BUTTON_FLASH_DEFAULT_FULL_FLASH_TIME, true);
    }
}

// The list is filled with default entries on first use and never resized after that, so references
// handed out stay valid as long as this object lives. FarLeft is index 0 and FarRight is 4; a
// value of 5 or -1 logs an error and yields entry 0, which a caller that writes through the
// reference would then change.
WBNToolbarElements::ButtonFlashData& WBNToolbarElements::FlashDataFor(WBNToolbarButtonSlot argSlot) {
    if (flashData.empty()) {
        flashData.resize(SLOT_COUNT);
    }
    const int index = static_cast<int>(argSlot);
    if (index < 0 || index >= SLOT_COUNT) {
        KRTLogger::LogErrorFormat("WBNToolbarElements - Unable to get flash data for button: {0}", index);
        return flashData.front();
    }
    return flashData[index];
}

// Does not touch a flash that is already running; the new values are used the next time
// FlashButton runs for this slot.
void WBNToolbarElements::SetButtonFlashData(WBNToolbarButtonSlot argSlot, const ButtonFlashData& argData) {
    // The entry stays the same object; only its values change.
    FlashDataFor(argSlot) = argData;
}

// Callers must make sure that the slot has a button, since it is used here without a test. Only a
// missing flasher is handled, with a logged error.
void WBNToolbarElements::FlashButton(WBNToolbarButtonSlot argSlot) {
    const ButtonFlashData& data = GetButtonFlashData(argSlot);
    const auto flasher = GetButton(argSlot)->GetComponent<KRTImageFlasher>();
    if (!flasher) {
        KRTLogger::LogError("Attempted to flash a button that has no KRTImageFlasher component.");
        return;
    }
    flasher->SetFlashing(true, data.fullIntensity, data.flashCycleDurSecs, data.flashFullIntesityTime, false);
}

void WBNToolbarElements::AttachButtonBadge(WBNToolbarButtonSlot argSlot, const Template<KRTBadge>& argBadgePrefab) {
    if (const auto button = GetButton(argSlot)) {
        KRTBadge::Attach(argBadgePrefab, button);
    }
}

void WBNToolbarElements::RemoveButtonBadge(WBNToolbarButtonSlot argSlot) {
    if (const auto button = GetButton(argSlot)) {
        KRTBadge::Remove(button);
    }
}

void WBNToolbarElements::SetVisibility(bool argVisible) {
    toolbarContainerRect->sceneObject().SetActive(argVisible);
}

float WBNToolbarElements::GetWidth() const {
    return toolbarContainerRect->rect().width * toolbarContainerRect->localScale().x;
}

float WBNToolbarElements::GetHeight() const {
    return toolbarContainerRect->rect().height * toolbarContainerRect->localScale().y;
}

bool WBNToolbarElements::BlocksScreenPoint(Vector2 argScreenPoint, const Camera& argUICamera) const {
    return RectUtility::ContainsScreenPoint(*toolbarContainerRect, argScreenPoint, argUICamera);
}

void WBNToolbarElements::HandleHandednessChanged(KRTHandedness argUpdatedHandedness) {
    // The exchange stores the new hand and returns the old one, so being told of the same hand
    // twice does not mirror the bar back. The starting value is Right, so the bar must be laid out
    // for the right hand.
    if (std::exchange(currentHandedness, argUpdatedHandedness) != argUpdatedHandedness) {
        LeftRightSwap();
    }
}

void WBNToolbarElements::LeftRightSwap() {
    const auto children = buttonParent->children();
    const int count = static_cast<int>(children.size());
    // Works inwards from both ends: with five children, 0 trades with 4 and 1 with 3, while 2
    // stays put. Every child of buttonParent takes part, button or not. Only anchors and positions
    // are traded, so sizes, pivots and the order of the children stay, and a second call restores
    // the first layout.
    for (int i = 0; i < count / 2; ++i) {
        RectTransform& first = children[i]->rectTransform();
        RectTransform& last = children[count - 1 - i]->rectTransform();
        // The first child's values are saved before they are overwritten, as the last child needs
        // them below.
        const Vector2 min = first.anchorMin(), max = first.anchorMax(), position = first.anchoredPosition();
        first.setAnchorMin(last.anchorMin());
        first.setAnchorMax(last.anchorMax());
        first.setAnchoredPosition(last.anchoredPosition());
        last.setAnchorMin(min);
        last.setAnchorMax(max);
        last.setAnchoredPosition(position);
    }
}

void WBNVerticalToolbarElements::HandleHandednessChanged(KRTHandedness argUpdatedHandedness) {
    const float side = argUpdatedHandedness == KRTHandedness::Left ? 0.f : 1.f;
    RectTransform& rect = *toolbarContainerRect;
    rect.setPivot({side, 0.5f});
    rect.setAnchorMin({side, rect.anchorMin().y});
    rect.setAnchorMax({side, rect.anchorMax().y});
    // The absolute value makes the result independent of the side the bar was on, so repeated
    // calls are harmless: -40 at the right becomes 40 at the left, and -40 again on the way back.
    // The offset points inwards from whichever edge the anchors name.
    const float distance = std::abs(rect.anchoredPosition().x);
    rect.setAnchoredPosition(
        {argUpdatedHandedness == KRTHandedness::Left ? distance : -distance, rect.anchoredPosition().y});
}
