/*
 * Runs a placeholder ad's card from its first frame to its end and lays out banners. OnCreate
 * wires the buttons, and OnFrame then watches the back key and the clock. Every way to end goes
 * through Close, which passes on whether the time ran out. Banner layout is worked out in screen
 * pixels and turned into canvas units at the last step.
 */
#include "platform/sdk/ads/AdCard.h"

#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/host/Input.h"
#include "platform/host/Screen.h"
#include "platform/scene/FrameTime.h"

namespace platform {

REGISTER_COMPONENT(AdCard);
REGISTER_COMPONENT(BannerPlace);

namespace {

// In density-independent pixels.
constexpr Vector2 PHONE_BANNER{320, 50};
constexpr Vector2 TABLET_BANNER{728, 90};
constexpr float STANDARD_DPI = 160;

}  // namespace

void AdCard::Fields(FieldVisitor& field) {
    field("seconds", seconds_);
    field("card", card_);
    field("pictureButton", pictureButton_);
    field("closeButton", closeButton_, Optional);
    field("progress", progress_, Optional);
    field("backKeyCloses", backKeyCloses_);
}

void AdCard::OnCreate() {
    pictureButton_->onClick += Bind(this, [this] { onClicked(); });
    if (closeButton_) {
        closeButton_->onClick += Bind(this, [this] { Close(false); });
    }
}

void AdCard::OnFrame() {
    // Where it may, the back key does what the card's X does, while the X is there to be tapped.
    if (backKeyCloses_ && closeButton_ && closeButton_->isActiveAndEnabled() && closeButton_->IsInteractable() &&
        Input::GetKeyDown(KeyCode::Escape)) {
        Close(false);
        // Without this return, a frame that also reaches seconds_ would close the card again, this
        // time as completed.
        return;
    }
    if (seconds_ <= 0) {
        return;
    }
    // Capped, so that time spent minimised does not count as watched.
    elapsed_ += std::min(FrameTime::current().unscaledDeltaTime, FrameTime::MAX_DELTA);
    if (progress_) {
        progress_->setFillAmount(elapsed_ / seconds_);
    }
    if (elapsed_ >= seconds_) {
        Close(true);
    }
}

void AdCard::Close(bool completed) {
    sceneObject().SetActive(false);
    sceneObject().Destroy();
    // The handler is taken out before it runs, so it cannot run twice.
    std::exchange(onClosed, {})(completed);
}

float AdCard::UnitsPerPixel() const {
    return 1 / GetComponent<Canvas>()->scaleFactor();
}

void AdCard::PlaceBanner(Vector2 anchor) {
    const float density = Screen::dpi() / STANDARD_DPI;
    // The shorter side is measured, so turning the device does not change the choice. At 320 dpi
    // the density is 2, and that side needs 1456 pixels for the tablet size.
    const bool fitsTabletBanner = std::min(Screen::width(), Screen::height()) >= TABLET_BANNER.x * density;
    const Rect safeArea = Screen::safeArea();
    const Vector2 screen(Screen::width(), Screen::height());
    const Vector2 point = (safeArea.min() + safeArea.size() * anchor) / screen;

    card_->setAnchorMin(point);
    card_->setAnchorMax(point);
    // With the pivot equal to the anchor the card grows inwards from the point: for {0.5, 0} its
    // bottom middle sits on the safe area's bottom edge.
    card_->setPivot(anchor);
    card_->setAnchoredPosition({0, 0});
    card_->setSizeDelta((fitsTabletBanner ? TABLET_BANNER : PHONE_BANNER) * density * UnitsPerPixel());
}

void AdCard::DrawAfter(Transform& place) {
    // Among the canvas's own children, so that the card fills the screen as it does on its own canvas.
    Ref<Transform> anchor = place;
    while (anchor->parent() && !anchor->parent()->GetComponent<Canvas>()) {
        anchor = anchor->parent();
    }
    transform().SetParent(anchor->parent(), false);
    // A card that leaves a place before the anchor moves the anchor down by one. From 1, with the
    // anchor at 3, it goes to 3; from 5 it goes to 4.
    const bool isBefore = transform().siblingIndex() < anchor->siblingIndex();
    transform().SetSiblingIndex(anchor->siblingIndex() + (isBefore ? 0 : 1));
    RectTransform& area = rectTransform();
    area.setAnchorMin(Vector2(0));
    area.setAnchorMax(Vector2(1));
    area.setAnchoredPosition(Vector2(0));
    area.setSizeDelta(Vector2(0));
}

void AdCard::PlaceBannerAt(Vector2 pixels) {
    PlaceBanner({0, 1});
    // Pixels count y downwards and the canvas upwards, hence the minus. This must follow
    // PlaceBanner, which resets the position.
    card_->setAnchoredPosition(Vector2(pixels.x, -pixels.y) * UnitsPerPixel());
}

}  // namespace platform
