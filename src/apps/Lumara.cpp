#include "platform/host/WindowHost.h"
#include "ui/text/RefusalWords.h"

int main(int argc, char** argv) {
    return platform::RunInWindow(argc, argv, "scenes/boot", &RefusalWordsInDeviceLanguage);
}
