/*
 * Gathers what is fed between frames and shows it to the game a frame at a time. Feed's functions
 * write to the fed side of one shared state; BeginFrame, hooked to the Poll phase, moves it to the
 * side that the getters read. Keys, scroll and text move over all at once, while touches queue and
 * at most one shows in a frame, so a quick tap still shows its press and its release in turn.
 */
#include "platform/host/Input.h"

#include <deque>
#include <set>

#include "platform/base/Statics.h"
#include "platform/scene/Scene.h"

namespace platform::Input {
namespace {

/// What happened between two frames, apart from the touch.
struct Events {
    Vector2 scroll;
    std::set<KeyCode> keysDown;
    std::set<KeyCode> keysUp;
    std::string text;
};

struct State {
    Events fed;
    Events frame;
    /// Presses and releases wait here, since each takes a frame of its own.
    std::deque<Touch> fedTouches;
    Vector2 fedPosition;
    std::optional<Touch> touch;
    Vector2 position;
};

Static<State> state;
const FrameHook BEGIN_FRAME{FramePhase::Poll, &Feed::BeginFrame};

void FeedTouch(TouchPhase phase, Vector2 position) {
    state->fedPosition = position;
    std::deque<Touch>& waiting = state->fedTouches;
    // Waiting moves in a row merge into the latest, so a long drag does not lag behind; presses
    // and releases are never merged.
    if (phase == TouchPhase::Moved && !waiting.empty() && waiting.back().phase == TouchPhase::Moved) {
        waiting.pop_back();
    }
    waiting.push_back({.phase = phase, .position = position});
}

std::optional<Touch> NextTouch(bool wasDown) {
    while (!state->fedTouches.empty()) {
        Touch next = state->fedTouches.front();
        state->fedTouches.pop_front();
        next.deltaPosition = wasDown ? next.position - state->position : Vector2();
        // Set before the check, so a move with no button down is dropped as a touch but still
        // shifts mousePosition.
        state->position = next.position;
        // With the finger up only a press counts, and with it down anything but a press; what does
        // not fit is dropped.
        if ((next.phase == TouchPhase::Began) != wasDown) {
            return next;
        }
    }
    return wasDown ? std::optional(Touch{.phase = TouchPhase::Stationary, .position = state->position}) : std::nullopt;
}

}  // namespace

int touchCount() {
    return state->touch.has_value();
}

Touch GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        throw std::out_of_range("There is no touch " + std::to_string(index));
    }
    return *state->touch;
}

std::optional<Touch> touch() {
    return state->touch;
}

Vector2 mousePosition() {
    return state->position;
}

bool isMouseButtonHeld() {
    return state->touch && state->touch->isDown();
}

Vector2 scrollDelta() {
    return state->frame.scroll;
}

bool GetKeyDown(KeyCode key) {
    return state->frame.keysDown.contains(key);
}

bool GetKeyUp(KeyCode key) {
    return state->frame.keysUp.contains(key);
}

const std::string& typedText() {
    return state->frame.text;
}

namespace Feed {

void Press(Vector2 position) {
    FeedTouch(TouchPhase::Began, position);
}

void Move(Vector2 position) {
    FeedTouch(TouchPhase::Moved, position);
}

void Release(Vector2 position) {
    FeedTouch(TouchPhase::Ended, position);
}

void Cancel() {
    FeedTouch(TouchPhase::Canceled, state->fedPosition);
}

void Scroll(Vector2 notches) {
    state->fed.scroll += notches;
}

void KeyDown(KeyCode key) {
    state->fed.keysDown.insert(key);
}

void KeyUp(KeyCode key) {
    state->fed.keysUp.insert(key);
}

void Type(std::string_view text) {
    state->fed.text += text;
}

void BeginFrame() {
    state->frame = std::exchange(state->fed, {});
    // The held state comes from the last frame's touch, read before it is replaced. After Ended or
    // Canceled it is false, so the touch is gone unless a new press waits.
    state->touch = NextTouch(isMouseButtonHeld());
}

}  // namespace Feed
}  // namespace platform::Input
