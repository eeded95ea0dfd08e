#pragma once

#include "core/screen/KRTAppScreenManager.h"
#include "core/timers/KRTTimerManager.h"
#include "platform/canvas/EventSystem.h"
#include "platform/scene/FrameTime.h"
#include "support/IsolatedTest.h"
#include "ui/tween/KRTTweenManager.h"
#include "ui/views/KRTUIManager.h"

/// A UI manager without message boxes, which updates itself and the managers it needs as the application would.
class BareUIManager : public KRTUIManager {
public:
    using KRTUIManager::AddPersistentView;

    void OnFrame() override {
        const KRTTimeVals time(FrameTime::current().deltaTime, FrameTime::current().deltaTime);
        KRTTimerManager::instance()->DoUpdate(time);
        KRTAppScreenManager::instance()->DoUpdate(time);
        KRTTweenManager::instance()->DoUpdate(time);
        DoUpdate(time);
    }

    void ShowMessageBox(const KRTMessageBoxConfig&) override { FailOnMessage(); }
    void ShowInternetConnectionRequired(Action) override { FailOnMessage(); }
    void ShowAdNotAvailableMessage(Action) override { FailOnMessage(); }
    void ShowNoSkippingAdMessage(Action) override { FailOnMessage(); }

private:
    static void FailOnMessage() { ADD_FAILURE() << "Unexpected message box"; }
};

REGISTER_COMPONENT(BareUIManager);

/// A test with a canvas and a running view stack, once it has called `StartUI`.
class UITest : public IsolatedTest {
protected:
    static inline const Screen::Metrics PHONE{1080, 2340, 420};
    static inline const Screen::Metrics TABLET_PORTRAIT{1536, 2048, 240};
    static inline const Screen::Metrics TABLET_LANDSCAPE{2048, 1536, 240};

    ~UITest() override { Screen::setMetrics({}); }

    void StartUI(const Screen::Metrics& argScreen = PHONE) {
        Screen::setMetrics(argScreen);
        Scene::Load("core/managers")->AddComponent<KRTTweenManager>();
        ui = Spawn(R"(
            use: widgets/ui_root
            components:
              )" + uiManagerClass +
                   R"(:
                uiCamera: UICamera
                uiRoot: Canvas
                uiRootCanvas: {item1: Canvas, item2: Canvas}
                eventSystem: .
                sharedBackgroundDimmer: Dimmer)")
                 ->GetComponent<BareUIManager>();
        KRTAppScreenManager::instance()->DoFirstUpdate();
        ui->DoFirstUpdate();
        RunFrames();
    }

    /// Makes a template of the text, and gives its name.
    static std::string Define(const std::string& argYaml) {
        const std::string name = "test/" + std::to_string(std::hash<std::string>()(argYaml));
        DataNode::Define("templates/" + name, argYaml);
        return name;
    }

    /// Builds the text's objects, on the canvas once there is one.
    Ref<SceneObject> Spawn(const std::string& argYaml) {
        return Template<>(Define(argYaml)).Instantiate(ui ? ui->GetUiRoot() : nullptr);
    }

    static void RunSeconds(float argSeconds) { RunFrames(RoundToInt(argSeconds * 60)); }

    /// A test may name a subclass before it starts the UI.
    std::string uiManagerClass = "BareUIManager";
    Ref<BareUIManager> ui;
};
