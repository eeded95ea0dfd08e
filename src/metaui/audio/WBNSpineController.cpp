/*
 * Registers the three marker components, which need no other code.
 */
#include "metaui/audio/WBNSpineController.h"

REGISTER_COMPONENT(WBNSpineController);
REGISTER_COMPONENT(WBNSpineSkeletonAnimationController);
REGISTER_COMPONENT(WBNSpineSkeletonGraphicController);
