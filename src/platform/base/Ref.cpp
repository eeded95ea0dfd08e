/*
 * Builds the error for using an empty Ref, with the type's name cut from the accessor's
 * `__PRETTY_FUNCTION__` text.
 */
#include "platform/base/Ref.h"

#include <string>

namespace platform {

void ThrowEmptyRef(const char* accessor) {
    constexpr std::string_view MARKER = "T = ";
    std::string_view type = accessor;
    type.remove_prefix(type.find(MARKER) + MARKER.size());
    type.remove_suffix(1);
    throw EmptyRefError("Used an empty or destroyed Ref<" + std::string(type) + ">");
}

}  // namespace platform
