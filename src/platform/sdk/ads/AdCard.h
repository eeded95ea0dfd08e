#pragma once

#include "platform/scene/Component.h"

namespace platform {

class Button;
class Image;

/// Marks where in a game's canvas a banner is drawn: just after this object, so that the game's views and their
/// dimmers come over it and what comes before stays under it.
class BannerPlace : public Component {};

/// The placeholder that shows where an ad would, on a canvas of its own above the game.
class AdCard : public Component {
public:
    /// Sizes a banner and places it by fractions of the screen.
    void PlaceBanner(Vector2 anchor);
    /// Its top left corner, in pixels from that of the screen.
    void PlaceBannerAt(Vector2 pixels);
    /// Draws it among the game's own views, just after the place, rather than above everything.
    void DrawAfter(Transform& place);

    void Fields(FieldVisitor& field) override;
    void OnCreate() override;
    void OnFrame() override;

    Action onClicked;
    /// Once, with whether it ran to its end.
    Callback<void(bool)> onClosed;

private:
    void Close(bool completed);
    float UnitsPerPixel() const;

    /// After how long it closes by itself; 0 for never.
    float seconds_ = 0;
    Ref<RectTransform> card_;
    Ref<Button> pictureButton_;
    Ref<Button> closeButton_;
    Ref<Image> progress_;
    /// As its X. A video takes no back key: its X is the one way to skip its reward.
    bool backKeyCloses_ = false;

    float elapsed_ = 0;
};

}  // namespace platform
