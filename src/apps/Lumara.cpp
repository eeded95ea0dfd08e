#include "platform/host/WindowHost.h"

int main(int argc, char** argv) {
    return platform::RunInWindow(argc, argv, "scenes/boot");
}
