#pragma once

#include "core/singletons/KRTSingletonManagerBehaviour.h"

/// The place for a social network's sign-in and sharing. This game has none, so its four steps do nothing and no scene
/// creates it.
class KRTSocialManager : public KRTSingletonManagerBehaviour<KRTSocialManager> {};
