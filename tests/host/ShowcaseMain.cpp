#include "platform/base/Paths.h"
#include "platform/host/WindowHost.h"
#include "platform/scene/DataNode.h"

// The showcase in a window: a small game over the framework that starts its optional features.
int main(int argc, char** argv) {
    platform::DataNode::AddSearchPath(platform::Paths::assetRoot() + "-tests");
    return platform::RunInWindow(argc, argv, "showcase/window");
}
