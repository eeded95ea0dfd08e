#include "platform/host/WindowHost.h"
#include "ui/text/KRTLocalization.h"
#include "ui/text/RefusalWords.h"

int main(int argc, char** argv) {
    const auto refusalScene = [](platform::Refusal argRefusal) -> std::string {
        return argRefusal == platform::Refusal::AlreadyRunning ? "scenes/already_running" : "scenes/cannot_lock";
    };
    // What the start reads besides the templates that its scenes name: the texts first, which its first frame shows.
    std::vector<std::string> readAhead = KRTLocalization::TextFilesOfTheDeviceLanguage();
    readAhead.insert(readAhead.end(),
                     {"text_styles", "layers", "tuning/", "clips/", "materials/", "resources", "levels/catalogue"});
    return platform::RunInWindow(argc, argv, "scenes/boot", &RefusalWordsInDeviceLanguage, refusalScene, readAhead);
}
