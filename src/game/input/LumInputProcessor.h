#pragma once

#include "core/Prelude.h"

/// Passes the touches that belong to the playfield on to the board view. Points are screen pixels.
namespace Lumara::LumInputProcessor {

void Init();

bool isTouching();
/// The touch began on the playfield and is over it now.
bool isPerformingValidTouch();
Vector2 lastValidTouchPosition();

/// False while a view is displayed or the app lacks the focus.
bool CanProcessTouches();
bool IsScreenPositionBlocked(Vector2 argScreenPoint);

}  // namespace Lumara::LumInputProcessor
