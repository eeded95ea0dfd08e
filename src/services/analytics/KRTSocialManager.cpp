/*
 * Registers KRTSocialManager as a component and holds no other code.
 */
#include "services/analytics/KRTSocialManager.h"

REGISTER_COMPONENT(KRTSocialManager);
