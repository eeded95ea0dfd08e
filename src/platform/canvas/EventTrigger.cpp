/*
 * Registers the component, whose behaviour is written inline in its class.
 */
#include "platform/canvas/EventTrigger.h"

namespace platform {

REGISTER_COMPONENT(EventTrigger);

}  // namespace platform
