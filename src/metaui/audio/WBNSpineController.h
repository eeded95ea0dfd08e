#pragma once

#include "core/Prelude.h"
#include "platform/scene/Component.h"

/// Marks an object that a skeleton animates. It and its two kinds, for the world and for a canvas, only mark.
class WBNSpineController : public Component {};
class WBNSpineSkeletonAnimationController : public WBNSpineController {};
class WBNSpineSkeletonGraphicController : public WBNSpineController {};
