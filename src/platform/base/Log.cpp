/*
 * Cuts overlong messages, then passes each one to standard error and to the listeners. Exceptions
 * take the same path, unless they are file errors already marked as said.
 */
#include "platform/base/Log.h"

#include <cstdio>
#include <cstdlib>

#include "platform/base/EnumNames.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"

namespace platform::Log {

void Exception(const std::exception& exception) {
    const auto* failure = dynamic_cast<const FileError*>(&exception);
    if (failure && failure->said) {
        return;
    }
    Write(LogLevel::Exception, exception.what());
    if (failure) {
        Files::Told(*failure);
    }
}

void Write(LogLevel level, const std::string& text) {
    // Read once, at the first message; changing the variable later has no effect.
    static const bool verbose = std::getenv("LUMARA_VERBOSE") != nullptr;
    const std::string cut = text.size() > MAX_LINE_BYTES ? Strings::Excerpt(text, MAX_LINE_BYTES) : std::string();
    const std::string& message = cut.empty() ? text : cut;
    if (level != LogLevel::Info || verbose) {
        std::fprintf(stderr, "%s: %s\n", EnumName(level).c_str(), message.c_str());
    }
    onMessage().Trigger(level, message);
}

Signal<LogLevel, const std::string&>& onMessage() {
    // Never deleted, so that destructors of other statics can still log at exit.
    static auto* signal = new Signal<LogLevel, const std::string&>;
    return *signal;
}

}  // namespace platform::Log
