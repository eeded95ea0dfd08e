#pragma once

#include "core/text/LocKey.h"
#include "platform/scene/Template.h"
#include "services/datarights/KRTUserDataRightsManager.h"

class WBNUserDataRightsConfirmationController;

/// The flows behind the data-rights list. Each checks that the service is there, warns, has the player type a word,
/// sends the consent again and then the request itself.
class WBNUserDataRightsManager : public KRTUserDataRightsManager {
public:
    static Ref<WBNUserDataRightsManager> wbnInstance() { return instance().As<WBNUserDataRightsManager>(); }

    void BeginPortabilityRequestFlow();
    /// These two end, on success, with the local data wiped and a screen that has no way out.
    void BeginRevocationRequestFlow();
    void BeginDeleteMyDataFlow();
    void ShowCaliforniaRightsPopup();
    void OnCaliforniaRightsSettingChanged();

    void Fields(FieldVisitor& argField) override;

    KRTEvent<> onPortabilityRequestPromptShow;
    KRTEvent<> onPortabilityRequestSubmitted;
    KRTEvent<> onRevocationPromptShown;
    KRTEvent<> onDeleteMyDataPromptShown;
    KRTEvent<> onCaliforniaRightsSettingChanged;
};
