/*
 * Shows the system's reason once, at creation, then waits: the button and both keys lead to the
 * same quit request.
 */
#include "ui/views/KRTRefusalScreen.h"

#include "platform/canvas/Button.h"
#include "platform/host/Input.h"
#include "platform/host/WindowHost.h"
#include "platform/scene/Scene.h"
#include "platform/text/Text.h"

REGISTER_COMPONENT(KRTRefusalScreen);

void KRTRefusalScreen::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("okButton", okButton, Required);
    argField("reasonText", reasonText, Required);
}

void KRTRefusalScreen::OnCreate() {
    okButton->onClick += Bind(this, [] { Scene::RequestQuit(); });
    const std::string& reason = platform::RefusalReason();
    // Without a reason the text is switched off, so the bare "()" that the next line gives it does
    // not show.
    reasonText->sceneObject().SetActive(!reason.empty());
    reasonText->setText("(" + reason + ")");
}

void KRTRefusalScreen::OnFrame() {
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Return)) {
        Scene::RequestQuit();
    }
}
