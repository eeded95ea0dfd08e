#pragma once

#include "host/ShowcaseUIManager.h"
#include "platform/base/Paths.h"
#include "platform/scene/Scene.h"
#include "support/IsolatedTest.h"

/// A test with the showcase's application running, once it has called `Start`.
class ShowcaseTest : public IsolatedTest {
protected:
    ShowcaseTest() { DataNode::AddSearchPath(Paths::assetRoot() + "-tests"); }

    void Start() {
        Scene::Load("showcase/main");
        RunFrames(5);
        ui = KRTUIManager::instance().As<ShowcaseUIManager>();
    }

    static void RunSeconds(float argSeconds) { RunFrames(RoundToInt(argSeconds * 60)); }

    Ref<ShowcaseUIManager> ui;
};
