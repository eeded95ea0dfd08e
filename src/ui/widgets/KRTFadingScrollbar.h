#pragma once

#include "core/Prelude.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/ScrollView.h"

/// Shows a scroll bar only while its list moves, and for a moment after.
class KRTFadingScrollbar : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void HandleScrollRectScrolled(Vector2 argPosition);

private:
    enum class State { Showing, Hiding };

    Ref<ScrollView> targetScrollingArea;
    Ref<Image> targetImage;
    Color colorVisible = Color::WHITE;
    bool showOnEnable = false;
    float hideWaitDuration = 0.5f;
    /// Alpha a second.
    float fadeInSpeed = 3;
    float fadeOutSpeed = 1;

    State curState = State::Hiding;
    float timeUntilHide = 0;
};
