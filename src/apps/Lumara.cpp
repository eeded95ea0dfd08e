#include "platform/host/WindowHost.h"
#include "ui/text/RefusalWords.h"

int main(int argc, char** argv) {
    const auto refusalScene = [](platform::Refusal argRefusal) -> std::string {
        return argRefusal == platform::Refusal::AlreadyRunning ? "scenes/already_running" : "scenes/cannot_lock";
    };
    // What the start reads besides the templates that its scenes name.
    const std::vector<std::string> readAhead{"tuning/", "clips/", "materials/"};
    return platform::RunInWindow(argc, argv, "scenes/boot", &RefusalWordsInDeviceLanguage, refusalScene, readAhead);
}
