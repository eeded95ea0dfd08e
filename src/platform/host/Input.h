#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// Positions are in screen pixels, from the bottom left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0};
    /// Since the last frame.
    Vector2 deltaPosition{0};

    bool isDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

/// Escape is the device's back key.
enum class KeyCode { Escape, Return, Backspace, Delete, LeftArrow, RightArrow, Home, End };

/// What the player does in this frame. The mouse is the one finger: it is a touch from the frame of its press to the
/// frame of its release, both included, and those are never the same frame.
namespace Input {

int touchCount();
/// Throws std::out_of_range unless the index is below touchCount().
Touch GetTouch(int index);
/// The touch, if there is one.
std::optional<Touch> touch();

Vector2 mousePosition();
bool isMouseButtonHeld();
/// Notches of the wheel; y is positive away from the player.
Vector2 scrollDelta();

/// True again whenever a held editing key repeats.
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
/// UTF-8.
const std::string& typedText();

/// For hosts and tests. What is fed shows from the next BeginFrame on.
namespace Feed {

void Press(Vector2 position);
void Move(Vector2 position);
void Release(Vector2 position);
/// The system takes the touch away.
void Cancel();
void Scroll(Vector2 notches);
void KeyDown(KeyCode key);
void KeyUp(KeyCode key);
void Type(std::string_view text);

/// Runs by itself at the start of every frame.
void BeginFrame();

}  // namespace Feed
}  // namespace Input
}  // namespace platform
